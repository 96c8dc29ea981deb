/*
 * Publishes the properties, fields and handlers of the test components and implements the setters
 * that keep them consistent. The links between components are the delicate part: a column
 * registers itself with the control it shows, a gauge asks for a free notification from the
 * control it points to, and a parent keeps a list of its children. When a linked control goes, its
 * destructor or the gauge's Notification clears the pointers to it. RegisterTestClasses makes the
 * classes and the frame's form text known to the library.
 */
#include "TestComponents.h"

#include <algorithm>

#include "vcl/classes/ClassBuilder.h"
#include "vcl/classes/ClassRegistry.h"
#include "vcl/classes/FormReader.h"

using namespace vcl;

namespace testclasses {

// Both objects are static: callers keep the returned pointer, and the map is handed over by
// address, so neither may end with the call.
const TTypeInfo* TypeInfoTestColor() {
    static const TIdentMap idents{{tcBlack, "tcBlack"}, {tcRed, "tcRed"}, {tcWhite, "tcWhite"}, {tcFace, "tcFace"}};
    static const auto info = TTypeInfo::Integer("TTestColor", INT32_MIN, INT32_MAX, &idents);
    return info.get();
}

const TTypeInfo* TypeInfoTestSize() {
    static const auto info = TTypeInfo::Integer("TTestSize", 1, 16);
    return info.get();
}

const TTypeInfo* TypeInfoTestCaption() {
    static const auto info = TTypeInfo::String("TTestCaption", 255);
    return info.get();
}

VCL_PUBLISH(TTestFont) {
    // TTestColor is only an alias of Longint, so the accessors can't reveal the named type and it
    // is passed explicitly.
    P.Property("Color", TypeInfoTestColor(), &TTestFont::Color, &TTestFont::SetColor).Default(tcBlack);
    P.Property("Height", &TTestFont::Height, &TTestFont::SetHeight);
    P.Property("Name", &TTestFont::Name, &TTestFont::SetName);
    P.Property("Style", &TTestFont::Style, &TTestFont::SetStyle);
}

void TTestFont::Assign(const TPersistent* Source) {
    if (auto* f = dynamic_cast<const TTestFont*>(Source)) {
        FColor = f->FColor;
        FHeight = f->FHeight;
        FName = f->FName;
        FStyle = f->FStyle;
        return;
    }
    inherited::Assign(Source);
}

VCL_PUBLISH(TTestPicture) {}

void TTestPicture::DefineProperties(TFiler& Filer) {
    inherited::DefineProperties(Filer);
    // The reader checks before it stores, so refused data leaves Bytes as it was. The last
    // argument is false for an empty picture, which therefore has no data to write.
    Filer.DefineBinaryProperty(
        "Data",
        [this](const TBytes& b) {
            if (b.empty() || b[0] != 'P') throw EReadError("picture data must start with 'P'");
            Bytes = b;
        },
        [this] { return Bytes; }, !Bytes.empty());
}

VCL_PUBLISH(TTestColumn) {
    P.Property("Width", &TTestColumn::Width, &TTestColumn::SetWidth).Default(64);
    P.Property("Title", &TTestColumn::Title, &TTestColumn::SetTitle);
    P.Property("Scale", &TTestColumn::Scale, &TTestColumn::SetScale).Default(1);
    P.Property("Link", &TTestColumn::Link, &TTestColumn::SetLink);
}

TTestColumn::~TTestColumn() { SetLink(nullptr); }

// Keeps both sides of the link in step: the old control drops this column before the new one adds
// it. Setting the same control again returns early.
void TTestColumn::SetLink(TTestControl* v) {
    if (v == FLink) return;
    if (FLink) FLink->RemoveColumn(this);
    FLink = v;
    if (FLink) FLink->AddColumn(this);
}

void TTestColumn::Assign(const TPersistent* Source) {
    if (auto* c = dynamic_cast<const TTestColumn*>(Source)) {
        FWidth = c->FWidth;
        FTitle = c->FTitle;
        FScale = c->FScale;
        // Goes through SetLink so that the control learns of this column too; a copied pointer
        // would be left dangling when the control is destroyed.
        SetLink(c->FLink);
        Changed();
        return;
    }
    inherited::Assign(Source);
}

VCL_PUBLISH(TTestColumns) {}

std::vector<std::string>* TTestControl::LoadLog = nullptr;

VCL_PUBLISH(TTestControl) {
    P.Property("Left", &TTestControl::Left, &TTestControl::SetLeft).Default(0);
    P.Declare("Color", TypeInfoTestColor(), &TTestControl::Color, &TTestControl::SetColor);
    P.Declare("Visible", &TTestControl::Visible, &TTestControl::SetVisible).Default(true);
}

// Both loops end because each call shortens the list it reads from: SetLink(nullptr) calls
// RemoveColumn, and a child's destructor calls SetParent(nullptr).
TTestControl::~TTestControl() {
    // Columns that show this control forget it, as a reference to a freed
    // component must go.
    while (!FShownBy.empty()) FShownBy.back()->SetLink(nullptr);
    // Children go with their parent, as windowed controls do.
    while (!FControls.empty()) delete FControls.back();
    SetParent(nullptr);
}

void TTestControl::SetParent(TTestControl* p) {
    if (p == FParent) return;
    if (p && !p->IsContainer()) throw EInvalidOperation(p->Name() + " cannot contain controls");
    if (FParent) {
        // Children mostly go last added first: look from the end.
        auto& list = FParent->FControls;
        // base() points one past the element found, hence the -1: for children a, b, c and this
        // being b, it points to c.
        list.erase(std::find(list.rbegin(), list.rend(), this).base() - 1);
    }
    FParent = p;
    if (p) p->FControls.push_back(this);
}

// Null or a component that is no control leaves the parent unchanged.
void TTestControl::SetParentComponent(TComponent* Value) {
    if (auto* p = dynamic_cast<TTestControl*>(Value)) SetParent(p);
}

void TTestControl::Loaded() {
    inherited::Loaded();
    // The name, then the link of Gauge1 as it is by now (all references resolved).
    if (LoadLog) {
        auto* form = dynamic_cast<TTestForm*>(Owner() ? Owner() : this);
        const TTestControl* link = form && form->Gauge1 ? form->Gauge1->Link() : nullptr;
        LoadLog->push_back(Name() + " " + (link ? link->Name() : "-"));
    }
}

VCL_PUBLISH(TTestPanel) {}

// Bounds precede Position because SetPosition clamps: a stored 60 applied while Max is still 10
// would end up as 10.
VCL_PUBLISH(TTestGauge) {
    P.Property("Max", &TTestGauge::Max, &TTestGauge::SetMax).Default(10);
    P.Property("Min", &TTestGauge::Min, &TTestGauge::SetMin).Default(0);
    P.Publish("Color").Default(tcFace);
    P.Property("Position", &TTestGauge::Position, &TTestGauge::SetPosition).Default(5);
    P.Publish("Visible");
    P.Property("Shape", &TTestGauge::Shape, &TTestGauge::SetShape).Default(tsCircle);
    P.Property("Size", TypeInfoTestSize(), &TTestGauge::Size, &TTestGauge::SetSize).Default(3);
    P.Property("Caption", TypeInfoTestCaption(), &TTestGauge::Caption, &TTestGauge::SetCaption);
    P.Property("Font", &TTestGauge::Font, &TTestGauge::SetFont).Stored(&TTestGauge::IsFontStored);
    P.Property("ParentFont", &TTestGauge::ParentFont, &TTestGauge::SetParentFont).Default(true);
    P.Property("Items", &TTestGauge::Items, &TTestGauge::SetItems);
    P.Property("Picture", &TTestGauge::Picture);
    P.Property("Link", &TTestGauge::Link, &TTestGauge::SetLink);
    P.Property("Percent", &TTestGauge::Percent, &TTestGauge::SetPercent);
    P.Property("Ratio", &TTestGauge::Ratio, &TTestGauge::SetRatio).Default(0);
    P.Property("Columns", &TTestGauge::Columns);
    P.Property("OnChange", &TTestGauge::OnChange, &TTestGauge::SetOnChange);
    P.Property("OnMouseMove", &TTestGauge::OnMouseMove, &TTestGauge::SetOnMouseMove);
}

TTestGauge::TTestGauge(TComponent* AOwner) : TTestControl(AOwner) {}

// Moves the other bound and the position along to keep Min <= Position <= Max: from 0, 5, 10,
// SetMax(-2) makes all three -2. The fields are written directly, so OnChange doesn't fire.
void TTestGauge::SetMax(Integer v) {
    FMax = v;
    if (FMin > FMax) FMin = FMax;
    if (FPosition > FMax) FPosition = FMax;
}

void TTestGauge::SetMin(Integer v) {
    FMin = v;
    if (FMax < FMin) FMax = FMin;
    if (FPosition < FMin) FPosition = FMin;
}

void TTestGauge::SetPosition(Integer v) {
    // std::clamp needs FMin <= FMax, which SetMax and SetMin ensure. OnChange fires even when the
    // value stays the same.
    FPosition = std::clamp(v, FMin, FMax);
    if (FOnChange) FOnChange(this);
}

void TTestGauge::SetLink(TTestControl* v) {
    if (v == FLink) return;
    if (FLink) FLink->RemoveFreeNotification(this);
    FLink = v;
    if (FLink) FLink->FreeNotification(this);
}

std::size_t* TTestGauge::HeardCount = nullptr;

void TTestGauge::Notification(TComponent* AComponent, TOperation Operation) {
    if (HeardCount) ++*HeardCount;
    inherited::Notification(AComponent, Operation);
    // Without this the gauge would keep a pointer to a component that is going away.
    if (Operation == opRemove && AComponent == FLink) FLink = nullptr;
}

VCL_PUBLISH(TTestBigGauge) {
    // Matches the SetMax(100) in the constructor, so a new big gauge still has its default Max.
    P.Publish("Max").Default(100);
}

VCL_PUBLISH(TTestTicker) {
    P.Property("Interval", &TTestTicker::Interval, &TTestTicker::SetInterval).Default(100);
}

VCL_PUBLISH(TTestForm) {
    P.Field("Gauge1", &TTestForm::Gauge1);
    P.Field("Gauge2", &TTestForm::Gauge2);
    P.Field("Panel1", &TTestForm::Panel1);
    P.Field("Ticker1", &TTestForm::Ticker1);
    P.Method("Gauge1Change", &TTestForm::Gauge1Change);
    P.Method("Gauge2Change", &TTestForm::Gauge2Change);
    P.Method("GaugeMouseMove", &TTestForm::GaugeMouseMove);
}

VCL_PUBLISH(TOtherForm) {}

VCL_PUBLISH(TTestFrame) {
    P.Field("Inner", &TTestFrame::Inner);
    P.Method("InnerChange", &TTestFrame::InnerChange);
}

// Link names the frame itself and OnChange a method of the frame, so both refer to the root rather
// than to a sibling.
const char* const TestFrameText =
    "object TestFrame: TTestFrame\n"
    "  Left = 1\n"
    "  object Inner: TTestGauge\n"
    "    Max = 50\n"
    "    Link = TestFrame\n"
    "    OnChange = InnerChange\n"
    "  end\n"
    "end\n";

void RegisterTestClasses() {
    RegisterClasses({TTestFont::StaticClass(), TTestPanel::StaticClass(), TTestGauge::StaticClass(), TTestBigGauge::StaticClass(),
                     TTestTicker::StaticClass(), TTestForm::StaticClass(), TOtherForm::StaticClass(),
                     TTestFrame::StaticClass()});
    RegisterFormText(TTestFrame::StaticClass(), TestFrameText);
}

}  // namespace testclasses
