#pragma once

#include "structure/RNAStructure.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// What a run's set-up gives a structure built from chains (one word per
// chain): the seeded generator, the one-chain or many-chain energy (a nonzero
// sphereRadius replaces the computed radius of the limiting sphere), the total
// energy, the best structure saved and every nucleotide, dummies included,
// confirmed.
void setUpLikeARun(RNAStructure& s, const std::string& chains, uint64_t seed, double temperature,
                   double sphereRadius = 0.0);

// The partial energy update that the step makes after a move. (Called on
// the base class: the vptr check of GCC 12's sanitizer mishandles a member
// pointer call made directly on a derived object.)
inline void updateEnergy(RNAStructure& s, const Range& range) { (s.*s.partialEnergyFunction)(range); }
// The total energy as the set-up computes it (called on the base class too).
inline double recomputeEnergy(RNAStructure& s) { return (s.*s.totalEnergyFunction)(); }

// The same set-up for a structure read from a PDB file, with the tables of
// dataDir.
void setUpFromPDBLikeARun(RNAStructure& s, const std::string& pdbFile, const std::string& dataDir, uint64_t seed,
                          double temperature);

// Freezes nucleotide i the way position constraints freeze a fixed base: its
// base atoms, its C4' and P and the P of the nucleotide after it.
void freezeNucleotide(RNAStructure& s, int i);

// The generator state whose next draw returns u (rounded down to a multiple
// of 2^-48).
uint64_t stateDrawingNext(double u);
// The first of the generator states seeded with 1, 2, ... from which the
// draws that `probe` takes from the structure satisfy it (probe returns
// true); the structure's own state is left as it was.
template <typename Probe>
uint64_t findState(RNAStructure& s, Probe probe)
{
    const uint64_t saved = s.randState;
    for (uint64_t seed = 1;; ++seed) {
        const uint64_t candidate = seededRand48State(seed);
        s.randState = candidate;
        if (probe(s)) {
            s.randState = saved;
            return candidate;
        }
    }
}
// The number of draws that lead from one generator state to the other, or -1
// when it takes more than limit.
int drawsBetween(uint64_t from, uint64_t to, int limit = 100000);

// The bit patterns of every position (current, confirmed, best), frame, base
// placement and cached value of every nucleotide, dummies included: equal
// snapshots mean bit-for-bit equal nucleotides.
std::vector<uint64_t> nucleotideSnapshot(const RNAStructure& s);
// The bit patterns of the energies, their confirmed copies, the best energy
// and the counters.
std::vector<uint64_t> energySnapshot(const RNAStructure& s);
// The nucleotides whose current positions differ from their confirmed ones.
std::vector<int> nucleotidesMovedFromConfirmed(const RNAStructure& s);

// Whether an incrementally kept energy equals its recomputation, to 1e-9
// relative (absolute below 1).
bool agreesWithRecomputation(double incremental, double recomputed);
// Recomputes the total energy from scratch and compares it and every
// component with the incremental values; then puts every energy field back,
// so that the incremental values go on accumulating.
::testing::AssertionResult matchesRecomputation(RNAStructure& s);

// Test access to the structure's method pointers: a structure whose chooser
// can be forced and whose energy updates are counted.
class ProbeStructure : public RNAStructure {
public:
    // Sets the chooser to always return kind.
    void forceMoveKind(int kind);
    // Sets the chooser to the run's chooser, remembering each kind it returns.
    void recordMoveKinds();

    void calcPartialBasicChainEnergy(Range range) override;
    void calcPartialExtendedChainEnergy(Range range) override;

    int forcedKind = 0;
    int lastKind = -1;
    int partialEnergyCalls = 0;
    Range lastEvaluatedRange;

private:
    int forcedChooser();
    int recordingChooser();
};
