/*
 * Prints a coaxial-stack restraint on stderr in one line; the distance and the score both come
 * from the current positions, so they describe the same state.
 */
#include "restraints/CoaxialStackRestraint.h"

#include <cstdio>

void CoaxialStackRestraint::showRestrDist()
{
    const double d = firstAtom->coord.distance(secondAtom->coord);
    std::fprintf(stderr,
                 "coaxial stack: chain %c nucl %d %s - chain %c nucl %d %s: %.2lf A, "
                 "wanted %.2lf to %.2lf, score %.3lf\n",
                 firstAtom->chainId, firstAtom->resSeq, firstAtom->name, secondAtom->chainId, secondAtom->resSeq,
                 secondAtom->name, d, minDist, maxDist, calcEnergyAfter());
}
