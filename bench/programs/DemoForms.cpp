/*
 * Builds the gadget form and the clock form in code, with fixed positions, colours and captions.
 * Each constructor first sets the form's own look, then creates its controls through one helper
 * that gives them owner, parent and bounds. On the gadget form the knob drives the rest: the LED
 * label is linked to it directly, while both meters are updated by its change handler. That
 * handler uses the meter pointers unchecked, so both meters must exist before it is attached.
 */
#include "bench/programs/DemoForms.h"

using namespace vcl;
using namespace gadgets;

namespace benchforms {

namespace {

// Parent font use is switched off first, so the meter keeps its own bold, coloured font instead of
// the form's. The negative height asks for a character height of 13 rather than a cell height.
void MeterFont(TMeterBase& meter, TColor color) {
    meter.SetParentFont(false);
    meter.Font()->SetName("System");
    meter.Font()->SetHeight(-13);
    meter.Font()->SetStyle(TFontStyles{fsBold});
    meter.Font()->SetColor(color);
}

// The form becomes both owner and parent, so callers may drop the returned pointer and must not
// delete it.
template <typename T>
T* Place(TForm* form, int l, int t, int w, int h) {
    auto* c = new T(form);
    c->SetParent(form);
    c->SetBounds(l, t, w, h);
    return c;
}

void FormLook(TForm& form, const char* caption, int left, int top, int w, int h) {
    form.SetCaption(caption);
    form.SetBorderStyle(bsSingle);
    form.SetLeft(left);
    form.SetTop(top);
    // Client sizes come after the border style, so they describe the area inside the chosen frame.
    form.SetClientWidth(w);
    form.SetClientHeight(h);
    form.Font()->SetName("System");
    form.Font()->SetHeight(-13);
}

}  // namespace

TGadgetForm::TGadgetForm(TComponent* AOwner) : TForm(AOwner) {
    FormLook(*this, "Zentro Gadget Demo", 143, 102, 425, 211);
    Label = Place<TLEDLabel>(this, 80, 25, 51, 30);
    Label->SetUnlitColor(TColor(0x004000));
    Label->SetSegmentSize(2);
    Label->SetColumns(3);
    Label->SetCaption("0");
    Pie = Place<TPieMeter>(this, 145, 19, 45, 45);
    MeterFont(*Pie, clYellow);
    Pie->SetForeColor(clFuchsia);
    Bar = Place<TNeatoMeter>(this, 8, 72, 185, 57);
    MeterFont(*Bar, clBlack);
    auto* check1 = Place<TCheckBox>(this, 205, 9, 196, 17);
    check1->SetCaption("Show Unlit LED Segments");
    check1->SetState(cbChecked);
    Place<TCheckBox>(this, 205, 33, 186, 18)->SetCaption("Caption in Meters");
    Knob = Place<TRotaryKnob>(this, 16, 18, 45, 45);
    // Ties the label to the knob; KnobChange therefore leaves it out.
    Knob->SetControl(Label);
    Knob->SetMax(100);
    Knob->SetOnChange(TNotifyEvent(this, &TGadgetForm::KnobChange));
    auto* check3 = Place<TCheckBox>(this, 205, 57, 185, 17);
    check3->SetCaption("Show Percent in Meters");
    check3->SetState(cbChecked);
    auto* group1 = Place<TRadioGroup>(this, 208, 88, 201, 105);
    group1->SetCaption("TNeatoMeter Bitmap Options");
    for (const char* item : {"Standard", "Stretched Bitmap", "Tiled Bitmap", "Tiled Bitmap w/Invert"})
        group1->Items()->Add(item);
    group1->SetItemIndex(0);
    auto* group2 = Place<TRadioGroup>(this, 8, 141, 185, 52);
    group2->SetCaption("TNeatoMeter Direction");
    group2->SetColumns(2);
    for (const char* item : {"L->R", "R->L", "T->B", "B->T"}) group2->Items()->Add(item);
    group2->SetItemIndex(0);
}

// Passes the position on unscaled: with the knob at 60, both meters get 60.
void TGadgetForm::KnobChange(TObject*) {
    Bar->SetCompleted(Longint(Knob->Position()));
    Pie->SetCompleted(Longint(Knob->Position()));
}

TClockForm::TClockForm(TComponent* AOwner) : TForm(AOwner) {
    FormLook(*this, "Clock Demo", 200, 99, 163, 220);
    LEDClock = Place<TLEDClock>(this, 13, 153, 136, 30);
    LEDClock->SetUnlitColor(TColor(0x004000));
    LEDClock->SetSegmentSize(2);
    Clock = Place<TAnalogClock>(this, 13, 10, 136, 136);
    Clock->SetFaceColor(clBlack);
    Clock->SetHandsColor(clAqua);
    Clock->SetOutlineColor(clAqua);
    Clock->SetSecHandColor(clFuchsia);
    Clock->SetTickColor(clFuchsia);
    auto* check = Place<TCheckBox>(this, 13, 192, 140, 17);
    check->SetCaption("Show Seconds");
    check->SetState(cbChecked);
}

}  // namespace benchforms
