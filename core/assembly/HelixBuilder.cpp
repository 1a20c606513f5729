/*
 * Places paired nucleotides by superposing averaged library pieces on nucleotides that already
 * have coordinates. A helix starts from one placed pair, and each further pair comes from a step
 * fitted on the pair before it, so the order along the helix matters. A stacked strand is built by
 * the same chain of steps but is returned to the caller and leaves the model as it was. Whatever
 * piece is used, its bases are exchanged for the wanted types after the fit, which itself rests on
 * backbone and glycosidic atoms only.
 */
#include "assembly/HelixBuilder.h"

#include "assembly/BaseSubstitution.h"
#include "geometry/Fatal.h"
#include "geometry/Superposition.h"

#include <algorithm>

namespace {

// The index of the largest count; on a tie the lowest index wins, and with all counts zero it is
// 0.
template <typename Counts>
int commonest(const Counts& counts)
{
    return static_cast<int>(std::max_element(counts.begin(), counts.end()) - counts.begin());
}

// The Watson-Crick partner of a base type.
int complementOf(int baseType)
{
    // Indexed by A = 0, C = 1, G = 2, U = 3, so A and U, and C and G, map to each other.
    constexpr int complements[4] = {3, 2, 1, 0};
    return complements[baseType];
}

}  // namespace

NucleotideAtoms movedBy(const Superposition& fit, const NucleotideAtoms& atoms)
{
    NucleotideAtoms out;
    for (int a = 0; a < PSEUDO_ATOMS; ++a)
        out[a] = fit.apply(atoms[a]);
    return out;
}

// A superposition matches points by position, so both of its lists must name corresponding
// nucleotides in the same order.
std::vector<Point3D> fittingPoints(const std::vector<NucleotideAtoms>& nucleotides)
{
    std::vector<Point3D> points;
    for (const NucleotideAtoms& atoms : nucleotides)
        for (int a : {ATOM_P, ATOM_C4, ATOM_N})
            points.push_back(atoms[a]);
    return points;
}

HelixBuilder::HelixBuilder(const FragmentLibrary& fragments)
    : library(fragments), commonestPair(commonest(fragments.pairCounts)), commonestStep(commonest(fragments.stepCounts))
{
    // pairOf() and stepOf() fall back on these two entries without testing them, so they must be
    // filled. The library is held by reference and must outlive the builder.
    if (library.pairs[commonestPair].empty() || library.steps[commonestStep].empty())
        fatal("the fragment library holds no base pair or no helix step\n");
}

NucleotideAtoms HelixBuilder::withType(const FragmentNucleotide& nucleotide, int baseType) const
{
    return substituteBase(nucleotide.atoms, nucleotide.baseType, baseType, library.baseShapes);
}

// The fallback may have another base type than the one asked for, so the result's own baseType has
// to be read.
const FragmentNucleotide& HelixBuilder::nucleotideOfType(int baseType) const
{
    for (const std::vector<FragmentNucleotide>& pair : library.pairs)
        if (!pair.empty() && pair[0].baseType == baseType)
            return pair[0];
    return library.pairs[commonestPair][0];
}

const std::vector<FragmentNucleotide>& HelixBuilder::pairOf(int k, int l, const PlacedModel& model) const
{
    // A negative kind marks a pair that is not canonical; it is tested before it serves as an
    // index.
    const int kind = HelixStepTable::pairKind(model.baseType(k), model.baseType(l));
    return kind >= 0 && !library.pairs[kind].empty() ? library.pairs[kind] : library.pairs[commonestPair];
}

const std::vector<FragmentNucleotide>& HelixBuilder::stepOf(int step) const
{
    return step >= 0 && !library.steps[step].empty() ? library.steps[step] : library.steps[commonestStep];
}

// No fit is made: the pair keeps the library's coordinates, which suits a pair that has nothing
// placed to join on to.
void HelixBuilder::placePair(PlacedModel& model, int k, int l, int group) const
{
    const std::vector<FragmentNucleotide>& pair = pairOf(k, l, model);
    model.place(k, withType(pair[0], model.baseType(k)), group);
    model.place(l, withType(pair[1], model.baseType(l)), group);
}

void HelixBuilder::placePairOn(PlacedModel& model, int k, int l, const FragmentNucleotide& atK,
                               const FragmentNucleotide& atL, int group) const
{
    const std::vector<FragmentNucleotide>& pair = pairOf(k, l, model);
    // Six points, three from each nucleotide, carry the mean pair on to the given one, so the
    // model gets the mean pair's geometry and not the fragment's own.
    const Superposition fit(fittingPoints({pair[0].atoms, pair[1].atoms}), fittingPoints({atK.atoms, atL.atoms}));
    model.place(k, withType({pair[0].baseType, movedBy(fit, pair[0].atoms)}, model.baseType(k)), group);
    model.place(l, withType({pair[1].baseType, movedBy(fit, pair[1].atoms)}, model.baseType(l)), group);
}

void HelixBuilder::growHelix(PlacedModel& model, const Helix& helix) const
{
    for (size_t t = 1; t < helix.pairs.size(); ++t) {
        const auto [a, b] = helix.pairs[t - 1];
        const auto [c, d] = helix.pairs[t];
        const std::vector<FragmentNucleotide>& step =
            stepOf(HelixStepTable::step(model.baseType(a), model.baseType(b), model.baseType(c), model.baseType(d)));
        // Step nucleotides 0 and 3 are the known pair (a, b); the same motion then carries 1 and 2
        // to c and d.
        const Superposition fit(fittingPoints({step[0].atoms, step[3].atoms}),
                                fittingPoints({model.atoms(a), model.atoms(b)}));
        // Each new pair inherits the group of the pair before it, so the grown helix shares the
        // group of its first pair.
        const int group = model.groupOf(a);
        model.place(c, withType({step[1].baseType, movedBy(fit, step[1].atoms)}, model.baseType(c)), group);
        model.place(d, withType({step[2].baseType, movedBy(fit, step[2].atoms)}, model.baseType(d)), group);
    }
}

std::vector<NucleotideAtoms> HelixBuilder::stackedStrand(const PlacedModel& model, int anchor, int count,
                                                         int direction) const
{
    const int partner = model.input().partner[anchor];
    const bool anchorFirst = anchor < partner;
    // The known pair (x, y), x 5' of y, and whether the strand runs into the helix's inside.
    FragmentNucleotide x = {model.baseType(std::min(anchor, partner)), model.atoms(std::min(anchor, partner))};
    FragmentNucleotide y = {model.baseType(std::max(anchor, partner)), model.atoms(std::max(anchor, partner))};
    // For a pair (10, 20), going from 10 to 11 or from 20 to 19 runs inward, and going from 10 to
    // 9 or from 20 to 21 runs outward.
    const bool inward = anchorFirst == (direction > 0);
    std::vector<NucleotideAtoms> strand;
    for (int t = 1; t <= count; ++t) {
        const int own = model.baseType(anchor + direction * t);
        // The strand's own base goes on the anchor's side of the pair and the imagined partner on
        // the other.
        const int newX = anchorFirst ? own : complementOf(own);
        const int newY = anchorFirst ? complementOf(own) : own;
        const std::vector<FragmentNucleotide>& step =
            inward ? stepOf(HelixStepTable::step(x.baseType, y.baseType, newX, newY))
                   : stepOf(HelixStepTable::step(newX, newY, x.baseType, y.baseType));
        // Outward, the new pair encloses the known one and so comes first in the step: the known
        // pair matches nucleotides 1 and 2, and the new one is read from 0 and 3.
        const int knownX = inward ? 0 : 1, knownY = inward ? 3 : 2;
        const Superposition fit(fittingPoints({step[knownX].atoms, step[knownY].atoms}),
                                fittingPoints({x.atoms, y.atoms}));
        // The new pair replaces the known one for the next round, so each nucleotide stacks on the
        // one before it.
        x = {newX, withType({step[inward ? 1 : 0].baseType, movedBy(fit, step[inward ? 1 : 0].atoms)}, newX)};
        y = {newY, withType({step[inward ? 2 : 3].baseType, movedBy(fit, step[inward ? 2 : 3].atoms)}, newY)};
        strand.push_back(anchorFirst ? x.atoms : y.atoms);
    }
    return strand;
}
