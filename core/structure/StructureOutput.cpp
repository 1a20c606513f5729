#include "structure/RNAStructure.h"

#include "files/OutputFile.h"
#include "geometry/Fatal.h"
#include "structure/CoarseGrainedPdbWriter.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The output base of name: a name with a folder (an -o value) keeps it and
// writes there; a bare name writes into the working directory. An extension
// stays.
std::string outputBaseOf(const char* name)
{
    if (name[0] == '\0')
        fatal("RNAStructure::initializeOutput(char*): output basename has length zero, its an empty string\n");
    const char* slash = std::strrchr(name, '/');
    if ((slash ? slash + 1 : name)[0] == '\0')
        fatal("output after processing in RNAStructure::initializeOutput(char*) has length zero, its an empty string\n");
    return slash ? std::string(name) : std::string("./") + name;
}

}  // namespace

void RNAStructure::setOutputBasename(const char* text)
{
    if (std::strlen(text) >= sizeof(outputBasename))
        fatal("output basename %s is too long, it may have at most %d characters\n", text,
              static_cast<int>(sizeof(outputBasename) - 1));
    std::strcpy(outputBasename, text);
}

std::string RNAStructure::frameFileName(const char* extension) const
{
    char number[16];
    std::snprintf(number, sizeof(number), "-%06d", frameNumber);
    return std::string(outputBasename) + number + extension;
}

void RNAStructure::initializeOutput(const char* name)
{
    runBasename = outputBaseOf(name);
    setOutputBasename(runBasename.c_str());
    openOutputFiles();
}

void RNAStructure::initializeOutput(const char* name, int replicaIndex)
{
    char replicaSuffix[16];
    std::snprintf(replicaSuffix, sizeof(replicaSuffix), "_%02d", replicaIndex + 1);
    runBasename = outputBaseOf(name);
    setOutputBasename((runBasename + replicaSuffix).c_str());
    openOutputFiles();
}

// The trajectory is opened (and locked) first: a second run with the same
// output name stops there, before it writes anything.
void RNAStructure::openOutputFiles()
{
    trajectory.reset();
    trajectory = std::make_unique<OutputFile>(std::string(outputBasename) + ".trafl", OutputFile::Kind::growing);
    createProflBondsFile();
}

void RNAStructure::createProflBondsFile()
{
    OutputFile file(std::string(outputBasename) + ".bonds");
    for (const ChainRecord& chain : chains) {
        const int lastIndex = nucleotides[chain.lastNucleotide].index;
        for (int i = chain.firstNucleotide; i <= chain.lastNucleotide; ++i)
            nucleotides[i].addBondsForProfl(file.stream(), lastIndex);
    }
    file.close();
}

// Between the moves every nucleotide's current positions are its confirmed
// ones, so only those confirmed since the last save can differ from the saved
// copy; the writers read no dummy's saved positions.
void RNAStructure::saveBestStructure()
{
    bestEnergy = energy;
    unsavedNucleotides.saveAll([this](int i) {
        if (!isDummy(i))
            nucleotides[i].saveCoordinates();
    });
}

// Without a confirmed move since the last frame the best energy still holds
// its reset value, and the saved positions may be older than the current
// state: the current structure then becomes the best, so that a frame (and
// the PDB file written with it) holds the coordinates of the energy it
// reports.
void RNAStructure::settleBestStructure()
{
    if (bestEnergy > energy)
        saveBestStructure();
}

void RNAStructure::writeRNAStructure()
{
    settleBestStructure();
    writeTrajectoryFrame(0.0);
}

// The whole frame, header and coordinate line, goes to the file with one
// write, so that a run stopped at any moment leaves whole frames and at most
// one torn last frame.
void RNAStructure::writeTrajectoryFrame(double restraintEnergy)
{
    char header[256];
    std::snprintf(header, sizeof(header), "%d %d %lf %lf %lf\n", frameNumber, replicaNumber, bestEnergy,
                  bestEnergy - restraintEnergy, temperature);
    frameText.assign(header);
    for (const ChainRecord& chain : chains)
        for (int i = chain.firstNucleotide; i <= chain.lastNucleotide; ++i)
            nucleotides[i].appendToTrajectory(frameText);
    frameText += '\n';
    trajectory->writeRecord(frameText);
    lowestFrame.consider(frameNumber, bestEnergy, bestEnergy - restraintEnergy, atoms);
    ++frameNumber;
    bestEnergy = LARGEST_ENERGY;
}

void RNAStructure::writeOutputToPDB()
{
    OutputFile file(frameFileName(".pdb"));
    // The energy that the frame written with this file reports.
    settleBestStructure();
    file.print("REMARK    E = %lf\n", bestEnergy);
    writeChainsToPDB(file, nucleotides.get(), chains);
    file.close();
}
