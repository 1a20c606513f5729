#pragma once

#include <cstdio>
#include <vector>

// Reads a text file line by line into a buffer of fixed size and counts the
// lines, for the formats with a line length limit (readWholeLine serves the
// files without one). A line longer than the limit ends the program with a
// message that names the file and the line; nothing is ever written past the
// buffer.
class BoundedLineReader {
public:
    // maxLineLength counts the characters of a line without its line end.
    BoundedLineReader(FILE* file, const char* path, int maxLineLength);

    // The next line, its line end kept, or nullptr at the end of the file.
    // The text stays valid (and may be cut in place) until the next call.
    char* next();
    int lineNumber() const { return lineCount; }
    const char* path() const { return filePath; }

private:
    FILE* file;
    const char* filePath;
    int maxLineLength;
    std::vector<char> buffer;
    int lineCount = 0;
};
