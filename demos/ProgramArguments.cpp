/*
 * Decides from the argument count and text whether a program runs or ends with its usage line.
 */
#include "demos/ProgramArguments.h"

#include <cstdio>
#include <cstring>

namespace demos {

std::optional<int> HandleArguments(const char* program, int argc, const char* const* argv) {
    if (argc <= 1) return std::nullopt;
    // Help counts only alone: "--help x" makes argc 3 and returns 2.
    const bool help = argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0);
    std::FILE* to = help ? stdout : stderr;
    std::fprintf(to, "usage: %s (takes no arguments)\n", program);
    std::fflush(to);
    return help ? 0 : 2;
}

}  // namespace demos
