/*
 * Keeps registered classes in one list in registration order and finds them by a linear,
 * case-insensitive scan. Registration uses the same lookup, so names differing only in case count
 * as taken.
 */
#include "vcl/classes/ClassRegistry.h"

#include <algorithm>
#include <vector>

namespace vcl {

namespace {
// Built on first call, so registration from another file's static initializer finds a constructed
// list.
std::vector<TClass>& Registry() {
    static std::vector<TClass> classes;
    return classes;
}
}  // namespace

void RegisterClass(TClass AClass) {
    if (!AClass) throw EInvalidOperation("cannot register a nil class");
    TClass existing = GetClass(AClass->ClassName());
    if (existing == AClass) return;
    if (existing) throw EInvalidOperation("a different class " + AClass->ClassName() + " is already registered");
    Registry().push_back(AClass);
}

// A throw midway leaves the earlier classes registered.
void RegisterClasses(std::initializer_list<TClass> Classes) {
    for (TClass c : Classes) RegisterClass(c);
}

void UnRegisterClass(TClass AClass) {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), AClass), r.end());
}

TClass GetClass(std::string_view ClassName) {
    for (TClass c : Registry())
        if (SameText(c->ClassName(), ClassName)) return c;
    return nullptr;
}

TClass FindClass(std::string_view ClassName) {
    if (TClass c = GetClass(ClassName)) return c;
    throw EClassNotFound("class '" + std::string(ClassName) + "' not found");
}

}  // namespace vcl
