#include "assembly/ModelAssembler.h"

#include "assembly/BackboneJoins.h"
#include "assembly/CrossingPairShortfall.h"
#include "assembly/SubtreeFitting.h"

#include <algorithm>
#include <numeric>
#include <string>

namespace {

// Unplaced parts without any placed neighbour start this far from the centre, one above the other (A).
constexpr double FREE_PART_DISTANCE = 30.0;
constexpr double FREE_PART_SPACING = 20.0;

// Templates of a multi-branch loop tried for the crossing pairs: at least
// this many, the closest in segment lengths.
constexpr size_t JUNCTION_TEMPLATES_TRIED = 24;
// Each template tried is a whole new model; above this many nucleotides the
// search would take minutes.
constexpr int LONGEST_TEMPLATE_SEARCH = 300;
// Another template replaces the default one where it brings the crossing
// pairs' shortfall down to at most this part of the default's.
constexpr double SHORTFALL_KEPT_AT_MOST = 0.5;

// Hairpin loops of this length (tetraloops) keep their library shape most often, whatever their bases.
constexpr int TRUSTED_HAIRPIN_LENGTH = 4;
// An internal or multi-branch loop of the very segment lengths keeps its
// library shape when at least this part of its bases, helix ends included,
// are the template's (tools/junction_templates.py, each library loop taken
// for the loop to assemble): the helix ends of all 25 such multi-branch picks
// lay within 1.6 A of their own, those of 414 of the 480 internal loops and
// bulges within 2 A (58 of the 157 other picks of the very lengths).
constexpr double TRUSTED_LOOP_IDENTITY = 0.7;

Point3D outward(const Point3D& v) { return v.squaredLength() < 1e-12 ? Point3D(1.0, 0.0, 0.0) : unit(v); }

const char* kindOf(const Loop& loop)
{
    switch (loop.segments.size()) {
    case 1: return "hairpin";
    case 2: return "internal loop";
    default: return "multi-branch loop";
    }
}

std::string lengthsText(const std::vector<int>& lengths)
{
    std::string text;
    for (int length : lengths)
        text += (text.empty() ? "" : ",") + std::to_string(length);
    return text;
}

// Whether the two nucleotides of a crossing pair lie apart in the loop's
// branches and segments: inside its closing pair, not both in one branch. Only
// such a loop's template decides how far apart they are.
bool divergesAt(const Loop& loop, const std::vector<std::pair<int, int>>& crossingPairs)
{
    const int i = loop.ends.back().out, j = loop.ends.back().in;
    for (const auto& [a, b] : crossingPairs) {
        if (a <= i || b >= j)
            continue;
        bool inOneBranch = false;
        for (int s = 0; s + 1 < static_cast<int>(loop.ends.size()); ++s)
            inOneBranch = inOneBranch || (loop.ends[s].in <= a && b <= loop.ends[s].out);
        if (!inOneBranch)
            return true;
    }
    return false;
}

}  // namespace

ModelAssembler::ModelAssembler(const FragmentLibrary& fragments)
    : library(fragments), builder(fragments), strands(builder), templates(fragments, builder, strands)
{
}

PlacedModel ModelAssembler::assemble(const AssemblyInput& input)
{
    structureLoops = decomposeIntoLoops(input.partner);
    rankOf.clear();
    crossingPairsTooLong = !input.crossingPairs.empty() && input.size() > LONGEST_TEMPLATE_SEARCH;
    searchingJunctions = !input.crossingPairs.empty() && !crossingPairsTooLong;
    if (searchingJunctions)
        chooseJunctionTemplates(input);
    return build(input);
}

PlacedModel ModelAssembler::build(const AssemblyInput& input)
{
    placed.clear();
    freeParts = 0;
    PlacedModel model(input);
    placeWithoutTemplate(model, structureLoops[0]);
    repairBackboneJoins(model);
    return model;
}

// One multi-branch loop after the other, in the order they are placed, the
// other loops keeping the templates chosen so far. The template of closest
// lengths and fewest clashes gives way only to one that at least halves the
// shortfall, the smallest shortfall first, then the better rank.
void ModelAssembler::chooseJunctionTemplates(const AssemblyInput& input)
{
    double current = crossingPairShortfall(build(input), input.crossingPairs);
    const std::vector<LoopRecord> first = placed;
    for (const LoopRecord& record : first) {
        const Loop& loop = structureLoops[record.loop];
        if (!record.templated || loop.segments.size() < 3 || !divergesAt(loop, input.crossingPairs))
            continue;
        int bestRank = 0;
        double best = current;
        for (int rank = 1; rank < record.candidates; ++rank) {
            rankOf[record.loop] = rank;
            const double shortfall = crossingPairShortfall(build(input), input.crossingPairs);
            if (shortfall < best) {
                best = shortfall;
                bestRank = rank;
            }
        }
        const bool clearlyCloser = best <= SHORTFALL_KEPT_AT_MOST * current;
        rankOf[record.loop] = clearlyCloser ? bestRank : 0;
        if (clearlyCloser)
            current = best;
    }
}

bool ModelAssembler::holdsBreak(const PlacedModel& model, const Loop& loop) const
{
    for (const auto& [from, to] : runsOf(loop))
        for (int p = from; p < to; ++p)
            if (model.input().breaksAfter(p))
                return true;
    return false;
}

void ModelAssembler::placeLoop(PlacedModel& model, int index)
{
    const Loop& loop = structureLoops[index];
    LoopRecord record;
    record.loop = index;
    record.broken = holdsBreak(model, loop);
    record.templated = !record.broken && templates.hasCandidates(loop);
    if (!record.templated) {
        placed.push_back(record);
        placeWithoutTemplate(model, loop);
        return;
    }
    // Only a search for the crossing pairs needs more than the best template.
    const bool multiBranch = loop.segments.size() >= 3;
    const std::vector<LoopTemplate> candidates =
        templates.candidates(model, loop, multiBranch && searchingJunctions ? JUNCTION_TEMPLATES_TRIED : 1);
    const auto ranked = rankOf.find(index);
    record.rank = ranked == rankOf.end() ? 0 : std::min(ranked->second, static_cast<int>(candidates.size()) - 1);
    record.candidates = static_cast<int>(candidates.size());
    record.chosen = candidates[record.rank];
    templates.place(model, loop, record.chosen);
    placed.push_back(record);
    for (const Helix& helix : loop.helices)
        placeLoop(model, helix.innerLoop);
}

void ModelAssembler::placeWithoutTemplate(PlacedModel& model, const Loop& loop)
{
    const AssemblyInput& input = model.input();
    auto brokenBetween = [&input](int from, int to) {
        for (int p = from; p < to; ++p)
            if (input.breaksAfter(p))
                return true;
        return false;
    };
    int group = loop.exterior ? PlacedModel::NOT_PLACED : model.groupOf(loop.ends.back().out);
    int before = loop.exterior ? -1 : loop.ends.back().out;
    for (int b = 0; b < loop.numberOfBranches(); ++b) {
        const HelixEnd& end = loop.ends[b];
        const int part = model.newGroup();
        builder.placePair(model, end.in, end.out, part);
        builder.growHelix(model, loop.helices[b]);
        placeLoop(model, loop.helices[b].innerLoop);
        if (group == PlacedModel::NOT_PLACED) {
            group = part;
        } else {
            SubtreeLink link;
            link.before = before;
            link.linkerBefore = loop.segments[b].length();
            link.brokenBefore = brokenBetween(before, end.in);
            if (!loop.exterior && b + 1 == loop.numberOfBranches()) {
                link.after = loop.ends.back().in;
                link.linkerAfter = loop.segments[b + 1].length();
                link.brokenAfter = brokenBetween(end.out, link.after);
            }
            fitSubtree(model, end.in, end.out, part, group, link);
        }
        before = end.out;
    }
    if (group == PlacedModel::NOT_PLACED)
        group = model.newGroup();
    placeSegments(model, loop, group);
}

// Each segment between its placed neighbours, cut at chain breaks into parts
// with a neighbour on one side (tails) or none; the longest first, so that a
// long tail stacks on its helix before a short one takes the place.
void ModelAssembler::placeSegments(PlacedModel& model, const Loop& loop, int group)
{
    const AssemblyInput& input = model.input();
    std::vector<size_t> order(loop.segments.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&loop](size_t a, size_t b) {
        return loop.segments[a].length() > loop.segments[b].length();
    });
    for (size_t s : order) {
        const Segment& segment = loop.segments[s];
        if (segment.length() <= 0)
            continue;
        const int before = s > 0 ? loop.ends[s - 1].out : loop.exterior ? -1 : loop.ends.back().out;
        const int after = s < loop.ends.size() ? loop.ends[s].in : -1;
        int first = segment.first;
        int left = before >= 0 && !input.breaksAfter(before) ? before : -1;
        for (int p = segment.first; p <= segment.last; ++p) {
            if (p < segment.last && !input.breaksAfter(p))
                continue;
            const int right = after >= 0 && !input.breaksAfter(p) ? after : -1;
            placeSegmentPart(model, first, p, left, right, group);
            first = p + 1;
            left = -1;
        }
    }
}

void ModelAssembler::placeSegmentPart(PlacedModel& model, int first, int last, int before, int after, int group)
{
    const Point3D centre = model.centreOf(group);
    if (before >= 0 && after >= 0)
        strands.placeBetween(model, first, last, centre);
    else if (before >= 0)
        strands.placeTail(model, first, last, true, outward(model.atoms(before)[ATOM_C4] - centre));
    else if (after >= 0)
        strands.placeTail(model, first, last, false, outward(model.atoms(after)[ATOM_P] - centre));
    else
        strands.placeFree(model, first, last,
                          centre + Point3D(0.0, 0.0, FREE_PART_DISTANCE + FREE_PART_SPACING * freeParts++), group);
}

bool ModelAssembler::isTrusted(const LoopRecord& record, int bases) const
{
    const Loop& loop = structureLoops[record.loop];
    if (loop.segments.size() == 1)
        return loop.segments[0].length() == TRUSTED_HAIRPIN_LENGTH || record.chosen.identical == bases;
    return record.chosen.identical >= TRUSTED_LOOP_IDENTITY * bases;
}

std::vector<std::vector<int>> ModelAssembler::trustedLoops() const
{
    std::vector<std::vector<int>> loops;
    for (const LoopRecord& record : placed) {
        if (!record.templated || record.chosen.lengthDistance != 0)
            continue;
        // The loop's bases: its helix ends and segments, the runs along its path.
        std::vector<int> nucleotides;
        for (const auto& [first, last] : runsOf(structureLoops[record.loop]))
            for (int k = first; k <= last; ++k)
                nucleotides.push_back(k);
        if (!isTrusted(record, static_cast<int>(nucleotides.size())))
            continue;
        std::sort(nucleotides.begin(), nucleotides.end());
        loops.push_back(nucleotides);
    }
    return loops;
}

void ModelAssembler::printRecords(FILE* file) const
{
    if (crossingPairsTooLong)
        std::fprintf(file, "crossing pairs not used to choose templates: more than %d nucleotides\n",
                     LONGEST_TEMPLATE_SEARCH);
    for (const LoopRecord& record : placed) {
        const Loop& loop = structureLoops[record.loop];
        const HelixEnd& closing = loop.ends.back();
        std::fprintf(file, "loop %d-%d %s %s: ", closing.out + 1, closing.in + 1, kindOf(loop),
                     lengthsText(segmentLengthsOf(loop)).c_str());
        if (!record.templated) {
            std::fprintf(file, "no template (%s)\n",
                         record.broken ? "a chain break on its path" : "no library loop of its kind");
            continue;
        }
        const LoopTemplate& t = record.chosen;
        const LoopFragment& fragment = library.loops[t.fragment];
        std::fprintf(file, "%s %s, read from unit %d, length difference %d, clashes %d, identical bases %d",
                     fragment.source.c_str(), lengthsText(fragment.segmentLengths).c_str(), t.rotation,
                     t.lengthDistance, t.clashes, t.identical);
        if (record.rank > 0)
            std::fprintf(file, ", choice %d of %d for the crossing pairs", record.rank + 1, record.candidates);
        std::fprintf(file, "\n");
    }
}
