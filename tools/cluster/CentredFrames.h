#pragma once

#include <vector>

class TrajectoryFrames;

// The frames of a set, each moved to its centroid and kept in single
// precision as three contiguous coordinate rows, with its sum of squares, so
// that the least RMSD of any two frames after superposition costs one pass
// over their coordinates and the largest eigenvalue of a 4 x 4 matrix.
class CentredFrames {
public:
    explicit CentredFrames(const TrajectoryFrames& frames);

    int size() const { return count; }
    // Least RMSD (A) of frames a and b over all rigid motions; accurate to
    // about 0.01 A, enough to compare with a clustering cutoff.
    double rmsd(int a, int b) const;

private:
    const float* row(int frame, int axis) const { return &coordinates[(frame * 3 + axis) * stride]; }

    int count = 0;
    int points = 0;
    int stride = 0;                  // points rounded up to a multiple of 8, padded with zeros
    std::vector<float> coordinates;  // frame f, axis a at (3f + a) * stride
    std::vector<double> sumsOfSquares;
};
