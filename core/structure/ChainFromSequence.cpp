#include "structure/RNAStructure.h"

#include "files/InputFile.h"
#include "geometry/Fatal.h"
#include "geometry/NumberText.h"
#include "geometry/WholeLineReader.h"
#include "structure/ResidueLabels.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Neighbouring backbone pseudo-atoms of the initial circle lie this far apart
// in the circle's plane, with C4' atoms this high above it: every P-C4' and
// C4'-P bond is then 3.84 A long.
constexpr double CIRCLE_CHORD = 2.884916755738724;
constexpr double C4_HEIGHT = 2.5343352801983317;

// The widest starting circle whose coordinates fit the columns of a PDB
// record (down to -999.999 A), and the rise between the turns of a spiral
// that longer chains start on instead: beyond the reach of every term.
constexpr double WIDEST_CIRCLE = 900.0;
constexpr double TURN_RISE = 40.0;

double circleRadius(double step) { return CIRCLE_CHORD / (2.0 * std::sin(step / 2.0)); }

// The 2m backbone pseudo-atoms of all m nucleotides, dummies included, share
// one full circle; chains follow each other around it. A chain too long for
// the widest circle winds on a spiral of several such turns.
void placeOnCircle(Nucleotide_Base3Atoms* nucleotides, int m)
{
    const int turns = static_cast<int>(std::ceil(circleRadius(TWO_PI / (2 * m)) / WIDEST_CIRCLE));
    const double step = TWO_PI * turns / (2 * m);
    const double radius = circleRadius(step);
    const double risePerStep = turns > 1 ? TURN_RISE * turns / (2 * m) : 0.0;
    for (int k = 0; k < m; ++k) {
        const double phiP = 2 * k * step;
        const double phiC4 = (2 * k + 1) * step;
        nucleotides[k].atomP.coord = Point3D(radius * std::sin(phiP), 2 * k * risePerStep, radius * std::cos(phiP));
        nucleotides[k].atomC4.coord =
            Point3D(radius * std::sin(phiC4), C4_HEIGHT + (2 * k + 1) * risePerStep, radius * std::cos(phiC4));
    }
}

}  // namespace

void RNAStructure::createFromSequence(const char* file_name)
{
    numberOfChains = 0;
    numberOfNucleotides = 0;
    numberOfNucleotides_with_dummies = 0;

    const InputFile file(file_name);
    if (!file.isOpen())
        fatal("Error in opening file %s\n", file_name);

    // Every word is one chain; letters are examined once all were counted.
    std::vector<std::string> words;
    std::vector<std::string> fileWords;
    for (std::string line; readWholeLine(file.stream(), line);) {
        const std::vector<std::string> lineWords = wordsOf(line.c_str());
        fileWords.insert(fileWords.end(), lineWords.begin(), lineWords.end());
    }
    file.checkReadToEnd();
    for (const std::string& word : fileWords) {
        const int i = static_cast<int>(words.size());
        if (i > MAX_N_CHAINS - 1)
            fatal("too many chain in file: %s\nincrease MAX_N_CHAINS and recompile\n", file_name);
        words.push_back(word);
        numberOfNucleotides += static_cast<int>(word.size());
        if (word.size() <= 2)
            fatal("chain %d is to short, cannot be properly initiated\n", i + 1);
        numberOfChains = i + 1;
        std::printf("chain %d read from: %s: %s\n", i + 1, file_name, word.c_str());
        std::fflush(stdout);
    }

    std::vector<int> lengths;
    std::vector<char> letters;
    for (int c = 0; c < numberOfChains; ++c) {
        lengths.push_back(static_cast<int>(words[c].size()));
        letters.push_back(chainLetter(c));
    }
    layOutChains(lengths, letters);

    numberOfNucleotides_with_dummies = numberOfChains + numberOfNucleotides;
    allocateTables();

    for (int c = 0; c < numberOfChains; ++c) {
        const ChainRecord& chain = chains[c];
        for (int p = 0; p < lengths[c]; ++p) {
            const int type = baseTypeOfLetter(words[c][p]);
            if (type < 0)
                fatal("Incorrect type of base in input file %s: %c at position %d of chain %d\n", file_name,
                      words[c][p], p + 1, c + 1);
            nucleotides[chain.firstNucleotide + p].baseType = type;
        }
        nucleotides[chain.lastNucleotide + 1].baseType = -1;
    }

    linkNeighbours();
    int g = 0;
    for (int c = 0; c < numberOfChains; ++c)
        for (int p = 0; p < lengths[c]; ++p, ++g)
            labelNucleotide(nucleotides[chains[c].firstNucleotide + p], letters[c], p + 1, g);
    numberNucleotides();

    placeOnCircle(nucleotides.get(), numberOfNucleotides_with_dummies);
    readHistograms();
    bindTables();
    for (const ChainRecord& chain : chains)
        for (int i = chain.firstNucleotide; i <= chain.lastNucleotide; ++i)
            nucleotides[i].initBaseCoordsFromName();
    for (const ChainRecord& chain : chains)
        for (int i = chain.firstNucleotide; i <= chain.lastNucleotide; ++i)
            nucleotides[i].initialize();
}
