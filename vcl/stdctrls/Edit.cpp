/*
 * Connects the editing state in FEdit to messages, keys, mouse, clipboard and canvas. Input alters
 * FEdit first, then CaretMoved scrolls and repaints, and Changed comes last if the edit reports a
 * change, sending the CM_TEXTCHANGED that raises OnChange. FEdit works in byte offsets while the
 * selection properties count characters; PositionX and PositionAt convert between offsets and
 * pixel columns, using the font and FScroll. CaretMoved starts the blink timer while the box has
 * the focus, and DoExit stops it.
 */
#include "vcl/stdctrls/Edit.h"

#include <algorithm>
#include <cstring>

#include "vcl/backend/Backend.h"
#include "vcl/classes/ClassBuilder.h"
#include "vcl/controls/Clipboard.h"
#include "vcl/controls/ControlGuard.h"
#include "vcl/stdctrls/ButtonLook.h"
#include "vcl/system/Utf8.h"
#include "vcl/windows/Timers.h"
#include "vcl/windows/WindowSurface.h"

namespace vcl {

namespace {
// The caret blinks at the platform's pace: on and off every 530 ms.
constexpr UINT kBlinkTimer = 1;
constexpr UINT kBlinkMs = 530;
// The sunken border, and the space between it and the text.
constexpr int kBorder = 2;
constexpr int kPadding = 1;
}  // namespace

VCL_PUBLISH(TEdit) {
    P.Property("AutoSelect", &TEdit::AutoSelect, &TEdit::SetAutoSelect).Default(true);
    P.Property("AutoSize", &TEdit::AutoSize, &TEdit::SetAutoSize).Default(true);
    P.Property("BorderStyle", TypeInfoBorderStyle(), &TEdit::BorderStyle, &TEdit::SetBorderStyle).Default(bsSingle);
    P.Publish("Color").Default(clWindow);
    P.Publish("DragCursor");
    P.Publish("DragMode");
    P.Publish("Enabled");
    P.Publish("Font");
    P.Property("HideSelection", &TEdit::HideSelection, &TEdit::SetHideSelection).Default(true);
    P.Property("MaxLength", &TEdit::MaxLength, &TEdit::SetMaxLength).Default(0);
    P.Publish("ParentColor").Default(false);
    P.Publish("ParentFont");
    P.Publish("ParentShowHint");
    P.Publish("PopupMenu");
    P.Property("ReadOnly", &TEdit::ReadOnly, &TEdit::SetReadOnly).Default(false);
    P.Publish("ShowHint");
    P.Publish("TabOrder");
    P.Publish("TabStop").Default(true);
    P.Publish("Text");
    P.Publish("Visible");
    P.Property("OnChange", &TEdit::OnChange, &TEdit::SetOnChange);
    P.Publish("OnClick");
    P.Publish("OnDblClick");
    P.Publish("OnDragDrop");
    P.Publish("OnDragOver");
    P.Publish("OnEndDrag");
    P.Publish("OnEnter");
    P.Publish("OnExit");
    P.Publish("OnKeyDown");
    P.Publish("OnKeyPress");
    P.Publish("OnKeyUp");
    P.Publish("OnMouseDown");
    P.Publish("OnMouseMove");
    P.Publish("OnMouseUp");
}

TEdit::TEdit(TComponent* AOwner) : TCustomControl(AOwner) {
    FControlStyle = TControlStyle{csCaptureMouse, csSetCaption, csClickEvents, csDoubleClicks, csOpaque};
    SetTabStop(true);
    SetParentColor(false);
    SetColor(clWindow);
    SetBounds(Left(), Top(), 121, 24);
    // The padding counts twice above and twice below the line: a text height of 16 with the border
    // gives 16 + 2 * (2 + 2) = 24, and 20 without it.
    AdjustHeight();
}

// ---------------------------------------------------------------- messages

void TEdit::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case CM_TEXTCHANGED:
        TCustomControl::Dispatch(Message);
        Invalidate();
        // Text that arrives while csLoading is set raises no OnChange.
        if (FOnChange && !ComponentState().Contains(csLoading)) FOnChange(this);
        return;
    case CM_FONTCHANGED:
        TCustomControl::Dispatch(Message);
        AdjustHeight();
        Invalidate();
        return;
    case CM_ENABLEDCHANGED:
        TCustomControl::Dispatch(Message);
        Invalidate();
        return;
    case WM_TIMER:
        // A timer with another id falls through to the inherited handler.
        if (Message.WParam == kBlinkTimer) {
            FCaretShown = !FCaretShown;
            Invalidate();
            return;
        }
        break;
    }
    TCustomControl::Dispatch(Message);
}

void TEdit::DefaultHandler(TMessage& Message) {
    switch (Message.Msg) {
    case WM_SETTEXT: {
        // The box keeps its own text; code that sets it starts afresh at
        // the left.
        const char* text = reinterpret_cast<const char*>(Message.LParam);
        // A null pointer empties the box.
        FEdit.SetText(text ? std::string(text) : std::string());
        FScroll = 0;
        Message.Result = 1;
        return;
    }
    case WM_GETTEXT: {
        char* buffer = reinterpret_cast<char*>(Message.LParam);
        const std::size_t size = std::size_t(Message.WParam);
        // With no room even for the closing zero, nothing is written.
        if (!buffer || size == 0) {
            Message.Result = 0;
            return;
        }
        const std::string& text = FEdit.Text();
        // One byte is kept for the closing zero, which the result does not count: a buffer of 4
        // takes at most 3 bytes of text.
        const std::size_t n = std::min(size - 1, text.size());
        std::memcpy(buffer, text.data(), n);
        buffer[n] = '\0';
        Message.Result = LRESULT(n);
        return;
    }
    case WM_GETTEXTLENGTH:
        Message.Result = LRESULT(FEdit.Text().size());
        return;
    case WM_CHAR:
        TypeCharacter(char32_t(Message.WParam));
        return;
    }
    TCustomControl::DefaultHandler(Message);
}

// ---------------------------------------------------------------- properties

void TEdit::SetMaxLength(Integer Value) { FMaxLength = std::max<Integer>(0, Value); }

void TEdit::SetAutoSize(bool Value) {
    if (Value == FAutoSize) return;
    FAutoSize = Value;
    AdjustHeight();
}

void TEdit::SetBorderStyle(TBorderStyle Value) {
    // Any value other than bsSingle counts as no border.
    if (Value != bsSingle) Value = bsNone;
    if (Value == FBorderStyle) return;
    FBorderStyle = Value;
    AdjustHeight();
    Invalidate();
}

void TEdit::SetHideSelection(bool Value) {
    if (Value == FHideSelection) return;
    FHideSelection = Value;
    Invalidate();
}

void TEdit::Loaded() {
    TCustomControl::Loaded();
    // AdjustHeight does nothing while csLoading is set, so the height is worked out here, after
    // the inherited call.
    AdjustHeight();
}

void TEdit::AdjustHeight() {
    if (!FAutoSize || ComponentState().Contains(csLoading)) return;
    TCanvas measure;
    measure.SetFont(Font());
    const int frame = FBorderStyle == bsSingle ? kBorder : 0;
    SetHeight(Integer(measure.TextHeight("0") + 2 * (frame + 2 * kPadding)));
}

// Turns the byte offset into a character count: after a two-byte character, offset 2 reads as 1.
int TEdit::SelStart() const { return int(Utf8Length(std::string_view(FEdit.Text()).substr(0, FEdit.SelStart()))); }

void TEdit::SetSelStart(int Value) {
    // Negative values count as 0, and Select brings an offset past the end back to it. The
    // selection collapses, so SelStart must be set before SelLength.
    const std::size_t pos = Utf8PrefixBytes(FEdit.Text(), std::size_t(std::max(0, Value)));
    FEdit.Select(pos, pos);
    CaretMoved();
}

int TEdit::SelLength() const { return int(Utf8Length(FEdit.SelText())); }

void TEdit::SetSelLength(int Value) {
    const std::size_t start = FEdit.SelStart();
    const std::string_view rest = std::string_view(FEdit.Text()).substr(start);
    // The start stays put as the anchor and the caret goes to the far end.
    FEdit.Select(start, start + Utf8PrefixBytes(rest, std::size_t(std::max(0, Value))));
    CaretMoved();
}

void TEdit::SetSelText(const std::string& Value) {
    // A limit of 0 means none, so MaxLength does not cut text from code.
    const bool changed = FEdit.Insert(Value, 0);
    CaretMoved();
    // Changed may run an OnChange handler, so it comes after the caret and scroll are settled, and
    // no member is used after it.
    if (changed) Changed();
}

void TEdit::SelectAll() {
    FEdit.SelectAll();
    CaretMoved();
}

void TEdit::ClearSelection() {
    // ReadOnly is not tested here; CutToClipboard tests it before calling.
    if (!FEdit.DeleteSelection()) return;
    CaretMoved();
    Changed();
}

// ---------------------------------------------------------------- the clipboard

void TEdit::CopyToClipboard() {
    if (FEdit.HasSelection()) Clipboard().SetAsText(FEdit.SelText());
}

void TEdit::CutToClipboard() {
    // The selection goes only once the clipboard has it: nothing is lost.
    if (FReadOnly || !FEdit.HasSelection() || !Clipboard().SetAsText(FEdit.SelText())) return;
    ClearSelection();
}

void TEdit::PasteFromClipboard() {
    std::string text;
    if (FReadOnly || !Clipboard().GetText(text)) return;
    // Only the first line of the clipboard's text goes in, and unlike SetSelText this path
    // respects MaxLength.
    const bool changed = FEdit.Insert(SingleLine(text), std::size_t(FMaxLength));
    CaretMoved();
    if (changed) Changed();
}

// ---------------------------------------------------------------- editing

void TEdit::Changed() { Perform(CM_TEXTCHANGED); }

void TEdit::TypeCharacter(char32_t Char) {
    if (Char == U'\b') {
        // ReadOnly is tested first because Backspace edits the text as it answers.
        const bool changed = !FReadOnly && FEdit.Backspace();
        CaretMoved();
        if (changed) Changed();
        return;
    }
    // Tab, Enter, Escape and the other control characters type nothing.
    if (Char < 0x20 || Char == 0x7F || FReadOnly) return;
    const bool changed = FEdit.Insert(EncodeUtf8(Char), std::size_t(FMaxLength));
    CaretMoved();
    if (changed) Changed();
}

void TEdit::KeyDown(Word& Key, TShiftState Shift) {
    // The guard notices if the box is destroyed during the inherited call, before any member is
    // used again. A Key of 0 afterwards means the key has been dealt with.
    TControlGuard guard(this);
    TCustomControl::KeyDown(Key, Shift);
    if (!guard.Alive() || Key == 0) return;
    const bool shift = Shift.Contains(ssShift);
    const bool ctrl = Shift.Contains(ssCtrl);
    switch (Key) {
    case VK_LEFT:
        if (ctrl) FEdit.WordLeft(shift);
        else FEdit.Left(shift);
        break;
    case VK_RIGHT:
        if (ctrl) FEdit.WordRight(shift);
        else FEdit.Right(shift);
        break;
    case VK_HOME: FEdit.Home(shift); break;
    case VK_END: FEdit.End(shift); break;
    case VK_DELETE:
        // The key counts as used even when ReadOnly or a caret at the end leaves nothing to
        // delete.
        Key = 0;
        if (shift) {
            CutToClipboard();
        } else if (!FReadOnly && FEdit.Delete()) {
            CaretMoved();
            Changed();
        }
        return;
    case VK_INSERT:
        Key = 0;
        if (ctrl) CopyToClipboard();
        else if (shift) PasteFromClipboard();
        return;
    case 'A':
    case 'C':
    case 'V':
    case 'X': {
        // Without Ctrl, or with Alt held as well, the letter is left in Key and no command runs.
        if (!ctrl || Shift.Contains(ssAlt)) return;
        // Key is cleared before the commands run, so the choice is made from a copy.
        const Word letter = Key;
        Key = 0;
        if (letter == 'A') SelectAll();
        else if (letter == 'C') CopyToClipboard();
        else if (letter == 'X') CutToClipboard();
        else PasteFromClipboard();
        return;
    }
    default:
        return;
    }
    // Only the arrows, Home and End get here; the other cases have returned. They move the caret
    // but leave the text alone, so Changed is not called.
    Key = 0;
    CaretMoved();
}

// ---------------------------------------------------------------- the mouse

void TEdit::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TControlGuard guard(this);
    // Taking the focus runs DoEnter, which may set the selection, so it comes before the press
    // places the caret. The guard covers the box being destroyed on the way.
    if (Button == mbLeft && Enabled() && CanFocus() && !Focused()) SetFocus();
    if (!guard.Alive()) return;
    if (Button == mbLeft && Enabled()) {
        const std::size_t pos = PositionAt(X);
        // A double click selects a word without setting FSelecting, so moving the mouse afterwards
        // does not alter that selection.
        if (Shift.Contains(ssDouble)) {
            FEdit.SelectWordAt(pos);
        } else {
            FEdit.MoveTo(pos, Shift.Contains(ssShift));
            FSelecting = true;
        }
        CaretMoved();
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TEdit::MouseMove(TShiftState Shift, int X, int Y) {
    if (FSelecting) {
        // Extending leaves the anchor where it is, so the selection follows the pointer in either
        // direction.
        FEdit.MoveTo(PositionAt(X), true);
        CaretMoved();
    }
    TCustomControl::MouseMove(Shift, X, Y);
}

void TEdit::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft) FSelecting = false;
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

// ---------------------------------------------------------------- focus and the caret

void TEdit::DoEnter() {
    TControlGuard guard(this);
    TCustomControl::DoEnter();
    if (!guard.Alive()) return;
    // From the keyboard the whole text is taken up, ready to be typed over;
    // a click places the caret instead.
    if (FAutoSelect && !ControlState().Contains(csLButtonDown)) FEdit.SelectAll();
    // Needed even when nothing was selected: it shows the caret and starts the blinking.
    CaretMoved();
}

void TEdit::DoExit() {
    // The box settles its own state before the inherited call. Clearing FSelecting ends a drag
    // that loses the focus, so later mouse moves do not extend the selection.
    StopBlinking();
    FCaretShown = false;
    FSelecting = false;
    Invalidate();
    TCustomControl::DoExit();
}

void TEdit::CaretMoved() {
    const TRect area = TextArea();
    const std::string& text = FEdit.Text();
    // FScroll has to be settled first, since ReportCaret finds the caret's column through
    // PositionX, which subtracts it.
    FScroll = EditScroll(FScroll, TextWidth(std::string_view(text).substr(0, FEdit.Caret())), TextWidth(text),
                         area.Width());
    if (Focused()) {
        FCaretShown = true;
        StartBlinking();
        ReportCaret();
    }
    Invalidate();
}

void TEdit::StartBlinking() {
    if (!HandleAllocated()) return;
    // Setting the timer again starts its interval afresh, so the caret
    // stays on while the user types or moves it.
    FBlinking = SetTimer(Handle(), kBlinkTimer, kBlinkMs, nullptr) != 0;
}

void TEdit::StopBlinking() {
    // Only a timer that was really started is stopped, and only while its window exists.
    if (FBlinking && HandleAllocated()) KillTimer(Handle(), kBlinkTimer);
    FBlinking = false;
}

void TEdit::ReportCaret() {
    // The input position can be reported only with a window, a backend and a surface; otherwise
    // this does nothing.
    if (!HandleAllocated() || !HasBackend()) return;
    TWindowSurface* surface = TopLevel()->Surface();
    if (!surface) return;
    TCanvas measure;
    measure.SetFont(Font());
    const TRect area = TextArea();
    const int height = measure.TextHeight("0");
    const TPoint origin = SurfaceOrigin();
    const int x = PositionX(FEdit.Caret());
    // Centres the line as Paint does, so the reported place matches the drawn caret. Keep the two
    // in step.
    const int y = area.Top + (area.Height() - height) / 2;
    CurrentBackend().TextInputAt(surface->Window, Bounds(origin.X + x, origin.Y + y, 1, height));
}

// ---------------------------------------------------------------- geometry and drawing

TRect TEdit::TextArea() const {
    const int frame = FBorderStyle == bsSingle ? kBorder : 0;
    // The padding is added at the sides only: with the border that is 2 + 1 = 3 pixels left and
    // right, and 2 at top and bottom.
    return InsetRect(ClientRect(), frame + kPadding, frame);
}

int TEdit::TextWidth(std::string_view Text) {
    // Measures on a canvas of its own, so widths are available outside Paint too.
    TCanvas measure;
    measure.SetFont(Font());
    return measure.TextWidth(std::string(Text));
}

int TEdit::PositionX(std::size_t Pos) {
    const std::string& text = FEdit.Text();
    // Offsets past the text count as its end. With the area starting at 3, a scroll of 51 and 150
    // pixels of text before Pos, the column is 3 - 51 + 150 = 102.
    return TextArea().Left - FScroll + TextWidth(std::string_view(text).substr(0, std::min(Pos, text.size())));
}

std::size_t TEdit::PositionAt(int X) {
    const std::string& text = FEdit.Text();
    // Walks from the start of the text, so a column left of it gives 0 and one beyond its end
    // gives the text's size.
    std::size_t pos = 0;
    int x = PositionX(0);
    // Each character's left half belongs to the position before it.
    while (pos < text.size()) {
        const std::size_t next = NextCharBoundary(text, pos);
        const int nextX = PositionX(next);
        // For a character from column 10 to 17 the divide is (10 + 17 + 1) / 2 = 14: column 13
        // gives the position before it, 14 the one after.
        if (X < (x + nextX + 1) / 2) return pos;
        pos = next;
        x = nextX;
    }
    return pos;
}

void TEdit::Paint() {
    TCanvas& C = *Canvas();
    TRect R = ClientRect();
    // The border shrinks R, so the fill below does not paint over it.
    if (FBorderStyle == bsSingle) DrawSunkenBorder(C, R);
    C.Brush()->SetColor(Enabled() ? Color() : clBtnFace);
    C.Brush()->SetStyle(bsSolid);
    C.FillRect(R);

    const TRect area = TextArea();
    // Keeps scrolled text from running over the border and padding.
    C.IntersectClipRect(area);
    C.SetFont(Font());
    if (!Enabled()) C.Font()->SetColor(clGrayText);
    const int height = C.TextHeight("0");
    const int y = area.Top + (area.Height() - height) / 2;
    const int x = area.Left - FScroll;
    const std::string& text = FEdit.Text();
    C.Brush()->SetStyle(bsClear);
    C.TextOut(x, y, text);

    if (FEdit.HasSelection() && (Focused() || !FHideSelection)) {
        // The selected characters again, light on the highlight colour.
        TCanvasStateSaver saver(C);
        // The whole text is drawn again at the same x and clipped to the selection, so the light
        // characters fall exactly on the dark ones.
        const TRect selection(PositionX(FEdit.SelStart()), y, PositionX(FEdit.SelEnd()), y + height);
        C.IntersectClipRect(selection);
        C.Brush()->SetColor(clHighlight);
        C.Brush()->SetStyle(bsSolid);
        C.FillRect(selection);
        C.Brush()->SetStyle(bsClear);
        C.Font()->SetColor(clHighlightText);
        C.TextOut(x, y, text);
    }
    // Drawn after the saver's scope has ended, so the selection's clip no longer applies; a caret
    // at the selection's right end lies just outside it.
    if (Focused() && FCaretShown) {
        const int caret = PositionX(FEdit.Caret());
        C.Brush()->SetColor(clWindowText);
        C.Brush()->SetStyle(bsSolid);
        C.FillRect(TRect(caret, y, caret + 1, y + height));
    }
}

}  // namespace vcl
