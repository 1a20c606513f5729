#include "core/files/FileTestHelpers.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace {

std::string& workDirToRemove()
{
    static std::string path;
    return path;
}

void removeWorkDir() { std::filesystem::remove_all(workDirToRemove()); }

}  // namespace

std::string literal(const std::string& text)
{
    std::string pattern;
    for (char c : text) {
        if (std::strchr(".[]{}()\\*+?^$|", c))
            pattern += '\\';
        pattern += c;
    }
    return pattern;
}

void removeWorkDirAtExit(const ScopedWorkDir& dir)
{
    workDirToRemove() = dir.path();
    std::atexit(removeWorkDir);
}

void keepOnlyStdout()
{
    std::fflush(stdout);
    std::fflush(stderr);
    dup2(STDERR_FILENO, STDOUT_FILENO);
    const int devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, STDERR_FILENO);
    close(devNull);
}
