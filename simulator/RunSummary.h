#pragma once

#include <string>
#include <vector>

class RNAStructure;

// The end of a run: of the frames that the run's structures (one, or one per
// replica) wrote, the one of lowest energy is put back into its structure and
// its Watson-Crick pairs detected; the frame, its energies and the
// dot-bracket lines go to runBase.lowest and to standard output. Returns the
// text written.
std::string reportLowestFrame(const std::vector<RNAStructure*>& structures, const std::string& runBase);


