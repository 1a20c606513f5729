#include "files/OutputFile.h"

#include "geometry/Fatal.h"

#include <cstdarg>

OutputFile::OutputFile(const std::string& filePath) : path(filePath), file(std::fopen(filePath.c_str(), "w"))
{
    if (!file)
        fatal("cannot create file %s\n", path.c_str());
}

OutputFile::~OutputFile()
{
    if (file)
        close();
}

void OutputFile::print(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int written = std::vfprintf(file, format, args);
    va_end(args);
    if (written < 0)
        fatal("error writing file %s\n", path.c_str());
}

void OutputFile::close()
{
    const int status = std::fclose(file);
    file = nullptr;
    if (status != 0)
        fatal("error writing file %s\n", path.c_str());
}
