#pragma once

#include <vector>

class CoarseGrainedStructure;

// How the residues of a model are paired with those of a reference.
enum class MatchRule {
    ChainAndNumber,  // same chain letter and residue number
    Order,           // the i-th nucleotide of one file with the i-th of the other
};

// The residues that the model and the reference share, as two parallel lists
// of nucleotide positions (CoarseGrainedStructure::residue), in the model's
// order. Shared residues that hold different bases are reported on standard
// error and compared all the same.
class ResidueMatching {
public:
    ResidueMatching(const CoarseGrainedStructure& model, const CoarseGrainedStructure& reference, MatchRule rule);

    int size() const { return static_cast<int>(modelResidues.size()); }
    const std::vector<int>& inModel() const { return modelResidues; }
    const std::vector<int>& inReference() const { return referenceResidues; }

private:
    void matchByChainAndNumber(const CoarseGrainedStructure& model, const CoarseGrainedStructure& reference);
    void matchByOrder(const CoarseGrainedStructure& model, const CoarseGrainedStructure& reference);
    void reportDifferentBases(const CoarseGrainedStructure& model, const CoarseGrainedStructure& reference) const;

    std::vector<int> modelResidues;
    std::vector<int> referenceResidues;
};
