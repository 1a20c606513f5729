/*
 * Builds small coarse-grained structures with known geometry and turns them into PDB text for the
 * comparison tests. pairedChain places residues from ideal coordinates, movedRigidly can turn and
 * shift them using rows from rotationAbout, and coarseGrainedPdb writes the result. The order of
 * the five atoms in a residue is shared by placing and writing, so both must change together.
 */
#include "CoarseGrainedPdb.h"

#include "core/nucleotide/IdealBases.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// P and C4' behind the base, out of its plane.
const Point3D IDEAL_P(-3.0, 7.5, 1.0);
const Point3D IDEAL_C4(-2.5, 5.8, 0.5);

bool isPurine(char base) { return base == 'A' || base == 'G'; }

// Position in "ACGU": A 0, C 1, G 2, U 3. The base must be one of these, because strchr returns
// null for other letters.
int baseType(char base) { return static_cast<int>(std::strchr("ACGU", base) - "ACGU"); }

// PDB columns are fixed, so name must come padded to four characters and coordinates must fit in
// eight, that is from -999.999 to 9999.999.
std::string atomRecord(int serial, const char* name, const PlacedResidue& r, const Point3D& p)
{
    char line[100];
    std::snprintf(line, sizeof(line), "ATOM  %5d %4s %3c %c%4d    %8.3lf%8.3lf%8.3lf%6.2lf%6.2lf\n", serial, name,
                  r.base, r.chain, r.number, p.x, p.y, p.z, 1.0, 0.0);
    return line;
}

void placeResidue(PlacedResidue& residue, const Point3D& origin, bool asPartner)
{
    residue.atoms[0] = placeInPairFrame(IDEAL_P, origin, asPartner);
    residue.atoms[1] = placeInPairFrame(IDEAL_C4, origin, asPartner);
    for (int a = 0; a < 3; ++a)
        residue.atoms[2 + a] = placeInPairFrame(IDEAL_BASES[baseType(residue.base)][a], origin, asPartner);
}

}  // namespace

// Serial numbers run on across chains and TER takes none. An empty list gives just the REMARK and
// END lines.
std::string coarseGrainedPdb(const std::vector<PlacedResidue>& residues)
{
    std::string text = "REMARK    E = 0.000000\n";
    int serial = 1;
    for (std::size_t i = 0; i < residues.size(); ++i) {
        const PlacedResidue& r = residues[i];
        const char* names[5] = {" P  ", " C4'", isPurine(r.base) ? " N9 " : " N1 ", " C2 ",
                                isPurine(r.base) ? " C6 " : " C4 "};
        for (int a = 0; a < 5; ++a)
            text += atomRecord(serial++, names[a], r, r.atoms[a]);
        if (i + 1 == residues.size() || residues[i + 1].chain != r.chain)
            text += "TER   \n";
    }
    return text + "END   \n";
}

std::vector<PlacedResidue> pairedChain(const std::string& sequence, const std::vector<std::pair<int, int>>& pairs)
{
    std::vector<PlacedResidue> residues(sequence.size());
    const auto origin = [](std::size_t k) { return Point3D(100.0 * k, 0.0, 0.0); };
    for (std::size_t k = 0; k < sequence.size(); ++k) {
        residues[k].number = static_cast<int>(k) + 1;
        residues[k].base = sequence[k];
        placeResidue(residues[k], origin(k), false);
    }
    // Pairs hold indices from 0. This pass must follow the first, which would otherwise overwrite
    // the partners: for {0, 8} the ninth residue leaves x = 800 and is placed again at the origin
    // of the first.
    for (const auto& pair : pairs)
        placeResidue(residues[pair.second], origin(pair.first), true);
    return residues;
}

// Works on its own copy of the residues, so the caller can compare the moved set with the unmoved
// one.
std::vector<PlacedResidue> movedRigidly(std::vector<PlacedResidue> residues, const std::array<Point3D, 3>& rotation,
                              const Point3D& shift)
{
    for (PlacedResidue& r : residues)
        for (Point3D& p : r.atoms)
            p = Point3D(rotation[0].dot(p), rotation[1].dot(p), rotation[2].dot(p)) + shift;
    return residues;
}

// Rodrigues' formula. A quarter turn about z has c = 0, s = 1, t = 1 and gives rows (0, -1, 0),
// (1, 0, 0), (0, 0, 1), which take (1, 0, 0) to (0, 1, 0). An axis that is not of unit length
// would also distort the structure.
std::array<Point3D, 3> rotationAbout(const Point3D& axis, double angle)
{
    const double c = std::cos(angle), s = std::sin(angle), t = 1.0 - c;
    const double x = axis.x, y = axis.y, z = axis.z;
    return {Point3D(t * x * x + c, t * x * y - s * z, t * x * z + s * y),
            Point3D(t * x * y + s * z, t * y * y + c, t * y * z - s * x),
            Point3D(t * x * z - s * y, t * y * z + s * x, t * z * z + c)};
}
