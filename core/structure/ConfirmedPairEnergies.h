#pragma once

#include <cstdint>
#include <vector>

// The energies of pairs of nucleotides in the confirmed state, kept between
// move attempts. Every attempt scores the pairs of the nucleotides it moves
// twice, as they were and as they are; most attempts are refused, so the
// next attempts score the same confirmed pairs again. A pair's energy does not
// depend on which of its nucleotides moved, so a kept value is the number a
// fresh computation gives, to the last bit, unless a rigid motion carried the
// pair since (below).
//
// Each nucleotide has a stamp that changes whenever its confirmed position
// does; a kept pair counts only while both stamps are those it was kept with.
// Nucleotides that a confirmed move carried as one rigid body share the new
// stamp of that body and remember their stamps from before it: a pair of
// them kept before the motion still counts, as the energy of the structure
// still holds its value (the pass leaves such pairs out), and the first
// lookup stamps it anew.
// The pairs are filed directly by a hash of the two nucleotides: a pair that
// lands on a slot in use replaces what was there. The room is taken once.
//
// The energies that a move's partial update computes for its trial state are
// recorded too (as many as the trial's room holds): a confirmed move makes
// them the confirmed ones, so that the next attempts find them kept.
class ConfirmedPairEnergies {
public:
    // Room for the pairs of this many nucleotides (dummies included); nothing
    // is kept yet.
    void allocate(int nucleotides);
    // Nucleotides first..last took new confirmed positions, those of
    // rigidFirst..rigidLast (inside first..last, or empty) as one rigid body.
    void forget(int first, int last, int rigidFirst = 0, int rigidLast = -1);
    void forgetAll();

    // The kept excluded-volume energy of the pair (a, b), in either order;
    // false, energy unchanged, if none is kept.
    bool keptExVolume(int a, int b, double& energy) { return kept(a, b, &Slot::hasExVolume, &Slot::exVolume, energy); }
    void keepExVolume(int a, int b, double energy) { keep(a, b, &Slot::hasExVolume, &Slot::exVolume, energy); }
    // The kept base-base energy of the pair; false if none is kept.
    bool keptBaseBase(int a, int b, double& energy) { return kept(a, b, &Slot::hasBaseBase, &Slot::baseBase, energy); }
    void keepBaseBase(int a, int b, double energy) { keep(a, b, &Slot::hasBaseBase, &Slot::baseBase, energy); }
    // Stamps a pair kept before the rigid motion that carried both anew, so
    // that it survives the next motion that carries them.
    void renewCarried(int a, int b) { validSlot(a, b); }

    // Starts recording the energies of a trial state; recording stops at
    // keepTrial or dropTrial.
    void beginTrial();
    bool recordingTrial() const { return recording; }
    void recordTrialExVolume(int a, int b, double energy) { record(TrialEnergy::EX_VOLUME, a, b, energy); }
    void recordTrialBaseBase(int a, int b, double energy) { record(TrialEnergy::BASE_BASE, a, b, energy); }
    // The trial became the confirmed state (after forget() of the moved
    // nucleotides): its recorded energies are kept.
    void keepTrial();
    // The trial was turned back: its records are dropped.
    void dropTrial();

private:
    struct TrialEnergy {
        enum Kind { EX_VOLUME, BASE_BASE };
        Kind kind;
        int a;
        int b;
        double energy;
    };
    void record(TrialEnergy::Kind kind, int a, int b, double energy)
    {
        if (nTrialEnergies < trialEnergies.size())
            trialEnergies[nTrialEnergies++] = {kind, a, b, energy};
    }

    struct Slot {
        int low = -1;  // the pair's nucleotides, low < high
        int high = -1;
        uint64_t lowStamp = 0;
        uint64_t highStamp = 0;
        double exVolume = 0.0;
        double baseBase = 0.0;
        bool hasExVolume = false;
        bool hasBaseBase = false;
    };
    // The energy of one kind (the slot's flag and value) of the pair (a, b).
    bool kept(int a, int b, bool Slot::*has, double Slot::*value, double& energy);
    void keep(int a, int b, bool Slot::*has, double Slot::*value, double energy);
    // Whether the slot holds the pair (low, high) as it is now; a pair kept
    // before the rigid motion that carried both is stamped anew.
    bool holds(Slot& slot, int low, int high);
    // The slot of the pair (a, b) if it holds the pair as it is now.
    const Slot* validSlot(int a, int b);
    // The slot of the pair, cleared unless it already holds the pair.
    Slot& claim(int a, int b);
    std::size_t slotIndex(int low, int high) const;

    std::vector<TrialEnergy> trialEnergies;
    std::size_t nTrialEnergies = 0;
    bool recording = false;

    std::vector<uint64_t> stamps;
    // The stamp before the rigid motion that gave a nucleotide its stamp, or
    // NOT_CARRIED.
    std::vector<uint64_t> stampsBeforeBody;
    uint64_t lastStamp = 0;
    std::vector<Slot> slots;
    std::size_t slotMask = 0;
};
