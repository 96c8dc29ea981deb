// Reads the system's Fontconfig set-up for the font engine. Reading it
// parses every configuration file and maps the font caches, a few
// milliseconds that a program can spend while its window system starts:
// the read can begin on a worker thread early and be taken, joined, where
// the first font is needed.
#pragma once

struct _FcConfig;

namespace vcl {

// Begins reading the set-up on a worker thread; nothing happens when a
// read is pending already, one has been taken, or the program's memory is
// held to a limit (then the set-up is read where it is taken). The thread
// touches only the configuration it makes. A pending read nobody takes is
// joined and freed at exit.
void BeginReadingSystemFontConfig();

// Whether a read begun ahead is still to be taken: a program that checks
// its fonts can then leave the check until it needs them, and the read
// goes on meanwhile.
bool IsReadingSystemFontConfig();

// The system's set-up, owned by the caller from now on: the pending read's,
// once it is done, or one read here when none is pending. Throws what the
// read threw: std::bad_alloc when memory runs short, EOutOfResources when
// Fontconfig gives no configuration.
_FcConfig* TakeSystemFontConfig();

// Fontconfig's parser crashes rather than fails when memory runs out
// halfway, and a Fontconfig that ran out while matching reports no font
// instead of an error; both are told apart from a machine without fonts by
// whether a few megabytes more can still be had. Raises std::bad_alloc
// when they cannot.
void RequireFontconfigHeadroom();

}  // namespace vcl
