#pragma once

// Every fatal condition of the programs prints its message to standard error
// and ends the process with exit status 1.
[[noreturn]] void fatal(const char* format, ...) __attribute__((format(printf, 1, 2)));
