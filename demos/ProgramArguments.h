// The command line of the demonstration programs, which take no arguments:
// "--help" or "-h" alone asks for the usage line on standard output and
// ends the program with status 0; any other argument is a mistake, answered
// with the usage line on standard error and status 2.
#pragma once

#include <optional>

namespace demos {

// The status to end the program with at once, or nullopt to run it.
std::optional<int> HandleArguments(const char* program, int argc, const char* const* argv);

}  // namespace demos
