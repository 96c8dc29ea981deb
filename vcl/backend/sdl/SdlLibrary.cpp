#include "vcl/backend/sdl/SdlLibrary.h"

#include <dlfcn.h>

namespace vcl {

namespace {

// The library's name at run time, as its development package links it.
constexpr const char* kSdlLibraryName = "libSDL2-2.0.so.0";

TSdlLibrary gLibrary;
bool gLoaded = false;

}  // namespace

bool LoadSdlLibrary(std::string& error) {
    if (gLoaded) return true;
    // Never closed: SDL may leave threads and exit handlers of its own.
    void* handle = dlopen(kSdlLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        error = std::string("cannot load ") + kSdlLibraryName + " (" + (why ? why : "not found") +
                "); install SDL2 or use the x11 backend";
        return false;
    }
    TSdlLibrary library;
#define VCL_SDL_RESOLVE(name)                                                                          \
    library.name = reinterpret_cast<decltype(library.name)>(dlsym(handle, "SDL_" #name));             \
    if (!library.name) {                                                                               \
        error = std::string(kSdlLibraryName) + " has no SDL_" #name "; it is older than this program"; \
        return false;                                                                                  \
    }
    VCL_SDL_FUNCTIONS(VCL_SDL_RESOLVE)
    VCL_SDL_RESOLVE(GetWindowWMInfo)
#undef VCL_SDL_RESOLVE
    gLibrary = library;
    gLoaded = true;
    return true;
}

const TSdlLibrary& SdlLibrary() { return gLibrary; }

}  // namespace vcl
