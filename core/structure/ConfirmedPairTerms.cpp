#include "structure/ConfirmedPairTerms.h"

#include <algorithm>
#include <utility>

namespace {

// Slots per nucleotide, and the least number of slots. A stretched chain has
// a few pairs per nucleotide within reach, a compact one about ten; more slots
// than that cost more time in memory traffic on long chains than they save.
// Short chains, which fold compactly, get the least number.
constexpr std::size_t SLOTS_PER_NUCLEOTIDE = 8;
constexpr std::size_t MIN_SLOTS = 4096;

// The terms of a pair in the order of its other nucleotide first: the pass
// scores atom X of the moved nucleotide against atom Y of the partner before
// Y against X, so swapping the two swaps neighbouring terms; the C4'-C4' and
// P-P terms stay in place. Each term is the same number either way round.
constexpr int SWAPPED_ORDER[ConfirmedPairTerms::MAX_TERMS] = {2,  3,  0,  1,  5,  4,  7,  6,  9,
                                                              8,  11, 10, 13, 12, 14, 17, 16, 15};

}  // namespace

void ConfirmedPairTerms::allocate(int nucleotides)
{
    const std::size_t n = static_cast<std::size_t>(std::max(nucleotides, 1));
    std::size_t count = MIN_SLOTS;
    while (count < SLOTS_PER_NUCLEOTIDE * n)
        count *= 2;
    slots.assign(count, Slot());
    slotMask = count - 1;
    stamps.assign(n, 0);
    forgetAll();
}

void ConfirmedPairTerms::forget(int first, int last)
{
    ++lastStamp;
    for (int i = first; i <= last; ++i)
        stamps[static_cast<std::size_t>(i)] = lastStamp;
}

void ConfirmedPairTerms::forgetAll() { forget(0, static_cast<int>(stamps.size()) - 1); }

std::size_t ConfirmedPairTerms::slotIndex(int a, int b) const
{
    const uint64_t low = static_cast<uint64_t>(std::min(a, b));
    const uint64_t high = static_cast<uint64_t>(std::max(a, b));
    const uint64_t h = (low * 0x9E3779B97F4A7C15ull) ^ (high * 0xC2B2AE3D27D4EB4Full);
    return static_cast<std::size_t>(h ^ (h >> 31)) & slotMask;
}

bool ConfirmedPairTerms::holds(const Slot& slot, int a, int b) const
{
    const bool samePair = (slot.first == a && slot.second == b) || (slot.first == b && slot.second == a);
    return samePair && slot.firstStamp == stamps[static_cast<std::size_t>(slot.first)] &&
           slot.secondStamp == stamps[static_cast<std::size_t>(slot.second)];
}

const ConfirmedPairTerms::Slot* ConfirmedPairTerms::validSlot(int a, int b) const
{
    const Slot& slot = slots[slotIndex(a, b)];
    return holds(slot, a, b) ? &slot : nullptr;
}

ConfirmedPairTerms::Slot& ConfirmedPairTerms::claim(int a, int b)
{
    Slot& slot = slots[slotIndex(a, b)];
    if (holds(slot, a, b))
        return slot;
    slot.first = a;
    slot.second = b;
    slot.firstStamp = stamps[static_cast<std::size_t>(a)];
    slot.secondStamp = stamps[static_cast<std::size_t>(b)];
    slot.hasBaseBase = false;
    slot.terms.count = 0;
    return slot;
}

bool ConfirmedPairTerms::addKeptTerms(int i, int l, double& e) const
{
    const Slot* slot = validSlot(i, l);
    if (!slot || slot->terms.count == 0)
        return false;
    const Terms& terms = slot->terms;
    if (slot->first == i) {
        terms.addTo(e);
    } else {
        for (int k = 0; k < terms.count; ++k)
            e += terms.value[SWAPPED_ORDER[k]];
    }
    return true;
}

void ConfirmedPairTerms::keepTerms(int i, int l, const Terms& terms)
{
    Slot& slot = claim(i, l);
    if (slot.first != i) {
        std::swap(slot.first, slot.second);
        std::swap(slot.firstStamp, slot.secondStamp);
    }
    slot.terms.count = terms.count;
    std::copy_n(terms.value, terms.count, slot.terms.value);
}

bool ConfirmedPairTerms::keptBaseBase(int a, int b, double& energy) const
{
    const Slot* slot = validSlot(a, b);
    if (!slot || !slot->hasBaseBase)
        return false;
    energy = slot->baseBase;
    return true;
}

void ConfirmedPairTerms::keepBaseBase(int a, int b, double energy)
{
    Slot& slot = claim(a, b);
    slot.hasBaseBase = true;
    slot.baseBase = energy;
}
