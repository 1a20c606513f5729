/*
 * Collects a line of whatever length character by character; false means nothing was left to read.
 */
#include "geometry/WholeLineReader.h"

bool readWholeLine(std::FILE* file, std::string& line)
{
    line.clear();
    for (int c = std::getc(file); c != EOF; c = std::getc(file)) {
        line.push_back(static_cast<char>(c));
        if (c == '\n')
            break;
    }
    return !line.empty();
}
