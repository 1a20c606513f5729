/*
 * Keeps the three base atoms of a nucleotide in step with its backbone and scores them against
 * other nucleotides. The base is held in local coordinates: a recomputation goes from the backbone
 * frame to the global atoms, then to the middle point MB and the pairing axes in which the tables
 * are read. The energy terms are templates over StateCopy, and their After and Before forms only
 * choose the current or the confirmed copies. After a trial move, confirm() accepts the current
 * state and turnBack() restores the confirmed one. Coordinates go to the output from a third set,
 * filled by saveCoordinates().
 */
#include "nucleotide/Nucleotide_Base3Atoms.h"

#include "geometry/Fatal.h"
#include "tables/Histogram3D.h"
#include "tables/RNAConformer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// A partner (or backbone atom) this far or farther above or below the base
// plane gets no histogram value.
constexpr double MAX_PLANE_HEIGHT = 6.0;
// Watson-Crick partners face each other antiparallel within 60 degrees.
constexpr double WW_MAX_PLANES_COSINE = -0.5;

// The part of the base's reach (and A) added for rounding: the frames that
// place the base are orthonormal to about 1e-15, so its atoms keep their
// distances from MB far closer than that.
constexpr double BASE_REACH_MARGIN = 1e-3;

bool isWithinPlaneHeight(const Point3D& local) { return std::fabs(local.y) < MAX_PLANE_HEIGHT; }

// Linear penalty outside the window [lo, hi], 0 inside (ends included).
double outsideWindow(double x, double lo, double hi)
{
    if (x > hi)
        return x - hi;
    if (x < lo)
        return lo - x;
    return 0.0;
}

void reportFailedPDBRecord(int written)
{
    // fprintf returns a negative number on failure; the failure is reported and the run goes on.
    if (written < 0)
        std::fprintf(stderr, "Error in writing output to pdb file\n");
}

void writeBond(FILE* file, int first, int second)
{
    if (std::fprintf(file, "%d %d\n", first, second) < 0)
        std::fprintf(stderr, "Error in writing to profl bonds file\n");
}

}  // namespace

int Nucleotide_Base3Atoms::getVersionId() { return '3'; }

void Nucleotide_Base3Atoms::reCalc() { reCalcEach(this, this + 1); }

void Nucleotide_Base3Atoms::reCalcEach(Nucleotide_Base3Atoms* first, Nucleotide_Base3Atoms* last)
{
    for (Nucleotide_Base3Atoms* n = first; n != last; ++n)
        n->calcVectors();
    // A dye reads the N atoms of other nucleotides: placed here, it finds
    // those before it recomputed and those after it not yet, as when each
    // nucleotide is recomputed whole.
    for (Nucleotide_Base3Atoms* n = first; n != last; ++n) {
        // The order matters: the pairing axes are built from the global N, C2 and C4/C6, which
        // this call has just placed.
        n->calcGlobalBaseFromLocal();
        n->calcPairingVectors();
        if (n->dye)
            n->recountDyePosition();
    }
}

void Nucleotide_Base3Atoms::calcPairingVectors()
{
    // Without a next nucleotide the axes are zero. Its cosine with any partner is then 0, so it
    // fails the Watson-Crick plane test and its plane alignment is 0.
    if (!next) {
        pairV1 = pairV2 = pairV3 = Point3D();
        return;
    }
    pairV1 = unit(atomC46.coord - atomN.coord);
    // w and pairV1 both lie in the base plane, so their cross product is its normal. pairV3 needs
    // no unit(), being the product of two perpendicular unit vectors.
    const Point3D w = atomC2.coord - atomC46.coord;
    pairV2 = unit(w.cross(pairV1));
    pairV3 = pairV1.cross(pairV2);
}

void Nucleotide_Base3Atoms::changeBaseConformer()
{
    const RNAConformer* conformer = drawBaseConformer();
    // With no conformer, or one of fewer than three points, the base stays as it was.
    if (!conformer || conformer->getPointsPtr()->size() < 3)
        return;
    const std::vector<Point3D>& points = *conformer->getPointsPtr();
    localN = points[0];
    localC2 = points[1];
    localC46 = points[2];
    // The reach follows from the local coordinates, so it has to be renewed whenever they change.
    // The backbone has not moved, so its frame still holds.
    calcBaseReach();
    calcGlobalBaseFromLocal();
    calcPairingVectors();
}

int Nucleotide_Base3Atoms::isBaseFixed() { return (atomN.fixed || atomC2.fixed || atomC46.fixed) ? 1 : 0; }

int Nucleotide_Base3Atoms::isInWWContact(Nucleotide_Base3Atoms* other, int both)
{
    if (!facesInPairEllipsoid<StateCopy::Current>(*other))
        return 0;
    // The ellipsoid test depends on whose frame is used, so with both set the partner must confirm
    // it from its side. Passing 0 ends the exchange after that one call.
    return both ? other->isInWWContact(this, 0) : 1;
}

template <StateCopy S>
bool Nucleotide_Base3Atoms::facesInPairEllipsoid(const Nucleotide_Base3Atoms& other) const
{
    // The normals are unit vectors, so this is the cosine between them: -0.7 passes, -0.3 fails,
    // and exactly -0.5 still passes.
    if (select<S>(pairV2, pairV2Old).dot(select<S>(other.pairV2, other.pairV2Old)) > WW_MAX_PLANES_COSINE)
        return false;
    return isInPairEllipsoid(other.baseType, toPairingFrame<S>(positionOf<S>(other.atomMB)));
}

// The template is public but its body is only in this file, so other files that call it need both
// copies instantiated here.
template bool Nucleotide_Base3Atoms::facesInPairEllipsoid<StateCopy::Current>(const Nucleotide_Base3Atoms&) const;
template bool Nucleotide_Base3Atoms::facesInPairEllipsoid<StateCopy::Confirmed>(const Nucleotide_Base3Atoms&) const;

void Nucleotide_Base3Atoms::initialize()
{
    // The frame comes first because the local base coordinates are expressed in it. confirm()
    // comes last, so that the Old copies start out equal to the finished state.
    calcVectors();
    calcLocalBaseFromGlobal();
    calcMiddlePoint();
    calcPairingVectors();
    confirm();
}

void Nucleotide_Base3Atoms::calcLocalBaseFromGlobal()
{
    localC2 = localFromGlobal(atomC2.coord);
    localC46 = localFromGlobal(atomC46.coord);
    calcLocalNitrogenFromGlobal();
    // Needs localN as well, so it follows the nitrogen's conversion.
    calcBaseReach();
}

void Nucleotide_Base3Atoms::calcGlobalBaseFromLocal()
{
    atomC2.coord = globalFromLocal(localC2);
    atomC46.coord = globalFromLocal(localC46);
    calcGlobalNitrogenFromLocal();
    // MB is the mean of the global N and C4/C6, so both must be in place before it.
    calcMiddlePoint();
}

void Nucleotide_Base3Atoms::calcMiddlePoint() { atomMB.coord = (atomN.coord + atomC46.coord) * 0.5; }

void Nucleotide_Base3Atoms::calcBaseReach()
{
    const Point3D middle = (localN + localC46) * 0.5;
    // N and C4/C6 are equally far from their middle, so testing N covers both. A largest distance
    // of 2.0 gives a baseReach of 2.0 * 1.001 + 0.001 = 2.003.
    const double reach = std::sqrt(std::max(middle.squaredDistance(localC2), middle.squaredDistance(localN)));
    baseReach = reach * (1.0 + BASE_REACH_MARGIN) + BASE_REACH_MARGIN;
}

template <StateCopy S>
Point3D Nucleotide_Base3Atoms::toPairingFrame(const Point3D& p) const
{
    return onPairingAxes<S>(p - positionOf<S>(atomMB));
}

template Point3D Nucleotide_Base3Atoms::toPairingFrame<StateCopy::Current>(const Point3D&) const;
template Point3D Nucleotide_Base3Atoms::toPairingFrame<StateCopy::Confirmed>(const Point3D&) const;

// The result is complete before out is written, so out and p may point to the same object.
void Nucleotide_Base3Atoms::transfPointToLocalUsingParVectors(Point3D* out, Point3D* p)
{
    *out = toPairingFrame<StateCopy::Current>(*p);
}

void Nucleotide_Base3Atoms::transfPointToLocalUsingParVectorsOld(Point3D* out, Point3D* p)
{
    *out = toPairingFrame<StateCopy::Confirmed>(*p);
}

Point3D Nucleotide_Base3Atoms::transfPointToLocalUsingParVectors(Point3D p)
{
    return toPairingFrame<StateCopy::Current>(p);
}

Point3D Nucleotide_Base3Atoms::transfPointToLocalUsingParVectorsOld(Point3D p)
{
    return toPairingFrame<StateCopy::Confirmed>(p);
}

// The one list of base state that confirm() and turnBack() share, current copy first. A new field
// that a trial move can change belongs here, or a rejected move would leave it altered. Inherited
// state such as atomN is not in the list.
template <typename Copy>
void Nucleotide_Base3Atoms::forEachBaseStatePair(Copy copy)
{
    copy(atomC2.coord, atomC2.coordOld);
    copy(atomC46.coord, atomC46.coordOld);
    copy(atomMB.coord, atomMB.coordOld);
    copy(localC2, localC2Old);
    copy(localC46, localC46Old);
    copy(baseReach, baseReachOld);
}

void Nucleotide_Base3Atoms::confirm()
{
    Nucleotide::confirm();
    forEachBaseStatePair([](const auto& current, auto& confirmed) { confirmed = current; });
}

void Nucleotide_Base3Atoms::turnBack()
{
    Nucleotide::turnBack();
    forEachBaseStatePair([](auto& current, const auto& confirmed) { current = confirmed; });
}

void Nucleotide_Base3Atoms::saveCoordinates()
{
    // The saved set is separate from the Old copies: later moves, confirmed or turned back, leave
    // the base atoms' saved positions alone.
    Nucleotide::saveCoordinates();
    atomC2.coordSaved = atomC2.coord;
    atomC46.coordSaved = atomC46.coord;
    atomMB.coordSaved = atomMB.coord;
}

Atom* Nucleotide_Base3Atoms::getAtomPtr(const char* name)
{
    if (Atom* atom = Nucleotide::getAtomPtr(name))
        return atom;
    if (std::strcmp(name, "C2") == 0)
        return &atomC2;
    // Both names give the same atom, whatever the base type. The comparison is exact, so the
    // sugar's C4' does not match here.
    if (std::strcmp(name, "C4") == 0 || std::strcmp(name, "C6") == 0)
        return &atomC46;
    if (std::strcmp(name, "MB") == 0)
        return &atomMB;
    return nullptr;
}

// |pairV2 . other.pairV2|^(1/2): 1 for parallel or antiparallel base planes,
// 0 for perpendicular ones.
template <StateCopy S>
double Nucleotide_Base3Atoms::planesAlignment(const Nucleotide_Base3Atoms& other) const
{
    // A cosine of -0.81 gives 0.9, the same as 0.81: the sign, and so which face is turned to the
    // partner, does not count.
    return std::sqrt(std::fabs(select<S>(pairV2, pairV2Old).dot(select<S>(other.pairV2, other.pairV2Old))));
}

// The partner's middle point and base atoms in this base's excluded-volume table.
template <StateCopy S>
double Nucleotide_Base3Atoms::baseExcludedVolume(const Nucleotide_Base3Atoms& other,
                                                 const Point3D& partnerMiddleLocal) const
{
    // The caller has already converted the middle point for the pair table, so only the three
    // atoms are converted here. The caller also checks that the table exists.
    double volume = baseExVolHistogram->get_value(partnerMiddleLocal);
    volume += baseExVolHistogram->get_value(toPairingFrame<S>(positionOf<S>(other.atomN)));
    volume += baseExVolHistogram->get_value(toPairingFrame<S>(positionOf<S>(other.atomC2)));
    volume += baseExVolHistogram->get_value(toPairingFrame<S>(positionOf<S>(other.atomC46)));
    return volume;
}

template <StateCopy S>
double Nucleotide_Base3Atoms::baseBaseEnergy(const Nucleotide_Base3Atoms& other, int both) const
{
    // The types index the tables below, so a nucleotide without a real base type must leave here.
    if (!isRealBaseType(baseType) || !isRealBaseType(other.baseType))
        return 0.0;
    const Point3D& middle = positionOf<S>(atomMB);
    const Point3D& partnerMiddle = positionOf<S>(other.atomMB);
    const Point3D local = toPairingFrame<S>(partnerMiddle);

    double energy = 0.0;
    const Histogram3D* pairHistogram = baseBaseHistograms[other.baseType];
    if (pairHistogram && isWithinPlaneHeight(local))
        energy = pairHistogram->get_value(local) * planesAlignment<S>(other);
    // The range depends on which base looks. At a squared distance of 65, type 0 does not score a
    // type 1 partner (62.41), but type 1 scores a type 0 partner (67.24).
    if (baseExVolHistogram &&
        middle.squaredDistance(partnerMiddle) < v2_ExVolume_histogram_cutoff_sqrs[baseType][other.baseType])
        energy = baseExcludedVolume<S>(other, local) + energy;
    // The partner's view is added with both = 0, so the call does not come back a second time.
    if (both)
        energy += other.baseBaseEnergy<S>(*this, 0);
    return energy;
}

double Nucleotide_Base3Atoms::calc_BaseBaseEnergyAfter(Nucleotide_Base3Atoms* other, int both)
{
    return baseBaseEnergy<StateCopy::Current>(*other, both);
}

double Nucleotide_Base3Atoms::calc_BaseBaseEnergyBefore(Nucleotide_Base3Atoms* other, int both)
{
    return baseBaseEnergy<StateCopy::Confirmed>(*other, both);
}

// The table's value at a backbone atom of the partner within the range of this base.
template <StateCopy S>
double Nucleotide_Base3Atoms::backboneAtomEnergy(const Histogram3D* histogram, const Point3D& atom,
                                                 double cutoffSqr) const
{
    if (!histogram)
        return 0.0;
    const Point3D offset = atom - positionOf<S>(atomMB);
    // The range is tested on the plain offset, before the projection onto the axes, which distant
    // atoms thus never need.
    if (offset.squaredLength() >= cutoffSqr)
        return 0.0;
    const Point3D local = onPairingAxes<S>(offset);
    // Being in range is not enough: an atom 8 A straight above MB passes a cutoff of 81.0 (64 <
    // 81) but is too high above the plane and scores 0.
    return isWithinPlaneHeight(local) ? histogram->get_value(local) : 0.0;
}

template <StateCopy S>
double Nucleotide_Base3Atoms::baseBackboneEnergy(const Nucleotide_Base3Atoms& other) const
{
    if (!isRealBaseType(baseType))
        return 0.0;
    // One range, set by this base's own type, serves both atoms. The term is one-sided: the
    // partner's base against this backbone takes a separate call.
    const double cutoffSqr = v_BaseBackbone_histogram_cutoff_sqrs[baseType];
    double energy = backboneAtomEnergy<S>(baseC4Histogram, positionOf<S>(other.atomC4), cutoffSqr);
    energy += backboneAtomEnergy<S>(basePHistogram, positionOf<S>(other.atomP), cutoffSqr);
    return energy;
}

double Nucleotide_Base3Atoms::calc_BaseC4_BaseP_EnergyAfter(Nucleotide_Base3Atoms* other)
{
    return baseBackboneEnergy<StateCopy::Current>(*other);
}

double Nucleotide_Base3Atoms::calc_BaseC4_BaseP_EnergyBefore(Nucleotide_Base3Atoms* other)
{
    return baseBackboneEnergy<StateCopy::Confirmed>(*other);
}

template <StateCopy S>
double Nucleotide_Base3Atoms::wwAberrance(const Nucleotide_Base3Atoms& other, int flag) const
{
    // Returns before any of the four distances is computed.
    if (!flag)
        return 0.0;
    return calc_WW_AberrancePenalty(positionOf<S>(atomC4).distance(positionOf<S>(other.atomC4)),
                                    positionOf<S>(atomN).distance(positionOf<S>(other.atomN)),
                                    positionOf<S>(atomC2).distance(positionOf<S>(other.atomC2)),
                                    positionOf<S>(atomC46).distance(positionOf<S>(other.atomC46)));
}

double Nucleotide_Base3Atoms::calc_WW_AberranceEnergyAfter(Nucleotide_Base3Atoms* other, int flag)
{
    return wwAberrance<StateCopy::Current>(*other, flag);
}

double Nucleotide_Base3Atoms::calc_WW_AberranceEnergyBefore(Nucleotide_Base3Atoms* other, int flag)
{
    return wwAberrance<StateCopy::Confirmed>(*other, flag);
}

double Nucleotide_Base3Atoms::calc_WW_AberrancePenalty(double dC4, double dN, double dC2, double dC46)
{
    // The four excesses add up with equal weight. Distances of 16.0, 9.0, 3.5 and 4.5 give 0.5 + 0
    // + 0.3 + 0 = 0.8; inside all the windows the sum is 0.
    return outsideWindow(dC4, 14.3, 15.5) + outsideWindow(dN, 8.5, 9.5) + outsideWindow(dC2, 3.8, 4.85) +
           outsideWindow(dC46, 3.95, 4.95);
}

void Nucleotide_Base3Atoms::writeToPDB(FILE* file)
{
    Nucleotide::writeToPDB(file);
    // Writes the saved positions, not the current ones, so saveCoordinates() must have run for the
    // state that is wanted.
    atomC2.writeToPDB(file, atomC2.coordSaved);
    atomC46.writeToPDB(file, atomC46.coordSaved);
}

void Nucleotide_Base3Atoms::appendToTrajectory(std::string& frame) const
{
    Nucleotide::appendToTrajectory(frame);
    appendTrajectoryPosition(frame, atomC2.coordSaved);
    appendTrajectoryPosition(frame, atomC46.coordSaved);
}

void Nucleotide_Base3Atoms::addConnectsToPDB(FILE* file)
{
    if (!next)
        return;
    // A next nucleotide of type -1 ends the chain, so C4' gets no link to a following P.
    if (next->baseType == -1)
        reportFailedPDBRecord(
            std::fprintf(file, "CONECT %4d %4d %4d\n", atomC4.serial, atomP.serial, atomN.serial));
    else
        reportFailedPDBRecord(std::fprintf(file, "CONECT %4d %4d %4d %4d\n", atomC4.serial, atomP.serial,
                                           atomN.serial, next->atomP.serial));
    reportFailedPDBRecord(std::fprintf(file, "CONECT %4d %4d %4d\n", atomC2.serial, atomN.serial, atomC46.serial));
    reportFailedPDBRecord(std::fprintf(file, "CONECT %4d %4d %4d\n", atomC46.serial, atomC2.serial, atomN.serial));
}

void Nucleotide_Base3Atoms::addBondsForProfl(FILE* file, int lastIndex)
{
    // For index 2, p is 10: the bonds are 10-11, 11-12, the base triangle 12-13, 13-14, 14-12, and
    // then 11-15 to the next P unless this is the last index.
    const int p = 5 * index;  // this nucleotide's P in a trajectory frame; C4', N, C2, C4/C6 follow
    writeBond(file, p, p + 1);
    writeBond(file, p + 1, p + 2);
    writeBond(file, p + 2, p + 3);
    writeBond(file, p + 3, p + 4);
    writeBond(file, p + 4, p + 2);
    if (index < lastIndex)
        writeBond(file, p + 1, p + 5);
}
