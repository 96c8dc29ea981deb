// A font file mapped into memory read-only. The FreeType library instance
// keeps one mapping per file for every face opened from it, so faces of
// one file at several sizes and styles share its pages rather than each
// mapping the file anew.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace vcl {

class TFontFile {
public:
    // The file mapped, or null when it cannot be opened or is empty.
    static std::shared_ptr<TFontFile> Map(const std::string& fileName);
    ~TFontFile();
    TFontFile(const TFontFile&) = delete;
    TFontFile& operator=(const TFontFile&) = delete;

    const unsigned char* Data() const { return static_cast<const unsigned char*>(FData); }
    std::size_t Size() const { return FSize; }

private:
    TFontFile(void* data, std::size_t size) : FData(data), FSize(size) {}

    void* FData;
    std::size_t FSize;
};

}  // namespace vcl
