/*
 * Keeps a text with a caret and an anchor, both byte offsets, and the selection is what lies
 * between them. Moves go through MoveTo or Select, which bring an offset back to a character
 * boundary. Deletions end in Insert with empty input, so one place replaces the selection and
 * collapses caret and anchor.
 */
#include "vcl/stdctrls/EditText.h"

#include <algorithm>

#include "vcl/system/Utf8.h"

namespace vcl {

namespace {
bool IsSpaceAt(const std::string& text, std::size_t pos) {
    return pos < text.size() && (text[pos] == ' ' || text[pos] == '\t');
}
}  // namespace

void TEditText::SetText(std::string Text) {
    FText = std::move(Text);
    FCaret = FAnchor = 0;
}

std::size_t TEditText::Boundary(std::size_t Pos) const {
    if (Pos >= FText.size()) return FText.size();
    // Walking from the start finds the boundary at or before Pos the way
    // every other step finds boundaries, malformed bytes included.
    std::size_t at = 0;
    // With a one-byte and then a two-byte character, Pos 2 lies inside the second and gives 1. The
    // test against at ends the loop if a step makes no progress.
    for (std::size_t next; (next = NextCharBoundary(FText, at)) <= Pos && next != at;) at = next;
    return at;
}

void TEditText::MoveTo(std::size_t Pos, bool Extend) {
    FCaret = Boundary(Pos);
    if (!Extend) FAnchor = FCaret;
}

void TEditText::Select(std::size_t Anchor, std::size_t Caret) {
    FAnchor = Boundary(Anchor);
    FCaret = Boundary(Caret);
}

void TEditText::Left(bool Extend) {
    // A plain move with a selection only collapses it to its left end.
    if (!Extend && HasSelection()) MoveTo(SelStart(), false);
    else MoveTo(PreviousCharBoundary(FText, FCaret), Extend);
}

void TEditText::Right(bool Extend) {
    if (!Extend && HasSelection()) MoveTo(SelEnd(), false);
    else MoveTo(NextCharBoundary(FText, FCaret), Extend);
}

void TEditText::WordLeft(bool Extend) {
    // Blanks go first, then the word: from the end of "ab cd " the caret lands at 3.
    std::size_t pos = FCaret;
    while (pos > 0 && IsSpaceAt(FText, pos - 1)) --pos;
    while (pos > 0 && !IsSpaceAt(FText, pos - 1)) pos = PreviousCharBoundary(FText, pos);
    MoveTo(pos, Extend);
}

void TEditText::WordRight(bool Extend) {
    std::size_t pos = FCaret;
    while (pos < FText.size() && !IsSpaceAt(FText, pos)) pos = NextCharBoundary(FText, pos);
    while (IsSpaceAt(FText, pos)) ++pos;
    MoveTo(pos, Extend);
}

void TEditText::SelectWordAt(std::size_t Pos) {
    Pos = Boundary(Pos);
    // Past the last character there is nothing to compare, so that character's run is taken.
    if (Pos == FText.size() && Pos > 0) Pos = PreviousCharBoundary(FText, Pos);
    const bool space = IsSpaceAt(FText, Pos);
    std::size_t start = Pos, end = Pos;
    while (start > 0) {
        const std::size_t before = PreviousCharBoundary(FText, start);
        if (IsSpaceAt(FText, before) != space) break;
        start = before;
    }
    while (end < FText.size() && IsSpaceAt(FText, end) == space) end = NextCharBoundary(FText, end);
    Select(start, end);
}

bool TEditText::Insert(std::string_view Input, std::size_t MaxLength) {
    if (MaxLength > 0) {
        // The selection is about to go, so it does not count: 10 characters with 4 selected under
        // a limit of 10 leave room for 4.
        const std::size_t kept = Utf8Length(FText) - Utf8Length(std::string_view(FText).substr(SelStart(), SelEnd() - SelStart()));
        // The comparison keeps the unsigned subtraction from wrapping when the text is already
        // over the limit.
        Input = Utf8Prefix(Input, kept >= MaxLength ? 0 : MaxLength - kept);
    }
    // Empty input still removes a selection, which DeleteSelection relies on.
    if (Input.empty() && !HasSelection()) return false;
    const std::size_t start = SelStart();
    FText.replace(start, SelEnd() - start, Input);
    // Malformed bytes on either side of the edit may have joined into one
    // character; the caret goes to that character's start.
    FCaret = FAnchor = Boundary(start + Input.size());
    return true;
}

bool TEditText::DeleteSelection() {
    if (!HasSelection()) return false;
    return Insert(std::string_view(), 0);
}

bool TEditText::Backspace() {
    if (HasSelection()) return DeleteSelection();
    if (FCaret == 0) return false;
    // Selects the character before the caret, then deletes it as a selection.
    FAnchor = PreviousCharBoundary(FText, FCaret);
    return DeleteSelection();
}

bool TEditText::Delete() {
    if (HasSelection()) return DeleteSelection();
    if (FCaret >= FText.size()) return false;
    FAnchor = NextCharBoundary(FText, FCaret);
    return DeleteSelection();
}

std::string_view SingleLine(std::string_view Text) {
    // With no match find_first_of returns npos, and min keeps the whole text.
    return Text.substr(0, std::min(Text.find_first_of(std::string_view("\r\n\0", 3)), Text.size()));
}

int EditScroll(int Scroll, int CaretX, int TextWidth, int ViewWidth) {
    if (ViewWidth < 1) ViewWidth = 1;
    if (CaretX - Scroll < 0) Scroll = CaretX;
    // A caret at 150 in a view of 100 scrolls to 150 - 100 + 1 = 51, which puts it on the last
    // column.
    if (CaretX - Scroll > ViewWidth - 1) Scroll = CaretX - ViewWidth + 1;
    // The extra pixel leaves room for a caret after the last character; the cap pulls the text
    // back when it gets shorter.
    Scroll = std::min(Scroll, std::max(0, TextWidth + 1 - ViewWidth));
    return std::max(0, Scroll);
}

}  // namespace vcl
