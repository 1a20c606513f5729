/*
 * Opens a file for reading, turns a folder into the same null stream as a failed open, and reports
 * read errors.
 */
#include "files/InputFile.h"

#include "geometry/Fatal.h"

#include <sys/stat.h>

namespace {

std::FILE* openRegularFile(const char* path)
{
    std::FILE* file = std::fopen(path, "r");
    if (!file)
        return nullptr;
    struct stat status;
    if (fstat(fileno(file), &status) != 0 || S_ISDIR(status.st_mode)) {
        std::fclose(file);
        return nullptr;
    }
    return file;
}

}  // namespace

// Only the pointer to the name is kept, so the caller's text must outlive the object.
InputFile::InputFile(const char* filePath) : path(filePath), file(openRegularFile(filePath)) {}

InputFile::~InputFile()
{
    if (file)
        std::fclose(file);
}

void InputFile::checkReadToEnd() const
{
    if (std::ferror(file))
        fatal("error reading file %s\n", path);
}
