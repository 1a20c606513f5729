#pragma once

#include "nucleotide/StateCopy.h"

class Nucleotide_Base3Atoms;

// How far two bases are from a Watson-Crick contact as the contact test sees
// it: each base's middle point should lie well inside the partner's pairing
// ellipsoid (Mahalanobis distance at most 1.5, against the test's 3), and the
// base planes should face each other (normals' cosine at most -0.8, against
// the test's -0.5). 0 for a pair that meets both; it grows linearly with the
// Mahalanobis distances and the cosine beyond them, so that a restrained
// pair is drawn into the contact the pair detection counts. A direction
// without an ellipsoid for the pair kind adds nothing; a pair without any
// (no contact test for its kind) has no shortfall at all.
double pairContactShortfall(double mahalanobisOfSecond, double mahalanobisOfFirst, double normalsCosine);

template <StateCopy S>
double pairContactShortfall(const Nucleotide_Base3Atoms& first, const Nucleotide_Base3Atoms& second);
