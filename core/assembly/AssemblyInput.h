#pragma once

#include <utility>
#include <vector>

// What a model is assembled from: the chains' sequences (a sequence file of
// one word per chain, as the simulator reads it) and the pairs of a bracket
// file: the nested ones of its first line, which the model is built from,
// and those of its later lines, the pseudoknots, which only steer the choice
// of templates. Positions run over the chains one after the other.
struct AssemblyInput {
    std::vector<int> chainLengths;
    std::vector<int> baseTypes;   // A = 0, C = 1, G = 2, U = 3
    std::vector<int> partner;     // the nested partner of each position, or -1
    std::vector<std::pair<int, int>> crossingPairs;  // the later lines' pairs
    std::vector<char> chainEnds;  // 1 at the last position of each chain

    // A letter other than A, C, G, U (either case), a chain shorter than 3
    // nucleotides, or a bracket file whose chains do not match the sequence's
    // end the program with a message.
    static AssemblyInput read(const char* sequencePath, const char* bracketPath);

    // Appends a chain of these base types.
    void addChain(const std::vector<int>& types);
    // Records the pair of positions a and b: nested, or crossing (a later line's).
    void addPair(int a, int b, bool crossing);

    int size() const { return static_cast<int>(baseTypes.size()); }
    // Whether the path from p to p + 1 crosses from one chain to the next.
    bool breaksAfter(int p) const { return chainEnds[p] != 0; }
};
