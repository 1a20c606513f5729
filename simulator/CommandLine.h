#pragma once

#include "structure/InputParam.h"

// Reads the simulator's options into a record; the file names refer to the
// words of argv. An unusable command line ends the program (with the usage
// text, or with the message of an unreadable number).
InputParam parseCommandLine(int argc, char* argv[]);

// Prints the usage text and ends the program with status 1.
[[noreturn]] void showHelp();

// An option's argument is a word of its own that does not begin with '-':
// given the first character of that word, shows the usage text otherwise.
void testParam(char firstCharacter);
