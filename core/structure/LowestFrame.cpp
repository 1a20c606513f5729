/*
 * Copies a frame's number, energies and saved atom positions whenever its energy beats the one
 * held.
 */
#include "structure/LowestFrame.h"

#include "nucleotide/Atom.h"

void LowestFrame::consider(int frameNumber, double energy, double energyWithoutRestraints,
                           const std::vector<Atom*>& atoms)
{
    // Written as a negation so that a NaN energy cannot replace a held frame.
    if (!empty() && !(energy < frameEnergy))
        return;
    number = frameNumber;
    frameEnergy = energy;
    plainEnergy = energyWithoutRestraints;
    framePositions.resize(atoms.size());
    for (std::size_t i = 0; i < atoms.size(); ++i)
        framePositions[i] = atoms[i]->coordSaved;
}
