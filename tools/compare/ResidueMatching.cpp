/*
 * Pairs the residues of two structures by filling two parallel position lists, either through a
 * map from chain and number to position or simply by index. Whichever rule fills them, the lists
 * are then scanned for pairs whose bases differ, which causes a warning but removes nothing.
 */
#include "ResidueMatching.h"

#include "CoarseGrainedStructure.h"
#include "geometry/Fatal.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>

namespace {

using ResidueKey = std::pair<char, int>;  // chain letter, residue number

ResidueKey keyOf(const Nucleotide_Base3Atoms& nucleotide)
{
    return {nucleotide.atomP.chainId, nucleotide.atomP.resSeq};
}

// Every nucleotide of the structure by its key; a key met twice (two models in
// one file, or a chain letter used for two chains) makes the match ambiguous.
std::map<ResidueKey, int> indexByKey(const CoarseGrainedStructure& structure)
{
    std::map<ResidueKey, int> index;
    for (int i = 0; i < structure.size(); ++i) {
        const ResidueKey key = keyOf(structure.residue(i));
        // emplace leaves an existing entry alone and reports false, which is how a repeated key
        // shows up.
        if (!index.emplace(key, i).second)
            fatal("residue %d of chain '%c' occurs more than once in the %s file %s; give one model per file, "
                  "or match the residues by order (--by-order)\n",
                  key.second, key.first, structure.role(), structure.fileName().c_str());
    }
    return index;
}

}  // namespace

ResidueMatching::ResidueMatching(const CoarseGrainedStructure& model, const CoarseGrainedStructure& reference,
                                 MatchRule rule)
{
    if (rule == MatchRule::Order)
        matchByOrder(model, reference);
    else
        matchByChainAndNumber(model, reference);
    // Has to follow the matching, since it reads the finished lists.
    reportDifferentBases(model, reference);
}

void ResidueMatching::matchByChainAndNumber(const CoarseGrainedStructure& model,
                                            const CoarseGrainedStructure& reference)
{
    indexByKey(model);  // only to refuse a model whose keys are ambiguous too
    const std::map<ResidueKey, int> referenceIndex = indexByKey(reference);
    // Walking the model gives the lists its order; the reference positions beside them may jump
    // back and forth.
    for (int i = 0; i < model.size(); ++i) {
        const auto found = referenceIndex.find(keyOf(model.residue(i)));
        // A model residue without a counterpart is dropped silently, and so is a reference residue
        // that no model residue asks for.
        if (found == referenceIndex.end())
            continue;
        modelResidues.push_back(i);
        referenceResidues.push_back(found->second);
    }
}

void ResidueMatching::matchByOrder(const CoarseGrainedStructure& model, const CoarseGrainedStructure& reference)
{
    // A difference in length is no error here: with 20 and 18 nucleotides, positions 0 to 17 are
    // paired and the last two are left out. The warning goes to standard error, away from results
    // printed on standard output.
    if (model.size() != reference.size())
        std::fprintf(stderr,
                     "warning: the model has %d nucleotides and the reference %d; the first %d of each are "
                     "compared\n",
                     model.size(), reference.size(), std::min(model.size(), reference.size()));
    for (int i = 0; i < std::min(model.size(), reference.size()); ++i) {
        modelResidues.push_back(i);
        referenceResidues.push_back(i);
    }
}

void ResidueMatching::reportDifferentBases(const CoarseGrainedStructure& model,
                                           const CoarseGrainedStructure& reference) const
{
    int count = 0;
    int first = -1;
    for (int i = 0; i < size(); ++i) {
        if (model.residue(modelResidues[i]).baseType == reference.residue(referenceResidues[i]).baseType)
            continue;
        // Keeps the list index of the first difference, not a nucleotide position; the two lists
        // translate it for each structure below.
        if (count++ == 0)
            first = i;
    }
    if (count == 0)
        return;
    const Nucleotide_Base3Atoms& m = model.residue(modelResidues[first]);
    const Nucleotide_Base3Atoms& r = reference.residue(referenceResidues[first]);
    std::fprintf(stderr,
                 "warning: %d compared residue(s) hold different bases in the model and the reference, the first "
                 "%c%d of chain '%c' in the model against %c%d of chain '%c' in the reference\n",
                 count, conv_baseType2baseName(m.baseType), m.atomP.resSeq, m.atomP.chainId,
                 conv_baseType2baseName(r.baseType), r.atomP.resSeq, r.atomP.chainId);
}
