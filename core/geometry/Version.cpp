/*
 * Answers a lone --version argument with the MARLUNE_VERSION text and exits; any other command
 * line returns to the caller.
 */
#include "geometry/Version.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

const char* marluneVersion() { return MARLUNE_VERSION; }

void answerVersionRequest(int argc, char* argv[], const char* program)
{
    if (argc != 2 || std::strcmp(argv[1], "--version") != 0)
        return;
    std::printf("%s %s\n", program, marluneVersion());
    std::exit(0);
}
