// TEdit: a single-line box of UTF-8 text the user types into. It shows a
// blinking caret and a selection (made with the mouse or Shift and the
// arrow keys), takes typed text from the window system's text input (so
// compose keys and input methods work), deletes and moves by character,
// cuts, copies and pastes through the clipboard, and scrolls its text
// sideways to keep the caret in view. MaxLength limits what the user can
// enter (in characters); ReadOnly lets the text be selected and copied
// only. Every change of the text, by the user or by code, raises OnChange.
#pragma once

#include "vcl/controls/CustomControl.h"
#include "vcl/stdctrls/EditText.h"

namespace vcl {

class TEdit : public TCustomControl {
    VCL_CLASS(TEdit, TCustomControl)
public:
    explicit TEdit(TComponent* AOwner);

    void Dispatch(TMessage& Message) override;
    void DefaultHandler(TMessage& Message) override;

    // The most characters the user may enter; 0 for no limit. Text set by
    // code is not cut to it.
    Integer MaxLength() const { return FMaxLength; }
    void SetMaxLength(Integer Value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value) { FReadOnly = Value; }
    // Whether the whole text is selected when the focus arrives from the
    // keyboard (not from a click).
    bool AutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool Value) { FAutoSelect = Value; }
    // The box's height follows its font: one line with room for the border.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    // Whether the selection hides while the box has no focus.
    bool HideSelection() const { return FHideSelection; }
    void SetHideSelection(bool Value);

    // The selection in characters from the start of the text.
    int SelStart() const;
    void SetSelStart(int Value);
    int SelLength() const;
    void SetSelLength(int Value);
    std::string SelText() const { return FEdit.SelText(); }
    // Replaces the selection as typing would (MaxLength and ReadOnly do not
    // apply to code).
    void SetSelText(const std::string& Value);
    void SelectAll();
    void ClearSelection();
    void Clear() { SetText(""); }

    // The clipboard: a clipboard that is not there changes nothing.
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();

    // What the box holds, for tests and drawing: the editing state and how
    // far the text is scrolled left, in pixels.
    const TEditText& EditText() const { return FEdit; }
    int ScrollOffset() const { return FScroll; }
    bool CaretShown() const { return FCaretShown; }
    // The text area inside the border, client coordinates.
    TRect TextArea() const;
    // The pixel column of a text position (a byte offset), client coordinates.
    int PositionX(std::size_t Pos);
    // The text position nearest to a client column.
    std::size_t PositionAt(int X);

    TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent Value) { FOnChange = Value; }

protected:
    void Paint() override;
    TCaption GetText() const override { return FEdit.Text(); }
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void DoEnter() override;
    void DoExit() override;
    void Loaded() override;

private:
    // The caret moved or the text changed: scroll to show the caret, show
    // it steadily for a while, tell the input method where it is, repaint.
    void CaretMoved();
    // The text changed by the user: repaint and raise OnChange.
    void Changed();
    void AdjustHeight();
    void StartBlinking();
    void StopBlinking();
    void ReportCaret();
    void TypeCharacter(char32_t Char);
    int TextWidth(std::string_view Text);

    TEditText FEdit;
    Integer FMaxLength = 0;
    bool FReadOnly = false;
    bool FAutoSelect = true;
    bool FAutoSize = true;
    bool FHideSelection = true;
    TBorderStyle FBorderStyle = bsSingle;
    int FScroll = 0;
    bool FCaretShown = false;
    bool FBlinking = false;
    bool FSelecting = false;  // a left press drags the selection
    TNotifyEvent FOnChange;
};

}  // namespace vcl
