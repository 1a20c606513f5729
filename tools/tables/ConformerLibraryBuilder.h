#pragma once

#include "geometry/Point3D.h"
#include "tables/RNAConformer.h"

#include <vector>

// Gathers observed conformers (points in a nucleotide's local frame with the
// nucleotide's eta and theta) and completes them into a library in which
// every eta-theta bin holds conformers, binned as the library loader bins them.
class ConformerLibraryBuilder {
public:
    ConformerLibraryBuilder(int numberOfEtaBins, int numberOfThetaBins);

    // The angles are kept at the precision they are written with.
    void add(const std::vector<Point3D>& points, double eta, double theta);
    int numberOfObserved() const { return static_cast<int>(observed.size()); }
    // Bins that no observed conformer falls in.
    int numberOfEmptyBins() const;
    // Every observed conformer in the order added, then, for every empty bin in
    // order (theta bin by theta bin), copies of the fill observed conformers
    // nearest to the bin's centre in (eta, theta), labelled with the centre.
    std::vector<RNAConformer> complete(int fill) const;

private:
    int etaBin(double eta) const;
    int thetaBin(double theta) const;
    std::vector<bool> occupiedBins() const;

    int nEta;
    int nTheta;
    std::vector<RNAConformer> observed;
};

// An angle rounded to the four decimals of the conformer files.
double roundedAngle(double angle);
