#pragma once

#include <cstdint>

// The 48-bit linear congruential generator of POSIX drand48, seeded as
// srand48 seeds it. Structures and conformer libraries each own a state.
inline uint64_t seededRand48State(uint64_t seed) { return (seed * 65536u + 0x330Eu) & 0xFFFFFFFFFFFFull; }

inline double nextRand48(uint64_t& state)
{
    state = (state * 25214903917ull + 11u) & 0xFFFFFFFFFFFFull;
    return static_cast<double>(state) * 3.552713678800501e-15;
}
