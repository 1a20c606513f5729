#pragma once

#include "nucleotide/StateCopy.h"
#include "structure/Range.h"
#include "tables/HelixStepTable.h"

#include <memory>
#include <utility>
#include <vector>

class RNAStructure;

// The helix term: every two consecutive canonical pairs (i, j) and
// (i + 1, j - 1), both in Watson-Crick contact, earn the energy of their step
// from the helix-step table, weighted by how closely both strands stack as in
// a helix (the stack factors of i -> i + 1 and j - 1 -> j). A step is named
// by its upper pair (i, j), i < j; in one chain the inner pair must close a
// loop of at least three nucleotides. Without a table the term is 0.
//
// Kept incrementally like the other components: a move of nucleotides
// pairFirst..pairLast changes only the steps with one of i, i + 1, j - 1, j
// among them, which the partial form rescores before and after the move from
// the contact lists of the excluded-volume pass (which must run first).
class HelixStackingEnergy {
public:
    // Reads the table when the file exists; otherwise the term stays 0.
    void loadIfPresent(const char* path);
    // Notes where each chain of the structure ends; call once its chains are laid out.
    void bind(const RNAStructure& s);
    bool active() const { return table != nullptr; }

    double total(const RNAStructure& s);
    void partial(const RNAStructure& s, Range range);
    // The step energy of upper pair (i, j) from the chosen copy of the positions.
    template <StateCopy S>
    double stepEnergy(const RNAStructure& s, int i, int j) const;

    double energy = 0.0;
    double energyBefore = 0.0;

private:
    template <StateCopy S>
    double allSteps(const RNAStructure& s) const;
    template <StateCopy S>
    double stepsOfContacts(const RNAStructure& s, const std::pair<int, int>* contacts, int count, int first,
                           int last) const;
    template <StateCopy S>
    double stackFactor(const RNAStructure& s, int k) const;

    std::unique_ptr<HelixStepTable> table;
    std::vector<int> chainLast;  // per entry of the nucleotide array: the last real nucleotide of its chain
};
