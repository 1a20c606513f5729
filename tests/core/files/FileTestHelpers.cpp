/*
 * Redirects the standard streams of a death-test child at the level of file descriptors.
 */
#include "core/files/FileTestHelpers.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

void keepOnlyStdout()
{
    std::fflush(stdout);
    std::fflush(stderr);
    // Standard output must take over the old error target before that descriptor is pointed at
    // /dev/null.
    dup2(STDERR_FILENO, STDOUT_FILENO);
    const int devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, STDERR_FILENO);
    close(devNull);
}
