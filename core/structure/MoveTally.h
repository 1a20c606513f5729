#pragma once

#include "structure/Range.h"

#include <cstdint>

// Attempts and acceptances of every kind of move in a run, so that the end of
// a run can tell how each kind fared (a move refused before scoring counts as
// attempted, not accepted).
struct MoveTally {
    static constexpr int KINDS = MOVE_CRANKSHAFT + 1;

    int64_t attempted[KINDS] = {};
    int64_t accepted[KINDS] = {};

    void clear() { *this = MoveTally(); }
    void countAttempt(int kind)
    {
        if (kind >= 0 && kind < KINDS)
            ++attempted[kind];
    }
    void countAcceptance(int kind)
    {
        if (kind >= 0 && kind < KINDS)
            ++accepted[kind];
    }
};

// The name of a move kind as the run's report gives it.
const char* moveKindName(int kind);
