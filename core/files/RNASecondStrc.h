#pragma once

#include "files/T_WW_Pair.h"

#include <string>
#include <vector>

// A secondary structure given in bracket notation: one word per chain on each
// line, "(" and ")" marking the pairs; pseudoknots are written as further
// lines over the same chains. Any error in the file ends the program.
class RNASecondStrc {
public:
    static constexpr int FILE_LINE_LENGTH = 8192;  // a line holds at most 8190 characters with its line end
    static constexpr int MAX_CHAINS_IN_LINE = 16;

    explicit RNASecondStrc(const char* file_name);

    // The pairs in the order in which their ")" were read.
    const std::vector<T_WW_Pair>& get_list_WW_Pairs() const { return pairs; }
    // The pairs of the first line, nested in themselves (the later lines hold the pseudoknots).
    std::vector<T_WW_Pair> firstLinePairs() const
    {
        return std::vector<T_WW_Pair>(pairs.begin(), pairs.begin() + firstLineCount);
    }
    // The length of every chain, from the first line.
    const std::vector<int>& lengthsOfChains() const { return chainLengths; }

private:
    std::string fileName;
    std::vector<T_WW_Pair> pairs;
    std::vector<int> chainLengths;  // fixed by the first line with words
    int firstLineCount = 0;         // pairs of the first line with words

    void parseLine(std::string& line, int lineNumber);
    void checkChainLengths(char* const* words, int nWords, int lineNumber) const;
    void addPairs(char* const* words, int lineNumber);
    [[noreturn]] void reportInconsistency(int lineNumber) const;
};
