/*
 * Gathers base shapes and loop fragments structure by structure and assembles them, with averaged
 * pairs and helix steps, into a fragment library. Each call of collect adds to running sums of
 * base shapes and to the list of loops. Once the structures are in, library divides the sums and
 * takes the stacked steps from a HelixStepStatistics, which must have been filled beforehand.
 * Means of pairs and steps go through meanShape, so they are centred on their own centroid.
 */
#include "LoopFragmentCollector.h"

#include "MeanShape.h"
#include "assembly/BaseFrame.h"
#include "files/BracketLines.h"
#include "geometry/Fatal.h"

#include <algorithm>
#include <cstdio>

namespace {

// The nested pairs: those of the first bracket line, the pairs placed in
// order of their first nucleotide.
std::vector<int> nestedPartners(const std::vector<int>& partner)
{
    BracketLines lines(static_cast<int>(partner.size()));
    // The test partner[i] > i places each pair once and passes over unpaired entries, which hold
    // -1.
    for (int i = 0; i < static_cast<int>(partner.size()); ++i)
        if (partner[i] > i)
            lines.place(i, partner[i]);
    return lines.partners(0);
}

// Points run nucleotide by nucleotide in a fixed atom order, so equal positions in two sets mean
// the same atom, as meanShape needs to pair them.
std::vector<Point3D> flattened(const std::vector<NucleotideAtoms>& nucleotides)
{
    std::vector<Point3D> points;
    for (const NucleotideAtoms& atoms : nucleotides)
        points.insert(points.end(), atoms.begin(), atoms.end());
    return points;
}

// Needs at least one set, each with one nucleotide per entry of baseTypes and in that order. The
// flat mean is cut back into blocks of PSEUDO_ATOMS points, block k going to nucleotide k.
std::vector<FragmentNucleotide> meanNucleotides(const std::vector<std::vector<NucleotideAtoms>>& sets,
                                                const std::vector<int>& baseTypes)
{
    std::vector<std::vector<Point3D>> points;
    for (const std::vector<NucleotideAtoms>& set : sets)
        points.push_back(flattened(set));
    const std::vector<Point3D> mean = meanShape(points);
    std::vector<FragmentNucleotide> out(baseTypes.size());
    for (size_t k = 0; k < out.size(); ++k) {
        out[k].baseType = baseTypes[k];
        std::copy(mean.begin() + PSEUDO_ATOMS * k, mean.begin() + PSEUDO_ATOMS * (k + 1), out[k].atoms.begin());
    }
    return out;
}

}  // namespace

void LoopFragmentCollector::collect(TrainingStructure& structure, const std::vector<int>& partner,
                                    const std::string& name)
{
    // Base shapes come from every usable nucleotide, whether or not it lies in a loop that is
    // kept.
    for (int i = 0; i < structure.size(); ++i)
        if (structure.isUsable(i))
            collectBaseShape(structure, i);
    const std::vector<Loop> structureLoops = decomposeIntoLoops(nestedPartners(partner));
    for (const Loop& loop : structureLoops)
        if (!loop.exterior && isComplete(structure, loop))
            loops.push_back(fragmentOf(structure, loop, name));
}

void LoopFragmentCollector::collectBaseShape(TrainingStructure& structure, int i)
{
    const AllAtomResidue& residue = structure.residue(i);
    // The sugar atom may be spelled with a prime or an asterisk; a residue with neither adds
    // nothing, so the sums and their count stay in step.
    const Point3D* c1 = residue.find("C1'") ? residue.find("C1'") : residue.find("C1*");
    if (!c1)
        return;
    const NucleotideAtoms atoms = pseudoAtomsOf(structure.nucleotide(i));
    // In the base's own frame, bases from different places and orientations can be summed
    // coordinate by coordinate without superposing them.
    const BaseFrame frame(atoms);
    BaseShape& sum = shapeSums[residue.baseType];
    sum.c2 = sum.c2 + frame.toLocal(atoms[ATOM_C2]);
    sum.c46 = sum.c46 + frame.toLocal(atoms[ATOM_C46]);
    sum.c1 = sum.c1 + frame.toLocal(*c1);
    ++shapeCounts[residue.baseType];
}

bool LoopFragmentCollector::isComplete(const TrainingStructure& structure, const Loop& loop)
{
    // The link from last onwards is not asked for, because the run ends there; a run of a single
    // nucleotide therefore passes.
    for (const auto& [first, last] : runsOf(loop))
        for (int p = first; p < last; ++p)
            if (!structure.isLinkedToNext(p))
                return false;
    return true;
}

LoopFragment LoopFragmentCollector::fragmentOf(TrainingStructure& structure, const Loop& loop,
                                               const std::string& name)
{
    LoopFragment fragment;
    // The fragment is labelled by the residue at the out end of the last entry of loop.ends: chain
    // A, number 12 gives the structure's name followed by A12.
    const AllAtomResidue& first = structure.residue(loop.ends.back().out);
    char residue[32];
    std::snprintf(residue, sizeof(residue), "%c%d", first.chain, first.number);
    fragment.source = name + " " + residue;
    fragment.segmentLengths = segmentLengthsOf(loop);
    // Unlike in isComplete, the end of each run is included, since every nucleotide is stored.
    for (const auto& [from, to] : runsOf(loop))
        for (int p = from; p <= to; ++p)
            fragment.nucleotides.push_back({structure.nucleotide(p).baseType, pseudoAtomsOf(structure.nucleotide(p))});
    return fragment;
}

FragmentLibrary LoopFragmentCollector::library(const HelixStepStatistics& steps) const
{
    FragmentLibrary library;
    for (int type = 0; type < N_BASE_TYPES; ++type) {
        // Stops before the division below could meet a zero count.
        if (shapeCounts[type] == 0)
            fatal("no %c with a C1' atom for the base shapes of the loop fragments\n", v_baseType2fastaName[type]);
        const double n = static_cast<double>(shapeCounts[type]);
        library.baseShapes[type] = {shapeSums[type].c2 / n, shapeSums[type].c46 / n, shapeSums[type].c1 / n};
    }
    std::array<std::vector<std::vector<NucleotideAtoms>>, HelixStepTable::PAIR_KINDS> firstPairs;
    for (int step = 0; step < HelixStepTable::STEPS; ++step) {
        const std::vector<std::vector<NucleotideAtoms>>& stacked = steps.stackedSteps(step);
        if (stacked.empty())
            continue;
        // A step number is the kind of its first pair times PAIR_KINDS plus the kind of its
        // second, so quotient and remainder give the two pairs back.
        const std::array<int, 2> first = HelixStepTable::basesOfKind(step / HelixStepTable::PAIR_KINDS);
        const std::array<int, 2> second = HelixStepTable::basesOfKind(step % HelixStepTable::PAIR_KINDS);
        // The base types must follow the atoms' order i, i + 1, j - 1, j, so the second pair
        // stands between the two bases of the first.
        library.steps[step] = meanNucleotides(stacked, {first[0], second[0], second[1], first[1]});
        library.stepCounts[step] = static_cast<long>(stacked.size());
        // Entries 0 and 3 are i and j, the first pair. The second pair is not lost: the step's
        // mirrored entry has it first, read from the other strand.
        for (const std::vector<NucleotideAtoms>& atoms : stacked)
            firstPairs[step / HelixStepTable::PAIR_KINDS].push_back({atoms[0], atoms[3]});
    }
    for (int kind = 0; kind < HelixStepTable::PAIR_KINDS; ++kind) {
        // A kind without samples is skipped because meanShape cannot take an empty list; its
        // library entry stays as constructed.
        if (firstPairs[kind].empty())
            continue;
        const std::array<int, 2> bases = HelixStepTable::basesOfKind(kind);
        library.pairs[kind] = meanNucleotides(firstPairs[kind], {bases[0], bases[1]});
        library.pairCounts[kind] = static_cast<long>(firstPairs[kind].size());
    }
    library.loops = loops;
    return library;
}

int LoopFragmentCollector::numberOfLoops(int segments) const
{
    // Compares the number of entries in segmentLengths, not the lengths they hold.
    return static_cast<int>(std::count_if(loops.begin(), loops.end(), [segments](const LoopFragment& loop) {
        return static_cast<int>(loop.segmentLengths.size()) == segments;
    }));
}
