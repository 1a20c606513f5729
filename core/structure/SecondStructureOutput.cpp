#include "structure/RNAStructure.h"

#include "files/OutputFile.h"
#include "geometry/Fatal.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int MAX_SS_LINES = 8;

// Cells of a bracket line; an opening mark counts -1 and a closing mark +1
// in the balance test.
constexpr signed char OPENING = -1;
constexpr signed char CLOSING = 1;
constexpr signed char EMPTY = 0;

// Bracket lines, each properly nested; pairs that cross the pairs of one
// line go to a later line.
class BracketLines {
public:
    explicit BracketLines(int width) : width(width), cells(static_cast<std::size_t>(MAX_SS_LINES) * width, EMPTY) {}

    // Puts the pair (a, b), a < b, on the first line that takes it; false when none does.
    bool place(int a, int b)
    {
        for (int j = 0; j < MAX_SS_LINES; ++j) {
            if (j + 1 > linesInUse)
                linesInUse = j + 1;
            if (accepts(j, a, b)) {
                cell(j, a) = OPENING;
                cell(j, b) = CLOSING;
                return true;
            }
        }
        return false;
    }

    int get_linesInUse() const { return linesInUse; }
    signed char get(int line, int k) const { return cells[static_cast<std::size_t>(line) * width + k]; }

private:
    signed char& cell(int line, int k) { return cells[static_cast<std::size_t>(line) * width + k]; }

    // Both ends free and the marks strictly between them balanced.
    bool accepts(int line, int a, int b) const
    {
        if (get(line, a) != EMPTY || get(line, b) != EMPTY)
            return false;
        int sum = 0;
        for (int k = a + 1; k < b; ++k) {
            sum += get(line, k);
            if (sum > 0)
                return false;
        }
        return sum == 0;
    }

    int width;
    std::vector<signed char> cells;
    int linesInUse = 1;
};

}  // namespace

std::vector<std::string> RNAStructure::detectedBracketLines()
{
    if (!nucleotides)
        fatal("improper use of function RNAStructure::writeSecondStrcToFile(const char*)\n");

    const int width = numberOfNucleotides_with_dummies;
    BracketLines lines(width);
    for (int a = 0; a < width; ++a) {
        if (isDummy(a))
            continue;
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
            text[j] += mark == OPENING ? '(' : mark == CLOSING ? ')' : isDummy(k) ? ' ' : '.';
        }
    return text;
}

void RNAStructure::writeSecondStrcToFile()
{
    const std::vector<std::string> lines = detectedBracketLines();
    const std::string path = frameFileName(".ss_detected");
    OutputFile file(path);
    for (const std::string& line : lines)
        file.print("%s\n", line.c_str());
    file.print("\n");
    file.close();
}
