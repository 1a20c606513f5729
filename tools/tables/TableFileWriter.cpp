#include "TableFileWriter.h"

#include "files/OutputFile.h"
#include "geometry/Arccos.h"

#include <cmath>

namespace {

// Energies closer to 0 than this print as zero and are left out of 3-D files.
constexpr double PRINTED_ZERO = 0.00005;

// A value that prints as zero with that many decimals, made a plain zero (not -0.0).
double withoutNegativeZero(double value, int decimals)
{
    // At 4 decimals the limit is 0.00005: -0.00003 becomes 0.0, which prints as 0.0000 rather than
    // -0.0000.
    return std::fabs(value) < 0.5 * std::pow(10.0, -decimals) ? 0.0 : value;
}

// The coordinates, each after a blank, with that many decimals.
void printPoint(OutputFile& file, const Point3D& p, int decimals)
{
    for (double value : {p.x, p.y, p.z})
        file.print(" %.*f", decimals, withoutNegativeZero(value, decimals));
}

// The atoms of the nucleotides, on the current line.
void printNucleotides(OutputFile& file, const std::vector<FragmentNucleotide>& nucleotides, int decimals)
{
    for (const FragmentNucleotide& nucleotide : nucleotides)
        for (const Point3D& atom : nucleotide.atoms)
            printPoint(file, atom, decimals);
}

std::string pairName(int kind)
{
    const std::array<int, 2> bases = HelixStepTable::basesOfKind(kind);
    return {v_baseType2fastaName[bases[0]], v_baseType2fastaName[bases[1]]};
}

std::string loopLine(const LoopFragment& loop)
{
    std::string lengths, sequence;
    for (int length : loop.segmentLengths)
        lengths += (lengths.empty() ? "" : ",") + std::to_string(length);
    for (const FragmentNucleotide& nucleotide : loop.nucleotides)
        sequence += v_baseType2fastaName[nucleotide.baseType];
    return "LOOP " + loop.source + " " + lengths + " " + sequence + "\n";
}

}  // namespace

std::vector<double> arccosTableValues()
{
    std::vector<double> values(ARCCOS_TABLE_SIZE);
    // The divisor has to be a double: integer division would give nothing but the arguments -1, 0
    // and 1.
    for (int i = 0; i < ARCCOS_TABLE_SIZE; ++i)
        values[i] = std::acos(-1.0 + i / 250.0);
    return values;
}

void writeArccos(const std::string& path, const std::vector<double>& values)
{
    OutputFile file(path);
    for (double value : values)
        file.print("%.17g\n", value);
    file.close();
}

void writeHistogram1D(const std::string& path, const Table1D& table)
{
    OutputFile file(path);
    file.print("%.6f %.6f %d\n", table.minX, table.maxX(), table.numberOfBins());
    for (int k = 0; k < table.numberOfBins(); ++k)
        file.print("%.6f %.4f\n", table.binCentre(k), withoutNegativeZero(table.values[k], 4));
    file.close();
}

void writeHistogram2D(const std::string& path, int numberOfBins, const std::vector<double>& values)
{
    OutputFile file(path);
    file.print("%.15f %.15f %.15f %.15f %d\n", 0.0, TWO_PI, 0.0, TWO_PI, numberOfBins);
    // values must hold numberOfBins * numberOfBins entries, with ix as the slow index. The cast to
    // size_t makes the multiplication run in that type, not in int.
    for (int ix = 0; ix < numberOfBins; ++ix)
        for (int iy = 0; iy < numberOfBins; ++iy)
            file.print("%d %d %.4f\n", ix, iy,
                       withoutNegativeZero(values[static_cast<size_t>(ix) * numberOfBins + iy], 4));
    file.close();
}

void writeHistogram3D(const std::string& path, const Grid3D& grid, const std::vector<double>& values,
                      double outsideValue)
{
    OutputFile file(path);
    // The grid is a cube, so one side length added to all three coordinates of the lower corner
    // gives the upper one.
    const Point3D upper = grid.lower + Point3D(1, 1, 1) * grid.side();
    file.print("%.4f %.4f %.4f %.4f %.4f %.4f %d %.4f %.4f\n", grid.lower.x, upper.x, grid.lower.y, upper.y,
               grid.lower.z, upper.z, grid.n, grid.width, outsideValue);
    const int n = grid.n;
    for (int ix = 0; ix < n; ++ix)
        for (int iy = 0; iy < n; ++iy)
            for (int iz = 0; iz < n; ++iz) {
                // z runs fastest: with n = 10 the cell (1, 2, 3) is entry 123. This has to agree
                // with the cell numbers of Grid3D, by which the tables are filled.
                const double value = values[(static_cast<size_t>(ix) * n + iy) * n + iz];
                // A left-out cell stands for energy 0, not for outsideValue. The limit belongs to
                // the 4 decimals printed: 0.00004 would show as 0.0000, so changing the format
                // means changing PRINTED_ZERO too.
                if (std::fabs(value) >= PRINTED_ZERO)
                    file.print("%d %d %d %.4f\n", ix, iy, iz, value);
            }
    file.close();
}

void writeHistogramList(const std::string& path, const std::vector<ListedTable>& tables)
{
    OutputFile file(path);
    // Lines keep the caller's order. The ./data/ prefix is fixed and does not follow the folder
    // that path lies in.
    for (const ListedTable& table : tables)
        file.print("./data/%s %g\n", table.fileName.c_str(), table.scale);
    file.close();
}

void writeConformers(const std::string& path, const std::vector<RNAConformer>& conformers)
{
    OutputFile file(path);
    file.print("%zu\n", conformers.size());
    for (const RNAConformer& conformer : conformers) {
        file.print("%.4f %.4f", conformer.get_bbAngleEta(), conformer.get_bbAngleTheta());
        // The line carries no number of points, so a reader has to know how many atoms a conformer
        // of this library has.
        for (const Point3D& p : *conformer.getPointsPtr())
            file.print(" %.3f %.3f %.3f", withoutNegativeZero(p.x, 3), withoutNegativeZero(p.y, 3),
                       withoutNegativeZero(p.z, 3));
        file.print("\n");
    }
    file.close();
}

namespace {

// After the name come 15 numbers: amplitude, three centre coordinates, nine row elements and two
// cut-offs, the outer one first. A change here alters both the ellipsoid file and the helix-step
// file.
void printEllipsoid(OutputFile& file, const FittedEllipsoid& e)
{
    file.print("%s %.4f %.4f %.4f %.4f", e.name.c_str(), e.amplitude, e.centre.x, e.centre.y, e.centre.z);
    for (const Point3D& row : {e.row1, e.row2, e.row3})
        file.print(" %.6f %.6f %.6f", row.x, row.y, row.z);
    file.print(" %.4f %.4f\n", e.outerCutOff, e.innerCutOff);
}

}  // namespace

void writeEllipsoids(const std::string& path, const std::vector<FittedEllipsoid>& ellipsoids)
{
    OutputFile file(path);
    // With no ellipsoids the file is still created, but empty.
    for (const FittedEllipsoid& e : ellipsoids)
        printEllipsoid(file, e);
    file.close();
}

void writeHelixSteps(const std::string& path, const FittedEllipsoid& stackLobe, const std::vector<HelixStepRow>& steps)
{
    OutputFile file(path);
    file.print("# helix steps: consecutive canonical pairs (i, j), (i + 1, j - 1) as 5'XY3'/3'X'Y'5'\n");
    file.print("# STACK: middle point of base k + 1 in the pairing frame of base k in stacked steps\n");
    file.print("# step energy (kT) stacked possible\n");
    // The lobe's line comes before the step rows and has the ellipsoid layout, so the rows begin
    // at the second line that is not a comment.
    printEllipsoid(file, stackLobe);
    for (const HelixStepRow& row : steps)
        file.print("%s %.4f %ld %ld\n", row.name.c_str(), withoutNegativeZero(row.energy, 4), row.stacked,
                   row.possible);
    file.close();
}

void writeFragmentLibrary(const std::string& path, const FragmentLibrary& library)
{
    OutputFile file(path);
    file.print("# Loop fragments of the training structures and the pieces of ideal helices (data/README.md):\n"
               "# BASE type C2 C4/C6 C1' beside N; PAIR kind count atoms; STEP step count atoms;\n"
               "# LOOP file residue segment-lengths sequence, then the atoms of each nucleotide on a line\n");
    for (int type = 0; type < N_BASE_TYPES; ++type) {
        file.print("BASE %c", v_baseType2fastaName[type]);
        const BaseShape& shape = library.baseShapes[type];
        for (const Point3D& p : {shape.c2, shape.c46, shape.c1})
            printPoint(file, p, 4);
        file.print("\n");
    }
    for (int kind = 0; kind < HelixStepTable::PAIR_KINDS; ++kind) {
        if (library.pairs[kind].empty())
            continue;
        file.print("PAIR %s %ld", pairName(kind).c_str(), library.pairCounts[kind]);
        printNucleotides(file, library.pairs[kind], 3);
        file.print("\n");
    }
    for (int step = 0; step < HelixStepTable::STEPS; ++step) {
        if (library.steps[step].empty())
            continue;
        file.print("STEP %s %ld", HelixStepTable::stepName(step).c_str(), library.stepCounts[step]);
        printNucleotides(file, library.steps[step], 3);
        file.print("\n");
    }
    for (const LoopFragment& loop : library.loops) {
        file.print("%s", loopLine(loop).c_str());
        for (const FragmentNucleotide& nucleotide : loop.nucleotides) {
            printNucleotides(file, {nucleotide}, 2);
            file.print("\n");
        }
    }
    file.close();
}
