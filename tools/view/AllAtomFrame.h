#pragma once

#include <string>
#include <vector>

class Ellipsoids_ReadAndStore;
struct TrajectoryView;

// An all-atom frame written by Marlune_trafl2pdbs, with the trajectory frame
// it rebuilds: the converter names it after the trajectory and the frame's
// position in it, RUN-NNNNNN_AA.pdb for frame NNNNNN of RUN.trafl.
struct AllAtomFrame {
    std::string fileName;
    std::string text;  // the PDB file as it is
    int trajectory = 0;
    int frame = 0;     // 0-based
};

// Reads the file and finds its frame among the trajectories. A file that
// cannot be read, whose name tells no frame of these trajectories, or whose
// nucleotides are not the template's, ends the program.
AllAtomFrame readAllAtomFrame(const std::string& fileName, const std::vector<TrajectoryView>& trajectories,
                              Ellipsoids_ReadAndStore& ellipsoids);
