/*
 * Draws a backbone bond and an angle, then turns the chain's shorter side or refuses the move
 * unchanged.
 */
#include "structure/RotateEndMove.h"

#include "structure/BackboneRotation.h"

#include <algorithm>
#include <cmath>

Range rotateEnd(RNAStructure& s)
{
    const int k = s.drawNucleotideIndex();
    const int bond = 2 * k + (s.drawUniform() < 0.5 ? 0 : 1);
    const double largest = std::min(PI, ROTATE_END_ANGLE * s.temperature);
    const double angle = (2.0 * s.drawUniform() - 1.0) * largest;
    // Tested after the three draws, so a dummy uses up as many of them as a real nucleotide.
    if (s.isDummy(k))
        return Range::refusal();
    const BackboneStretch side = shorterSide(chainOf(s, k), bond);
    if (atomCount(side) <= 0 || !isStretchFree(s, side))
        return Range::refusal();
    const AxisRotation rotation(backboneAtom(s, bond).coord, backboneAtom(s, bond + 1).coord, angle);
    return rotateStretch(s, side, rotation);
}
