#pragma once

#include <cstdio>
#include <string>

// A text file being written; any failure to create, write or close it ends
// the program, so that no table is left half-written without a message.
class OutputFile {
public:
    explicit OutputFile(const std::string& path);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    void print(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Closes the file now, checking that everything reached it.
    void close();

private:
    std::string path;
    FILE* file;
};
