/*
 * Passes text between the program and the backend's clipboard; without a backend, writing and
 * reading both report failure.
 */
#include "vcl/controls/Clipboard.h"

#include "vcl/backend/Backend.h"

namespace vcl {

bool TClipboard::SetAsText(const std::string& Text) {
    return HasBackend() && CurrentBackend().SetClipboardText(Text);
}

bool TClipboard::GetText(std::string& Text) {
    if (!HasBackend()) return false;
    // Reading into a local keeps the caller's Text untouched if the backend fails.
    std::string got;
    if (!CurrentBackend().GetClipboardText(got)) return false;
    Text = std::move(got);
    return true;
}

std::string TClipboard::AsText() {
    std::string text;
    GetText(text);
    return text;
}

TClipboard& Clipboard() {
    static TClipboard clipboard;
    return clipboard;
}

}  // namespace vcl
