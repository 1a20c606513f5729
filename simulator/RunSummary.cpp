/*
 * Picks the structure that holds the lowest frame, moves it back to that frame's positions and
 * only then asks for its bracket lines, which must describe the restored frame. The structure is
 * left there, no longer in its final state.
 */
#include "RunSummary.h"

#include "files/OutputFile.h"
#include "structure/RNAStructure.h"

#include <cstdio>
#include <string>

namespace {

RNAStructure* holderOfLowestFrame(const std::vector<RNAStructure*>& structures)
{
    RNAStructure* lowest = nullptr;
    // Structures with an empty lowest frame are passed over, and the strict comparison keeps the
    // earlier one on a tie: energies -5, -7, -7 pick the second.
    for (RNAStructure* structure : structures)
        if (!structure->lowestFrame.empty() &&
            (!lowest || structure->lowestFrame.energy() < lowest->lowestFrame.energy()))
            lowest = structure;
    return lowest;
}

std::string summaryText(const RNAStructure& structure, const std::vector<std::string>& bracketLines)
{
    const LowestFrame& frame = structure.lowestFrame;
    char text[1024];
    std::snprintf(text, sizeof(text),
                  "\nlowest-energy frame: %d of %s.trafl\nenergy: %lf\nenergy without restraints: %lf\n"
                  "detected secondary structure:\n",
                  frame.frameNumber(), structure.outputBasename, frame.energy(), frame.energyWithoutRestraints());
    std::string summary = text;
    // Appended outside the fixed buffer, so long chains are not cut at 1024 characters.
    for (const std::string& line : bracketLines)
        summary += line + "\n";
    return summary;
}

}  // namespace

std::string reportLowestFrame(const std::vector<RNAStructure*>& structures, const std::string& runBase)
{
    RNAStructure* structure = holderOfLowestFrame(structures);
    if (!structure)
        return "";
    structure->placeFramePositions(structure->lowestFrame.positions());
    const std::string summary = summaryText(*structure, structure->detectedBracketLines());
    OutputFile file(runBase + ".lowest");
    // Skips the leading newline, which only separates the block on standard output.
    file.print("%s", summary.c_str() + 1);
    file.close();
    std::fputs(summary.c_str(), stdout);
    std::fflush(stdout);
    return summary;
}
