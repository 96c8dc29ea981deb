// The text of a single-line edit box with its caret and selection, and
// the editing a user does to it, without a window: TEdit keeps one and
// turns keys, the mouse and the clipboard into these calls. Positions are
// byte offsets into the UTF-8 text that always lie on character boundaries
// (a malformed byte is one character), so no edit splits a character.
// Lengths that a user sees (MaxLength) count characters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vcl {

class TEditText {
public:
    const std::string& Text() const { return FText; }
    // Replaces the text; the caret goes to its start, nothing selected.
    void SetText(std::string Text);

    std::size_t Caret() const { return FCaret; }
    std::size_t Anchor() const { return FAnchor; }
    std::size_t SelStart() const { return FCaret < FAnchor ? FCaret : FAnchor; }
    std::size_t SelEnd() const { return FCaret < FAnchor ? FAnchor : FCaret; }
    bool HasSelection() const { return FCaret != FAnchor; }
    std::string SelText() const { return FText.substr(SelStart(), SelEnd() - SelStart()); }

    // Moves the caret to Pos (cut to the text and moved back to the
    // character it lies in); Extend keeps the anchor, so the selection
    // grows or shrinks, else the selection collapses there.
    void MoveTo(std::size_t Pos, bool Extend);
    // Selects from Anchor to Caret (both put on boundaries as MoveTo does).
    void Select(std::size_t Anchor, std::size_t Caret);
    void SelectAll() { Select(0, FText.size()); }
    // One character left or right; without Extend a selection collapses
    // to its own left or right end instead.
    void Left(bool Extend);
    void Right(bool Extend);
    // The start of the word before the caret, or of the next word.
    void WordLeft(bool Extend);
    void WordRight(bool Extend);
    void Home(bool Extend) { MoveTo(0, Extend); }
    void End(bool Extend) { MoveTo(FText.size(), Extend); }
    // The word (or run of spaces) around Pos, selected.
    void SelectWordAt(std::size_t Pos);

    // Replaces the selection with Input. With MaxLength above 0 the text
    // keeps at most that many characters: Input is cut at a character
    // boundary to what fits. False when nothing changed.
    bool Insert(std::string_view Input, std::size_t MaxLength);
    // Deletes the selection, else the character before (after) the caret.
    bool Backspace();
    bool Delete();
    bool DeleteSelection();

private:
    std::size_t Boundary(std::size_t Pos) const;

    std::string FText;
    std::size_t FCaret = 0;
    std::size_t FAnchor = 0;
};

// What of a text a single-line box takes from a paste: everything before
// the first line break (CR or LF) or NUL.
std::string_view SingleLine(std::string_view Text);

// How far a box of ViewWidth pixels scrolls its text (TextWidth pixels
// wide) to the left so that the caret at CaretX shows: the least change of
// Scroll that brings the caret in, and no more scroll than the text needs
// to fill the box up to one pixel past its end (where a caret at the end
// stands).
int EditScroll(int Scroll, int CaretX, int TextWidth, int ViewWidth);

}  // namespace vcl
