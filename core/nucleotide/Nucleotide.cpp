/*
 * Keeps the base of a residue attached to its moving backbone. P, C4' and the next P define an
 * orthonormal frame at C4'; the base nitrogen is stored in that frame and placed again from it
 * after a move, and the pairing axes are then rebuilt from the placed atoms. A trial move changes
 * the current values, after which confirm() or turnBack() makes the two copies equal again. Tables
 * are bound by names built from base letters. Output takes the saved positions, so
 * saveCoordinates() has to run before anything is written.
 */
#include "nucleotide/Nucleotide.h"

#include "geometry/Fatal.h"
#include "nucleotide/Nucleotide_Base3Atoms.h"
#include "tables/EllipsoidGauss3D.h"
#include "tables/Ellipsoids_ReadAndStore.h"
#include "tables/Histograms3D_ReadAndStore.h"
#include "tables/RNAConformers_ReadAndStore.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

const char v_baseType2fastaName[5] = "ACGU";

namespace {

// Pseudo-torsions reported at a chain end, where a neighbour is missing.
constexpr double DEFAULT_ETA = 2.9;
constexpr double DEFAULT_THETA = 3.7;

// Table names: the first X becomes the own base letter, a second X the
// partner's letter, and * the model's version digit.
const char* const BASE_BASE_HISTOGRAM_NAME = "XX*.hist";
const char* const BASE_C4_HISTOGRAM_NAME = "X-C4_*.hist";
const char* const BASE_P_HISTOGRAM_NAME = "X-P_*.hist";
const char* const BASE_EXVOL_HISTOGRAM_NAME = "X_*_exvol.hist";
const char* const PAIR_ELLIPSOID_NAME = "N_XX_N";

// With own 'A', partner 'C' and version '3', "XX*.hist" becomes "AC3.hist". A pattern with one X
// never uses partner, and one without a star never uses version.
std::string tableName(const char* pattern, char own, char partner, char version)
{
    std::string name(pattern);
    bool ownPlaced = false;
    for (char& c : name) {
        if (c == 'X') {
            c = ownPlaced ? partner : own;
            ownPlaced = true;
        } else if (c == '*') {
            c = version;
        }
    }
    return name;
}

bool sameName(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

}  // namespace

char conv_baseType2baseName(int type)
{
    if (type < 0 || type >= N_BASE_TYPES)
        fatal("improper call of function Nucleotide::conv_baseType2baseName(int)\n"
              "argument out of range; should be between: %d %d, but is: %d\n",
              0, N_BASE_TYPES - 1, type);
    return v_baseType2fastaName[type];
}

int Nucleotide::getVersionId() { return '2'; }

void Nucleotide::reCalc()
{
    // The order matters: the nitrogen is placed on the new frame, and the pairing axes read the
    // placed nitrogen.
    calcVectors();
    calcGlobalNitrogenFromLocal();
    calcPairingVectors();
    if (dye)
        recountDyePosition();
}

void Nucleotide::calcVectors()
{
    if (!next) {
        frameX = frameY = frameZ = Point3D();
        return;
    }
    vecPC4 = atomC4.coord - atomP.coord;
    vecC4P = next->atomP.coord - atomC4.coord;
    const Point3D u = unit(vecPC4);
    const Point3D w = unit(vecC4P);
    // u and w have unit length, so u - w and u + w are perpendicular: their dot product is 1 - 1 =
    // 0. The cross product then completes an orthonormal frame, which localFromGlobal() relies on.
    frameX = unit(u - w);
    frameY = unit(u + w);
    frameZ = frameX.cross(frameY);
}

void Nucleotide::calcPairingVectors()
{
    if (!next) {
        pairV1 = pairV2 = pairV3 = Point3D();
        return;
    }
    pairV1 = unit(atomN.coord - atomC4.coord);
    const Point3D g = next->atomP.coord - atomC4.coord;
    // Removing from g its part along pairV1 leaves a vector perpendicular to pairV1; for g = (3,
    // 4, 0) and pairV1 = (1, 0, 0) that is (0, 4, 0), scaled to (0, 1, 0).
    pairV2 = unit(g - pairV1 * g.dot(pairV1));
    pairV3 = pairV1.cross(pairV2);
}

void Nucleotide::changeBaseConformer()
{
    const RNAConformer* conformer = drawBaseConformer();
    if (!conformer || conformer->getPointsPtr()->empty())
        return;
    localN = conformer->getPointsPtr()->front();
    calcGlobalNitrogenFromLocal();
    calcPairingVectors();
}

int Nucleotide::isBaseFixed() { return atomN.fixed ? 1 : 0; }

void Nucleotide::set_stiffnessValue(double v)
{
    stiffnessFlag = 1;
    stiffnessValue = v;
}

double Nucleotide::get_stiffnessValue() { return stiffnessValue; }

int Nucleotide::get_stiffnessFlag() { return stiffnessFlag; }

int Nucleotide::isInWWContact(Nucleotide* other, int both)
{
    const Point3D local = onPairingAxes<StateCopy::Current>(other->atomN.coord - atomC4.coord);
    if (!isInPairEllipsoid(other->baseType, local))
        return 0;
    // The partner is asked with both = 0, which ends the exchange after one call back.
    return both ? other->isInWWContact(this, 0) : 1;
}

bool Nucleotide::isInPairEllipsoid(int partnerType, const Point3D& local) const
{
    const EllipsoidGauss3D* ellipsoid = tableFor(pairEllipsoids, partnerType);
    return ellipsoid && (ellipsoid->isInInnerCutOff(local) & 1);
}

Point3D Nucleotide::localFromGlobal(const Point3D& position)
{
    scratch.coord = position - atomC4.coord;
    const Point3D& s = scratch.coord;
    // Dot products with the axes undo globalFromLocal() because the frame is orthonormal. With the
    // zero axes of a nucleotide that has no next, the result is the zero vector.
    return {frameX.dot(s), frameY.dot(s), frameZ.dot(s)};
}

Point3D Nucleotide::globalFromLocal(const Point3D& local)
{
    scratch.coord = frameX * local.x + frameY * local.y + frameZ * local.z;
    return scratch.coord + atomC4.coord;
}

void Nucleotide::calcLocalNitrogenFromGlobal() { localN = localFromGlobal(atomN.coord); }

void Nucleotide::calcGlobalNitrogenFromLocal() { atomN.coord = globalFromLocal(localN); }

double Nucleotide::calcAngleEta() const
{
    if (!next || !prev)
        return DEFAULT_ETA;
    return prev->atomC4.coord.torsionalAngle(atomP.coord, atomC4.coord, next->atomP.coord);
}

double Nucleotide::calcAngleTheta() const
{
    // Theta needs nothing from prev, yet both angles fall back under the same condition, so the
    // pair is either wholly measured or wholly default.
    if (!next || !prev)
        return DEFAULT_THETA;
    return atomP.coord.torsionalAngle(atomC4.coord, next->atomP.coord, next->atomC4.coord);
}

const RNAConformer* Nucleotide::drawBaseConformer()
{
    if (!baseConformers)
        return nullptr;
    if (prev && next)
        return baseConformers->getRandomConformer(calcAngleEta(), calcAngleTheta());
    return baseConformers->getRandomConformer();
}

void Nucleotide::initBaseCoordsFromName()
{
    calcVectors();
    changeBaseConformer();
    // changeBaseConformer() returns early when there is nothing to draw; these two calls then
    // still place the nitrogen from the localN already held and build its axes.
    calcGlobalNitrogenFromLocal();
    calcPairingVectors();
    Nucleotide::confirm();
}

// One list serves both directions: confirm() and turnBack() differ only in which argument they
// write. A field with an Old twin that is left out here would keep its trial value after a
// rejected move.
template <typename Copy>
void Nucleotide::forEachStatePair(Copy copy)
{
    copy(atomC4.coord, atomC4.coordOld);
    copy(atomP.coord, atomP.coordOld);
    copy(atomN.coord, atomN.coordOld);
    copy(scratch.coord, scratch.coordOld);
    copy(vecPC4, vecPC4Old);
    copy(vecC4P, vecC4POld);
    copy(frameX, frameXOld);
    copy(frameY, frameYOld);
    copy(frameZ, frameZOld);
    copy(distC4P, distC4POld);
    copy(distPC4, distPC4Old);
    copy(angleC4, angleC4Old);
    copy(angleP, anglePOld);
    copy(localN, localNOld);
    copy(pairV1, pairV1Old);
    copy(pairV2, pairV2Old);
    copy(pairV3, pairV3Old);
}

void Nucleotide::confirm()
{
    forEachStatePair([](const auto& current, auto& confirmed) { confirmed = current; });
}

void Nucleotide::turnBack()
{
    forEachStatePair([](auto& current, const auto& confirmed) { current = confirmed; });
}

void Nucleotide::saveCoordinates()
{
    atomP.coordSaved = atomP.coord;
    atomC4.coordSaved = atomC4.coord;
    atomN.coordSaved = atomN.coord;
}

int Nucleotide::assignHistogramPtrs(Histograms3D_ReadAndStore* set)
{
    if (baseType == -1)
        return 0;
    const char own = conv_baseType2baseName(baseType);
    const char version = static_cast<char>(getVersionId());
    // For a G and version '3' the names are "GA3.hist" to "GU3.hist", then "G-C4_3.hist",
    // "G-P_3.hist" and "G_3_exvol.hist".
    for (int partner = 0; partner < N_BASE_TYPES; ++partner) {
        const std::string name = tableName(BASE_BASE_HISTOGRAM_NAME, own, v_baseType2fastaName[partner], version);
        baseBaseHistograms[partner] = set->getHistogramPtrByName(name.c_str());
    }
    baseC4Histogram = set->getHistogramPtrByName(tableName(BASE_C4_HISTOGRAM_NAME, own, own, version).c_str());
    basePHistogram = set->getHistogramPtrByName(tableName(BASE_P_HISTOGRAM_NAME, own, own, version).c_str());
    baseExVolHistogram = set->getHistogramPtrByName(tableName(BASE_EXVOL_HISTOGRAM_NAME, own, own, version).c_str());
    return 0;
}

int Nucleotide::assignEllipsoidPtrs(Ellipsoids_ReadAndStore* set)
{
    if (baseType == -1)
        return 0;
    const char own = conv_baseType2baseName(baseType);
    int found = 0;
    for (int partner = 0; partner < N_BASE_TYPES; ++partner) {
        const std::string name = tableName(PAIR_ELLIPSOID_NAME, own, v_baseType2fastaName[partner], ' ');
        pairEllipsoids[partner] = set->getEllipsoidPtrByName(name.c_str());
        if (pairEllipsoids[partner])
            ++found;
    }
    return found;
}

void Nucleotide::assignConformersPtr(RNAConformers_ReadAndStore** byType)
{
    if (baseType >= 0 && baseType < N_BASE_TYPES)
        baseConformers = byType[baseType];
}

Atom* Nucleotide::getAtomPtr(const char* name)
{
    if (sameName(name, "P"))
        return &atomP;
    if (sameName(name, "C4'") || sameName(name, "C4*"))
        return &atomC4;
    if (sameName(name, "N") || sameName(name, "N1") || sameName(name, "N9"))
        return &atomN;
    return nullptr;
}

void Nucleotide::writeToPDB(FILE* file)
{
    atomP.writeToPDB(file, atomP.coordSaved);
    atomC4.writeToPDB(file, atomC4.coordSaved);
    atomN.writeToPDB(file, atomN.coordSaved);
}

void Nucleotide::appendToTrajectory(std::string& frame) const
{
    for (const Atom* atom : {&atomP, &atomC4, &atomN})
        appendTrajectoryPosition(frame, atom->coordSaved);
}

void appendTrajectoryPosition(std::string& frame, const Point3D& position)
{
    char text[128];
    const int length = std::snprintf(text, sizeof(text), " %.3lf %.3lf %.3lf", position.x, position.y, position.z);
    // snprintf returns the length the full text would need, which can exceed the buffer: a result
    // of 200 is cut to the 127 characters really stored.
    frame.append(text, static_cast<size_t>(std::min(length, static_cast<int>(sizeof(text)) - 1)));
}

void Nucleotide::addDye()
{
    std::unique_ptr<Dye> marker(new (std::nothrow) Dye);
    if (!marker)
        fatal("Error in allocating memory for dye in nucleotide %d\n", index);
    // The dye is attached only after the table search succeeds, and nucleotidesPtr must already be
    // set, because the placement reads the nitrogens of the helix ends.
    if (!Dye::helixEndsFor(index, marker->dyeNucleotides))
        fatal("no helix of the dye table holds nucleotide %d (running number counted from 0), a dye cannot be "
              "placed on it\n",
              index);
    dye = std::move(marker);
    recountDyePosition();
}

void Nucleotide::recountDyePosition()
{
    const int* ends = dye->dyeNucleotides;
    // Each end of the axis is the midpoint of two nitrogens. For running number 50 the table gives
    // 34, 29, 57 and 52: the axis runs from the middle of 34 and 29 to the middle of 57 and 52.
    const Point3D axisStart = (nucleotidesPtr[ends[0]].atomN.coord + nucleotidesPtr[ends[1]].atomN.coord) * 0.5;
    const Point3D axisEnd = (nucleotidesPtr[ends[2]].atomN.coord + nucleotidesPtr[ends[3]].atomN.coord) * 0.5;
    const Point3D axis = unit(axisEnd - axisStart);

    Point3D anchor = atomC4.coord + frameX * -0.28 + frameY * -1.7 + frameZ * -5.02;
    anchor = anchor + axis * 3.5;
    const Point3D fromStart = anchor - axisStart;
    // Length times cosine is the projection on the axis, so foot is the axis point nearest the
    // anchor.
    const double alongAxis = fromStart.length() * std::cos(fromStart.anglePrecise(axis));
    const Point3D foot = axisStart + axis * alongAxis;

    // Turn the anchor about the axis by a sixth of a turn, then put the dye
    // 6 A from the axis in that direction.
    const Point3D radial = unit(anchor - foot);
    const Point3D tangent = axis.cross(radial);
    const double radius = (anchor - foot).length();
    // tangent points along a right-handed turn about axis, so subtracting it turns the other way,
    // by 60 degrees. radius drops out again, since the next line rescales the direction to 6.
    const Point3D turned = foot + (radial * 0.4999978792725457 - tangent * 0.8660266281835431) * radius;
    dye->dyePosition = foot + unit(turned - foot) * 6.0;
}
