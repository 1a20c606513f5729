/*
 * Carries an output file from opening to its final state. The constructor takes one of two ways: a
 * whole file is opened under a temporary name, which PendingFiles remembers until close() renames
 * the file or the destructor removes it; a growing one is opened, locked and emptied in place. A
 * failed write ends in fail(), which stops the program, and the exit handler then deletes what
 * PendingFiles still lists.
 */
#include "files/OutputFile.h"

#include "geometry/Fatal.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

namespace {

// The temporary files of the whole files still open, removed when the
// program ends before publishing them.
class PendingFiles {
public:
    static PendingFiles& instance()
    {
        static PendingFiles pending;
        // Registered after pending has been built: exit actions run in reverse order, so the
        // handler still finds the list alive. Being static, it is registered once.
        static const bool registered = std::atexit([] { instance().removeAll(); }) == 0;
        (void)registered;
        return pending;
    }

    void add(const std::string& path)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        paths.push_back(path);
    }

    void forget(const std::string& path)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        paths.erase(std::remove(paths.begin(), paths.end(), path), paths.end());
    }

private:
    void removeAll()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        for (const std::string& path : paths)
            std::remove(path.c_str());
        paths.clear();
    }

    std::mutex mutex;
    std::vector<std::string> paths;
};

std::string temporaryNameOf(const std::string& path)
{
    return path + ".partial-" + std::to_string(static_cast<long>(getpid()));
}

// Opens path for writing without truncating it, locks it exclusively and
// only then truncates it, so that a file in use by another run is never
// touched.
std::FILE* openLocked(const std::string& path)
{
    // O_CLOEXEC keeps a program started from this one from inheriting the descriptor, and the lock
    // with it.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        fatal("cannot create file %s: %s\n", path.c_str(), std::strerror(errno));
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        fatal("output file %s is in use by another run: give this run another output name (-o)\n", path.c_str());
    }
    if (ftruncate(fd, 0) != 0) {
        ::close(fd);
        fatal("cannot create file %s: %s\n", path.c_str(), std::strerror(errno));
    }
    std::FILE* file = fdopen(fd, "w");
    if (!file) {
        ::close(fd);
        fatal("cannot create file %s: %s\n", path.c_str(), std::strerror(errno));
    }
    // Unbuffered: every record reaches the file with its own write.
    std::setvbuf(file, nullptr, _IONBF, 0);
    return file;
}

}  // namespace

OutputFile::OutputFile(const std::string& path, Kind fileKind)
    : finalPath(path), writtenPath(fileKind == Kind::whole ? temporaryNameOf(path) : path), kind(fileKind)
{
    if (kind == Kind::growing) {
        file = openLocked(path);
        return;
    }
    // Listed before the file exists, so that an exit at any later point finds the name.
    PendingFiles::instance().add(writtenPath);
    file = std::fopen(writtenPath.c_str(), "w");
    if (!file) {
        PendingFiles::instance().forget(writtenPath);
        fatal("cannot create file %s: %s\n", finalPath.c_str(), std::strerror(errno));
    }
}

OutputFile::~OutputFile()
{
    // close() sets file to null, so a published file is not touched here. Of the unclosed ones, a
    // growing file keeps its records.
    if (!file)
        return;
    std::fclose(file);
    if (kind == Kind::whole) {
        std::remove(writtenPath.c_str());
        PendingFiles::instance().forget(writtenPath);
    }
}

void OutputFile::print(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int written = std::vfprintf(file, format, args);
    va_end(args);
    if (written < 0)
        fail();
}

void OutputFile::writeRecord(const std::string& record)
{
    if (std::fwrite(record.data(), 1, record.size(), file) != record.size() || std::fflush(file) != 0) {
        // Cut the torn record off, so that the file ends with a complete one.
        std::clearerr(file);
        if (ftruncate(fileno(file), committedSize) != 0)
            std::fprintf(stderr, "cannot remove the incomplete last record of file %s\n", finalPath.c_str());
        fail();
    }
    // After records of 100 and 80 bytes this is 180; if a third breaks off after 30 bytes, the
    // file is cut from 210 back to 180.
    committedSize += static_cast<long>(record.size());
}

void OutputFile::close()
{
    // The error flag tells of earlier failed writes, those through stream() included; the flush
    // brings out failures of text still in the buffer.
    const bool written = !std::ferror(file) && std::fflush(file) == 0;
    const bool closed = std::fclose(file) == 0;
    // Cleared before anything below can fail, so that the destructor cannot close the stream a
    // second time.
    file = nullptr;
    if (!written || !closed) {
        if (kind == Kind::whole)
            std::remove(writtenPath.c_str());
        fail();
    }
    if (kind == Kind::growing)
        return;
    // The temporary file lies in the target's folder, so the rename replaces an older file in one
    // step, without a moment when half a file stands there.
    if (std::rename(writtenPath.c_str(), finalPath.c_str()) != 0) {
        std::remove(writtenPath.c_str());
        PendingFiles::instance().forget(writtenPath);
        fatal("cannot put file %s in place: %s\n", finalPath.c_str(), std::strerror(errno));
    }
    PendingFiles::instance().forget(writtenPath);
}

void OutputFile::fail()
{
    fatal("error writing file %s\n", finalPath.c_str());
}
