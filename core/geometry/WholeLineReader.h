#pragma once

#include <cstdio>
#include <string>

// Reads one whole line, however long, into line, keeping its line end: the
// reader for files whose lines have no length limit (BoundedLineReader serves
// the formats that refuse a long line). A line is never cut: what follows a
// long line's first part is never taken for the next line. Returns false at
// the end of the file when nothing was read.
bool readWholeLine(std::FILE* file, std::string& line);
