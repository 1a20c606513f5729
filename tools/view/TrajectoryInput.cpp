#include "TrajectoryInput.h"

#include "files/TrajectoryReader.h"
#include "geometry/Fatal.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// True when the file is not empty and its last byte is not a line end.
bool hasTornLastLine(std::FILE* file)
{
    if (std::fseek(file, -1, SEEK_END) != 0)
        return false;  // empty
    return std::fgetc(file) != '\n';
}

// A copy of the file up to its last line end, in the temporary directory;
// its name is returned and the caller removes it.
std::string copyCompleteLines(std::FILE* file, const std::string& fileName)
{
    const char* directory = std::getenv("TMPDIR");
    std::string copyName = std::string(directory && *directory ? directory : "/tmp") + "/marlune_view_XXXXXX";
    const int descriptor = mkstemp(&copyName[0]);
    std::FILE* copy = descriptor < 0 ? nullptr : fdopen(descriptor, "w");
    if (!copy)
        fatal("cannot create a temporary file to read the complete frames of %s\n", fileName.c_str());
    std::fseek(file, 0, SEEK_SET);
    std::string pending;  // the characters since the last line end
    for (int c; (c = std::fgetc(file)) != EOF;) {
        pending.push_back(static_cast<char>(c));
        if (c != '\n')
            continue;
        if (std::fwrite(pending.data(), 1, pending.size(), copy) != pending.size())
            fatal("cannot write a temporary copy of %s\n", fileName.c_str());
        pending.clear();
    }
    if (std::fclose(copy) != 0)
        fatal("cannot write a temporary copy of %s\n", fileName.c_str());
    return copyName;
}

// The frames of the file without its torn last line; a frame that the torn
// line cut short is left out too.
std::vector<Tframe> readWithoutTornLine(std::FILE* file, const std::string& fileName, int expectedPositions)
{
    std::fprintf(stderr,
                 "warning: the last line of %s has no line end (the run stopped while writing it): "
                 "its frame is torn and left out\n",
                 fileName.c_str());
    const std::string copyName = copyCompleteLines(file, fileName);
    std::vector<Tframe> frames;
    read_trafl_wo_bonds(frames, copyName.c_str());
    std::remove(copyName.c_str());
    if (!frames.empty() && frames.back().nAtoms < expectedPositions)
        frames.pop_back();
    return frames;
}

bool isFinite(const Point3D& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

void requireTemplateFrames(const std::vector<Tframe>& frames, int expectedPositions, const std::string& fileName,
                           const std::string& templateFile)
{
    for (std::size_t k = 0; k < frames.size(); ++k) {
        for (const Point3D& position : frames[k].coords)
            if (!isFinite(position))
                fatal("frame %zu of the trajectory %s holds a position that is not a finite number\n", k + 1,
                      fileName.c_str());
        if (frames[k].nAtoms != expectedPositions)
            fatal("the trajectory %s does not match the template %s: its frame %zu holds %d positions, "
                  "the template needs %d (five per nucleotide)\n",
                  fileName.c_str(), templateFile.c_str(), k + 1, frames[k].nAtoms, expectedPositions);
    }
}

}  // namespace

std::vector<Tframe> readTrajectoryFrames(const std::string& trajectoryFile, int expectedPositions,
                                         const std::string& templateFile)
{
    std::FILE* file = std::fopen(trajectoryFile.c_str(), "r");
    if (!file)
        fatal("cannot read the trajectory file %s\n", trajectoryFile.c_str());
    const bool torn = hasTornLastLine(file);
    std::vector<Tframe> frames;
    if (torn)
        frames = readWithoutTornLine(file, trajectoryFile, expectedPositions);
    else
        read_trafl_wo_bonds(frames, trajectoryFile.c_str());
    std::fclose(file);
    if (frames.empty())
        fatal("the trajectory file %s holds no %sframe\n", trajectoryFile.c_str(), torn ? "complete " : "");
    requireTemplateFrames(frames, expectedPositions, trajectoryFile, templateFile);
    return frames;
}
