/*
 * Sets up the structure before a simulation: sizes the storage, loads the energy tables, places
 * the chains in one nucleotide array and ties pointers between them. Storage indices count the
 * dummy that closes each chain, while the backbone and atom lists count real nucleotides only, so
 * the two numberings drift apart by one per chain. The counts must be set before allocateTables;
 * linking and numbering need that array and the laid-out chains, and binding also needs the tables
 * read. The prepare methods then choose the energy functions, and the find methods turn chain
 * letters and residue numbers into indices.
 */
#include "structure/RNAStructure.h"

#include "geometry/Fatal.h"
#include "geometry/TextHelpers.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

namespace {

constexpr double HARD_CORE_RATIO = 0.7;
constexpr double EX_VOLUME_MAX_VALUE = 6.0;
// A starting size for the contact lists, not a limit: a pass that finds more pairs enlarges its
// list.
constexpr std::size_t CONTACTS_PER_NUCLEOTIDE = 64;

// The directory of the base conformer libraries, then one file per base type
// in base-type order, then the end marker.
const char* const conformers_names_list[] = {"./data/", "A_conformers", "C_conformers", "G_conformers", "U_conformers",
                                             nullptr};

// Sets every entry to T(), so pointer tables start out null and energies at 0; old contents are
// dropped.
template <typename T>
void allocateOrDie(std::vector<T>& table, std::size_t size, const char* message)
{
    try {
        table.assign(size, T());
    } catch (const std::bad_alloc&) {
        fatal("%s", message);
    }
}

}  // namespace

// The two base ranges are maxima over members initialised before them, which holds because the
// header declares the exVol terms first. Here they come to 3.7 for C4' (N's range over 3.0 and
// 3.0) and 4.4 for P.
RNAStructure::RNAStructure()
    : exVol_C4_C4(3.4, HARD_CORE_RATIO, EX_VOLUME_MAX_VALUE),
      exVol_N_C4(3.7, HARD_CORE_RATIO, EX_VOLUME_MAX_VALUE),
      exVol_N_P(4.4, HARD_CORE_RATIO, EX_VOLUME_MAX_VALUE),
      exVol_C4_P(3.4, HARD_CORE_RATIO, EX_VOLUME_MAX_VALUE),
      exVol_P_P(5.0, HARD_CORE_RATIO, EX_VOLUME_MAX_VALUE),
      exVol_P_C2(3.0, HARD_CORE_RATIO, EX_VOLUME_MAX_VALUE),
      exVol_P_C46(3.0, HARD_CORE_RATIO, EX_VOLUME_MAX_VALUE),
      exVol_C4_C2(3.0, HARD_CORE_RATIO, EX_VOLUME_MAX_VALUE),
      exVol_C4_C46(3.0, HARD_CORE_RATIO, EX_VOLUME_MAX_VALUE),
      baseC4Range(std::max({exVol_N_C4.get_range(), exVol_C4_C2.get_range(), exVol_C4_C46.get_range()})),
      basePRange(std::max({exVol_N_P.get_range(), exVol_P_C2.get_range(), exVol_P_C46.get_range()}))
{
    std::fprintf(stderr, "class RNAStructure: Marlune3 flag is set\n");
}

RNAStructure::~RNAStructure()
{
    // Members are destroyed in reverse order of declaration, which would take the ellipsoids,
    // histograms and conformers before the nucleotides bound to them. Releasing the nucleotides
    // here keeps those tables alive until they are gone.
    nucleotides.reset();
}

void RNAStructure::allocateTables()
{
    if (numberOfNucleotides <= 0)
        fatal("error in void RNAStructure::allocateTables(): numberOfNucleotides has to be initialized before calling "
              "this function\n");
    if (numberOfNucleotides_with_dummies <= 0)
        fatal("error in void RNAStructure::allocateTables(): numberOfNucleotides_with_dummies has to be initialized "
              "before calling this function\n");

    nitrogenGrid = NeighbourGrid();  // filed again at the first confirmation
    neighbourLists = NeighbourLists();
    // Replacing the array leaves earlier links and atom pointers dangling, so linkNeighbours and
    // numberNucleotides must run again after each call. The nothrow form gives null on failure,
    // which the next check reports.
    nucleotides.reset(new (std::nothrow) Nucleotide_Base3Atoms[numberOfNucleotides_with_dummies]);
    if (!nucleotides)
        fatal(" Error in allocating memory for nucleotides in RNAStructure::allocateTables()\n");
    unsavedNucleotides.resetAllMarked(numberOfNucleotides_with_dummies);
    const std::size_t n = static_cast<std::size_t>(numberOfNucleotides);
    allocateOrDie(backbone, 2 * n, " Error in allocating memory for backbone in RNAStructure::allocateTables()\n");
    allocateOrDie(atoms, 5 * n, " Error in allocating memory for atoms in RNAStructure::allocateTables()\n");
    // Sized with the dummies, unlike the backbone and atom lists above.
    allocateOrDie(confirmedEtaThetaEnergies, static_cast<std::size_t>(numberOfNucleotides_with_dummies),
                  " Error in allocating memory for confirmedEtaThetaEnergies in RNAStructure::allocateTables()\n");
    allocateOrDie(trialEtaThetaEnergies, static_cast<std::size_t>(numberOfNucleotides_with_dummies),
                  " Error in allocating memory for trialEtaThetaEnergies in RNAStructure::allocateTables()\n");
    // Room for every unordered pair of real nucleotides, or for as many pairs
    // per nucleotide as a dense structure holds within the contact distance.
    const std::size_t pairs = std::min(n * (n - 1) / 2, CONTACTS_PER_NUCLEOTIDE * n);
    // With 100 nucleotides all 4950 pairs fit; with 1000 the list starts at 64,000 entries instead
    // of 499,500. The cap takes over above 129 nucleotides.
    allocateOrDie(basesInContactBefore, pairs,
                  " Error in allocating memory for basesInContactBefore in RNAStructure::allocateTables()\n");
    allocateOrDie(basesInContactAfter, pairs,
                  " Error in allocating memory for basesInContactAfter in RNAStructure::allocateTables()\n");
    try {
        confirmedPairEnergies.allocate(numberOfNucleotides_with_dummies);
    } catch (const std::bad_alloc&) {
        fatal(" Error in allocating memory for confirmedPairEnergies in RNAStructure::allocateTables()\n");
    }
}

// Paths are relative to the working directory. Reading again replaces the table objects, so
// bindTables has to follow.
void RNAStructure::readHistograms()
{
    distPC.initialize("./data/dist_PC.data.new_hist");
    distCP.initialize("./data/dist_CP.data.new_hist");
    anglePCP.initialize("./data/angle_PCP.data.new_hist");
    angleCPC.initialize("./data/angle_CPC.data.new_hist");
    etaTheta.initialize("./data/eta_theta.data.new_hist");

    const std::string directory = conformers_names_list[0];
    // The list position is the base type, so the order of the names must match the type codes;
    // null ends the loop after the four slots.
    for (int type = 0; conformers_names_list[type + 1]; ++type) {
        const std::string path = directory + conformers_names_list[type + 1];
        conformers[type] = std::make_unique<RNAConformers_ReadAndStore>(path.c_str(), 5, 5);
        // Takes the seed as it stands now, so it must be set before the tables are read. All four
        // libraries receive the same value.
        conformers[type]->seed_myRand(seed);
    }

    histograms3D = std::make_unique<Histograms3D_ReadAndStore>("./data/histograms3D_3.list");
    ellipsoids = std::make_unique<Ellipsoids_ReadAndStore>("./data/ellipsoids_for_SS_3.data");
    helixStacking.loadIfPresent("./data/helix_steps.data");
}

// Lengths count real nucleotides. Lengths 10 and 5 give the first chain 0 to 9 with its dummy at
// 10, and the second 11 to 15 with its dummy at 16.
void RNAStructure::layOutChains(const std::vector<int>& lengths, const std::vector<char>& letters)
{
    chains.assign(lengths.size(), ChainRecord());
    std::fprintf(stderr, "chains:\n");
    int start = 0;
    for (std::size_t c = 0; c < lengths.size(); ++c) {
        chains[c].firstNucleotide = start;
        chains[c].lastNucleotide = start + lengths[c] - 1;
        std::fprintf(stderr, "chain %c contains %d nucleotides\n", letters[c], lengths[c]);
        start += lengths[c] + 1;  // the chain's dummy follows its last nucleotide
    }
}

// The last real nucleotide's next is the dummy, so hasNext is true for it and false only for the
// dummy. No link crosses from one chain to another.
void RNAStructure::linkNeighbours()
{
    for (const ChainRecord& chain : chains) {
        const int dummy = chain.lastNucleotide + 1;
        nucleotides[chain.firstNucleotide].prev = nullptr;
        for (int i = chain.firstNucleotide; i < dummy; ++i) {
            nucleotides[i].next = &nucleotides[i + 1];
            nucleotides[i + 1].prev = &nucleotides[i];
        }
        nucleotides[dummy].next = nullptr;
    }
}

void RNAStructure::numberNucleotides()
{
    // g runs on across chains without counting dummies. After a first chain of 10, the nucleotide
    // stored at 11 gets index 10, backbone entries 20 and 21, and atoms 50 to 54.
    int g = 0;
    for (const ChainRecord& chain : chains) {
        for (int i = chain.firstNucleotide; i <= chain.lastNucleotide; ++i, ++g) {
            Nucleotide_Base3Atoms& nucl = nucleotides[i];
            nucl.index = g;
            nucl.nucleotidesPtr = nucleotides.get();
            backbone[2 * g] = &nucl.atomP;
            backbone[2 * g + 1] = &nucl.atomC4;
            atoms[5 * g] = &nucl.atomP;
            atoms[5 * g + 1] = &nucl.atomC4;
            atoms[5 * g + 2] = &nucl.atomN;
            atoms[5 * g + 3] = &nucl.atomC2;
            atoms[5 * g + 4] = &nucl.atomC46;
        }
    }
}

// Dummies are skipped and get no tables.
void RNAStructure::bindTables()
{
    RNAConformers_ReadAndStore* conformersByType[4] = {conformers[0].get(), conformers[1].get(), conformers[2].get(),
                                                       conformers[3].get()};
    for (const ChainRecord& chain : chains) {
        for (int i = chain.firstNucleotide; i <= chain.lastNucleotide; ++i) {
            nucleotides[i].assignHistogramPtrs(histograms3D.get());
            nucleotides[i].assignEllipsoidPtrs(ellipsoids.get());
            nucleotides[i].assignConformersPtr(conformersByType);
        }
    }
    helixStacking.bind(*this);
    // Listed again for these chains, by need.
    pairCandidates.clear();
    pairCandidatesListed = false;
}

void RNAStructure::listPairCandidates()
{
    // A separate flag, since an empty list is a valid result and testing for emptiness would
    // repeat the search at every call.
    if (pairCandidatesListed)
        return;
    pairCandidates = findPairCandidates(*this);
    pairCandidatesListed = true;
}

void RNAStructure::prepareOneChain()
{
    // These point to virtual members, so a derived structure's overrides are the ones called
    // through them.
    partialEnergyFunction = &RNAStructure::calcPartialBasicChainEnergy;
    totalEnergyFunction = &RNAStructure::calcTotalBasicChainEnergy;
}

void RNAStructure::prepareMultiChains()
{
    calcRadiusOfGyrationParams();
    partialEnergyFunction = &RNAStructure::calcPartialExtendedChainEnergy;
    totalEnergyFunction = &RNAStructure::calcTotalExtendedChainEnergy;
}

// Both end nucleotides must carry the letter. The first match wins, and -1 means none.
int RNAStructure::findChainIndex(char chain_letter) const
{
    for (int i = 0; i < numberOfChains; ++i) {
        if (nucleotides[chains[i].firstNucleotide].atomP.chainId == chain_letter &&
            nucleotides[chains[i].lastNucleotide].atomP.chainId == chain_letter)
            return i;
    }
    return -1;
}

int RNAStructure::findNuclIndex(int chainIndex, const char* residue_text) const
{
    // The -1 of a failed findChainIndex ends the program here.
    if (chainIndex < 0 || chainIndex >= numberOfChains)
        fatal("RNAStructure::findNuclIndex(int, char*): chainIndex out of the chains table: %d, but should be in range "
              "%d:%d\n",
              chainIndex, 0, numberOfChains - 1);

    std::string text(std::strlen(residue_text), '\0');
    text.resize(std::strlen(del_spaces(&text[0], residue_text)));
    int resSeq = 0;
    // Reads the leading integer only, so "12A" is looked up as 12.
    if (std::sscanf(text.c_str(), "%d", &resSeq) != 1)
        fatal("error conversion of string %s into integer RNAStructure::findNuclIndex(int, char*)\n", text.c_str());

    const ChainRecord& chain = chains[chainIndex];
    // Returns the storage index, not the nucleotide's own index field; if a residue number repeats
    // within the chain, the first one is found.
    for (int i = chain.firstNucleotide; i <= chain.lastNucleotide; ++i)
        if (nucleotides[i].atomP.resSeq == resSeq)
            return i;
    return -1;
}
