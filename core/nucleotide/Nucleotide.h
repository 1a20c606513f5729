#pragma once

// The nucleotide common to every model: backbone atoms, frames, cached
// geometry, and the base letters by type.

#include "geometry/Point3D.h"
#include "nucleotide/Atom.h"
#include "nucleotide/Dye.h"
#include "nucleotide/StateCopy.h"
#include "restraints/Restraint.h"

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// Appends the trajectory numbers of one position: " %.3lf" for x, y and z.
void appendTrajectoryPosition(std::string& frame, const Point3D& position);

class EllipsoidGauss3D;
class Ellipsoids_ReadAndStore;
class Histogram3D;
class Histograms3D_ReadAndStore;
class Nucleotide_Base3Atoms;
class RNAConformer;
class RNAConformers_ReadAndStore;

// Base letters by base type: A = 0, C = 1, G = 2, U = 3.
extern const char v_baseType2fastaName[5];
constexpr int N_BASE_TYPES = 4;

// The letter of a base type; any other value ends the program.
char conv_baseType2baseName(int type);

// One coarse-grained residue: the backbone pseudo-atoms P and C4', the base
// nitrogen, a local frame anchored at C4' in which the base is stored (so that
// it follows the backbone rigidly), the pairing frame of the base, cached
// backbone geometry and the energy tables that score the residue.
//
// Every value a Monte Carlo move may change exists twice: current (after the
// trial move) and confirmed (Old, before it). confirm() copies current to
// confirmed, turnBack() the other way; saveCoordinates() keeps the best
// positions, which the writers use.
class Nucleotide {
public:
    int baseType = -1;  // -1 until set, and on the dummy that ends every chain
    std::unique_ptr<Dye> dye;
    std::vector<std::unique_ptr<Restraint>> restraints;
    int index = 0;  // running number among the real nucleotides, 0-based
    Atom atomC4;    // origin of the local frame
    Atom atomP;
    Atom atomN;     // N9 of purines, N1 of pyrimidines
    Atom scratch;   // its coord receives the offset from C4' of the base atom last transformed
    Point3D localN;
    Point3D localNOld;
    Nucleotide_Base3Atoms* nucleotidesPtr = nullptr;  // the structure's whole nucleotide array

    // Tables, owned by the structure's table sets; indexed by the partner's base type.
    std::array<Histogram3D*, N_BASE_TYPES> baseBaseHistograms = {};
    Histogram3D* baseC4Histogram = nullptr;
    Histogram3D* basePHistogram = nullptr;
    Histogram3D* baseExVolHistogram = nullptr;
    std::array<EllipsoidGauss3D*, N_BASE_TYPES> pairEllipsoids = {};
    RNAConformers_ReadAndStore* baseConformers = nullptr;

    // Cached backbone geometry, written by the structure's local-geometry energy.
    double angleC4Old = 0.0;
    double angleC4 = 0.0;  // P(i)-C4'(i)-P(i+1), radians
    double anglePOld = 0.0;
    double angleP = 0.0;   // C4'(i)-P(i+1)-C4'(i+1), radians
    double distC4POld = 0.0;
    double distC4P = 0.0;  // C4'(i)-P(i+1)
    double distPC4Old = 0.0;
    double distPC4 = 0.0;  // P(i)-C4'(i)

    Point3D frameXOld, frameYOld, frameZOld;
    Point3D pairV1Old, pairV2Old, pairV3Old;
    Point3D frameX, frameY, frameZ;  // local frame: unit axes, or all zero without a next nucleotide
    Point3D pairV1, pairV2, pairV3;  // pairing frame: unit axes, or all zero
    Point3D vecPC4Old, vecC4POld;
    Point3D vecPC4;  // C4'(i) - P(i)
    Point3D vecC4P;  // P(i+1) - C4'(i)

    Nucleotide* next = nullptr;  // the last real nucleotide's next is its chain's dummy
    Nucleotide* prev = nullptr;  // none for the first nucleotide of a chain

    int stiffnessFlag = 0;
    double stiffnessValue = 1.0;

    // The version digit of the histogram names, as a character code.
    virtual int getVersionId();
    // Follows a change of the backbone atoms: frames and base atoms.
    virtual void reCalc();
    void calcVectors();
    virtual void calcPairingVectors();
    // Replaces the base by a conformer drawn from the library.
    virtual void changeBaseConformer();
    virtual int isBaseFixed();
    virtual void set_stiffnessValue(double v);
    virtual double get_stiffnessValue();
    virtual int get_stiffnessFlag();
    // Watson-Crick contact of this base nitrogen with other's; with both set,
    // the contact must hold from the partner's side as well.
    virtual int isInWWContact(Nucleotide* other, int both);

    void calcLocalNitrogenFromGlobal();
    void calcGlobalNitrogenFromLocal();
    // Backbone pseudo-torsions in [0, 2*pi); 2.9 and 3.7 at a chain end.
    double calcAngleEta() const;
    double calcAngleTheta() const;

    // First placement of the base of a nucleotide built from a sequence.
    void initBaseCoordsFromName();

    void saveCoordinates();
    void confirm();
    void turnBack();

    // Bind the tables by name; the dummy (base type -1) binds nothing.
    int assignHistogramPtrs(Histograms3D_ReadAndStore* set);
    // Returns the number of partner base types with an ellipsoid.
    int assignEllipsoidPtrs(Ellipsoids_ReadAndStore* set);
    void assignConformersPtr(RNAConformers_ReadAndStore** byType);

    // The atom of that exact name ("P", "C4'" or "C4*", "N", "N1" or "N9"), or nullptr.
    Atom* getAtomPtr(const char* name);

    void writeToPDB(FILE* file);
    // Appends the trajectory numbers of P, C4' and N (best positions).
    void appendToTrajectory(std::string& frame) const;

    // Attaches a dye to this real nucleotide, with the helix ends of the
    // dye table for its running number, and places it. A running number that
    // no helix of the table holds ends the program.
    void addDye();
    // Places the dye from the current positions of the helix ends and of
    // this nucleotide's frame.
    void recountDyePosition();

protected:
    // A chain's dummy (type -1) has no base, no tables and no pair energies.
    static bool isRealBaseType(int type) { return type >= 0 && type < N_BASE_TYPES; }

    // The table for a partner base type; a partner without a base has none.
    template <typename Table>
    static Table* tableFor(const std::array<Table*, N_BASE_TYPES>& tables, int partnerType)
    {
        return isRealBaseType(partnerType) ? tables[partnerType] : nullptr;
    }

    // Whether local lies in the first ellipsoid (the one that decides) of the
    // pair kind with a partner of that type; false without an ellipsoid.
    bool isInPairEllipsoid(int partnerType, const Point3D& local) const;

    // A difference vector expressed on the pairing axes of the chosen copy.
    template <StateCopy S>
    Point3D onPairingAxes(const Point3D& d) const
    {
        return {select<S>(pairV1, pairV1Old).dot(d), select<S>(pairV2, pairV2Old).dot(d),
                select<S>(pairV3, pairV3Old).dot(d)};
    }

    // A global position in the local frame; scratch keeps the offset from C4'.
    Point3D localFromGlobal(const Point3D& position);
    // A local point placed in the current frame; scratch keeps the offset from C4'.
    Point3D globalFromLocal(const Point3D& local);

    // A conformer from the eta-theta bin inside a chain, from the whole library
    // at a chain end; nullptr when there is none (or no library).
    const RNAConformer* drawBaseConformer();

private:
    template <typename Copy>
    void forEachStatePair(Copy copy);
};
