/*
 * Builds RNAStructure objects in the state a run has before its first step, and gives tests ways
 * to examine them afterwards. Both set-up functions seed the generator, create the structure in a
 * temporary directory and end in finishSetUp, which computes the total energy, saves the best
 * structure and confirms everything. The other functions take bit-exact snapshots, compare
 * accumulated energies with recomputed ones and run the random generator backwards or forwards.
 * ProbeStructure replaces the move chooser through a method pointer and the partial energies
 * through virtual overrides.
 */
#include "RunReadyStructure.h"

#include "geometry/Arccos.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>

namespace {

// The rest of a run's set-up once the chains are built.
void finishSetUp(RNAStructure& s, double temperature, double sphereRadius)
{
    s.temperature = temperature;
    if (s.numberOfChains >= 2) {
        // With one chain the radius is ignored; with several, zero or less leaves the radius to
        // the structure.
        if (sphereRadius > 0.0)
            s.setLimitingSphereRadius(sphereRadius);
        s.prepareMultiChains();
    } else {
        s.prepareOneChain();
    }
    (s.*s.totalEnergyFunction)();
    // Needs the energy computed just above, so that the saved best structure goes with its own
    // energy.
    s.saveBestStructure();
    // Range ends are inclusive, hence the - 1. Confirming the whole array gives the first move a
    // complete confirmed state to be compared with or taken back to.
    Range all;
    all.first = 0;
    all.last = s.numberOfNucleotides_with_dummies - 1;
    all.pairFirst = 0;
    all.pairLast = all.last;
    s.confirmMove(all);
}

}  // namespace

void setUpLikeARun(RNAStructure& s, const std::string& chains, uint64_t seed, double temperature, double sphereRadius)
{
    ScopedWorkDir dir;
    initRemoteFunctions();
    // Seeded before the structure is created, so that draws taken while building it are repeatable
    // too.
    s.seed = seed;
    s.randState = seededRand48State(seed);
    const std::string file = dir.write("chains.seq", chains + "\n");
    s.createFromSequence(file.c_str());
    finishSetUp(s, temperature, sphereRadius);
}

void setUpFromPDBLikeARun(RNAStructure& s, const std::string& pdbFile, const std::string& dataDir, uint64_t seed,
                          double temperature)
{
    ScopedWorkDir dir(true, dataDir);
    initRemoteFunctions();
    s.seed = seed;
    s.randState = seededRand48State(seed);
    s.createFromPDB(pdbFile.c_str(), 0);
    finishSetUp(s, temperature, 0.0);
}

void freezeNucleotide(RNAStructure& s, int i)
{
    Nucleotide_Base3Atoms& n = s.nucleotide(i);
    // Nucleotide i + 1 is accessed as well, so i must stay below the last index of the array,
    // dummies counted.
    for (Atom* atom : {&n.atomN, &n.atomC2, &n.atomC46, &n.atomC4, &n.atomP, &s.nucleotide(i + 1).atomP})
        atom->fixed = 1;
}

namespace {

constexpr double RELATIVE_TOLERANCE = 1e-9;

// componentsOf fills this by position: a change in the order of the members needs the same change
// there, or values land under the wrong name without a compile error.
struct Components {
    double energy, local, exVolume, basePairing, sphere, helix;
};

Components componentsOf(const RNAStructure& s)
{
    return {s.energy, s.localGeomEnergy, s.exVolumeEnergy, s.basePairingEnergy, s.radiusGyrationEnergy,
            s.helixStacking.energy};
}

constexpr uint64_t MASK_48 = 0xFFFFFFFFFFFFull;
constexpr uint64_t MULTIPLIER = 0x5DEECE66Dull;

uint64_t inverseMultiplier()
{
    // An odd number is its own inverse modulo 8, so the start has 3 correct bits. The passes raise
    // that to 6, 12, 24, 48 and then all 64; unsigned wrap-around supplies the modulus.
    uint64_t inverse = MULTIPLIER;  // Newton's iteration doubles the correct low bits each pass
    for (int pass = 0; pass < 6; ++pass)
        inverse *= 2 - MULTIPLIER * inverse;
    return inverse;
}

uint64_t bitsOf(double x)
{
    // Comparing bits tells 0.0 from -0.0 and lets a NaN equal itself, which == on doubles does
    // not.
    uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

void addPoint(std::vector<uint64_t>& out, const Point3D& p)
{
    for (double c : {p.x, p.y, p.z})
        out.push_back(bitsOf(c));
}

void addAtom(std::vector<uint64_t>& out, const Atom& atom)
{
    addPoint(out, atom.coord);
    addPoint(out, atom.coordOld);
    addPoint(out, atom.coordSaved);
}

}  // namespace

bool agreesWithRecomputation(double incremental, double recomputed)
{
    // A recomputed 5000 allows a difference of 5e-6, a recomputed 0.01 still allows 1e-9. A NaN on
    // either side fails the comparison and so counts as disagreement.
    return std::fabs(incremental - recomputed) <= RELATIVE_TOLERANCE * std::max(1.0, std::fabs(recomputed));
}

::testing::AssertionResult matchesRecomputation(RNAStructure& s)
{
    // Both the running values and their confirmed copies are taken before the total energy
    // function runs, because it works on the structure's own fields.
    const Components incremental = componentsOf(s);
    const double confirmed[] = {s.energyBefore, s.localGeomEnergyBefore, s.exVolumeEnergyBefore,
                                s.basePairingEnergyBefore, s.radiusGyrationEnergyBefore,
                                s.helixStacking.energyBefore};
    (s.*s.totalEnergyFunction)();
    const Components total = componentsOf(s);

    s.energy = incremental.energy;
    s.localGeomEnergy = incremental.local;
    s.exVolumeEnergy = incremental.exVolume;
    s.basePairingEnergy = incremental.basePairing;
    s.radiusGyrationEnergy = incremental.sphere;
    s.energyBefore = confirmed[0];
    s.localGeomEnergyBefore = confirmed[1];
    s.exVolumeEnergyBefore = confirmed[2];
    s.basePairingEnergyBefore = confirmed[3];
    s.radiusGyrationEnergyBefore = confirmed[4];
    s.helixStacking.energy = incremental.helix;
    s.helixStacking.energyBefore = confirmed[5];

    const struct {
        const char* name;
        double incremental, total;
    } rows[] = {{"energy", incremental.energy, total.energy},
                {"localGeomEnergy", incremental.local, total.local},
                {"exVolumeEnergy", incremental.exVolume, total.exVolume},
                {"basePairingEnergy", incremental.basePairing, total.basePairing},
                {"radiusGyrationEnergy", incremental.sphere, total.sphere},
                {"helixStacking", incremental.helix, total.helix}};
    // Collects every component that disagrees, so one failure message shows which terms drifted
    // and not just the first.
    std::ostringstream differing;
    for (const auto& row : rows)
        if (!agreesWithRecomputation(row.incremental, row.total))
            differing << row.name << " incremental " << row.incremental << " recomputed " << row.total << "; ";
    if (!differing.str().empty())
        return ::testing::AssertionFailure() << differing.str();
    return ::testing::AssertionSuccess();
}

uint64_t stateDrawingNext(double u)
{
    // Scales u by 2^48, so u = 0.5 becomes 2^47. u must lie in [0, 1): the mask would turn 1.0
    // into 0.
    const uint64_t wanted = static_cast<uint64_t>(u * 281474976710656.0) & MASK_48;
    // Undoes one generator step, state * MULTIPLIER + 11 modulo 2^48. For wanted below 11 the
    // subtraction wraps modulo 2^64, which the mask reduces correctly since 2^48 divides 2^64.
    return ((wanted - 11u) * inverseMultiplier()) & MASK_48;
}

int drawsBetween(uint64_t from, uint64_t to, int limit)
{
    // Compares before drawing, so equal states give 0 and a match after exactly limit draws still
    // counts.
    for (int draws = 0; draws <= limit; ++draws) {
        if (from == to)
            return draws;
        nextRand48(from);
    }
    return -1;
}

std::vector<uint64_t> nucleotideSnapshot(const RNAStructure& s)
{
    // Each nucleotide adds 137 values: 7 atoms of 9, 22 points of 3 and 8 scalars. This locates a
    // difference: index 300 is 2 * 137 + 26, so nucleotide 2, the last value of its third atom,
    // atomN's coordSaved.z.
    std::vector<uint64_t> out;
    for (int i = 0; i < s.numberOfNucleotides_with_dummies; ++i) {
        const Nucleotide_Base3Atoms& n = s.nucleotide(i);
        for (const Atom* atom : {&n.atomP, &n.atomC4, &n.atomN, &n.scratch, &n.atomC2, &n.atomC46, &n.atomMB})
            addAtom(out, *atom);
        for (const Point3D* p : {&n.localN, &n.localNOld, &n.localC2, &n.localC2Old, &n.localC46, &n.localC46Old,
                                 &n.frameX, &n.frameY, &n.frameZ, &n.frameXOld, &n.frameYOld, &n.frameZOld,
                                 &n.pairV1, &n.pairV2, &n.pairV3, &n.pairV1Old, &n.pairV2Old, &n.pairV3Old,
                                 &n.vecPC4, &n.vecC4P, &n.vecPC4Old, &n.vecC4POld})
            addPoint(out, *p);
        for (double v : {n.angleC4, n.angleC4Old, n.angleP, n.anglePOld, n.distC4P, n.distC4POld, n.distPC4,
                         n.distPC4Old})
            out.push_back(bitsOf(v));
    }
    return out;
}

std::vector<uint64_t> energySnapshot(const RNAStructure& s)
{
    std::vector<uint64_t> out;
    for (double v : {s.energy, s.energyBefore, s.bestEnergy, s.localGeomEnergy, s.localGeomEnergyBefore,
                     s.exVolumeEnergy, s.exVolumeEnergyBefore, s.basePairingEnergy, s.basePairingEnergyBefore,
                     s.radiusGyrationEnergy, s.radiusGyrationEnergyBefore, s.helixStacking.energy,
                     s.helixStacking.energyBefore})
        out.push_back(bitsOf(v));
    // The cast gives the braced list a single element type, which the loop needs.
    for (int64_t counter : {s.nAcceptedDownhill, s.nAcceptedMetropolis, static_cast<int64_t>(s.nConfirmedMoves)})
        out.push_back(static_cast<uint64_t>(counter));
    return out;
}

std::vector<int> nucleotidesMovedFromConfirmed(const RNAStructure& s)
{
    std::vector<int> moved;
    for (int i = 0; i < s.numberOfNucleotides_with_dummies; ++i) {
        const Nucleotide_Base3Atoms& n = s.nucleotide(i);
        // The scratch atom is left out here, though the snapshot includes it. The comparison is
        // exact, so a change in the last bit counts as moved; the break lists a nucleotide once
        // however many of its atoms differ.
        for (const Atom* atom : {&n.atomP, &n.atomC4, &n.atomN, &n.atomC2, &n.atomC46, &n.atomMB}) {
            if (atom->coord.x != atom->coordOld.x || atom->coord.y != atom->coordOld.y ||
                atom->coord.z != atom->coordOld.z) {
                moved.push_back(i);
                break;
            }
        }
    }
    return moved;
}

void ProbeStructure::forceMoveKind(int kind)
{
    forcedKind = kind;
    // The cast to a base-class method pointer is valid because the pointer is called on this same
    // ProbeStructure object.
    moveChooser = static_cast<int (RNAStructure::*)()>(&ProbeStructure::forcedChooser);
}

void ProbeStructure::recordMoveKinds()
{
    moveChooser = static_cast<int (RNAStructure::*)()>(&ProbeStructure::recordingChooser);
}

// Takes no draw from the generator, so a forced choice leaves the random sequence where it was.
int ProbeStructure::forcedChooser() { return lastKind = forcedKind; }

// Calls chooseLocalMoves by name and not through the earlier moveChooser, so recording also ends a
// forced kind.
int ProbeStructure::recordingChooser() { return lastKind = chooseLocalMoves(); }

void ProbeStructure::calcPartialBasicChainEnergy(Range range)
{
    ++partialEnergyCalls;
    lastEvaluatedRange = range;
    // The qualified name calls the base version directly; an unqualified call would come back to
    // this override without end.
    RNAStructure::calcPartialBasicChainEnergy(range);
}

void ProbeStructure::calcPartialExtendedChainEnergy(Range range)
{
    ++partialEnergyCalls;
    lastEvaluatedRange = range;
    RNAStructure::calcPartialExtendedChainEnergy(range);
}
