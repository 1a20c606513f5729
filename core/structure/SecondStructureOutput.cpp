/*
 * Finds the base pairs present in the current coordinates and writes them as bracket text, one
 * file per call. Each contact found between two real nucleotides is placed in a BracketLines grid,
 * whose marks are then turned into characters and printed.
 */
#include "structure/RNAStructure.h"

#include "files/BracketLines.h"
#include "files/OutputFile.h"
#include "geometry/Fatal.h"

#include <cstdio>
#include <string>
#include <vector>

std::vector<std::string> RNAStructure::detectedBracketLines()
{
    if (!nucleotides)
        fatal("improper use of function RNAStructure::writeSecondStrcToFile(const char*)\n");

    const int width = numberOfNucleotides_with_dummies;
    BracketLines lines(width);
    for (int a = 0; a < width; ++a) {
        if (isDummy(a))
            continue;
        // Starting b at a + 1 tests each pair once and always hands place the lower index first.
        for (int b = a + 1; b < width; ++b) {
            if (isDummy(b) || !nucleotides[a].isInWWContact(&nucleotides[b], 1))
                continue;
            if (!lines.place(a, b))
                fatal("too many pseudoknots detected, increase MAX_SS_LINES and recompile, internal program error is "
                      "also possible\n");
        }
    }

    // The last entry is the dummy of the last chain; other dummies are chain breaks.
    std::vector<std::string> text(lines.get_linesInUse());
    for (int j = 0; j < lines.get_linesInUse(); ++j)
        for (int k = 0; k < width - 1; ++k) {
            const signed char mark = lines.get(j, k);
            // Marks are tested before dummies, so a blank stands only where an unpaired position
            // is a chain break.
            text[j] += mark == BracketLines::OPENING   ? '('
                       : mark == BracketLines::CLOSING ? ')'
                       : isDummy(k)                    ? ' '
                                                       : '.';
        }
    return text;
}

void RNAStructure::writeSecondStrcToFile()
{
    const std::vector<std::string> lines = detectedBracketLines();
    // The name carries the current frameNumber, which writeTrajectoryFrame raises, so calling this
    // before or after that function changes the file's number.
    const std::string path = frameFileName(".ss_detected");
    OutputFile file(path);
    for (const std::string& line : lines)
        file.print("%s\n", line.c_str());
    file.print("\n");
    file.close();
}
