#pragma once

#include <cstdio>
#include <string>

// Reads one whole line, however long, into line, keeping its line end. A line
// is never cut: what follows a long line's first part is never taken for the
// next line. Returns false at the end of the file when nothing was read.
bool readLine(std::FILE* file, std::string& line);
