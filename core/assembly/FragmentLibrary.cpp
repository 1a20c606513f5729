/*
 * Parses a text library of base shapes, mean pairs, mean helix steps and loops into one
 * FragmentLibrary and stops with a message at a line that does not fit. The main loop splits a
 * line into shared items, picks a handler by keyword and item count, and the handler turns those
 * items into numbers and stores them. A loop record spans several lines, so its handler pulls the
 * further lines itself, one for each nucleotide. A reader serves for a single pass, because the
 * finished library is moved out of it.
 */
#include "assembly/FragmentLibrary.h"

#include "files/InputFile.h"
#include "geometry/BoundedLineReader.h"
#include "geometry/Fatal.h"
#include "geometry/TextHelpers.h"
#include "structure/ResidueLabels.h"

#include <cmath>
#include <cstring>
#include <numeric>

namespace {

constexpr int MAX_LINE_LENGTH = 4095;
// The longest fixed record is a STEP line with 3 + 4 * 5 * 3 = 63 items, so it stays below this
// limit; raise it if a record grows.
constexpr int MAX_ITEMS = 80;
constexpr int PAIR_NUCLEOTIDES = 2;
constexpr int STEP_NUCLEOTIDES = 4;
// The largest counts a library line may give: pieces averaged, nucleotides of a loop segment.
constexpr double MAX_PIECES_AVERAGED = 1e15;
constexpr double MAX_SEGMENT_LENGTH = 100000;

class LibraryReader {
public:
    explicit LibraryReader(const char* path) : file(path), path(path)
    {
        if (!file.isOpen())
            fatal("error opening file %s\n", path);
    }

    FragmentLibrary read()
    {
        BoundedLineReader reader(file.stream(), path, MAX_LINE_LENGTH);
        // The handlers reach the line reader through this pointer, which is valid only while
        // read() runs.
        lines = &reader;
        while (nextItems() > 0) {
            // The item counts let the handlers index the items without further checks: BASE has
            // keyword, letter and 9 coordinates, PAIR 3 + 30 = 33 items, STEP 63, and LOOP the
            // keyword, two source words, the lengths and the sequence.
            if (std::strcmp(items[0], "BASE") == 0 && count == 11)
                readBase();
            else if (std::strcmp(items[0], "PAIR") == 0 && count == 3 + PAIR_NUCLEOTIDES * PSEUDO_ATOMS * 3)
                readPair();
            else if (std::strcmp(items[0], "STEP") == 0 && count == 3 + STEP_NUCLEOTIDES * PSEUDO_ATOMS * 3)
                readStep();
            else if (std::strcmp(items[0], "LOOP") == 0 && count == 5)
                readLoop();
            else
                fatal("line %d of file %s is none of BASE, PAIR, STEP or LOOP with its numbers\n",
                      lines->lineNumber(), path);
        }
        file.checkReadToEnd();
        // Only the base shapes are compulsory here. Pairs, steps and loops may be absent and then
        // stay empty, which their users have to test for.
        for (int type = 0; type < N_BASE_TYPES; ++type)
            if (!basesRead[type])
                fatal("file %s holds no BASE line for %c\n", path, v_baseType2fastaName[type]);
        // A member is not moved by a plain return, so without std::move the whole library would be
        // copied.
        return std::move(library);
    }

private:
    // Splits the next line that holds anything but a comment; 0 at the end of the file.
    int nextItems()
    {
        while (char* line = lines->next()) {
            // Cutting at the comment sign or the line end leaves a comment line with no items, so
            // the loop goes on to the next. With neither present, strcspn gives the string's
            // length and the terminator is merely rewritten.
            line[std::strcspn(line, "#\n")] = '\0';
            count = split_string(line, " \t", items, MAX_ITEMS);
            // A count equal to the limit is refused too, so an accepted line has at most 79 items.
            if (count >= MAX_ITEMS)
                fatal("line %d of file %s holds %d items or more\n", lines->lineNumber(), path, MAX_ITEMS);
            if (count > 0)
                return count;
        }
        return 0;
    }

    double number(int item) const { return convert_string2double(items[item], path, lines->lineNumber()); }
    Point3D point(int item) const { return Point3D(number(item), number(item + 1), number(item + 2)); }
    long counted(int item) const { return static_cast<long>(wholeNumber(items[item], MAX_PIECES_AVERAGED)); }

    // A whole number from 0 to limit, checked before it is converted.
    double wholeNumber(const char* text, double limit) const
    {
        const double value = convert_string2double(text, path, lines->lineNumber());
        // The range test is negated so that NaN, for which both comparisons are false, is refused
        // as well; the floor test refuses values such as 2.5.
        if (!(value >= 0 && value <= limit) || value != std::floor(value))
            fatal("line %d of file %s holds %s where a count from 0 to %.0f belongs\n", lines->lineNumber(), path,
                  text, limit);
        return value;
    }

    // Atom a of nucleotide k starts at item first + 15 * k + 3 * a. With first = 3, the C2 (a = 3)
    // of the second nucleotide starts at 3 + 15 + 9 = 27.
    std::vector<FragmentNucleotide> nucleotides(int first, const std::vector<int>& baseTypes) const
    {
        std::vector<FragmentNucleotide> out(baseTypes.size());
        for (size_t k = 0; k < out.size(); ++k) {
            out[k].baseType = baseTypes[k];
            for (int a = 0; a < PSEUDO_ATOMS; ++a)
                out[k].atoms[a] = point(first + static_cast<int>(k) * PSEUDO_ATOMS * 3 + 3 * a);
        }
        return out;
    }

    void readBase()
    {
        // The length test comes first so that a word such as "AC" is refused instead of being read
        // as its first letter.
        const int type = std::strlen(items[1]) == 1 ? baseTypeOfLetter(items[1][0]) : -1;
        if (type < 0)
            fatal("line %d of file %s names no base A, C, G or U\n", lines->lineNumber(), path);
        library.baseShapes[type] = {point(2), point(5), point(8)};
        basesRead[type] = true;
    }

    void readPair()
    {
        const char* name = items[1];
        const int kind = std::strlen(name) == 2 ? HelixStepTable::pairKind(baseTypeOfLetter(name[0]),
                                                                          baseTypeOfLetter(name[1]))
                                                : -1;
        if (kind < 0)
            fatal("line %d of file %s names no canonical pair\n", lines->lineNumber(), path);
        // The counts also decide which kind HelixBuilder falls back on, the one with the largest.
        library.pairCounts[kind] = counted(2);
        const std::array<int, 2> bases = HelixStepTable::basesOfKind(kind);
        library.pairs[kind] = nucleotides(3, {bases[0], bases[1]});
    }

    void readStep()
    {
        const int step = HelixStepTable::parseStepName(items[1]);
        if (step < 0)
            fatal("line %d of file %s names no step \"XY/X'Y'\" of canonical pairs\n", lines->lineNumber(), path);
        // A step number is the first pair's kind times PAIR_KINDS plus the second's, so quotient
        // and remainder give back the two pairs.
        const std::array<int, 2> first = HelixStepTable::basesOfKind(step / HelixStepTable::PAIR_KINDS);
        const std::array<int, 2> second = HelixStepTable::basesOfKind(step % HelixStepTable::PAIR_KINDS);
        library.stepCounts[step] = counted(2);
        // The order is i, i + 1, j - 1, j: the first pair takes the outer places 0 and 3, the
        // second the inner places 1 and 2.
        library.steps[step] = nucleotides(3, {first[0], second[0], second[1], first[1]});
    }

    void readLoop()
    {
        LoopFragment loop;
        // Source, lengths and sequence are copied now because nextItems() below overwrites the
        // items.
        loop.source = std::string(items[1]) + " " + items[2];
        loop.segmentLengths = segmentLengthsOf(items[3]);
        const std::string sequence = items[4];
        const int size = loopFragmentSize(loop.segmentLengths);
        if (static_cast<int>(sequence.size()) != size)
            fatal("the loop in line %d of file %s has %d nucleotides, but its sequence %zu letters\n",
                  lines->lineNumber(), path, size, sequence.size());
        for (char letter : sequence) {
            FragmentNucleotide nucleotide;
            nucleotide.baseType = baseTypeOfLetter(letter);
            if (nucleotide.baseType < 0)
                fatal("the sequence of the loop in line %d of file %s holds %c\n", lines->lineNumber(), path, letter);
            // The end of the file gives 0 items, so a loop cut short is refused here too.
            if (nextItems() != PSEUDO_ATOMS * 3)
                fatal("line %d of file %s should hold the 15 coordinates of a loop nucleotide\n",
                      lines->lineNumber(), path);
            nucleotide.atoms = nucleotides(0, {nucleotide.baseType})[0].atoms;
            loop.nucleotides.push_back(nucleotide);
        }
        library.loops.push_back(std::move(loop));
    }

    // "4,0,3": at least one length, none negative.
    std::vector<int> segmentLengthsOf(const char* text) const
    {
        std::vector<int> lengths;
        std::string word(text);
        // For "4,0,3" the starts are 0, 2 and 4; the last search finds no comma, is clipped to the
        // size 5, and start = 6 ends the loop.
        for (size_t start = 0; start <= word.size();) {
            const size_t comma = std::min(word.find(',', start), word.size());
            const std::string length = word.substr(start, comma - start);
            lengths.push_back(static_cast<int>(wholeNumber(length.c_str(), MAX_SEGMENT_LENGTH)));
            start = comma + 1;
        }
        return lengths;
    }

    InputFile file;
    // Kept as a pointer for the messages, so the caller's string must outlive the reader.
    const char* path;
    BoundedLineReader* lines = nullptr;
    char* items[MAX_ITEMS + 1];
    int count = 0;
    FragmentLibrary library;
    bool basesRead[N_BASE_TYPES] = {};
};

}  // namespace

NucleotideAtoms pseudoAtomsOf(const Nucleotide_Base3Atoms& n)
{
    // The order must be that of PseudoAtom, since the atoms are indexed by it.
    return {n.atomP.coord, n.atomC4.coord, n.atomN.coord, n.atomC2.coord, n.atomC46.coord};
}

int loopFragmentSize(const std::vector<int>& segmentLengths)
{
    // Each segment goes with one pair, a branch or the closing one: lengths 4, 0, 3 give 2 * 3 + 7
    // = 13.
    return 2 * static_cast<int>(segmentLengths.size()) +
           std::accumulate(segmentLengths.begin(), segmentLengths.end(), 0);
}

FragmentLibrary FragmentLibrary::read(const char* path) { return LibraryReader(path).read(); }
