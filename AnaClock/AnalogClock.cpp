/*
 * Keeps a clock picture current with two kinds of drawing. A timer tick reads the time and either
 * moves the second hand directly on the control or invalidates the window, and the paint that
 * follows rebuilds the face and hands. That paint stores the centre, the tick radius, the minute
 * shown and the second drawn, which later ticks rely on to erase the old line and to notice stale
 * hands.
 */
#include "AnaClock/AnalogClock.h"

#include "vcl/classes/ClassBuilder.h"
#include "vcl/graphics/BufferedDraw.h"
#include "vcl/system/DateTime.h"
#include "vcl/windows/Painting.h"

using namespace vcl;

namespace gadgets {

// A value equal to its declared default is left out of a stored form and so is not set on loading.
// Each default here must therefore match what the constructor assigns.
VCL_PUBLISH(TAnalogClock) {
    P.Publish("OnClick");
    P.Publish("OnDblClick");
    P.Publish("OnDragDrop");
    P.Publish("OnDragOver");
    P.Publish("OnEndDrag");
    P.Publish("OnMouseDown");
    P.Publish("OnMouseMove");
    P.Publish("OnMouseUp");
    P.Property("OnTimer", &TAnalogClock::OnTimer, &TAnalogClock::SetOnTimer);
    P.Publish("Align");
    P.Property("BackColor", TypeInfoColor(), &TAnalogClock::BackColor, &TAnalogClock::SetBackColor)
        .Default(clBtnFace);
    P.Publish("Enabled");
    P.Property("FaceColor", TypeInfoColor(), &TAnalogClock::FaceColor, &TAnalogClock::SetFaceColor)
        .Default(clWindow);
    P.Property("HandsColor", TypeInfoColor(), &TAnalogClock::HandsColor, &TAnalogClock::SetHandsColor)
        .Default(clActiveCaption);
    P.Property("Interval", &TAnalogClock::Interval, &TAnalogClock::SetInterval).Default(Word(100));
    P.Property("OutlineColor", TypeInfoColor(), &TAnalogClock::OutlineColor, &TAnalogClock::SetOutlineColor)
        .Default(clWindowFrame);
    P.Publish("ParentShowHint");
    P.Publish("PopupMenu");
    P.Property("SecHandColor", TypeInfoColor(), &TAnalogClock::SecHandColor, &TAnalogClock::SetSecHandColor)
        .Default(clWindowFrame);
    P.Property("Shape", &TAnalogClock::Shape, &TAnalogClock::SetShape).Default(csCircle);
    P.Publish("ShowHint");
    P.Property("ShowSeconds", &TAnalogClock::ShowSeconds, &TAnalogClock::SetShowSeconds).Default(true);
    P.Property("TickColor", TypeInfoColor(), &TAnalogClock::TickColor, &TAnalogClock::SetTickColor)
        .Default(clWindowFrame);
    P.Publish("Visible");
}

TAnalogClock::TAnalogClock(TComponent* AOwner) : TCustomControl(AOwner) {
    FBackColor = clBtnFace;
    FFaceColor = clWindow;
    FHandsColor = clActiveCaption;
    FOutlineColor = clWindowFrame;
    FSecHandColor = clWindowFrame;
    FShape = csCircle;
    FShowSeconds = true;
    FTickColor = clWindowFrame;
    SetWidth(60);
    SetHeight(60);
    // csOpaque promises that the control fills its whole area, which DrawClockFace does by
    // painting the back colour first.
    FControlStyle.Include(csOpaque);
    // Owned by the clock, so a constructor that fails on the last step still
    // frees the timer with the clock's base.
    FTimer = new TTimer(this);
    FTimer->SetEnabled(false);
    FTimer->SetOnTimer(TNotifyEvent(this, &TAnalogClock::TimerTick));
    FTimer->SetInterval(100);
    FInterval = 100;
    FTimer->SetEnabled(true);
    FLastSecond = -1;
}

TAnalogClock::~TAnalogClock() {
    delete FTimer;
    FTimer = nullptr;
}

void TAnalogClock::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_PAINT: WMPaint(Message); return;
    case WM_ERASEBKGND: WMEraseBkgnd(Message); return;
    case CM_ENABLEDCHANGED: CMEnabledChanged(Message); return;
    }
    TCustomControl::Dispatch(Message);
}

// A nonzero WParam is a device context supplied by the caller, which the window's update region
// does not limit, so nothing is invalidated then.
void TAnalogClock::WMPaint(TMessage& Message) {
    // A system paint may cover only part of the window; the picture is one
    // piece, so every paint covers the whole client area.
    if (Message.WParam == 0 && HandleAllocated()) InvalidateRect(Handle(), nullptr, false);
    TCustomControl::Dispatch(Message);
}

void TAnalogClock::WMEraseBkgnd(TMessage& Message) {
    // The paint covers every pixel; erasing first would only flicker.
    Message.Result = -1;
}

void TAnalogClock::CMEnabledChanged(TMessage&) {
    // Only the timer follows Enabled: the window itself stays enabled at
    // the system level and keeps the focus it has.
    FTimer->SetEnabled(Enabled());
}

// The second hand's colour is absent because that hand is not part of the buffered picture.
TClockLook TAnalogClock::Look() const {
    TClockLook l;
    l.BackColor = FBackColor;
    l.FaceColor = FFaceColor;
    l.HandsColor = FHandsColor;
    l.OutlineColor = FOutlineColor;
    l.TickColor = FTickColor;
    l.Shape = FShape;
    return l;
}

void TAnalogClock::Paint() {
    Word hour, minute, second, msec;
    DecodeTime(Now(), hour, minute, second, msec);

    DrawBuffered(*Canvas(), Width(), Height(),
                 [&](TCanvas& ACanvas) { DrawClock(ACanvas, hour, minute); });

    // Minutes since midnight, so 14:35 is stored as 875.
    FPaintedMinute = Integer(hour * 60 + minute);
    FLastSecond = -1;  // the fresh picture has no second hand
    // Must come after the buffered picture is on the screen and DrawFace has stored the new
    // geometry, since the line is combined with the face pixels beneath it.
    UpdateSecondHand(second);
}

// The face goes first: it covers the whole area and stores the centre and radius that DrawHands
// reads.
void TAnalogClock::DrawClock(TCanvas& ACanvas, int Hour, int Minute) {
    DrawFace(ACanvas);
    DrawHands(ACanvas, Hour, Minute);
}

void TAnalogClock::DrawFace(TCanvas& ACanvas) {
    const TClockFace face = DrawClockFace(ACanvas, Width(), Height(), Look());
    FCenterX = face.CenterX;
    FCenterY = face.CenterY;
    FTickRadius = face.TickRadius;
}

// Size and the offsets stay 0 in this copy; the hand polygons use just the centre and tick radius.
void TAnalogClock::DrawHands(TCanvas& ACanvas, int Hour, int Minute) {
    TClockFace face;
    face.CenterX = FCenterX;
    face.CenterY = FCenterY;
    face.TickRadius = FTickRadius;
    DrawClockHands(ACanvas, face, FHandsColor, Hour, Minute);
}

void TAnalogClock::UpdateSecondHand(int Second) {
    if (!FShowSeconds) return;
    const Integer length = SecondHandLength(FTickRadius);
    TCanvas* canvas = Canvas();
    canvas->Pen()->SetMode(pmXor);
    canvas->Pen()->SetColor(SecondHandPenColor(FSecHandColor, FFaceColor));
    if (FLastSecond != -1) DrawSecondHand(FLastSecond, length);
    FLastSecond = Integer(Second);
    DrawSecondHand(Second, length);
}

void TAnalogClock::DrawSecondHand(int Second, Integer Length) {
    DrawSecondHandLine(*Canvas(), FCenterX, FCenterY, Length, Second);
}

void TAnalogClock::TimerTick(TObject*) {
    Word hour, minute, second, msec;
    DecodeTime(Now(), hour, minute, second, msec);
    // At 100 ms several ticks fall in one second, and once the hand stands at that second they
    // draw nothing. A clock painted at 10:05 (605) and enabled again at 10:07:30 finds 607 and
    // repaints in full.
    if (second != FLastSecond) {
        // The hands move at second 0; a loop that fell behind, or a clock
        // enabled again, can miss that tick, so a face showing another
        // minute is repainted too.
        if (second == 0 || hour * 60 + minute != FPaintedMinute)
            Invalidate();
        else
            UpdateSecondHand(second);
    }
    if (FOnTimer) FOnTimer(this);
}

// Field is one of the clock's own colour members. Even a new second-hand colour needs a full
// repaint, because the line on the screen was drawn with the old pen and the new one would not
// erase it.
void TAnalogClock::ChangeColor(TColor& Field, TColor Value) {
    if (Field == Value) return;
    Field = Value;
    Invalidate();
}

void TAnalogClock::SetBackColor(TColor Value) { ChangeColor(FBackColor, Value); }
void TAnalogClock::SetFaceColor(TColor Value) { ChangeColor(FFaceColor, Value); }
void TAnalogClock::SetHandsColor(TColor Value) { ChangeColor(FHandsColor, Value); }
void TAnalogClock::SetOutlineColor(TColor Value) { ChangeColor(FOutlineColor, Value); }
void TAnalogClock::SetSecHandColor(TColor Value) { ChangeColor(FSecHandColor, Value); }
void TAnalogClock::SetTickColor(TColor Value) { ChangeColor(FTickColor, Value); }

void TAnalogClock::SetShape(TAnalogClockShape Value) {
    if (FShape == Value) return;
    FShape = Value;
    Invalidate();
}

// Hiding the hand relies on the repaint, as UpdateSecondHand returns early and would leave the old
// line standing.
void TAnalogClock::SetShowSeconds(bool Value) {
    if (FShowSeconds == Value) return;
    FShowSeconds = Value;
    Invalidate();
}

void TAnalogClock::SetInterval(Word Value) {
    if (FInterval == Value) return;
    FInterval = Value;
    FTimer->SetInterval(Value);
}

}  // namespace gadgets
