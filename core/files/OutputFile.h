#pragma once

#include <cstdio>
#include <string>

// An output file that is complete or absent: no program leaves a file that
// looks finished but is not. Any failure to create, write, close or publish
// the file ends the program with a message and exit status 1.
//
// Whole files (the default), written once: the text goes to a temporary file
// beside the target, named after it with ".partial-" and the process number,
// and close() renames it into place once every write and the close have
// succeeded. A whole file that is destroyed unclosed (left by an exception)
// is removed, and so is every temporary file of the process when the program
// ends on a fatal condition; a process killed outright leaves at most a file
// under its ".partial-" name.
//
//     OutputFile file(path);
//     file.print("REMARK %d\n", n);          // checked at once
//     writer(file.stream());                 // C standard I/O: checked at close
//     file.close();                          // published here
//
// Growing files (Kind::growing), a trajectory that grows during a long run:
// written in place, so that the frames written so far survive when the run is
// stopped. Each record goes out with one write, and a failed write cuts the
// file back to its last complete record before the program ends, so the file
// only ever ends in a torn record when the process was killed in the middle
// of a write (readers drop such a record). A growing file is held with an
// exclusive advisory lock while it is open: a second process (or a second
// object) that opens the same file stops with a message before truncating or
// writing it.
class OutputFile {
public:
    enum class Kind { whole, growing };

    explicit OutputFile(const std::string& path, Kind kind = Kind::whole);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    void print(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // The stream of a whole file, for writers that format with the C standard
    // I/O: a failed write there sets the stream's error flag, which close()
    // checks.
    std::FILE* stream() { return file; }
    // Appends one complete record to a growing file with one write.
    void writeRecord(const std::string& record);
    // Checks and closes the file; a whole file is then renamed into place.
    void close();

    const std::string& path() const { return finalPath; }

private:
    [[noreturn]] void fail();

    std::string finalPath;
    std::string writtenPath;  // the temporary name of a whole file, the path of a growing one
    Kind kind;
    std::FILE* file = nullptr;
    long committedSize = 0;   // bytes of the complete records of a growing file
};
