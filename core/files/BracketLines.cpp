/*
 * Spreads pairs over bracket lines by offering each pair to the lines in turn. The balance test in
 * accepts keeps each line nested, and partners relies on that when it matches marks with a stack.
 */
#include "files/BracketLines.h"

BracketLines::BracketLines(int lineWidth)
    : width(lineWidth), cells(static_cast<std::size_t>(MAX_LINES) * lineWidth, EMPTY)
{
}

bool BracketLines::place(int a, int b)
{
    for (int j = 0; j < MAX_LINES; ++j) {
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

bool BracketLines::accepts(int line, int a, int b) const
{
    if (get(line, a) != EMPTY || get(line, b) != EMPTY)
        return false;
    int sum = 0;
    // A positive sum means a pair opened before a closes inside. With (0, 5) on the line, (3, 8)
    // meets the closing mark at 5 and is refused.
    for (int k = a + 1; k < b; ++k) {
        sum += get(line, k);
        if (sum > 0)
            return false;
    }
    return sum == 0;
}

std::vector<int> BracketLines::partners(int line) const
{
    std::vector<int> partner(width, -1);
    std::vector<int> open;
    for (int k = 0; k < width; ++k) {
        if (get(line, k) == OPENING) {
            open.push_back(k);
        } else if (get(line, k) == CLOSING) {
            partner[k] = open.back();
            partner[open.back()] = k;
            open.pop_back();
        }
    }
    return partner;
}
