#pragma once

#include <vector>

// The lines of a bracket file, each properly nested: a pair goes to the first
// line that takes it, so that pairs crossing the pairs of one line (the
// pseudoknots) go to a later line. Placed in order of their first
// nucleotide, the first line holds the nested pairs and the later lines the
// pseudoknots, as the detected bracket files of the programs list them.
class BracketLines {
public:
    // Cells of a line: an opening mark counts -1 and a closing mark +1 in the balance test.
    static constexpr signed char OPENING = -1;
    static constexpr signed char CLOSING = 1;
    static constexpr signed char EMPTY = 0;
    static constexpr int MAX_LINES = 8;

    explicit BracketLines(int width);

    // Puts the pair (a, b), a < b, on the first line that takes it; false when none does.
    bool place(int a, int b);

    int get_linesInUse() const { return linesInUse; }
    signed char get(int line, int k) const { return cells[static_cast<std::size_t>(line) * width + k]; }
    // The partner of every position on that line, -1 for none.
    std::vector<int> partners(int line) const;

private:
    signed char& cell(int line, int k) { return cells[static_cast<std::size_t>(line) * width + k]; }
    // Both ends free and the marks strictly between them balanced.
    bool accepts(int line, int a, int b) const;

    int width;
    std::vector<signed char> cells;
    int linesInUse = 1;
};
