#pragma once

#include "nucleotide/Atom.h"

// Which copy of a nucleotide's state an energy term reads: the current one
// (after a trial move, the After terms) or the confirmed one (before it, the
// Before terms). The two forms of a term differ only in this choice.
enum class StateCopy { Current, Confirmed };

template <StateCopy S, typename T>
constexpr const T& select(const T& current, const T& confirmed)
{
    if constexpr (S == StateCopy::Current)
        return current;
    else
        return confirmed;
}

template <StateCopy S>
constexpr const Point3D& positionOf(const Atom& atom)
{
    return select<S>(atom.coord, atom.coordOld);
}
