#include "structure/RNAStructure.h"

#include "geometry/Fatal.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The part of name after its last '/': every output goes to the working
// directory; an extension stays.
const char* outputNameOf(const char* name)
{
    if (name[0] == '\0')
        fatal("RNAStructure::initializeOutput(char*): output basename has length zero, its an empty string\n");
    const char* slash = std::strrchr(name, '/');
    const char* base = slash ? slash + 1 : name;
    if (base[0] == '\0')
        fatal("output after processing in RNAStructure::initializeOutput(char*) has length zero, its an empty string\n");
    return base;
}

void closeReporting(FILE* file, const std::string& path)
{
    if (std::fclose(file) != 0)
        std::fprintf(stderr, " Error in closing file %s\n", path.c_str());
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
    setOutputBasename((std::string("./") + outputNameOf(name)).c_str());
    openOutputFiles();
}

void RNAStructure::initializeOutput(const char* name, int replicaIndex)
{
    char replicaSuffix[16];
    std::snprintf(replicaSuffix, sizeof(replicaSuffix), "_%02d", replicaIndex + 1);
    setOutputBasename((std::string("./") + outputNameOf(name) + replicaSuffix).c_str());
    openOutputFiles();
}

void RNAStructure::openOutputFiles()
{
    const std::string path = std::string(outputBasename) + ".trafl";
    if (trajectoryFile)
        std::fclose(trajectoryFile);
    trajectoryFile = std::fopen(path.c_str(), "w");
    if (!trajectoryFile)
        fatal("Error in opening output trajectory file %s\n", path.c_str());
    createProflBondsFile();
}

void RNAStructure::createProflBondsFile()
{
    const std::string path = std::string(outputBasename) + ".bonds";
    FILE* file = std::fopen(path.c_str(), "w");
    if (!file)
        fatal("Error in opening profl bonds file %s\n", path.c_str());
    for (const ChainRecord& chain : chains) {
        const int lastIndex = nucleotides[chain.lastNucleotide].index;
        for (int i = chain.firstNucleotide; i <= chain.lastNucleotide; ++i)
            nucleotides[i].addBondsForProfl(file, lastIndex);
    }
    closeReporting(file, path);
}

void RNAStructure::saveBestStructure()
{
    bestEnergy = energy;
    for (const ChainRecord& chain : chains)
        for (int i = chain.firstNucleotide; i <= chain.lastNucleotide; ++i)
            nucleotides[i].saveCoordinates();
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

void RNAStructure::writeTrajectoryFrame(double restraintEnergy)
{
    if (std::fprintf(trajectoryFile, "%d %d %lf %lf %lf\n", frameNumber, replicaNumber, bestEnergy,
                     bestEnergy - restraintEnergy, temperature) < 0)
        fatal("Error in writing trajectory frame to file\n");
    for (const ChainRecord& chain : chains)
        for (int i = chain.firstNucleotide; i <= chain.lastNucleotide; ++i)
            nucleotides[i].writeToTrajectory(trajectoryFile);
    if (std::fputc('\n', trajectoryFile) == EOF || std::fflush(trajectoryFile) != 0)
        fatal("Error in writing trajectory frame to file\n");
    lowestFrame.consider(frameNumber, bestEnergy, bestEnergy - restraintEnergy, atoms);
    ++frameNumber;
    bestEnergy = LARGEST_ENERGY;
}

void RNAStructure::writeOutputToPDB()
{
    const std::string path = frameFileName(".pdb");
    FILE* file = std::fopen(path.c_str(), "w");
    if (!file)
        fatal(" Error in opening output pdb file %s\n", path.c_str());
    // The energy that the frame written with this file reports.
    settleBestStructure();
    if (std::fprintf(file, "REMARK    E = %lf\n", bestEnergy) < 0)
        fatal("Error in writing to output pdb file %s\n", path.c_str());

    for (const ChainRecord& chain : chains) {
        for (int i = chain.firstNucleotide; i <= chain.lastNucleotide; ++i)
            nucleotides[i].writeToPDB(file);
        if (std::fprintf(file, "TER   \n") < 0)
            std::fprintf(stderr, "Error in writing to output pdb file %s\n", path.c_str());
    }
    for (const ChainRecord& chain : chains)
        for (int i = chain.firstNucleotide; i <= chain.lastNucleotide; ++i)
            nucleotides[i].addConnectsToPDB(file);
    if (std::fprintf(file, "END   \n") < 0)
        std::fprintf(stderr, "Error in writing to output pdb file %s\n", path.c_str());
    closeReporting(file, path);
}
