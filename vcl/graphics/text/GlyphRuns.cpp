#include "vcl/graphics/text/GlyphRuns.h"

#include <algorithm>
#include <functional>
#include <new>

#include "vcl/graphics/text/TextSpans.h"

namespace vcl {
namespace {

// Captions, labels and values are short and small; a memo's line or a
// banner in a huge size is drawn glyph by glyph each time rather than
// pushing out many short ones. The bound is characters times cell rows.
constexpr std::size_t kLargestKeptText = 8192;
// Runs of pixels a free slot may keep room for.
constexpr std::size_t kKeptRoom = 256;

}  // namespace

TGlyphRuns::TGlyphRuns(std::size_t MaxRuns, std::size_t MaxSpans)
    : FKept(std::max<std::size_t>(MaxRuns, 1)), FMaxSpans(MaxSpans) {}

TGlyphRuns& TGlyphRuns::ForThisThread() {
    thread_local TGlyphRuns runs;
    return runs;
}

void TGlyphRuns::Build(TFontFace& Face, std::string_view Text, bool Underline, bool StrikeOut, TGlyphRun& Run) {
    std::vector<TRunSpan>& spans = Run.Spans;
    spans.clear();
    Run.Width = ForEachTextSpan(Face, 0, 0, Text, Underline, StrikeOut,
                                [&](int y, int x0, int x1) { spans.push_back({y, x0, x1}); });
}

// A slot given up keeps the room of a short text's runs for the next one.
void TGlyphRuns::Forget(TKept& Kept) {
    FSpans -= Kept.Run.Spans.size();
    Kept.Face = 0;
    Kept.Used = 0;
    Kept.Run.Spans.clear();
    if (Kept.Run.Spans.capacity() > kKeptRoom) std::vector<TRunSpan>().swap(Kept.Run.Spans);
}

const TGlyphRun* TGlyphRuns::Run(TFontFace& Face, std::string_view Text, bool Underline, bool StrikeOut) {
    if (!FEnabled) return nullptr;
    ++FClock;
    const std::size_t hash = std::hash<std::string_view>()(Text);
    for (TKept& k : FKept)
        if (k.Face == Face.Serial() && k.Hash == hash && k.Underline == Underline && k.StrikeOut == StrikeOut &&
            k.Text == Text) {
            k.Used = FClock;
            return &k.Run;
        }
    if (Text.size() * std::size_t(std::max(Face.Metrics().Height, 1)) > kLargestKeptText) return nullptr;

    TKept* slot = &FKept[0];
    for (TKept& k : FKept)
        if (k.Used < slot->Used) slot = &k;
    Forget(*slot);
    // Keeping is only a saving: without the memory for it the text is drawn
    // glyph by glyph.
    try {
        Build(Face, Text, Underline, StrikeOut, slot->Run);
        slot->Text.assign(Text);
    } catch (const std::bad_alloc&) {
        *slot = TKept();
        return nullptr;
    }
    if (slot->Run.Spans.size() > FMaxSpans / 2) {
        Forget(*slot);
        return nullptr;
    }
    // The least recently used runs give way to the budget.
    FSpans += slot->Run.Spans.size();
    while (FSpans > FMaxSpans) {
        TKept* oldest = nullptr;
        for (TKept& k : FKept)
            if (k.Face != 0 && &k != slot && (!oldest || k.Used < oldest->Used)) oldest = &k;
        if (!oldest) break;
        Forget(*oldest);
    }
    slot->Face = Face.Serial();
    slot->Hash = hash;
    slot->Underline = Underline;
    slot->StrikeOut = StrikeOut;
    slot->Used = FClock;
    return &slot->Run;
}

void TGlyphRuns::Clear() {
    for (TKept& k : FKept) k = TKept();
    FSpans = 0;
}

}  // namespace vcl
