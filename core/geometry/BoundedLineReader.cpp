/*
 * Lets fgets fill the buffer and takes a full one without a line end as an overlong line.
 */
#include "geometry/BoundedLineReader.h"

#include "geometry/Fatal.h"

#include <cstring>

// The two extra places hold the line end and the terminating zero: a limit of 80 needs 82.
BoundedLineReader::BoundedLineReader(FILE* f, const char* path, int maxLength)
    : file(f), filePath(path), maxLineLength(maxLength), buffer(static_cast<size_t>(maxLength) + 2)
{
}

char* BoundedLineReader::next()
{
    if (!std::fgets(buffer.data(), static_cast<int>(buffer.size()), file))
        return nullptr;
    ++lineCount;
    const size_t length = std::strlen(buffer.data());
    if (length > static_cast<size_t>(maxLineLength) && buffer[length - 1] != '\n')
        fatal("line %d of file %s is longer than %d characters\n", lineCount, filePath, maxLineLength);
    return buffer.data();
}
