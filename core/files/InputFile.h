#pragma once

#include <cstdio>

// A file opened for reading and closed when the object goes. A folder is not
// a file: it is not opened, so that every reader refuses it with its own
// message instead of reading it as an empty file.
class InputFile {
public:
    explicit InputFile(const char* path);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    bool isOpen() const { return file != nullptr; }
    std::FILE* stream() const { return file; }
    // Ends the program when reading stopped on an error rather than at the
    // end of the file.
    void checkReadToEnd() const;

private:
    const char* path;
    std::FILE* file;
};
