// The FreeType library instance, shared by the engine and every face it
// opened so that a face kept by a canvas outlives the engine safely.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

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

private:
    FT_Library FLibrary = nullptr;
};

}  // namespace vcl
