/*
 * Gives tests a temporary working directory, small file helpers and a way to run a program and
 * capture its output. ScopedWorkDir enters a new directory and records it in a list with the id of
 * the process that made it. Its destructor, or an exit handler when no destructor runs, takes the
 * entry off the list and deletes the directory if this process owns it. Since the working
 * directory belongs to the whole process, nested objects have to be destroyed in reverse order.
 */
#include "support/TestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <dirent.h>

namespace {

// The working directories still in place, each with the process that made it.
// A death-test child ends in exit() without running destructors: it removes
// the directories it made itself at exit, and never one of its parent's.
struct OwnedDir {
    std::string path;
    pid_t owner;
};

// Never destroyed: a suite's static working directory is destroyed at exit,
// after the list would have been.
std::vector<OwnedDir>& liveWorkDirs()
{
    static std::vector<OwnedDir>* const dirs = new std::vector<OwnedDir>;
    return *dirs;
}

// Deletes the directory only in the process that made it, but drops the entry in either case, so
// the loop at exit ends in a forked child too. A path no longer listed is ignored.
void removeOwnedDir(const std::string& path)
{
    std::vector<OwnedDir>& dirs = liveWorkDirs();
    for (auto it = dirs.begin(); it != dirs.end(); ++it)
        if (it->path == path) {
            if (it->owner == getpid()) {
                // The overload with an error code does not throw, as this runs in destructors and
                // at exit. remove_all deletes the data link itself, not the tables it points to.
                std::error_code ignored;
                std::filesystem::remove_all(path, ignored);
            }
            // At exit, path refers to the string inside this very entry, so nothing may read it
            // after the erase.
            dirs.erase(it);
            return;
        }
}

void removeLiveWorkDirsAtExit()
{
    while (!liveWorkDirs().empty())
        removeOwnedDir(liveWorkDirs().back().path);
}

void registerWorkDir(const std::string& path)
{
    // The static initializer registers the handler once, at the first directory; a forked child
    // inherits the registration.
    static const bool atExitRegistered = (std::atexit(removeLiveWorkDirsAtExit) == 0);
    (void)atExitRegistered;
    liveWorkDirs().push_back({path, getpid()});
}

}  // namespace

ScopedWorkDir::ScopedWorkDir(bool withData, const std::string& dataDir)
{
    char buffer[4096];
    if (!getcwd(buffer, sizeof(buffer)))
        throw std::runtime_error("getcwd failed");
    previous = buffer;
    char templ[] = "/tmp/marlune-test-XXXXXX";
    if (!mkdtemp(templ))
        throw std::runtime_error("mkdtemp failed");
    dir = templ;
    // Registered before the steps that can still throw: a constructor that throws gets no
    // destructor call, and the exit handler then removes the directory.
    registerWorkDir(dir);
    if (withData && symlink(dataDir.c_str(), (dir + "/data").c_str()) != 0)
        throw std::runtime_error("symlink failed");
    if (chdir(dir.c_str()) != 0)
        throw std::runtime_error("chdir failed");
}

ScopedWorkDir::~ScopedWorkDir()
{
    // Leaves the directory before deleting it. If that fails, the entry stays listed for the exit
    // handler.
    if (chdir(previous.c_str()) != 0)
        return;
    removeOwnedDir(dir);
}

std::string ScopedWorkDir::write(const std::string& name, const std::string& text) const
{
    // Writes by full path and replaces an existing file; the bare name returned works as a path
    // while the process is in dir.
    std::ofstream(dir + "/" + name) << text;
    return name;
}

std::string readFile(const std::string& path)
{
    // A file that cannot be opened reads as an empty string, just like an empty file.
    std::ifstream in(path);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    // "a\n\nb\n" gives "a", "" and "b": the last line end adds no further line.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

bool fileExists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

std::vector<std::string> listDirectory(const std::string& path)
{
    std::vector<std::string> names;
    // A folder that cannot be opened gives an empty list.
    if (DIR* dir = opendir(path.c_str())) {
        while (dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        closedir(dir);
    }
    // readdir promises no order; sorting lets callers compare two listings directly.
    std::sort(names.begin(), names.end());
    return names;
}

ProgramResult runProgram(const std::string& program, const std::vector<std::string>& args)
{
    // Files rather than pipes: the parent reads only after waitpid, and a full pipe would block
    // the program for good.
    char outName[] = "/tmp/marlune-out-XXXXXX";
    char errName[] = "/tmp/marlune-err-XXXXXX";
    const int outFd = mkstemp(outName);
    const int errFd = mkstemp(errName);
    ProgramResult result;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(outFd, 1);
        dup2(errFd, 2);
        // A program that reads its input meets the end of file at once.
        int nullFd = open("/dev/null", O_RDONLY);
        dup2(nullFd, 0);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and the flushing of buffers
        // copied from the parent.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // Death by a signal maps to 128 plus its number, as in a shell: 134 for signal 6.
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    close(outFd);
    close(errFd);
    result.out = readFile(outName);
    result.err = readFile(errName);
    unlink(outName);
    unlink(errName);
    return result;
}
