/*
 * Loads a trajectory and lets it through only if it has at least one frame and every frame fits
 * the template, so later steps can rely on both.
 */
#include "TrajectoryInput.h"

#include "files/InputFile.h"
#include "files/TrajectoryReader.h"
#include "geometry/Fatal.h"

#include <string>

namespace {

void requireTemplateFrames(const std::vector<Tframe>& frames, int expectedPositions, const std::string& fileName,
                           const std::string& templateFile)
{
    for (std::size_t k = 0; k < frames.size(); ++k) {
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
    // Opening the file here first gives an unreadable file its own message, apart from one without
    // frames.
    if (!InputFile(trajectoryFile.c_str()).isOpen())
        fatal("cannot read the trajectory file %s\n", trajectoryFile.c_str());
    // The reader drops a torn last frame with a warning.
    std::vector<Tframe> frames;
    read_trafl_wo_bonds(frames, trajectoryFile.c_str());
    // The size check below would accept an empty list, but packing the positions for the page
    // needs at least one.
    if (frames.empty())
        fatal("the trajectory file %s holds no complete frame\n", trajectoryFile.c_str());
    requireTemplateFrames(frames, expectedPositions, trajectoryFile, templateFile);
    return frames;
}
