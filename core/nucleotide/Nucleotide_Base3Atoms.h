#pragma once

// The coarse-grained nucleotide with a three-atom base, and the squared
// ranges of its pair tables.

#include "nucleotide/Nucleotide.h"

#include <cmath>

// Squared range (A^2) within which a base scores the partner's C4' and P
// atoms, by the base's own type.
inline constexpr double v_BaseBackbone_histogram_cutoff_sqrs[N_BASE_TYPES] = {81.0, 81.0, 100.0, 81.0};
// Squared range (A^2) of the base excluded-volume table, [own type][partner type].
inline constexpr double v2_ExVolume_histogram_cutoff_sqrs[N_BASE_TYPES][N_BASE_TYPES] = {
    {82.81, 62.41, 82.81, 62.41},
    {67.24, 49.0, 67.24, 49.0},
    {82.81, 62.41, 82.81, 62.41},
    {67.24, 49.0, 67.24, 49.0},
};

// The nucleotide of the simulations: the base is three atoms, the nitrogen N,
// C2 and C4/C6 (C6 of purines, C4 of pyrimidines), whose middle point MB
// (between N and C4/C6) is the origin of every pair term. The pairing frame
// describes the base itself: pairV1 along N -> C4/C6, pairV2 the normal of the
// base plane, pairV3 in the plane.
class Nucleotide_Base3Atoms : public Nucleotide {
public:
    Atom atomC2;
    Atom atomC46;
    Atom atomMB;  // always (N + C4/C6) / 2; never written
    Point3D localC2;
    Point3D localC46;
    Point3D localC2Old;
    Point3D localC46Old;
    // The largest distance of N, C2 and C4/C6 from MB, from the local base
    // coordinates and widened for the rounding of their placement, so that a
    // base atom never lies farther from MB: current, and confirmed (Old).
    // Infinite until the local base coordinates are set.
    double baseReach = HUGE_VAL;
    double baseReachOld = HUGE_VAL;

    int getVersionId() override;
    void reCalc() override;
    // reCalc of every nucleotide of [first, last), in order, with the frames
    // of all of them computed first: the frames read only backbone atoms,
    // which reCalc does not move, and the square roots and divisions of
    // independent nucleotides overlap when computed one after the other.
    static void reCalcEach(Nucleotide_Base3Atoms* first, Nucleotide_Base3Atoms* last);
    void calcPairingVectors() override;
    void changeBaseConformer() override;
    int isBaseFixed() override;
    using Nucleotide::isInWWContact;
    // Watson-Crick contact: base planes facing each other and the partner's
    // middle point inside the first ellipsoid of the pair kind.
    virtual int isInWWContact(Nucleotide_Base3Atoms* other, int both);
    // The same test seen from this base only (planes facing, the partner's
    // middle point inside this base's ellipsoid), on the chosen copy of the
    // positions.
    template <StateCopy S>
    bool facesInPairEllipsoid(const Nucleotide_Base3Atoms& other) const;
    // A global position in this base's pairing frame (origin MB), from the
    // chosen copy of the positions.
    template <StateCopy S>
    Point3D toPairingFrame(const Point3D& p) const;

    // Frames, local base coordinates and confirmed copies from the atom positions.
    void initialize();
    void calcLocalBaseFromGlobal();
    void calcGlobalBaseFromLocal();
    void calcMiddlePoint();
    void calcBaseReach();

    // Point p in the pairing frame (origin MB): current, and confirmed (Old).
    void transfPointToLocalUsingParVectors(Point3D* out, Point3D* p);
    void transfPointToLocalUsingParVectorsOld(Point3D* out, Point3D* p);
    Point3D transfPointToLocalUsingParVectors(Point3D p);
    Point3D transfPointToLocalUsingParVectorsOld(Point3D p);

    void confirm();
    void turnBack();
    void saveCoordinates();

    // The base-class names, then "C2", "C4" or "C6" (the base's C4/C6 atom) and "MB".
    Atom* getAtomPtr(const char* name);

    // Stacking and pairing from a 3-D table in this base's pairing frame,
    // weighted by how parallel the base planes are, plus the base excluded
    // volume; with both set, also the same seen from the partner.
    double calc_BaseBaseEnergyAfter(Nucleotide_Base3Atoms* other, int both);
    double calc_BaseBaseEnergyBefore(Nucleotide_Base3Atoms* other, int both);
    // The partner's C4' and P atoms around this base.
    double calc_BaseC4_BaseP_EnergyAfter(Nucleotide_Base3Atoms* other);
    double calc_BaseC4_BaseP_EnergyBefore(Nucleotide_Base3Atoms* other);
    // Distance of the pair's geometry from a Watson-Crick pair; 0 when flag is 0.
    double calc_WW_AberranceEnergyAfter(Nucleotide_Base3Atoms* other, int flag);
    double calc_WW_AberranceEnergyBefore(Nucleotide_Base3Atoms* other, int flag);
    static double calc_WW_AberrancePenalty(double dC4, double dN, double dC2, double dC46);

    void writeToPDB(FILE* file);
    // Appends the fifteen trajectory numbers of the nucleotide (best positions).
    void appendToTrajectory(std::string& frame) const;
    void addConnectsToPDB(FILE* file);
    // The nucleotide's bonds as positions of a trajectory frame.
    void addBondsForProfl(FILE* file, int lastIndex);

private:
    template <StateCopy S>
    double baseBaseEnergy(const Nucleotide_Base3Atoms& other, int both) const;
    template <StateCopy S>
    double planesAlignment(const Nucleotide_Base3Atoms& other) const;
    template <StateCopy S>
    double baseExcludedVolume(const Nucleotide_Base3Atoms& other, const Point3D& partnerMiddleLocal) const;
    template <StateCopy S>
    double backboneAtomEnergy(const Histogram3D* histogram, const Point3D& atom, double cutoffSqr) const;
    template <StateCopy S>
    double baseBackboneEnergy(const Nucleotide_Base3Atoms& other) const;
    template <StateCopy S>
    double wwAberrance(const Nucleotide_Base3Atoms& other, int flag) const;
    template <typename Copy>
    void forEachBaseStatePair(Copy copy);
};
