/*
 * Does the whole comparison in the constructor and keeps only numbers, so print and the accessors
 * no longer need the structures. One ResidueMatching supplies the parallel lists behind both RMSDs
 * and the base pairs, so position i means the same shared residue on either side.
 */
#include "Comparison.h"

#include "BasePairs.h"
#include "CoarseGrainedStructure.h"
#include "PseudoAtoms.h"
#include "geometry/Superposition.h"
#include "geometry/Fatal.h"

#include <vector>

namespace {

// Points are superposed by index, so both lists must be built with the same flag: 10 shared
// residues give 50 points on each side, or 10 with P only.
double superposedRmsd(const CoarseGrainedStructure& model, const CoarseGrainedStructure& reference,
                      const ResidueMatching& matching, bool phosphatesOnly)
{
    return Superposition(pseudoAtoms(model, matching.inModel(), phosphatesOnly),
                         pseudoAtoms(reference, matching.inReference(), phosphatesOnly))
        .rmsd();
}

// A fraction of nothing has no value; it is written "nan".
void printFraction(std::FILE* out, const char* key, int part, int whole)
{
    // The cast below keeps the division from being an integer one: 3 of 4 gives 0.750, not 0.
    if (whole == 0)
        std::fprintf(out, "%s nan\n", key);
    else
        std::fprintf(out, "%s %.3f\n", key, static_cast<double>(part) / whole);
}

}  // namespace

Comparison::Comparison(CoarseGrainedStructure& model, CoarseGrainedStructure& reference, MatchRule rule)
    : modelResidues(model.size()), referenceResidues(reference.size())
{
    const ResidueMatching matching(model, reference, rule);
    compared = matching.size();
    // Checked before any superposition, because fewer than three points do not fix a rotation.
    if (compared < MIN_SHARED_RESIDUES)
        fatal("the model shares %d nucleotide(s) with the reference, matched by %s; at least %d are needed\n",
              compared, rule == MatchRule::Order ? "order" : "chain and residue number (--by-order matches by order)",
              MIN_SHARED_RESIDUES);
    rmsdAllAtoms = superposedRmsd(model, reference, matching, false);
    rmsdPhosphates = superposedRmsd(model, reference, matching, true);

    // Both sets number nucleotides by their place in the matched lists, which is what lets
    // countShared compare them. A pair with a partner outside the shared residues is in neither
    // count.
    const BasePairs inReference(reference, matching.inReference());
    const BasePairs inModel(model, matching.inModel());
    referencePairs = inReference.count();
    modelPairs = inModel.count();
    recoveredPairs = inModel.countShared(inReference);
}

void Comparison::print(std::FILE* out) const
{
    std::fprintf(out, "residues_model %d\n", modelResidues);
    std::fprintf(out, "residues_reference %d\n", referenceResidues);
    std::fprintf(out, "residues_compared %d\n", compared);
    std::fprintf(out, "rmsd_all %.3f\n", rmsdAllAtoms);
    std::fprintf(out, "rmsd_p %.3f\n", rmsdPhosphates);
    std::fprintf(out, "pairs_reference %d\n", referencePairs);
    std::fprintf(out, "pairs_model %d\n", modelPairs);
    std::fprintf(out, "pairs_recovered %d\n", recoveredPairs);
    // The same recovered count is divided by each side's pairs: 8 recovered of 10 in the reference
    // and 16 in the model give recovery 0.800 and precision 0.500.
    printFraction(out, "recovery", recoveredPairs, referencePairs);
    printFraction(out, "precision", recoveredPairs, modelPairs);
}
