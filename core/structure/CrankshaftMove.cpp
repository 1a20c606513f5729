/*
 * Draws a stretch and an angle, refuses a stretch that leaves its chain or holds something fixed,
 * and otherwise rotates it.
 */
#include "structure/CrankshaftMove.h"

#include "structure/BackboneRotation.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int MIN_SPAN = 3;

}  // namespace

Range crankshaftMove(RNAStructure& s)
{
    const int k = s.drawNucleotideIndex();
    const int start = 2 * k + (s.drawUniform() < 0.5 ? 0 : 1);
    const int spans = CRANKSHAFT_MAX_SPAN - MIN_SPAN + 1;
    // 58 spans, 3 to 60: a draw of 0.5 gives 3 + 29 = 32.
    const int end = start + MIN_SPAN + std::min(spans - 1, static_cast<int>(s.drawUniform() * spans));
    const double largest = std::min(PI, CRANKSHAFT_ANGLE * s.temperature);
    const double angle = (2.0 * s.drawUniform() - 1.0) * largest;
    // Tested after all draws, so refused and accepted attempts make the same draws here.
    if (s.isDummy(k) || end > 2 * (chainOf(s, k).lastNucleotide + 1))
        return Range::refusal();
    const BackboneStretch inside{start + 1, end - 1};
    if (!isStretchFree(s, inside))
        return Range::refusal();
    const AxisRotation rotation(backboneAtom(s, start).coord, backboneAtom(s, end).coord, angle);
    return rotateStretch(s, inside, rotation);
}
