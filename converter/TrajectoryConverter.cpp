/*
 * Converts chosen frames of a trajectory into structure files, using a template PDB or mmCIF file
 * for the atoms and the trajectory for their positions. readInputs() fills the structure and the
 * frame list and must run before convertSelectedFrames(), which first checks each selected frame
 * and then writes them in frame order. One structure object is shared by all frames: loadFrame()
 * overwrites its positions, energies and frame number, and the writers read them from there.
 */
#include "TrajectoryConverter.h"

#include "FrameSelection.h"
#include "files/MmcifFileName.h"
#include "files/TrajectoryReader.h"
#include "geometry/Fatal.h"
#include "geometry/TextHelpers.h"
#include "structure/MmcifStructureOutput.h"

#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace {

constexpr int ATOMS_PER_NUCLEOTIDE = 5;
constexpr int PROGRESS_DOTS_PER_LINE = 80;

bool isNamed(const char* name, const char* expected) { return std::strcmp(name, expected) == 0; }

// Whether the two names lead to one file (both existing), or are equal.
bool isSameFile(const std::string& first, const std::string& second)
{
    // Device and inode identify a file whatever its spelling, so "a.pdb", "./a.pdb" and a link to
    // it all match. If either file does not exist, only the texts can be compared.
    struct stat a;
    struct stat b;
    if (stat(first.c_str(), &a) == 0 && stat(second.c_str(), &b) == 0)
        return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    return first == second;
}

// The message for a misplaced atom at entry i of the table, or nullptr when
// the entry is in order (or is not examined).
const char* atomOrderMismatch(int i, const char* name)
{
    // Atoms come in groups of five, so the remainder is the place within a nucleotide: entry 7
    // gives 2 and must be N1 or N9. Places 3 and 4 are not examined.
    switch (i % ATOMS_PER_NUCLEOTIDE) {
    case 0:
        return isNamed(name, "P") ? nullptr
                                  : "program expects atom \"P\" (instead of %s) at this positon (table index %d, atom "
                                    "number in file %d)\n";
    case 1:
        return isNamed(name, "C4'") || isNamed(name, "C4*")
                   ? nullptr
                   : "program expects atom \"C4'\" or \"C4*\" (instead of %s) at this position (table index %d, atom "
                     "number in file %d)\n";
    case 2:
        return isNamed(name, "N1") || isNamed(name, "N9")
                   ? nullptr
                   : "program expects atom \"N1\" or \"N9\" (instead of %s) at this position (table index %d, atom "
                     "number in file %d)\n";
    default:
        return nullptr;
    }
}

}  // namespace

int check_atoms(const std::vector<Atom*>& atoms)
{
    int mismatches = 0;
    for (int i = 0; i < static_cast<int>(atoms.size()); ++i) {
        // The copy is as large as the atom's own name field, so the name without its blanks fits.
        char name[sizeof(atoms[i]->name)];
        del_spaces(name, atoms[i]->name);
        const char* message = atomOrderMismatch(i, name);
        if (!message)
            continue;
        // The message is itself the format, so every text returned by atomOrderMismatch() must
        // take a string and two ints, in this order.
        std::fprintf(stderr, message, name, i, atoms[i]->serial);
        ++mismatches;
    }
    return mismatches;
}

TrajectoryConverter::TrajectoryConverter(const char* templateName, const char* trajectoryName)
    : templateName(templateName), trajectoryName(trajectoryName), outputBasename(cutout_exten(trajectoryName))
{
    // An unexpected extension only draws a warning; the file is still read.
    const std::string templateExtension = extract_exten(templateName);
    if (templateExtension != "pdb" && templateExtension != "ent" && !isMmcifFileName(templateName))
        std::fprintf(stderr, "warning: program expects .pdb or .ent file as a first argument\n");
    if (extract_exten(trajectoryName) != "trafl")
        std::fprintf(stderr, "warning: program expects .trafl file as a second argument\n");
}

int TrajectoryConverter::readInputs()
{
    structure.createFromPDB(templateName, 0);
    const int frameCount = read_trafl_wo_bonds(frames, trajectoryName);
    std::fprintf(stderr, "%d frame(s) were read\n", frameCount);
    const int mismatches = check_atoms(structure.atoms);
    // check_atoms() has already printed a line for each misplaced atom, so the user sees them all
    // before the program ends here.
    if (mismatches > 0)
        fatal("input pdb file %s doesn't match to Marlune output pdb file format, errors: %d\n", templateName,
              mismatches);
    return frameCount;
}

void TrajectoryConverter::convertSelectedFrames(const std::vector<int>& v_frames_to_convert, bool allAtom, bool mmcif)
{
    // Set before the checks, because checkFrame() chooses the file extensions from it.
    writeMmcif = mmcif;
    structure.setOutputBasename(outputBasename.c_str());
    for (int w = 1; w <= static_cast<int>(v_frames_to_convert.size()); ++w)
        if (v_frames_to_convert[w - 1] == 1)
            checkFrame(w, allAtom);
    // Built only after every selected frame has passed, so a refused frame ends the run before the
    // libraries are loaded. From here on a non-null model is what tells convertFrame() to write
    // all-atom files.
    if (allAtom)
        allAtomModel = std::make_unique<AllAtomReconstruction>(structure);
    for (int w = 1; w <= static_cast<int>(v_frames_to_convert.size()); ++w)
        if (v_frames_to_convert[w - 1] == 1)
            convertFrame(w);
    if (allAtomModel) {
        std::fprintf(stderr, "\nDONE\n");
        allAtomModel.reset();
    }
}

void TrajectoryConverter::convertFrame(int frameNumber)
{
    // Must come first: the writers below take positions and the frame number for the file name
    // from the structure.
    loadFrame(frames[frameNumber - 1], frameNumber);
    if (writeMmcif)
        writeStructureToMmcif(structure, structure.frameFileName(".cif"));
    else
        structure.writeOutputToPDB();
    structure.writeSecondStrcToFile();
    if (allAtomModel)
        writeAllAtomFrame(frameNumber);
}

// Every selected frame is checked before the first file is written: its atom
// count must be the template's, and none of its files may be the template
// itself (frame 1 of a run is written under the name of the run's first PDB
// file, the usual template).
void TrajectoryConverter::checkFrame(int frameNumber, bool allAtom)
{
    const int expectedAtoms = static_cast<int>(structure.atoms.size());
    if (frames[frameNumber - 1].nAtoms != expectedAtoms)
        fatal("number of atoms %d in file %s doesn't match to number of atoms %d in trajectory %s, frame %d\n",
              expectedAtoms, templateName, frames[frameNumber - 1].nAtoms, trajectoryName, frameNumber);
    // Needed here only so that frameFileName() gives this frame's names; loadFrame() sets it again
    // when the frame is converted.
    structure.frameNumber = frameNumber;
    const char* const structureExtension = writeMmcif ? ".cif" : ".pdb";
    const char* const allAtomExtension = writeMmcif ? "_AA.cif" : "_AA.pdb";
    for (const char* extension : {structureExtension, ".ss_detected", allAtomExtension}) {
        const std::string path = structure.frameFileName(extension);
        // The extensions are compared as pointers, which works because the list holds copies of
        // these same pointers. The all-atom name is thus tested only when that output is asked
        // for.
        if ((allAtom || extension != allAtomExtension) && isSameFile(path, templateName))
            fatal("frame %d would be written to %s, which is the template: copy the template to another name and "
                  "convert with the copy\n",
                  frameNumber, path.c_str());
    }
}

void TrajectoryConverter::loadFrame(const Tframe& frame, int frameNumber)
{
    // checkFrame() has already matched the frame's atom count to the structure's.
    structure.placeFramePositions(frame.coords);
    structure.energy = frame.energy;
    // Also replaced, so that no best energy from an earlier frame stays in the structure.
    structure.bestEnergy = frame.energy;
    structure.frameNumber = frameNumber;
}

void TrajectoryConverter::writeAllAtomFrame(int frameNumber)
{
    allAtomModel->rebuild(structure);
    const std::string path = structure.frameFileName(writeMmcif ? "_AA.cif" : "_AA.pdb");
    std::fputc('.', stderr);
    // The line breaks after frames 1, 81, 161 and so on. It goes by frame number, not by dots
    // printed, so a selection of 2:80 gives 79 dots without a break.
    if ((frameNumber - 1) % PROGRESS_DOTS_PER_LINE == 0)
        std::fputc('\n', stderr);
    if (writeMmcif)
        allAtomModel->writeMmcif(structure, path);
    else
        allAtomModel->writePDB(structure, path);
}
