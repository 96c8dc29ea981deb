// The FreeType library instance, shared by the engine and every face it
// opened so that a face kept by a canvas outlives the engine safely. It
// also hands out the font files' mappings, one per file while any face
// holds it.
#pragma once

#include <map>
#include <memory>
#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "vcl/graphics/text/FontFile.h"
#include "vcl/system/Exceptions.h"

namespace vcl {

class TFreeTypeLibrary {
public:
    TFreeTypeLibrary() {
        if (FT_Init_FreeType(&FLibrary) != 0)
            throw EOutOfResources("the FreeType font library could not be initialised");
    }
    ~TFreeTypeLibrary() { FT_Done_FreeType(FLibrary); }
    TFreeTypeLibrary(const TFreeTypeLibrary&) = delete;
    TFreeTypeLibrary& operator=(const TFreeTypeLibrary&) = delete;

    FT_Library Handle() const { return FLibrary; }

    // The file's mapping: the one a face still holds, or a new one; null
    // when the file cannot be mapped.
    std::shared_ptr<TFontFile> File(const std::string& fileName) {
        std::weak_ptr<TFontFile>& kept = FFiles[fileName];
        std::shared_ptr<TFontFile> file = kept.lock();
        if (!file) {
            file = TFontFile::Map(fileName);
            kept = file;
        }
        return file;
    }

private:
    FT_Library FLibrary = nullptr;
    std::map<std::string, std::weak_ptr<TFontFile>> FFiles;
};

}  // namespace vcl
