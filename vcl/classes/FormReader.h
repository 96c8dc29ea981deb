// Reads form text into components. Every object is created through its
// class's constructor with the root as owner, in stored order, and marked
// csLoading and csReading; each stored value is applied through its
// property's writer in stored order, a handler name bound to the root's
// published method of that name as it comes (forms store handlers last);
// component references are resolved once the whole form is read; then
// Loaded runs on every component (the root first), which clears csLoading.
// Classes are found among the root's field types, then in the registry.
//
// A malformed text raises EReadError, its message naming the line and
// column and the problem ("line 3, column 5: property 'Colour' does not
// exist in TLEDLabel"). Every component created by the read is freed
// again before the error leaves, so the caller never sees a half-loaded
// form. Any byte sequence is safe to pass.
#pragma once

#include <optional>
#include <string_view>

#include "vcl/classes/ClassInfo.h"
#include "vcl/classes/Component.h"

namespace vcl {

// Reads `text` into the existing `Root`, whose class must be the class the
// text names. On an error the root keeps the values applied so far but
// none of the components the text created; the caller is expected to
// discard it.
void ReadComponentText(std::string_view Text, TComponent* Root);

// Creates the root the text names (a registered class) with `AOwner` as
// owner, reads the text into it and returns it. On an error nothing is
// left behind.
TComponent* ReadComponent(std::string_view Text, TComponent* AOwner);

// Form texts compiled into the program, by form class: a form's
// constructor looks its own text up here.
void RegisterFormText(TClass FormClass, std::string_view Text);
// Reads the text registered for Root's class into Root; false (and
// nothing read) when there is none. A form calls it once fully built.
bool ReadRegisteredFormText(TComponent* Root);
// The text registered for exactly this class, if any. The text itself is
// not copied: register texts that live as long as the program.
std::optional<std::string_view> FindFormText(TClass FormClass);

}  // namespace vcl
