/*
 * Ranks library loops as templates for a loop of the model and lays a chosen one down from the
 * closing pair, which must already be placed. Every fragment with as many segments is listed in
 * each rotation, cut down by segment length, and the rest are tried on copies of the model to
 * count clashes. Trial and final placement run through the same code, so the ranking sees what
 * would really be built. One superposition on the closing pair carries the whole fragment; branch
 * pairs are set first, then segments, and the helices grow last.
 */
#include "assembly/LoopFragmentPlacement.h"

#include "geometry/Superposition.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>

namespace {

// Where each unit of a fragment lies in its nucleotide list (i, segment 0,
// k1, l1, segment 1, ..., segment m, j): the segment's first nucleotide and
// the helix end's in and out nucleotides (the closing pair's j and i last).
struct FragmentUnits {
    std::vector<int> segmentStart, endIn, endOut;

    // Lengths 4, 0, 3 give segment starts 1, 7, 9, in nucleotides 5, 7, 12 and out nucleotides 6,
    // 8, 0. An empty segment's start is simply the in nucleotide that follows it.
    explicit FragmentUnits(const std::vector<int>& lengths)
    {
        int position = 1;
        for (size_t u = 0; u < lengths.size(); ++u) {
            segmentStart.push_back(position);
            position += lengths[u];
            endIn.push_back(position);
            // The last unit is the closing pair, whose out nucleotide i stands at the front of the
            // list, which makes the units a cycle.
            endOut.push_back(u + 1 < lengths.size() ? position + 1 : 0);
            position += 2;
        }
    }

    int units() const { return static_cast<int>(endIn.size()); }
    // Adding units() keeps the remainder from going negative for u = 0, whose predecessor is the
    // last unit.
    int previousOut(int u) const { return endOut[(u + units() - 1) % units()]; }
};

// With 3 units and rotation 2, the model's units 0, 1, 2 take the fragment's units 2, 0, 1.
int unitOf(int s, int rotation, int units) { return (s + rotation) % units; }

// The mean C4' position of a fragment.
Point3D fragmentCentre(const LoopFragment& fragment)
{
    Point3D sum;
    for (const FragmentNucleotide& nucleotide : fragment.nucleotides)
        sum = sum + nucleotide.atoms[ATOM_C4];
    return sum / static_cast<double>(fragment.nucleotides.size());
}

FragmentNucleotide moved(const Superposition& fit, const FragmentNucleotide& nucleotide)
{
    return {nucleotide.baseType, movedBy(fit, nucleotide.atoms)};
}

// The superposition of the fragment's end on the placed closing pair of the loop.
Superposition closingFit(const PlacedModel& model, const Loop& loop, const LoopFragment& fragment, int rotation)
{
    const FragmentUnits units(fragment.segmentLengths);
    // The model's closing pair is its last unit. With 3 units and rotation 1 it takes fragment
    // unit (2 + 1) % 3 = 0, so the fragment's first branch pair is laid on it.
    const int u = unitOf(units.units() - 1, rotation, units.units());
    const HelixEnd& closing = loop.ends.back();
    return Superposition(
        fittingPoints({fragment.nucleotides[units.endIn[u]].atoms, fragment.nucleotides[units.endOut[u]].atoms}),
        fittingPoints({model.atoms(closing.in), model.atoms(closing.out)}));
}

// The nucleotides of the loop's segments and helices.
std::vector<int> nucleotidesOf(const Loop& loop)
{
    // The list names what place() sets, segments and helices, so that the clash count covers the
    // nucleotides a template is answerable for.
    std::vector<int> nucleotides;
    for (const Segment& segment : loop.segments)
        for (int i = segment.first; i <= segment.last; ++i)
            nucleotides.push_back(i);
    for (const Helix& helix : loop.helices)
        for (const auto& [k, l] : helix.pairs) {
            nucleotides.push_back(k);
            nucleotides.push_back(l);
        }
    return nucleotides;
}

}  // namespace

LoopFragmentPlacement::LoopFragmentPlacement(const FragmentLibrary& fragments, const HelixBuilder& helixBuilder,
                                             const StrandPlacement& strandPlacement)
    : library(fragments), builder(helixBuilder), strands(strandPlacement)
{
}

// When this is false, candidates() returns an empty list.
bool LoopFragmentPlacement::hasCandidates(const Loop& loop) const
{
    for (const LoopFragment& fragment : library.loops)
        if (fragment.segmentLengths.size() == loop.segments.size())
            return true;
    return false;
}

// Needs equal numbers of segments. Loop lengths 3, 5 against fragment lengths 5, 2 give 2 + 3 = 5
// unrotated, but 1 + 0 = 1 with rotation 1.
int LoopFragmentPlacement::lengthDistance(const Loop& loop, const LoopFragment& fragment, int rotation) const
{
    const int units = static_cast<int>(loop.segments.size());
    int distance = 0;
    for (int s = 0; s < units; ++s)
        distance += std::abs(loop.segments[s].length() - fragment.segmentLengths[unitOf(s, rotation, units)]);
    return distance;
}

int LoopFragmentPlacement::identicalBases(const PlacedModel& model, const Loop& loop,
                                          const LoopTemplate& candidate) const
{
    const LoopFragment& fragment = library.loops[candidate.fragment];
    const FragmentUnits units(fragment.segmentLengths);
    auto same = [&](int i, int k) { return model.baseType(i) == fragment.nucleotides[k].baseType ? 1 : 0; };
    int count = 0;
    for (int s = 0; s < units.units(); ++s) {
        const int u = unitOf(s, candidate.rotation, units.units());
        count += same(loop.ends[s].in, units.endIn[u]) + same(loop.ends[s].out, units.endOut[u]);
        const Segment& segment = loop.segments[s];
        // Segment bases are compared only at equal length, where nucleotides correspond one to
        // one; the pairs at the helix ends always do.
        if (segment.length() == fragment.segmentLengths[u])
            for (int t = 0; t < segment.length(); ++t)
                count += same(segment.first + t, units.segmentStart[u] + t);
    }
    return count;
}

// The template is built on a copy, so the caller's model stays unchanged. Each call costs a full
// copy and placement, which is why only the templates kept by length are tried.
int LoopFragmentPlacement::clashesOf(const PlacedModel& model, const Loop& loop, const LoopTemplate& candidate) const
{
    PlacedModel trial = model;
    place(trial, loop, candidate);
    return trial.clashesOf(nucleotidesOf(loop));
}

std::vector<LoopTemplate> LoopFragmentPlacement::candidates(const PlacedModel& model, const Loop& loop,
                                                            size_t wanted) const
{
    const int units = static_cast<int>(loop.segments.size());
    std::vector<LoopTemplate> all;
    for (int f = 0; f < static_cast<int>(library.loops.size()); ++f) {
        if (static_cast<int>(library.loops[f].segmentLengths.size()) != units)
            continue;
        // Each rotation is a template of its own, so a fragment with three segments enters three
        // times.
        for (int rotation = 0; rotation < units; ++rotation) {
            LoopTemplate candidate;
            candidate.fragment = f;
            candidate.rotation = rotation;
            candidate.lengthDistance = lengthDistance(loop, library.loops[f], rotation);
            all.push_back(candidate);
        }
    }
    // The sort is stable, so equally distant templates stay in library order, then in order of
    // rotation.
    std::stable_sort(all.begin(), all.end(), [](const LoopTemplate& a, const LoopTemplate& b) {
        return a.lengthDistance < b.lengthDistance;
    });
    // At least one template is kept, even for wanted = 0, unless there are none.
    size_t kept = std::min(std::max<size_t>(wanted, 1), all.size());
    // Ties with the last one kept are taken in: distances 0, 1, 1, 1, 4 with wanted = 2 keep four.
    // The test kept > 0 guards the index kept - 1 when the list is empty.
    while (kept > 0 && kept < all.size() && all[kept].lengthDistance == all[kept - 1].lengthDistance)
        ++kept;
    all.resize(kept);
    for (LoopTemplate& candidate : all) {
        candidate.clashes = clashesOf(model, loop, candidate);
        candidate.identical = identicalBases(model, loop, candidate);
    }
    // The number of identical bases is negated because more of them should come earlier, while
    // distance and clashes should be small.
    std::stable_sort(all.begin(), all.end(), [](const LoopTemplate& a, const LoopTemplate& b) {
        return std::make_tuple(a.lengthDistance, a.clashes, -a.identical) <
               std::make_tuple(b.lengthDistance, b.clashes, -b.identical);
    });
    return all;
}

void LoopFragmentPlacement::placeSegment(PlacedModel& model, const Segment& segment, const LoopFragment& fragment,
                                         int unit, const Superposition& fit, int group) const
{
    const FragmentUnits units(fragment.segmentLengths);
    const int start = units.segmentStart[unit];
    const int length = fragment.segmentLengths[unit];
    // At equal lengths the nucleotides are copied one for one, which also covers two empty
    // segments.
    if (segment.length() == length) {
        for (int t = 0; t < length; ++t)
            model.place(segment.first + t, builder.withType(moved(fit, fragment.nucleotides[start + t]),
                                                            model.baseType(segment.first + t)),
                        group);
        return;
    }
    // The fragment has unpaired nucleotides here but the model has none, so there is nothing to
    // place.
    if (segment.length() <= 0)
        return;
    // The fragment's strand from the C4' before the segment to the P after it, and its nucleotides in order.
    std::vector<Point3D> path = {fit.apply(fragment.nucleotides[units.previousOut(unit)].atoms[ATOM_C4])};
    // Holds the out nucleotide before the segment, the segment and the in nucleotide after it,
    // length + 2 entries in all, so even an empty fragment segment offers two nucleotides to take
    // bases from.
    std::vector<int> strand = {units.previousOut(unit)};
    for (int k = start; k < start + length; ++k) {
        path.push_back(fit.apply(fragment.nucleotides[k].atoms[ATOM_P]));
        path.push_back(fit.apply(fragment.nucleotides[k].atoms[ATOM_C4]));
        strand.push_back(k);
    }
    path.push_back(fit.apply(fragment.nucleotides[units.endIn[unit]].atoms[ATOM_P]));
    strand.push_back(units.endIn[unit]);
    // If the strand does not suit this many nucleotides, the segment is placed between its ends
    // instead, with the moved fragment's centre as the reference point.
    if (!strands.fitsAlong(path, segment.length())) {
        strands.placeBetween(model, segment.first, segment.last, fit.apply(fragmentCentre(fragment)));
        return;
    }
    std::vector<FragmentNucleotide> bases;
    for (int t = 0; t < segment.length(); ++t) {
        // Spreads the model's nucleotides evenly over strand positions 0 to length + 1. For 3
        // nucleotides on a fragment segment of 5 the values are 1.5, 3 and 4.5, rounded to 2, 3
        // and 5. The value stays below length + 1, so the rounded index lies inside the strand.
        const double along = (t + 1.0) * (length + 1.0) / (segment.length() + 1.0);
        bases.push_back(moved(fit, fragment.nucleotides[strand[static_cast<int>(std::lround(along))]]));
    }
    strands.placeAlongPath(model, segment.first, segment.last, path, bases, group);
}

void LoopFragmentPlacement::place(PlacedModel& model, const Loop& loop, const LoopTemplate& chosen) const
{
    const LoopFragment& fragment = library.loops[chosen.fragment];
    const FragmentUnits units(fragment.segmentLengths);
    const Superposition fit = closingFit(model, loop, fragment, chosen.rotation);
    // Branch pairs and the segments laid on the fragment join the closing pair's group, since they
    // move with the same superposition.
    const int group = model.groupOf(loop.ends.back().out);
    // Only branches are placed here; the closing pair is the one the fit rests on and stays where
    // it is.
    for (int s = 0; s < loop.numberOfBranches(); ++s) {
        const int u = unitOf(s, chosen.rotation, units.units());
        builder.placePairOn(model, loop.ends[s].in, loop.ends[s].out, moved(fit, fragment.nucleotides[units.endIn[u]]),
                            moved(fit, fragment.nucleotides[units.endOut[u]]), group);
    }
    // Runs over all units, one more than the branches, because the last segment leads to the
    // closing pair.
    for (int s = 0; s < units.units(); ++s)
        placeSegment(model, loop.segments[s], fragment, unitOf(s, chosen.rotation, units.units()), fit, group);
    // Growth starts from each helix's first pair, so it has to follow the placing of the branch
    // pairs.
    for (const Helix& helix : loop.helices)
        builder.growHelix(model, helix);
}
