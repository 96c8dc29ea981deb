/*
 * Owns at most one graphic, passes its change events on, and converts it to and from the tagged
 * bytes kept in a form. Replacements all go through Adopt, which swaps the graphic, connects its
 * change event and notifies the picture's own listener. Graphics from outside are copied first, so
 * the picture never shares one with its source.
 */
#include "vcl/graphics/Picture.h"

#include <string>

#include "vcl/classes/ClassBuilder.h"
#include "vcl/system/Exceptions.h"

namespace vcl {

VCL_PUBLISH(TPicture) {}

void TPicture::DefineProperties(TFiler& Filer) {
    inherited::DefineProperties(Filer);
    Filer.DefineBinaryProperty(
        "Data", [this](const TBytes& b) { LoadData(b); }, [this] { return SaveData(); },
        FGraphic && !FGraphic->Empty());
}

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::Changed() {
    if (FOnChange) FOnChange(this);
}

// Runs when the held graphic is edited in place, so the picture's listener hears of that as well
// as of a replacement.
void TPicture::GraphicChanged(TObject*) { Changed(); }

// Takes ownership and destroys the previous graphic, so pointers obtained earlier from Graphic,
// Bitmap or Icon become invalid. The handler is connected only now, after the graphic was filled,
// so a replacement sends a single notification.
void TPicture::Adopt(std::unique_ptr<TGraphic> graphic) {
    FGraphic = std::move(graphic);
    if (FGraphic) FGraphic->SetOnChange(TNotifyEvent(this, &TPicture::GraphicChanged));
    Changed();
}

namespace {
// The source must not be null. Anything that is not an icon is copied into a bitmap, whose Assign
// decides whether it accepts the source.
std::unique_ptr<TGraphic> CopyOf(const TGraphic* g) {
    std::unique_ptr<TGraphic> copy;
    if (dynamic_cast<const TIcon*>(g))
        copy = std::make_unique<TIcon>();
    else
        copy = std::make_unique<TBitmap>();
    copy->Assign(g);
    return copy;
}
}  // namespace

void TPicture::SetGraphic(const TGraphic* Value) {
    // Passing in the graphic already held does nothing; nullptr goes on to Adopt and notifies even
    // if the picture was empty.
    if (Value && Value == FGraphic.get()) return;
    Adopt(Value ? CopyOf(Value) : nullptr);
}

// Not a plain getter: if the picture holds an icon or nothing, the call discards that and notifies
// the listener.
TBitmap* TPicture::Bitmap() {
    if (auto* b = dynamic_cast<TBitmap*>(FGraphic.get())) return b;
    Adopt(std::make_unique<TBitmap>());
    return static_cast<TBitmap*>(FGraphic.get());
}

TIcon* TPicture::Icon() {
    if (auto* i = dynamic_cast<TIcon*>(FGraphic.get())) return i;
    Adopt(std::make_unique<TIcon>());
    return static_cast<TIcon*>(FGraphic.get());
}

void TPicture::Assign(const TPersistent* Source) {
    if (Source == this) return;
    if (!Source) {
        Adopt(nullptr);
        return;
    }
    if (auto* p = dynamic_cast<const TPicture*>(Source)) {
        // The copy is complete before Adopt runs, so a failure while copying leaves the old
        // graphic in place.
        Adopt(p->FGraphic ? CopyOf(p->FGraphic.get()) : nullptr);
        return;
    }
    if (auto* g = dynamic_cast<const TGraphic*>(Source)) {
        SetGraphic(g);
        return;
    }
    TPersistent::Assign(Source);
}

std::vector<std::uint8_t> TPicture::SaveData() const {
    if (!FGraphic || FGraphic->Empty()) return {};
    bool icon = dynamic_cast<const TIcon*>(FGraphic.get()) != nullptr;
    std::string name = icon ? "TIcon" : "TBitmap";
    std::vector<std::uint8_t> out;
    // The length byte is 7 for TBitmap and 5 for TIcon.
    out.push_back(std::uint8_t(name.size()));
    out.insert(out.end(), name.begin(), name.end());
    std::vector<std::uint8_t> data = FGraphic->SaveToBytes();
    if (!icon) {
        // Only a bitmap gets a size in front, low byte first: 310 bytes are written as 36 01 00 00
        // in hex. Icon data simply runs to the end.
        std::uint32_t n = std::uint32_t(data.size());
        for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(n >> (8 * i)));
    }
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

void TPicture::LoadData(std::span<const std::uint8_t> data) {
    if (data.empty()) {
        Adopt(nullptr);
        return;
    }
    std::size_t len = data[0];
    // A length byte of 7 needs at least 8 bytes in all, the length itself included.
    if (data.size() < 1 + len) throw EInvalidGraphic("picture data: truncated class name");
    std::string name(data.begin() + 1, data.begin() + 1 + std::ptrdiff_t(len));
    std::span<const std::uint8_t> rest = data.subspan(1 + len);
    std::unique_ptr<TGraphic> g;
    if (name == "TBitmap") {
        if (rest.size() < 4) throw EInvalidGraphic("picture data: truncated bitmap size");
        std::uint32_t n = rest[0] | (std::uint32_t(rest[1]) << 8) | (std::uint32_t(rest[2]) << 16) |
                          (std::uint32_t(rest[3]) << 24);
        // Compared with what is left after the size field, which the check above keeps from
        // wrapping. Bytes beyond the stated size are ignored.
        if (n > rest.size() - 4)
            throw EInvalidGraphic("picture data: bitmap of " + std::to_string(n) +
                                  " bytes but only " + std::to_string(rest.size() - 4) + " present");
        g = std::make_unique<TBitmap>();
        // A size of 0 gives an empty bitmap and skips the loader.
        if (n > 0) g->LoadFromBytes(rest.subspan(4, n));
    } else if (name == "TIcon") {
        g = std::make_unique<TIcon>();
        g->LoadFromBytes(rest);
    } else {
        throw EInvalidGraphic("picture data: unknown picture class \"" + name + "\"");
    }
    // Reached only once the data has loaded, so an exception above leaves the held graphic
    // untouched.
    Adopt(std::move(g));
}

}  // namespace vcl
