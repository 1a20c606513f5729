/*
 * Sets up a distance restraint between two atoms and reports it. The range, weight and mode go to
 * Restraint, while the atom pointers stay here, so each report measures the atoms where they are
 * now. The one-line form takes its score from calcEnergyAfter(), which reads the same current
 * positions as the printed distance.
 */
#include "restraints/AtomRestraint.h"

#include <cstdio>
#include <string>

AtomRestraint::AtomRestraint(double minDist, double maxDist, int nuclIndex_1, int nuclIndex_2, Atom* firstAtom,
                             Atom* secondAtom, double weight, int restrsMode)
    : Restraint(minDist, maxDist, weight, restrsMode, nuclIndex_1, nuclIndex_2), firstAtom(firstAtom),
      secondAtom(secondAtom)
{
}

namespace {

// "chain: A, nucl: 5 atom:  P  ": where an atom sits, as the report names it.
std::string describe(const Atom& atom)
{
    // Longer text is cut at 63 characters by snprintf, never written past the buffer.
    char text[64];
    std::snprintf(text, sizeof(text), "chain: %c, nucl: %d atom: %s", atom.chainId, atom.resSeq, atom.name);
    return text;
}

}  // namespace

void AtomRestraint::showInOneLine(const char* label)
{
    const double d = firstAtom->coord.distance(secondAtom->coord);
    std::fprintf(stderr,
                 "%s: chain %c nucl %d %s - chain %c nucl %d %s: %.2lf A, "
                 "wanted %.2lf to %.2lf, score %.3lf\n",
                 label, firstAtom->chainId, firstAtom->resSeq, firstAtom->name, secondAtom->chainId,
                 secondAtom->resSeq, secondAtom->name, d, minDist, maxDist, calcEnergyAfter());
}

void AtomRestraint::showRestrDist()
{
    showDistanceReport(describe(*firstAtom).c_str(), describe(*secondAtom).c_str(),
                       firstAtom->coord.distance(secondAtom->coord));
}
