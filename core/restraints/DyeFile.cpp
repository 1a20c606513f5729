#include "restraints/RNAStructureWithRestraints.h"

#include "files/InputFile.h"
#include "geometry/Fatal.h"
#include "geometry/NumberText.h"
#include "geometry/BoundedLineReader.h"

#include <cstdio>

namespace {

// A dye-file line holds at most 199 characters with its line end.
constexpr int MAX_LINE_LENGTH = 198;

}  // namespace

// Each line names two nucleotides, counted from 1 over the whole nucleotide
// array (dummies included), and a distance range. The range is only checked
// and reported: the file creates no restraint and changes no energy, it only
// gives both nucleotides a dye.
void RNAStructureWithRestraints::initDyeRestraints(const char* path)
{
    std::fprintf(stderr, "reading dye restraints...\n");
    const InputFile file(path);
    if (!file.isOpen())
        fatal(" Error in opening restraints file %s\n", path);
    BoundedLineReader reader(file.stream(), path, MAX_LINE_LENGTH);
    while (const char* line = reader.next()) {
        const int lineNumber = reader.lineNumber();
        int firstPosition = 0;
        int secondPosition = 0;
        double minDist = 0.0;
        double maxDist = 0.0;
        if (!readWords(line, firstPosition, secondPosition, minDist, maxDist))
            fatal("error parsing %d line in DyeRestraints file %s\n", lineNumber, path);
        if (minDist > maxDist)
            fatal("dye restrs. error: min unrestricted value (left val) has to be lower or equal than max urestricted "
                  "value (right val)\nnow is: min = %5.3lf max = %5.3lf, file: %s, line %d\n",
                  minDist, maxDist, path, lineNumber);
        for (const int position : {firstPosition, secondPosition}) {
            Nucleotide_Base3Atoms& nucleotide = dyeNucleotideAt(position, lineNumber, path);
            if (!nucleotide.dye)
                nucleotide.addDye();
        }
        std::fprintf(stderr,
                     "added dye restraint %3d between nucl %d and nucl %d, unrestricted dist. range: %6.3lf %6.3lf\n",
                     lineNumber, firstPosition, secondPosition, minDist, maxDist);
    }
    file.checkReadToEnd();
    std::fprintf(stderr, "DONE\n\n");
}

// A dye needs a real nucleotide whose running number lies in a helix of the
// dye table, and helix ends that lie inside the nucleotide array.
Nucleotide_Base3Atoms& RNAStructureWithRestraints::dyeNucleotideAt(int position, int line, const char* path)
{
    const int n = numberOfNucleotides_with_dummies;
    if (position < 1 || position > n)
        fatal("error in line %d of DyeRestraints file %s: nucleotide %d is outside the structure, positions run from "
              "1 to %d\n",
              line, path, position, n);
    const int index = position - 1;
    if (isDummy(index))
        fatal("error in line %d of DyeRestraints file %s: nucleotide %d is the dummy that closes a chain, it cannot "
              "carry a dye\n",
              line, path, position);
    Nucleotide_Base3Atoms& nucleotide = nucleotides[index];
    int ends[4];
    if (!Dye::helixEndsFor(nucleotide.index, ends))
        fatal("error in line %d of DyeRestraints file %s: nucleotide %d (running number %d) lies in no helix of the "
              "dye table\n",
              line, path, position, nucleotide.index);
    for (const int end : ends)
        if (end < 0 || end >= n)
            fatal("error in line %d of DyeRestraints file %s: the helix of nucleotide %d ends at nucleotide %d, "
                  "outside the structure of %d nucleotides\n",
                  line, path, position, end + 1, n);
    return nucleotide;
}
