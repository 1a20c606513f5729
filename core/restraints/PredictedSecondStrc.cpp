/*
 * Derives wanted pairs from the chain sequences alone and hands them to restrainSecondStrc, which
 * also serves pairs read from a file. Predictions are shared between callers through a locked
 * cache of one entry. The pairs also become bracket words in predictedBrackets, which
 * writePredictedSecondStrc prints to a file later in the set-up.
 */
#include "restraints/RNAStructureWithRestraints.h"

#include "files/OutputFile.h"
#include "secondary/StructureFreeEnergy.h"

#include <cstdio>
#include <mutex>

namespace {

// The replicas of a run predict for the same chains, in one thread or several:
// the last prediction is kept for the next caller with the same chains.
PredictedSecondaryStructure predictionOf(const NearestNeighbourEnergy& model, const std::vector<std::string>& chains)
{
    // The lock is held during the prediction itself, so a thread that asks for the same chains
    // meanwhile waits and then finds the result.
    static std::mutex guard;
    static std::vector<std::string> lastChains;
    static PredictedSecondaryStructure last;
    const std::lock_guard<std::mutex> lock(guard);
    if (lastChains != chains) {
        last = predictSecondaryStructure(model);
        // The key is stored after the prediction, so an exception thrown there leaves the former
        // key and result matching.
        lastChains = chains;
    }
    return last;
}

const char* kindName(PredictedPairs kind)
{
    return kind == PredictedPairs::MinimumFreeEnergy ? "minimum free energy" : "centroid";
}

}  // namespace

void RNAStructureWithRestraints::restrainPredictedSecondStrc(PredictedPairs kind, bool report)
{
    if (numberOfChains > 2 || numberOfNucleotides > MAX_PREDICTED_NUCLEOTIDES) {
        if (report)
            std::fprintf(stderr,
                         "warning: no secondary structure predicted: the prediction takes one or two chains of at most "
                         "%d nucleotides together, the structure has %d chains of %d\n",
                         MAX_PREDICTED_NUCLEOTIDES, numberOfChains, numberOfNucleotides);
        return;
    }
    std::vector<std::string> sequences;
    for (const ChainRecord& chain : chains) {
        std::string letters;
        for (int i = chain.firstNucleotide; i <= chain.lastNucleotide; ++i)
            letters += v_baseType2fastaName[nucleotides[i].baseType];
        sequences.push_back(letters);
    }
    const NearestNeighbourEnergy model = nearestNeighbourModelOf(sequences);
    const PredictedSecondaryStructure prediction = predictionOf(model, sequences);

    // Both chains' nucleotides are counted on from the first chain's.
    const int firstLength = static_cast<int>(sequences[0].size());
    // With a first chain of 5 nucleotides, g = 4 is position 4 of chain 0 and g = 7 is position 2
    // of chain 1.
    const auto chainOf = [firstLength](int g) { return g < firstLength ? 0 : 1; };
    const auto positionOf = [firstLength](int g) { return g < firstLength ? g : g - firstLength; };
    predictedBrackets.clear();
    for (const std::string& letters : sequences)
        predictedBrackets.emplace_back(letters.size(), '.');
    std::vector<T_WW_Pair> pairs;
    for (const auto& [a, b] : prediction.pairs(kind)) {
        pairs.push_back({positionOf(a), positionOf(b), chainOf(a), chainOf(b)});
        // A pair between the two chains opens in one word and closes in the other.
        predictedBrackets[chainOf(a)][positionOf(a)] = '(';
        predictedBrackets[chainOf(b)][positionOf(b)] = ')';
    }
    std::string line;
    for (const std::string& word : predictedBrackets)
        line += (line.empty() ? "" : " ") + word;
    if (report)
        std::fprintf(stderr,
                     "predicted secondary structure (%s, %.2f kcal/mol; minimum free energy %.2f kcal/mol): %s\n",
                     kindName(kind), freeEnergyOfStructure(model, prediction.pairs(kind)),
                     prediction.minimumFreeEnergy, line.c_str());
    // All predicted pairs count as nested, and the text stands where a file's path would.
    restrainSecondStrc(pairs, pairs.size(), "the predicted secondary structure");
}

void RNAStructureWithRestraints::writePredictedSecondStrc() const
{
    // Words exist once a prediction has run, even one without pairs, which is written as dots;
    // there are none when the prediction was skipped for too many chains or nucleotides.
    if (predictedBrackets.empty())
        return;
    OutputFile file(runBasename + ".ss_predicted");
    for (std::size_t c = 0; c < predictedBrackets.size(); ++c)
        file.print("%s%s", c ? " " : "", predictedBrackets[c].c_str());
    file.print("\n");
    file.close();
}
