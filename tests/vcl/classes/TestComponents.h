// A small component hierarchy for the class-library tests: a sub-object
// with a set and a named-integer colour, a picture with binary data, a
// control base that declares properties for descendants to publish, a
// gauge whose bounds must be applied before its position (with a
// floating-point value and a collection of columns), a container, a frame
// with a stored form of its own, and a form root with fields and handler
// methods.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "vcl/classes/Collection.h"
#include "vcl/classes/Component.h"
#include "vcl/classes/Events.h"
#include "vcl/classes/Set.h"
#include "vcl/classes/StringList.h"
#include "vcl/classes/TypeInfo.h"

namespace testclasses {

using vcl::Integer;
using vcl::Longint;
using vcl::ShortInt;
using vcl::TBytes;
using vcl::TCollection;
using vcl::TCollectionItem;
using vcl::TComponent;
using vcl::TFiler;
using vcl::TMouseMoveEvent;
using vcl::TNotifyEvent;
using vcl::TObject;
using vcl::TOperation;
using vcl::TPersistent;
using vcl::TSet;
using vcl::TShiftState;
using vcl::TStringList;
using vcl::TStrings;
using vcl::TTypeInfo;
using vcl::Word;

enum TTestShape { tsCircle, tsSquare, tsTriangle };
VCL_ENUM(TTestShape, tsCircle, tsSquare, tsTriangle)

enum TTestFontStyle { tfBold, tfItalic, tfUnderline };
VCL_ENUM(TTestFontStyle, tfBold, tfItalic, tfUnderline)
using TTestFontStyles = TSet<TTestFontStyle>;

// A colour-like integer: any Longint, some with names.
using TTestColor = Longint;
constexpr TTestColor tcBlack = 0, tcRed = 0x0000FF, tcWhite = 0xFFFFFF, tcFace = -16;
const TTypeInfo* TypeInfoTestColor();
// A 1..16 subrange of ShortInt.
const TTypeInfo* TypeInfoTestSize();
// Text of at most 255 characters.
const TTypeInfo* TypeInfoTestCaption();

class TTestFont : public TPersistent {
    VCL_CLASS(TTestFont, TPersistent)
public:
    TTestColor Color() const { return FColor; }
    void SetColor(TTestColor v) { FColor = v; }
    Integer Height() const { return FHeight; }
    void SetHeight(Integer v) { FHeight = v; }
    std::string Name() const { return FName; }
    void SetName(const std::string& v) { FName = v; }
    TTestFontStyles Style() const { return FStyle; }
    void SetStyle(TTestFontStyles v) { FStyle = v; }
    void Assign(const TPersistent* Source) override;

private:
    TTestColor FColor = tcBlack;
    Integer FHeight = -13;
    std::string FName = "System";
    TTestFontStyles FStyle;
};

// Stores its pixels as binary Data.
class TTestPicture : public TPersistent {
    VCL_CLASS(TTestPicture, TPersistent)
public:
    TBytes Bytes;
    void DefineProperties(TFiler& Filer) override;
};

class TTestControl;

// One column of a gauge: values of three kinds and a component reference.
class TTestColumn : public TCollectionItem {
    VCL_CLASS(TTestColumn, TCollectionItem)
public:
    explicit TTestColumn(TCollection* ACollection) : TCollectionItem(ACollection) {}
    ~TTestColumn() override;

    Integer Width() const { return FWidth; }
    void SetWidth(Integer v) { FWidth = v; Changed(); }
    std::string Title() const { return FTitle; }
    void SetTitle(const std::string& v) { FTitle = v; Changed(); }
    double Scale() const { return FScale; }
    void SetScale(double v) { FScale = v; Changed(); }
    TTestControl* Link() const { return FLink; }
    void SetLink(TTestControl* v);
    void Assign(const TPersistent* Source) override;

private:
    Integer FWidth = 64;
    std::string FTitle;
    double FScale = 1;
    TTestControl* FLink = nullptr;
};

// Counts its updates, as an owner that redraws on them would.
class TTestColumns : public TCollection {
    VCL_CLASS(TTestColumns, TCollection)
public:
    explicit TTestColumns(TPersistent* AOwner) : TCollection(TTestColumn::StaticClass(), AOwner) {}
    TTestColumn* Column(int Index) const { return static_cast<TTestColumn*>(Items(Index)); }
    int Updates = 0;

protected:
    void Update(TCollectionItem*) override { ++Updates; }
};

class TTestControl : public TComponent {
    VCL_CLASS(TTestControl, TComponent)
public:
    explicit TTestControl(TComponent* AOwner) : TComponent(AOwner) {}
    ~TTestControl() override;

    Integer Left() const { return FLeft; }
    void SetLeft(Integer v) { FLeft = v; }
    TTestColor Color() const { return FColor; }
    void SetColor(TTestColor v) { FColor = v; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool v) { FVisible = v; }

    TTestControl* Parent() const { return FParent; }
    void SetParent(TTestControl* p);
    const std::vector<TTestControl*>& Controls() const { return FControls; }
    // The columns that show this control; they forget it when it goes.
    void AddColumn(TTestColumn* c) { FShownBy.push_back(c); }
    void RemoveColumn(TTestColumn* c) { FShownBy.erase(std::remove(FShownBy.begin(), FShownBy.end(), c), FShownBy.end()); }
    virtual bool IsContainer() const { return false; }

    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override { return FParent; }
    void SetParentComponent(TComponent* Value) override;

    // Records Loaded calls, to check their order and the state they see.
    static std::vector<std::string>* LoadLog;
    void Loaded() override;

private:
    Integer FLeft = 0;
    TTestColor FColor = tcFace;
    bool FVisible = true;
    TTestControl* FParent = nullptr;
    std::vector<TTestControl*> FControls;
    std::vector<TTestColumn*> FShownBy;
};

class TTestPanel : public TTestControl {
    VCL_CLASS(TTestPanel, TTestControl)
public:
    explicit TTestPanel(TComponent* AOwner) : TTestControl(AOwner) {}
    bool IsContainer() const override { return true; }
};

// Keeps Min <= Position <= Max, so loading depends on the stored order.
class TTestGauge : public TTestControl {
    VCL_CLASS(TTestGauge, TTestControl)
public:
    explicit TTestGauge(TComponent* AOwner);

    Integer Max() const { return FMax; }
    void SetMax(Integer v);
    Integer Min() const { return FMin; }
    void SetMin(Integer v);
    Integer Position() const { return FPosition; }
    void SetPosition(Integer v);
    TTestShape Shape() const { return FShape; }
    void SetShape(TTestShape v) { FShape = v; }
    ShortInt Size() const { return FSize; }
    void SetSize(ShortInt v) { FSize = v; }
    std::string Caption() const { return FCaption; }
    void SetCaption(const std::string& v) { FCaption = v; }
    TTestFont* Font() const { return FFont.get(); }
    void SetFont(const TTestFont* v) { FFont->Assign(v); }
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool v) { FParentFont = v; }
    bool IsFontStored() const { return !FParentFont; }
    TStrings* Items() const { return FItems.get(); }
    void SetItems(const TStrings* v) { FItems->Assign(v); }
    TTestPicture* Picture() const { return FPicture.get(); }
    TTestControl* Link() const { return FLink; }
    void SetLink(TTestControl* v);
    Longint Percent() const { return FPercent; }
    void SetPercent(Longint v) { FPercent = v; }
    double Ratio() const { return FRatio; }
    void SetRatio(double v) { FRatio = v; }
    TTestColumns* Columns() const { return FColumns.get(); }
    TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent v) { FOnChange = v; }
    TMouseMoveEvent OnMouseMove() const { return FOnMouseMove; }
    void SetOnMouseMove(TMouseMoveEvent v) { FOnMouseMove = v; }

    // Counts the notifications gauges hear, to check how their number grows.
    static std::size_t* HeardCount;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    Integer FMax = 10, FMin = 0, FPosition = 5;
    TTestShape FShape = tsCircle;
    ShortInt FSize = 2;
    std::string FCaption;
    std::unique_ptr<TTestFont> FFont = std::make_unique<TTestFont>();
    bool FParentFont = true;
    std::unique_ptr<TStringList> FItems = std::make_unique<TStringList>();
    std::unique_ptr<TTestPicture> FPicture = std::make_unique<TTestPicture>();
    TTestControl* FLink = nullptr;
    Longint FPercent = 50;
    double FRatio = 0;
    std::unique_ptr<TTestColumns> FColumns = std::make_unique<TTestColumns>(this);
    TNotifyEvent FOnChange;
    TMouseMoveEvent FOnMouseMove;
};

// Redeclares the gauge's Max default and publishes the control's Color
// with a default of its own.
class TTestBigGauge : public TTestGauge {
    VCL_CLASS(TTestBigGauge, TTestGauge)
public:
    explicit TTestBigGauge(TComponent* AOwner) : TTestGauge(AOwner) { SetMax(100); }
};

// A non-visual component: no parent, stored after the controls.
class TTestTicker : public TComponent {
    VCL_CLASS(TTestTicker, TComponent)
public:
    explicit TTestTicker(TComponent* AOwner) : TComponent(AOwner) {}
    Word Interval() const { return FInterval; }
    void SetInterval(Word v) { FInterval = v; }

private:
    Word FInterval = 100;
};

class TTestForm : public TTestPanel {
    VCL_CLASS(TTestForm, TTestPanel)
public:
    explicit TTestForm(TComponent* AOwner = nullptr) : TTestPanel(AOwner) {}
    ~TTestForm() override { DestroyComponents(); }

    TTestGauge* Gauge1 = nullptr;
    TTestGauge* Gauge2 = nullptr;
    TTestPanel* Panel1 = nullptr;
    TTestTicker* Ticker1 = nullptr;

    int Changes = 0;
    void Gauge1Change(TObject*) { ++Changes; }
    void Gauge2Change(TObject*) { Changes += 10; }
    void GaugeMouseMove(TObject*, TShiftState, Integer, Integer) {}
};

// Another form class, for "wrong root class" cases.
class TOtherForm : public TTestPanel {
    VCL_CLASS(TOtherForm, TTestPanel)
public:
    explicit TOtherForm(TComponent* AOwner = nullptr) : TTestPanel(AOwner) {}
    ~TOtherForm() override { DestroyComponents(); }
};

// A frame: its own stored form (TestFrameText) puts a gauge in it, bound
// to the frame's handler; forms embed it with `inline`.
class TTestFrame : public TTestPanel {
    VCL_CLASS(TTestFrame, TTestPanel)
public:
    explicit TTestFrame(TComponent* AOwner) : TTestPanel(AOwner) {}
    ~TTestFrame() override { DestroyComponents(); }
    TTestGauge* Inner = nullptr;
    int Changes = 0;
    void InnerChange(TObject*) { ++Changes; }
};
extern const char* const TestFrameText;

// Registers the test classes once, and the frame's stored form.
void RegisterTestClasses();

}  // namespace testclasses
