// The registry of classes the form reader can create by name. A program
// registers the component classes its forms use; a form class's own field
// types are found without registration.
#pragma once

#include <initializer_list>
#include <string_view>

#include "vcl/classes/ClassInfo.h"
#include "vcl/system/Exceptions.h"

namespace vcl {

class EClassNotFound : public EReadError {
    using EReadError::EReadError;
};

// Registering a class again is harmless; registering a different class
// under a name already taken raises EInvalidOperation.
void RegisterClass(TClass AClass);
void RegisterClasses(std::initializer_list<TClass> Classes);
void UnRegisterClass(TClass AClass);
// The registered class called `ClassName` (case-insensitive), or nullptr.
TClass GetClass(std::string_view ClassName);
// The same, raising EClassNotFound ("class 'TFoo' not found").
TClass FindClass(std::string_view ClassName);

}  // namespace vcl
