#pragma once

#include "geometry/Superposition.h"
#include "files/Tframe.h"
#include "geometry/Point3D.h"

#include <string>
#include <utility>
#include <vector>

class CoarseGrainedStructure;
class NativeReference;

// What the page shows of one trajectory, frame by frame: the positions (P,
// C4', base nitrogen, C2, C4/C6 per template nucleotide), the energy and
// temperature, and the Watson-Crick pairs detected with the programs' own
// contact test. With a native structure the positions are those of the frame
// superposed onto it, and each frame also has its RMSD to the native over the
// matched nucleotides' pseudo-atoms and the number of native pairs it holds.
// Without one, each frame is superposed onto the frame before it as shown, so
// that the chain neither drifts nor tumbles as the frames play.
struct TrajectoryView {
    std::string fileName;
    int nucleotides = 0;
    std::vector<Point3D> positions;  // frame after frame
    std::vector<double> energies;
    std::vector<double> temperatures;
    std::vector<std::vector<std::pair<int, int>>> pairs;  // template nucleotide positions, i < j
    std::vector<double> rmsd;                             // empty without a native
    std::vector<int> nativePairsFormed;                   // empty without a native
    std::vector<Superposition> superpositions;            // the motion of every frame

    int frameCount() const { return static_cast<int>(energies.size()); }
};

// Each frame is placed into the template structure in turn; native may be null.
TrajectoryView viewTrajectory(const std::string& fileName, const std::vector<Tframe>& frames,
                              CoarseGrainedStructure& templateStructure, const NativeReference* native);
