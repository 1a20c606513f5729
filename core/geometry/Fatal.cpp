/*
 * Both fatal functions format their arguments with vfprintf and differ only in the stream; the
 * shared endProgram then calls std::exit, which does not destroy the callers' local objects.
 */
#include "geometry/Fatal.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void endProgram()
{
    std::fflush(stdout);
    std::exit(1);
}

}  // namespace

void fatal(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    endProgram();
}

void fatalOnStdout(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::vfprintf(stdout, format, args);
    va_end(args);
    endProgram();
}
