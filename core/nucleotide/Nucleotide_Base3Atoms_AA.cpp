/*
 * Rebuilds the real atoms of a nucleotide from its coarse-grained counterpart, one frame at a
 * time. The named atoms are created first, from the base type; the frame's positions, frames and
 * links are then copied, and both placement steps read them. The backbone comes from the nearest
 * library conformer through the local frame, the base from a single stored geometry through the
 * pairing frame. Residue fields, serials and PDB output then run over the same two atom vectors,
 * backbone before base.
 */
#include "nucleotide/Nucleotide_Base3Atoms_AA.h"

#include "geometry/Fatal.h"
#include "tables/RNAConformers_ReadAndStore.h"

#include <iterator>
#include <limits>

namespace {

// Points of a backbone conformer: the twelve backbone atoms, then the base
// nitrogen and the P of the following nucleotide, which serve only the fit.
constexpr int N_BACKBONE_CONFORMER_POINTS = 14;
// Indices into a conformer's points. C4' is 5 because it is the sixth name in v_backbone_atoms;
// the two fit-only points follow the twelve atoms, hence 12 and 13.
constexpr int CONFORMER_P = 0;
constexpr int CONFORMER_C4 = 5;
constexpr int CONFORMER_N = 12;
constexpr int CONFORMER_NEXT_P = 13;

struct NameTable {
    const char* const* names;
    int count;
};

NameTable baseAtomNames(int baseType)
{
    switch (baseType) {
    case 0:
        return {v_A_atoms, static_cast<int>(std::size(v_A_atoms))};
    case 1:
        return {v_C_atoms, static_cast<int>(std::size(v_C_atoms))};
    case 2:
        return {v_G_atoms, static_cast<int>(std::size(v_G_atoms))};
    case 3:
        return {v_U_atoms, static_cast<int>(std::size(v_U_atoms))};
    // A type outside 0 to 3 gets an empty table, so its nucleotide has no base atoms and the loops
    // over them do nothing.
    default:
        return {nullptr, 0};
    }
}

// Appends without clearing, so a second call on the same vector would double its atoms and break
// the match with the conformer points.
void appendNamedAtoms(std::vector<Atom>& atoms, const char* const* names, int count)
{
    for (int i = 0; i < count; ++i) {
        atoms.emplace_back();
        atoms.back().setName(names[i]);
    }
}

// A rebuilt atom has one position: current, confirmed and best alike.
void placeAtom(Atom& atom, const Point3D& position)
{
    atom.coord = position;
    atom.coordSaved = position;
    atom.coordOld = position;
}

void copyResidueFields(Atom& atom, const Atom& from)
{
    atom.setResName(from.resName);
    atom.chainId = from.chainId;
    atom.resSeq = from.resSeq;
    atom.occupancy = from.occupancy;
    atom.bFactor = from.bFactor;
}

}  // namespace

void Nucleotide_Base3Atoms_AA::init_typeRelated(const Nucleotide_Base3Atoms* cg)
{
    baseType = cg->baseType;
    appendNamedAtoms(v_backboneAtoms, v_backbone_atoms, N_BACKBONE_ATOMS);
    const NameTable base = baseAtomNames(baseType);
    appendNamedAtoms(v_baseAtoms, base.names, base.count);
}

void Nucleotide_Base3Atoms_AA::init_coordsRelated(const Nucleotide_Base3Atoms* cg)
{
    index = cg->index;
    // Atom assignment copies positions, PDB fields and flags, never an anchor.
    atomC4 = cg->atomC4;
    atomP = cg->atomP;
    atomN = cg->atomN;
    atomC2 = cg->atomC2;
    atomC46 = cg->atomC46;
    atomMB = cg->atomMB;

    frameX = cg->frameX;
    frameY = cg->frameY;
    frameZ = cg->frameZ;
    frameXOld = cg->frameXOld;
    frameYOld = cg->frameYOld;
    frameZOld = cg->frameZOld;
    pairV1 = cg->pairV1;
    pairV2 = cg->pairV2;
    pairV3 = cg->pairV3;
    pairV1Old = cg->pairV1Old;
    pairV2Old = cg->pairV2Old;
    pairV3Old = cg->pairV3Old;
    vecPC4 = cg->vecPC4;
    vecC4P = cg->vecC4P;
    vecPC4Old = cg->vecPC4Old;
    vecC4POld = cg->vecC4POld;

    nucleotidesPtr = cg->nucleotidesPtr;
    // The links are taken over as they stand, so the fit reads the next P from the nucleotide that
    // cg itself links to.
    next = cg->next;
    prev = cg->prev;

    baseBaseHistograms = {};
    baseC4Histogram = nullptr;
    basePHistogram = nullptr;
    baseExVolHistogram = nullptr;
    pairEllipsoids = {};
    baseConformers = nullptr;
}

void Nucleotide_Base3Atoms_AA::fitBackboneAtoms()
{
    // Without a following nucleotide there is no next P to score against, and the backbone atoms
    // keep the positions they had.
    if (!next)
        return;
    const std::vector<Point3D>& points = *nearestBackboneConformer().getPointsPtr();
    // Runs over the atoms, not the points: nearestBackboneConformer() has checked that there are
    // 14 points, and the last two are never placed.
    for (std::size_t i = 0; i < v_backboneAtoms.size(); ++i)
        placeAtom(v_backboneAtoms[i], calcGlobalPointFromLocal(points[i]));
}

// The conformer whose P, C4', nitrogen and next P lie nearest (sum of the four
// distances) to the coarse-grained ones in the local frame; the earlier of
// equal scores. The last nucleotide of a chain, whose pseudo-torsions are not
// defined, chooses from the whole library, the others from their eta-theta bin.
const RNAConformer& Nucleotide_Base3Atoms_AA::nearestBackboneConformer()
{
    // The last nucleotide of a chain is recognised by its successor having no real base type.
    const std::vector<RNAConformer*>& candidates = isRealBaseType(next->baseType)
                                                       ? backboneConformers->getBin(calcAngleEta(), calcAngleTheta())
                                                       : backboneConformers->getAllConformers();
    // An empty bin is fatal even if other bins hold conformers, since front() below needs at least
    // one candidate.
    if (candidates.empty())
        fatal("void Nucleotide_Base3Atoms_AA::fitBackboneAtoms(): there are no backbone conformers for current "
              "context\n");

    // Bringing the four atoms into the local frame once lets each candidate be compared as stored,
    // without transforming its points.
    const Point3D localC4 = calcLocalPointFromGlobal(atomC4.coord);
    const Point3D localP = calcLocalPointFromGlobal(atomP.coord);
    const Point3D localNextP = calcLocalPointFromGlobal(next->atomP.coord);
    const Point3D localNitrogen = calcLocalPointFromGlobal(atomN.coord);

    // A frame without a defined score (degenerate positions) keeps the first candidate.
    const RNAConformer* best = candidates.front();
    double bestScore = std::numeric_limits<double>::max();
    for (const RNAConformer* candidate : candidates) {
        const std::vector<Point3D>& points = *candidate->getPointsPtr();
        if (points.size() != N_BACKBONE_CONFORMER_POINTS)
            fatal("void Nucleotide_Base3Atoms_AA::fitBackboneAtoms(): number of atoms in backbone conformer should "
                  "be: %d but is: %d\n",
                  N_BACKBONE_CONFORMER_POINTS, static_cast<int>(points.size()));
        // Plain distances, not squares: 0.5, 0.2, 0.3 and 1.0 give 2.0, which replaces a best of
        // 2.1 but not an earlier 2.0.
        const double score = localP.distance(points[CONFORMER_P]) + localC4.distance(points[CONFORMER_C4]) +
                             localNitrogen.distance(points[CONFORMER_N]) +
                             localNextP.distance(points[CONFORMER_NEXT_P]);
        if (score < bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    return *best;
}

void Nucleotide_Base3Atoms_AA::restoreBaseAtoms()
{
    // Has to come before baseCoords is used, because a chain's dummy has no base geometry.
    if (!isRealBaseType(baseType))
        return;
    const std::vector<RNAConformer*>& conformers = baseCoords->getAllConformers();
    if (conformers.empty())
        fatal("void Nucleotide_Base3Atoms_AA::restoreBaseAtoms(): there are no backbone conformers for current "
              "context\n");
    // Only the first conformer is used; its points must follow the order of the base's name table,
    // as the size check below cannot detect a swapped order.
    const std::vector<Point3D>& points = *conformers.front()->getPointsPtr();
    if (points.size() != v_baseAtoms.size())
        fatal("void Nucleotide_Base3Atoms_AA::restoreBaseAtoms(): number of atoms in v_points_ptr and v_baseAtoms "
              "doesn't match: %d != %d\n",
              static_cast<int>(points.size()), static_cast<int>(v_baseAtoms.size()));
    for (std::size_t i = 0; i < v_baseAtoms.size(); ++i)
        placeAtom(v_baseAtoms[i], calcGlobalPointFromLocalUsingParVectors(points[i]));
}

// Reads atomC4 and atomN, so it gives the right residue only after init_coordsRelated() has copied
// them. Names and serials stay untouched.
void Nucleotide_Base3Atoms_AA::assignAtomsProperties()
{
    for (Atom& atom : v_backboneAtoms)
        copyResidueFields(atom, atomC4);
    for (Atom& atom : v_baseAtoms)
        copyResidueFields(atom, atomN);
}

// For an adenine with first = 1 the backbone gets 1 to 12 and the ten base atoms 13 to 22; the
// result 23 is the first serial for the next nucleotide.
int Nucleotide_Base3Atoms_AA::renumberAtoms(int first)
{
    int serial = first;
    for (Atom& atom : v_backboneAtoms)
        atom.serial = serial++;
    for (Atom& atom : v_baseAtoms)
        atom.serial = serial++;
    return serial;
}

// Keeps the order of renumberAtoms(), so serials rise through the written records.
void Nucleotide_Base3Atoms_AA::writeToPDB(FILE* file)
{
    for (const Atom& atom : v_backboneAtoms)
        atom.writeToPDB(file, atom.coord);
    for (const Atom& atom : v_baseAtoms)
        atom.writeToPDB(file, atom.coord);
}

Point3D Nucleotide_Base3Atoms_AA::calcLocalPointFromGlobal(const Point3D& p) { return localFromGlobal(p); }

Point3D Nucleotide_Base3Atoms_AA::calcGlobalPointFromLocal(const Point3D& l) { return globalFromLocal(l); }

// Coordinates count along pairV1, pairV2 and pairV3 from MB: (1, 0, 2) lands at MB + pairV1 + 2 *
// pairV3. The base keeps its shape only while the three vectors are orthonormal.
Point3D Nucleotide_Base3Atoms_AA::calcGlobalPointFromLocalUsingParVectors(const Point3D& l) const
{
    return atomMB.coord + pairV1 * l.x + pairV2 * l.y + pairV3 * l.z;
}
