#pragma once

#include <string>
#include <vector>

// A fresh temporary working directory for one test, holding a link named
// "data" to the test tables (or nothing, when withData is false). The process
// works in it until the object is destroyed. It is removed with the object, or
// when the process that made it exits, as a death-test child does.
class ScopedWorkDir {
public:
    explicit ScopedWorkDir(bool withData = true, const std::string& dataDir = MARLUNE_TEST_DATA_DIR);
    ~ScopedWorkDir();
    ScopedWorkDir(const ScopedWorkDir&) = delete;
    ScopedWorkDir& operator=(const ScopedWorkDir&) = delete;

    const std::string& path() const { return dir; }
    // Writes text into a file of the working directory and returns its name.
    std::string write(const std::string& name, const std::string& text) const;

private:
    std::string dir;
    std::string previous;
};

std::string readFile(const std::string& path);
// The lines of text, without their line ends.
std::vector<std::string> linesOf(const std::string& text);
bool fileExists(const std::string& path);
std::vector<std::string> listDirectory(const std::string& path);

struct ProgramResult {
    int exitStatus = -1;
    std::string out;
    std::string err;
};

// Runs a program in the current working directory with the given arguments.
ProgramResult runProgram(const std::string& program, const std::vector<std::string>& args);
