#include "structure/ConfirmedPairEnergies.h"

#include <algorithm>

namespace {

// Slots per nucleotide, and the least number of slots. A stretched chain has
// a few pairs per nucleotide within reach, a compact one about ten; more slots
// than that cost more time in memory traffic on long chains than they save.
// Short chains, which fold compactly, get the least number.
constexpr std::size_t SLOTS_PER_NUCLEOTIDE = 8;
constexpr std::size_t MIN_SLOTS = 4096;
// Energies of a trial state recorded, at most: the moves of a few nucleotides
// compute some dozens, a long rigid stretch more, whose excess is computed
// again when asked for.
constexpr std::size_t TRIAL_ROOM = 4096;
// The stamp before the body of a nucleotide that no rigid motion carried:
// no slot holds it.
constexpr uint64_t NOT_CARRIED = UINT64_MAX;

}  // namespace

void ConfirmedPairEnergies::allocate(int nucleotides)
{
    const std::size_t n = static_cast<std::size_t>(std::max(nucleotides, 1));
    std::size_t count = MIN_SLOTS;
    while (count < SLOTS_PER_NUCLEOTIDE * n)
        count *= 2;
    slots.assign(count, Slot());
    slotMask = count - 1;
    stamps.assign(n, 0);
    stampsBeforeBody.assign(n, NOT_CARRIED);
    trialEnergies.assign(TRIAL_ROOM, TrialEnergy{});
    dropTrial();
    forgetAll();
}

void ConfirmedPairEnergies::forget(int first, int last, int rigidFirst, int rigidLast)
{
    const uint64_t moved = ++lastStamp;
    const uint64_t carried = ++lastStamp;
    for (int i = first; i <= last; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        const bool inBody = i >= rigidFirst && i <= rigidLast;
        stampsBeforeBody[k] = inBody ? stamps[k] : NOT_CARRIED;
        stamps[k] = inBody ? carried : moved;
    }
}

void ConfirmedPairEnergies::forgetAll() { forget(0, static_cast<int>(stamps.size()) - 1); }

std::size_t ConfirmedPairEnergies::slotIndex(int low, int high) const
{
    const uint64_t h = (static_cast<uint64_t>(low) * 0x9E3779B97F4A7C15ull) ^
                       (static_cast<uint64_t>(high) * 0xC2B2AE3D27D4EB4Full);
    return static_cast<std::size_t>(h ^ (h >> 31)) & slotMask;
}

bool ConfirmedPairEnergies::holds(Slot& slot, int low, int high)
{
    if (slot.low != low || slot.high != high)
        return false;
    const std::size_t l = static_cast<std::size_t>(low);
    const std::size_t h = static_cast<std::size_t>(high);
    if (slot.lowStamp == stamps[l] && slot.highStamp == stamps[h])
        return true;
    // Both carried by the same rigid body, both kept as they were before it.
    if (stamps[l] != stamps[h] || slot.lowStamp != stampsBeforeBody[l] || slot.highStamp != stampsBeforeBody[h])
        return false;
    slot.lowStamp = stamps[l];
    slot.highStamp = stamps[h];
    return true;
}

const ConfirmedPairEnergies::Slot* ConfirmedPairEnergies::validSlot(int a, int b)
{
    const int low = std::min(a, b);
    const int high = std::max(a, b);
    Slot& slot = slots[slotIndex(low, high)];
    return holds(slot, low, high) ? &slot : nullptr;
}

ConfirmedPairEnergies::Slot& ConfirmedPairEnergies::claim(int a, int b)
{
    const int low = std::min(a, b);
    const int high = std::max(a, b);
    Slot& slot = slots[slotIndex(low, high)];
    if (!holds(slot, low, high))
        slot = Slot{low, high, stamps[static_cast<std::size_t>(low)], stamps[static_cast<std::size_t>(high)]};
    return slot;
}

bool ConfirmedPairEnergies::kept(int a, int b, bool Slot::*has, double Slot::*value, double& energy)
{
    const Slot* slot = validSlot(a, b);
    if (!slot || !(slot->*has))
        return false;
    energy = slot->*value;
    return true;
}

void ConfirmedPairEnergies::keep(int a, int b, bool Slot::*has, double Slot::*value, double energy)
{
    Slot& slot = claim(a, b);
    slot.*has = true;
    slot.*value = energy;
}

void ConfirmedPairEnergies::beginTrial()
{
    nTrialEnergies = 0;
    recording = true;
}

void ConfirmedPairEnergies::keepTrial()
{
    for (std::size_t k = 0; k < nTrialEnergies; ++k) {
        const TrialEnergy& t = trialEnergies[k];
        if (t.kind == TrialEnergy::EX_VOLUME)
            keepExVolume(t.a, t.b, t.energy);
        else
            keepBaseBase(t.a, t.b, t.energy);
    }
    dropTrial();
}

void ConfirmedPairEnergies::dropTrial()
{
    nTrialEnergies = 0;
    recording = false;
}
