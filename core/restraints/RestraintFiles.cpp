/*
 * Turns a distance-restraint file or a secondary-structure file into restraint objects, handed to
 * addRelation as mirrored pairs, one object for each direction. A distance line is checked for
 * overlong words, parsed, resolved to two atoms and then added. A secondary structure arrives as
 * bracket pairs that are mapped to nucleotide indices; the sorted index pairs then drive helix
 * stiffening and, if weighted, helix shapes and coaxial stacks. Both paths look things up in the
 * chains and nucleotides of the structure, so these must be filled first, and the weights set.
 * Malformed input ends in fatal, while questionable but usable input only draws a warning on
 * stderr.
 */
#include "restraints/RNAStructureWithRestraints.h"

#include "files/InputFile.h"
#include "files/RNASecondStrc.h"
#include "geometry/Fatal.h"
#include "geometry/TextHelpers.h"
#include "geometry/BoundedLineReader.h"
#include "geometry/NumberText.h"
#include "restraints/AtomRestraint.h"
#include "restraints/SecStrcRestraint.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// A line of a restraint file holds at most 199 characters with its line end;
// a keyword or an atom word at most 29.
constexpr int MAX_LINE_LENGTH = 198;
// Buffers for such words are one character larger, for the terminating null.
constexpr int MAX_WORD_LENGTH = 29;
// Room for the pieces of an atom word: 29 characters hold at most 15.
constexpr int MAX_ATOM_WORD_PIECES = 16;
constexpr double HELIX_STIFFNESS = 1.5;

// The first of the leading nWords blank-separated words of line that is
// longer than MAX_WORD_LENGTH, or an empty text.
std::string firstOverlongWord(const char* line, int nWords)
{
    // The cast matters: std::isspace is undefined for negative values, which a plain char can hold
    // for bytes above 127.
    const auto isBlank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    const char* p = line;
    // A line with fewer words is harmless: p stays on the terminating null and the remaining
    // rounds measure words of length 0.
    for (int w = 0; w < nWords; ++w) {
        while (*p && isBlank(*p))
            ++p;
        const char* start = p;
        while (*p && !isBlank(*p))
            ++p;
        // A word of 29 characters passes, one of 30 is returned in full for the error message.
        if (p - start > MAX_WORD_LENGTH)
            return std::string(start, p);
    }
    return std::string();
}

// The six fields of a distance-restraint line.
struct DistanceRestraintLine {
    // The words are kept in writable arrays because findRestrainedAtom takes a char* that it hands
    // on to be split.
    char keyword[MAX_WORD_LENGTH + 1] = {0};
    char firstAtom[MAX_WORD_LENGTH + 1] = {0};
    char secondAtom[MAX_WORD_LENGTH + 1] = {0};
    double minDist = 0.0;
    double maxDist = 0.0;
    double weight = 0.0;

    // False unless the line holds exactly six words, the last three finite
    // numbers; its words have been checked to fit.
    bool read(const char* line)
    {
        const std::vector<std::string> words = wordsOf(line);
        // The count is tested first, so that words[3] to words[5] are touched only when they
        // exist. A line such as "WELL A/12/P B/7/P 3 8 1.5" passes.
        if (words.size() != 6 || !readNumber(words[3], minDist) || !readNumber(words[4], maxDist) ||
            !readNumber(words[5], weight))
            return false;
        // snprintf would silently cut a longer word, hence the caller's earlier length check on
        // these three words. The numbers are not copied into buffers and need no such check.
        std::snprintf(keyword, sizeof(keyword), "%s", words[0].c_str());
        std::snprintf(firstAtom, sizeof(firstAtom), "%s", words[1].c_str());
        std::snprintf(secondAtom, sizeof(secondAtom), "%s", words[2].c_str());
        return true;
    }

    // Slope for DISTANCE and SLOPE, well for WELL, 0 for any other keyword.
    int mode() const
    {
        // The comparison is exact, including case. Since 0 means an unknown keyword to the caller,
        // both mode constants must differ from 0.
        if (std::strcmp(keyword, "DISTANCE") == 0 || std::strcmp(keyword, "SLOPE") == 0)
            return Restraint::SLOPE_MODE;
        if (std::strcmp(keyword, "WELL") == 0)
            return Restraint::WELL_MODE;
        return 0;
    }
};

}  // namespace

void RNAStructureWithRestraints::initDistanceRestraints(const char* path)
{
    std::fprintf(stderr, "reading distance restraints...\n");
    const InputFile file(path);
    if (!file.isOpen())
        fatal(" Error in opening restraints file %s\n", path);
    BoundedLineReader reader(file.stream(), path, MAX_LINE_LENGTH);

    // The messages call "line" the number of restraints added so far plus 1.
    int counter = 1;
    while (char* line = reader.next()) {
        // Has to come before fields.read, which would shorten an overlong word without notice; 3
        // is the number of words it copies.
        const std::string overlong = firstOverlongWord(line, 3);
        if (!overlong.empty())
            fatal("error parsing file %s, line %d: the word %s is longer than %d characters\n", path,
                  reader.lineNumber(), overlong.c_str(), MAX_WORD_LENGTH);
        DistanceRestraintLine fields;
        if (!fields.read(line))
            fatal("error parsing file %s, line %d, check format !!!\n", path, reader.lineNumber());
        // The format was checked before the keyword, so a line with an unknown keyword is skipped
        // only if it has six words and three valid numbers; otherwise it is fatal.
        const int mode = fields.mode();
        if (mode == 0) {
            std::fprintf(stderr, "warning: unknown restrs. keyword in line:\n%s\n(line nr: %d), in file: %s\n", line,
                         counter, path);
            continue;
        }

        const AtomSpecification first = findRestrainedAtom(fields.firstAtom, path, true);
        // An unknown chain of the second atom is reported by the residue lookup.
        const AtomSpecification second = findRestrainedAtom(fields.secondAtom, path, false);
        // Equal bounds are accepted and leave a single unrestricted distance.
        if (fields.minDist > fields.maxDist)
            fatal("dist. restrs. error: min unrestricted value (left val) has to be lower or equal than max urestricted "
                  "value (right val)\nnow is: min = %5.3lf max = %5.3lf, file: %s, line %d\n",
                  fields.minDist, fields.maxDist, path, counter);
        // Zero and negative weights only warn; the restraint is still added with the weight as
        // given.
        if (fields.weight == 0.0)
            std::fprintf(stderr, "warning: restraint in line %d file %s has weight zero !\n", counter, path);
        else if (fields.weight < 0.0)
            std::fprintf(stderr, "warning: restraint weight in line %d file %s has negative value !\n", counter, path);

        // The second object swaps nucleotides and atoms but keeps range, weight and mode, so each
        // partner comes first in one of the two.
        addRelation(std::make_unique<AtomRestraint>(fields.minDist, fields.maxDist, first.nucleotideIndex,
                                                    second.nucleotideIndex, first.atom, second.atom, fields.weight,
                                                    mode),
                    std::make_unique<AtomRestraint>(fields.minDist, fields.maxDist, second.nucleotideIndex,
                                                    first.nucleotideIndex, second.atom, first.atom, fields.weight,
                                                    mode));
        std::fprintf(stderr, "distance restraint added:\n");
        std::fprintf(stderr,
                     "chain %c atom %s nucl %s and chain %c atom %s nucl %s, unrestricted dist. range: %.3lf %.3lf, "
                     "weight %.3lf\n",
                     first.chainId, first.atomName, first.residue, second.chainId, second.atomName, second.residue,
                     fields.minDist, fields.maxDist, fields.weight);
        // Reached only after a restraint was added, so a counter still at 1 after the loop means
        // that none was, even if the file held lines with unknown keywords.
        ++counter;
    }
    file.checkReadToEnd();
    if (counter == 1)
        fatal("no valid distance restraint was found in file %s, perhaps format error\n", path);
    std::fprintf(stderr, "DONE\n\n");
}

// Resolves a word of the form chain/residue/atom: "A/12/P" gives chain A, residue "12" and atom
// "P". Each lookup depends on the one before it. The residue and atom name are pointers to the
// pieces, not copies, so the text behind them must outlive the result.
RNAStructureWithRestraints::AtomSpecification
RNAStructureWithRestraints::findRestrainedAtom(char* word, const char* path, bool reportUnknownChain)
{
    char* pieces[MAX_ATOM_WORD_PIECES];
    // Fewer than three pieces is an error; pieces after the third are ignored.
    if (split_string(word, "/", pieces, MAX_ATOM_WORD_PIECES) < 3)
        fatal("error reading distance restraints, format error\n");
    AtomSpecification found;
    found.chainId = pieces[0][0];
    found.residue = pieces[1];
    found.atomName = pieces[2];

    const int chain = findChainIndex(found.chainId);
    if (chain < 0 && reportUnknownChain)
        fatal("error parsing file %s chain_id %c was not found in starting pdb file\n", path, found.chainId);
    // With reportUnknownChain false, chain can be negative here, so findNuclIndex must answer that
    // with a negative index for the error below to appear.
    found.nucleotideIndex = findNuclIndex(chain, found.residue);
    if (found.nucleotideIndex < 0)
        fatal("error parsing file %s chain: %c nucleotide number: %s was not found in starting pdb file\n", path,
              found.chainId, found.residue);
    // The index is known to be non-negative by now, which makes the array access possible.
    found.atom = nucleotides[found.nucleotideIndex].getAtomPtr(found.atomName);
    if (!found.atom)
        fatal("error parsing file %s, nucleotide %s, there is no atom named %s in Marlune\n", path, found.residue,
              found.atomName);
    return found;
}

void RNAStructureWithRestraints::initSecondStrcRestraints(const char* path)
{
    std::fprintf(stderr, "begin: void RNAStructureWithRestraints::initSecondStrcRestraints(const char* path)\n");
    std::fprintf(stderr, "RNAStructureWithRestraints::secondStrcWeight = %lf\n", secondStrcWeight);
    const RNASecondStrc secondStrc(path);
    // The full pair list is restrained; the number of first-line pairs only goes along as a count.
    restrainSecondStrc(secondStrc.get_list_WW_Pairs(), secondStrc.firstLinePairs().size(), path);
    std::fprintf(stderr, " end: void RNAStructureWithRestraints::initSecondStrcRestraints(const char* path)\n");
}

void RNAStructureWithRestraints::restrainSecondStrc(const std::vector<T_WW_Pair>& pairs, size_t nested,
                                                    const char* path)
{
    wantedPairs = pairs;
    nestedWantedPairs = nested;
    // The same factor also scales the helix-shape and coaxial-stacking weights below.
    const double weight = SECOND_STRC_WEIGHT_FACTOR * secondStrcWeight;

    // The position of a bracket in the nucleotide array; a position beyond
    // the chain's end ends the program.
    const auto nucleotideOf = [&](int chainIndex, int position) {
        // chainIndex is not checked here; the loop below compares it with numberOfChains before
        // calling.
        const ChainRecord& chain = chains[chainIndex];
        // Positions count from 0 within the chain and lastNucleotide is inclusive. For a chain
        // stored at 10 to 19, position 9 gives index 19, while position 10 gives 20 and is fatal.
        const int index = chain.firstNucleotide + position;
        if (index > chain.lastNucleotide)
            fatal("requested secondary strc. restrain, specified in file: %s, chain: %d, nucleotide %d, exceeds actual "
                  "chain length: %d\n",
                  path, chainIndex + 1, index + 1, chain.lastNucleotide - chain.firstNucleotide + 1);
        return index;
    };

    std::vector<std::pair<int, int>> paired;
    for (const T_WW_Pair& pair : pairs) {
        std::fprintf(stderr, "nucl1: %d, chain1: %d, <--->  nucl2: %d, chain2: %d\n", pair.openPos, pair.openChain,
                     pair.closePos, pair.closeChain);
        // Chain indices start at 0, so with two chains index 2 is already out of range.
        if (pair.openChain >= numberOfChains || pair.closeChain >= numberOfChains) {
            std::fprintf(stderr, "chainIndex_1: %d, chainIndex_2: %d\n", pair.openChain, pair.closeChain);
            fatal("number of chains specified in secondary strc. restraints file: %s is greater than actual number of "
                  "chains which is: %d\n",
                  path, numberOfChains);
        }
        const int first = nucleotideOf(pair.openChain, pair.openPos);
        const int second = nucleotideOf(pair.closeChain, pair.closePos);
        // The restraints are given addresses of elements of nucleotides, so that array must not be
        // moved while they are in use.
        addRelation(std::make_unique<SecStrcRestraint>(first, &nucleotides[first], second, &nucleotides[second], weight),
                    std::make_unique<SecStrcRestraint>(second, &nucleotides[second], first, &nucleotides[first], weight));
        std::fprintf(stderr, "secondary structure restraint added:\n");
        std::fprintf(stderr, "chainIndex_1: %d, nuclIndex_1: %d, chainIndex_2: %d, nuclIndex_2: %d\n", pair.openChain,
                     first, pair.closeChain, second);
        paired.emplace_back(first, second);
    }
    // stiffenHelices looks pairs up by binary search, which needs this order.
    std::sort(paired.begin(), paired.end());
    stiffenHelices(paired);
    if (helixShapeWeight > 0.0)
        restrainHelixShapes(paired, SECOND_STRC_WEIGHT_FACTOR * helixShapeWeight);
    if (coaxialStackingWeight > 0.0)
        rewardCoaxialStacks(paired, SECOND_STRC_WEIGHT_FACTOR * coaxialStackingWeight);
}

// A pair (b, i) inside a helix has the stacked pairs (b + 1, i - 1) and
// (b - 1, i + 1) on its two sides; the pairs at the ends of a helix stay
// flexible. Only b from 1 to n - 3 and i from b + 1 to n - 2 are examined.
void RNAStructureWithRestraints::stiffenHelices(const std::vector<std::pair<int, int>>& paired)
{
    const int n = numberOfNucleotides_with_dummies;
    // Finds a pair only in its stored order, opening nucleotide first.
    const auto isPaired = [&paired](int a, int b) {
        return std::binary_search(paired.begin(), paired.end(), std::make_pair(a, b));
    };
    for (const auto& [b, i] : paired) {
        // Keeps b - 1 and i + 1 within the array, along with the inner neighbours.
        if (b < 1 || b > n - 3 || i < b + 1 || i > n - 2)
            continue;
        // With n = 10 and pairs (0, 9), (1, 8), (2, 7), only (1, 8) has both neighbours, so
        // nucleotides 1 and 8 are stiffened. (0, 9) fails the range test and (2, 7) lacks (3, 6).
        if (isPaired(b + 1, i - 1) && isPaired(b - 1, i + 1)) {
            nucleotides[b].set_stiffnessValue(HELIX_STIFFNESS);
            nucleotides[i].set_stiffnessValue(HELIX_STIFFNESS);
        }
    }
}
