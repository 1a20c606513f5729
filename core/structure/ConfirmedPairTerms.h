#pragma once

#include <cstdint>
#include <vector>

// The energy terms of pairs of nucleotides in the confirmed state, kept
// between move attempts. Every attempt scores the pairs of the nucleotides it
// moves twice, as they were and as they are; most attempts are refused, so
// the next attempts score the same confirmed pairs again. Kept here, the
// terms are added again in the order they were computed, which gives the
// same sums to the last bit.
//
// Each nucleotide has a stamp that changes whenever its confirmed position
// does; a kept pair counts only while both stamps are those it was kept with.
// The pairs are filed directly by a hash of the two nucleotides: a pair that
// lands on a slot in use replaces what was there. The room is taken once.
class ConfirmedPairTerms {
public:
    // The excluded-volume terms of one pair in the order they are added (the
    // first count values), one nucleotide taking the role of the moved one.
    static constexpr int MAX_TERMS = 18;
    struct Terms {
        int count = 0;
        double value[MAX_TERMS];
        void add(double term) { value[count++] = term; }
        // Adds the terms to e in the order they were computed.
        void addTo(double& e) const
        {
            for (int k = 0; k < count; ++k)
                e += value[k];
        }
    };

    // Room for the pairs of this many nucleotides (dummies included); nothing
    // is kept yet.
    void allocate(int nucleotides);
    // Nucleotides first..last took new confirmed positions.
    void forget(int first, int last);
    void forgetAll();

    // Adds the kept terms of the pair (i, l), in the order of i first, to e;
    // false, e unchanged, if none are kept.
    bool addKeptTerms(int i, int l, double& e) const;
    void keepTerms(int i, int l, const Terms& terms);
    // The kept base-base energy of the pair, which does not depend on the
    // order; false if none is kept.
    bool keptBaseBase(int a, int b, double& energy) const;
    void keepBaseBase(int a, int b, double energy);

private:
    struct Slot {
        int first = -1;
        int second = -1;
        uint64_t firstStamp = 0;
        uint64_t secondStamp = 0;
        bool hasBaseBase = false;
        double baseBase = 0.0;
        Terms terms{};  // count 0: none kept
    };
    // Whether the slot holds the pair (a, b), in either order, as it is now.
    bool holds(const Slot& slot, int a, int b) const;
    const Slot* validSlot(int a, int b) const;
    // The slot of the pair, cleared unless it already holds the pair.
    Slot& claim(int a, int b);
    std::size_t slotIndex(int a, int b) const;

    std::vector<uint64_t> stamps;
    uint64_t lastStamp = 0;
    std::vector<Slot> slots;
    std::size_t slotMask = 0;
};
