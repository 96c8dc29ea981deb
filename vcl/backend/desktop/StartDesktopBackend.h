// How a desktop backend's factory starts it: at the scale the environment
// asks for, with the reason it could not connect (no display, no library)
// given back instead of thrown, so that the backend selection can report it
// in one line.
#pragma once

#include <memory>
#include <string>

#include "vcl/backend/Backend.h"
#include "vcl/backend/desktop/WindowScale.h"
#include "vcl/system/Exceptions.h"

namespace vcl {

template <class TDesktopBackend>
std::unique_ptr<TBackend> StartDesktopBackend(std::string& WhyNot) {
    try {
        return std::make_unique<TDesktopBackend>(ScaleFromEnvironment());
    } catch (const Exception& e) {
        WhyNot = e.Message();
        return nullptr;
    }
}

}  // namespace vcl
