/*
 * Builds the native side of a comparison in the order its members are declared, the later ones
 * reading the structure and the matching made first, so reordering them in the class would break
 * construction.
 */
#include "NativeReference.h"

#include "Comparison.h"
#include "PseudoAtoms.h"
#include "geometry/Fatal.h"

NativeReference::NativeReference(const std::string& fileName, const CoarseGrainedStructure& templateStructure,
                                 MatchRule rule, Ellipsoids_ReadAndStore& ellipsoids)
    : structure(fileName, "native", ellipsoids),
      matched(templateStructure, structure, rule),
      atoms(pseudoAtoms(structure, matched.inReference(), false)),
      nativePairs(structure, matched.inReference())
{
    if (matched.size() < Comparison::MIN_SHARED_RESIDUES)
        fatal("the template shares %d nucleotide(s) with the native structure %s, matched by %s; at least %d are "
              "needed\n",
              matched.size(), fileName.c_str(),
              rule == MatchRule::Order ? "order" : "chain and residue number (--by-order matches by order)",
              Comparison::MIN_SHARED_RESIDUES);
}

std::vector<std::pair<int, int>> NativeReference::pairsInTemplate() const
{
    std::vector<std::pair<int, int>> pairs;
    // A pair (0, 3) joins the first and the fourth matched nucleotide; inModel() turns these
    // places into template positions.
    for (const auto& [i, j] : nativePairs.list())
        pairs.emplace_back(matched.inModel()[i], matched.inModel()[j]);
    return pairs;
}
