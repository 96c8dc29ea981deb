// Reads form text into components. Every object is created through its
// class's constructor with the root as owner, in stored order, and marked
// csLoading and csReading; each stored value is applied through its
// property's writer in stored order, a handler name bound to the root's
// published method of that name as it comes (forms store handlers last);
// component references are resolved once the whole form is read; then
// Loaded runs on every component (the root first), which clears csLoading.
// Classes are found among the root's field types, then in the registry.
//
// A form derived from another (`inherited Form2: TForm2`) is read as the
// designer stores it: first the stored form of the nearest ancestor class
// that has one registered (itself perhaps derived), then the differences;
// an `inherited` object names a component the ancestor's form made. An
// `inline` object is an embedded frame: the frame is created, its own
// registered form read into it (the frame owning what that creates), then
// the object's values and children applied, `inherited` children naming
// the frame's components.
//
// A malformed text raises EReadError, its message naming the line and
// column and the problem ("line 3, column 5: property 'Colour' does not
// exist in TLEDLabel"). Every component created by the read is freed
// again before the error leaves, so the caller never sees a half-loaded
// form. Any byte sequence is safe to pass.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "vcl/classes/ClassInfo.h"
#include "vcl/classes/Component.h"

namespace vcl {

struct TFormObject;

struct TFormReadOptions {
    // An object whose class the program does not know is left out, with
    // everything stored inside it, instead of failing the read; references
    // to it stay nil. Each one is reported once through OnSkip.
    bool SkipUnknownClasses = false;
    // Handler names are not bound: for a program that has none of the
    // form's code, such as a tool that only shows the form.
    bool IgnoreHandlers = false;
    // The root takes the text whatever class the text names; otherwise the
    // text must name the root's class.
    bool AnyRootClass = false;
    // "line 5, column 3: skipped Grid1: TStringGrid (class not registered)"
    std::function<void(const std::string& Report)> OnSkip;
};

// Reads `text` into the existing `Root`, whose class must be the class the
// text names. On an error the root keeps the values applied so far but
// none of the components the text created; the caller is expected to
// discard it. The root hears of each of those going (Notification); its
// other components hear only through free notification, as when an owner
// frees what it owns.
void ReadComponentText(std::string_view Text, TComponent* Root);
void ReadComponentText(std::string_view Text, TComponent* Root, const TFormReadOptions& Options);
// The same from a text already parsed.
void ReadComponentTree(const TFormObject& Tree, TComponent* Root, const TFormReadOptions& Options);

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
