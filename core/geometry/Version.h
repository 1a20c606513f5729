#pragma once

// The version of the Marlune programs, as the build names it ("0.1").
const char* marluneVersion();

// When the only argument is --version, prints "<program> <version>" on
// standard output and ends the program with status 0.
void answerVersionRequest(int argc, char* argv[], const char* program);
