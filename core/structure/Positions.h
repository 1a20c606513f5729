#pragma once

#include "nucleotide/Atom.h"

// Which copy of the positions an energy term reads: the current one, left by
// a trial move (the After terms), or the confirmed one from before the move
// (the Before terms). A term is written once as a template on this choice.
enum class Positions { Current, Confirmed };

template <Positions P>
inline const Point3D& position(const Atom& atom)
{
    if constexpr (P == Positions::Current)
        return atom.coord;
    else
        return atom.coordOld;
}
