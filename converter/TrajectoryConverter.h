#pragma once

#include "AllAtomReconstruction.h"
#include "files/Tframe.h"
#include "nucleotide/Atom.h"
#include "structure/RNAStructure.h"

#include <memory>
#include <string>
#include <vector>

// Checks that the template's atom table follows the trajectory's order, P,
// C4', base nitrogen, C2, C4/C6 per nucleotide (the first three are examined);
// reports each mismatch and returns their number.
int check_atoms(const std::vector<Atom*>& atoms);

// Turns selected frames of a trajectory into PDB files, with a coarse-grained
// PDB file that the simulator wrote as the template: each frame's positions
// are put into the structure built from the template and written with the
// simulator's own writers, optionally with every heavy atom rebuilt.
class TrajectoryConverter {
public:
    // Warns about unexpected extensions of the two file names.
    TrajectoryConverter(const char* templateName, const char* trajectoryName);

    // Builds the structure from the template, reads every frame and checks
    // the template against the trajectory's atom order; returns the number of
    // frames read.
    int readInputs();
    // Converts the frames marked 1 (one entry per frame, in file order), once
    // every one of them has been checked: a frame whose atom count is not the
    // template's, or whose output would replace the template, ends the
    // program before any file is written. With mmcif the frames are written as
    // .cif files in place of .pdb files.
    void convertSelectedFrames(const std::vector<int>& v_frames_to_convert, bool allAtom, bool mmcif);

private:
    void checkFrame(int frameNumber, bool allAtom);
    void convertFrame(int frameNumber);
    // The frame's positions become the structure's current and best positions.
    void loadFrame(const Tframe& frame, int frameNumber);
    void writeAllAtomFrame(int frameNumber);

    const char* templateName;
    const char* trajectoryName;
    std::string outputBasename;  // the trajectory's name without its extension
    RNAStructure structure;
    std::vector<Tframe> frames;
    std::unique_ptr<AllAtomReconstruction> allAtomModel;
    bool writeMmcif = false;
};
