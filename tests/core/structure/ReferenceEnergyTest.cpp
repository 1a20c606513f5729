// The shipped tables of data/ give the stored energies of fixed structures.
//
// A regenerated table or a changed energy term changes these values; when
// that is meant, rewrite tests/reference/energies.txt in the same commit:
//
//     MARLUNE_WRITE_REFERENCE_ENERGIES=1 build/tests/marlune_tests --gtest_filter='ReferenceEnergyTest.*'
//
// which scores the structures and writes the file instead of comparing.
#include "geometry/Arccos.h"
#include "structure/RNAStructure.h"
#include "support/TestSupport.h"
#include "tables/Histograms3D_ReadAndStore.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::string REFERENCE_FILE = std::string(MARLUNE_REFERENCE_DIR) + "/energies.txt";

// The example hairpin as a run wrote it, and one native of the calibration set.
const char* const STRUCTURES[] = {"hairpin.pdb", "2KOC.pdb"};

using EnergyTerms = std::vector<std::pair<std::string, double>>;

// Every energy term of the structure built from the PDB file with the tables
// of the working directory's data folder, as a run's set-up computes them.
EnergyTerms scoreStructure(const std::string& pdbName)
{
    const std::string path = std::string(MARLUNE_REFERENCE_DIR) + "/" + pdbName;
    InputParam param;
    param.inputIsPDB = 1;
    param.inputFileName = path.c_str();
    param.outputFileName = "scored";
    param.randomSeed = 1;
    RNAStructure s;
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    s.initializeChain(param);
    const RNAStructure::LocalGeomBreakdown local = s.calcLocalGeomBreakdown();
    const double shortStacking = s.calcTotalShortStackingEnergy();
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    return {{"total", s.energy},
            {"basePairing", s.basePairingEnergy},
            {"shortStacking", shortStacking},
            {"baseBackbone", s.exVolumeEnergy},
            {"localGeometry", s.localGeomEnergy},
            {"bondsC4P", local.bondsC4P},
            {"bondsPC4", local.bondsPC4},
            {"anglesAtP", local.anglesAtP},
            {"anglesAtC4", local.anglesAtC4},
            {"etaTheta", local.etaTheta},
            {"limitingSphere", s.radiusGyrationEnergy}};
}

// "structure term value" lines; # starts a remark.
std::map<std::string, std::map<std::string, double>> readReference()
{
    std::map<std::string, std::map<std::string, double>> reference;
    std::ifstream file(REFERENCE_FILE);
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        std::string structure, term;
        double value = 0.0;
        if (words >> structure >> term >> value)
            reference[structure][term] = value;
    }
    return reference;
}

void writeReference()
{
    std::ofstream file(REFERENCE_FILE);
    file << "# Energies of the structures of this folder with the tables of data/, written by\n"
            "# MARLUNE_WRITE_REFERENCE_ENERGIES=1 marlune_tests --gtest_filter='ReferenceEnergyTest.*'\n";
    char value[64];
    for (const char* structure : STRUCTURES)
        for (const auto& [term, energy] : scoreStructure(structure)) {
            std::snprintf(value, sizeof(value), "%.9f", energy);
            file << structure << " " << term << " " << value << "\n";
        }
}

class ReferenceEnergyTest : public ::testing::Test {
protected:
    void SetUp() override { initRemoteFunctions(); }
    void TearDown() override
    {
        ScopedWorkDir testData;
        initRemoteFunctions();
    }

    ScopedWorkDir dir{true, MARLUNE_SHIPPED_DATA_DIR};
};

TEST_F(ReferenceEnergyTest, EveryListedBaseBaseTableLoads)
{
    std::ifstream list("data/histograms3D_3.list");
    std::vector<std::string> names;
    for (std::string line; std::getline(list, line);) {
        std::istringstream words(line);
        std::string path;
        if (words >> path)
            names.push_back(path.substr(path.rfind('/') + 1));
    }
    ASSERT_FALSE(names.empty());
    testing::internal::CaptureStderr();
    const Histograms3D_ReadAndStore tables("./data/histograms3D_3.list");
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(tables.get_numberOfHistograms(), static_cast<int>(names.size()));
    for (const std::string& name : names)
        EXPECT_NE(tables.getHistogramPtrByName(name.c_str()), nullptr) << name;
}

TEST_F(ReferenceEnergyTest, ShippedTablesGiveTheStoredEnergies)
{
    if (std::getenv("MARLUNE_WRITE_REFERENCE_ENERGIES")) {
        writeReference();
        GTEST_SKIP() << "wrote " << REFERENCE_FILE;
    }
    const auto reference = readReference();
    for (const char* structure : STRUCTURES) {
        SCOPED_TRACE(structure);
        const auto stored = reference.find(structure);
        ASSERT_NE(stored, reference.end()) << "no stored energies in " << REFERENCE_FILE;
        const EnergyTerms terms = scoreStructure(structure);
        EXPECT_EQ(stored->second.size(), terms.size());
        for (const auto& [term, energy] : terms) {
            const auto value = stored->second.find(term);
            ASSERT_NE(value, stored->second.end()) << term;
            EXPECT_NEAR(energy, value->second, 1e-6) << term;
        }
    }
}

}  // namespace
