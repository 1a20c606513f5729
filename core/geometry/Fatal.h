#pragma once

// Every fatal condition of the programs prints its message to standard error
// and ends the process with exit status 1.
[[noreturn]] void fatal(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The same for the few fatal messages that the file readers print on standard
// output (a file that cannot be opened, a failed allocation of a frame).
[[noreturn]] void fatalOnStdout(const char* format, ...) __attribute__((format(printf, 1, 2)));
