/*
 * Reads the trajectory files one after another into a single list of frames and records the file
 * and number of each. A frame index is therefore valid across all files, and frames and origins
 * must stay the same length and order.
 */
#include "TrajectoryFrames.h"

#include "files/TrajectoryReader.h"
#include "geometry/Fatal.h"

#include <iterator>

TrajectoryFrames::TrajectoryFrames(const std::vector<std::string>& fileNames, int atomsPerFrame,
                                   const std::string& templateFile)
    : files(fileNames)
{
    for (int f = 0; f < static_cast<int>(files.size()); ++f) {
        std::vector<Tframe> read;
        read_trafl_wo_bonds(read, files[f].c_str());
        for (int k = 0; k < static_cast<int>(read.size()); ++k) {
            if (read[k].nAtoms != atomsPerFrame)
                fatal("frame %d of trajectory %s holds %d atom positions, but the template %s has %d (5 per "
                      "nucleotide): the trajectory was not written for this template\n",
                      k + 1, files[f].c_str(), read[k].nAtoms, templateFile.c_str(), atomsPerFrame);
            origins.push_back({f, k + 1});
        }
        // The frames are moved, not copied, to avoid holding a file's positions twice; read is
        // discarded right after.
        frames.insert(frames.end(), std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
    }
    if (frames.empty())
        fatal("the trajectories hold no frame to cluster\n");
}

int TrajectoryFrames::lowestEnergyFrame() const
{
    // Index 0 exists because the constructor refuses an empty set.
    int lowest = 0;
    for (int i = 1; i < size(); ++i)
        if (frames[i].energy < frames[lowest].energy)
            lowest = i;
    return lowest;
}
