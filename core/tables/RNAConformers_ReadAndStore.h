#pragma once

#include "tables/RNAConformer.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class BoundedLineReader;

// The conformers of one file, sorted into eta-theta bins, with a drand48
// generator of its own for random draws.
class RNAConformers_ReadAndStore {
public:
    RNAConformers_ReadAndStore(const char* file_name, int nEtaBins, int nThetaBins);

    void seed_myRand(unsigned long seed);
    // A random member of all conformers, or nullptr when there are none.
    RNAConformer* getRandomConformer();
    // A random member of the bin of (eta, theta), or nullptr when it is empty.
    RNAConformer* getRandomConformer(double eta, double theta);
    int calc_i_bbAngleEta(double eta) const;
    int calc_i_bbAngleTheta(double theta) const;
    std::vector<RNAConformer*> getConformersVector() const;
    std::vector<RNAConformer*> getConformersVector(double eta, double theta) const;
    // The bin's list without a copy, for loops that must not allocate.
    const std::vector<RNAConformer*>& getBin(double eta, double theta) const;
    // Every conformer in file order, without a copy.
    const std::vector<RNAConformer*>& getAllConformers() const { return allConformers; }

    int get_numberOfEtaBins() const { return numberOfEtaBins; }
    int get_numberOfThetaBins() const { return numberOfThetaBins; }
    uint64_t get_randState() const { return randState; }

private:
    void readDataLines(BoundedLineReader& reader, int n);
    // Format of the whole file from the first data line's item count k:
    // true with eta and theta, false without (and then a single bin).
    bool chooseFormat(int k, const char* fileName);
    void fillBins();
    void printOccupancy() const;
    size_t binOf(double eta, double theta) const;
    RNAConformer* drawFrom(const std::vector<RNAConformer*>& list);

    std::vector<std::unique_ptr<RNAConformer>> ownedConformers;
    std::vector<RNAConformer*> allConformers;
    std::vector<std::vector<RNAConformer*>> bins;  // index thetaBin * numberOfEtaBins + etaBin
    int numberOfEtaBins = 1;
    int numberOfThetaBins = 1;
    double etaBinWidth = 0.0;
    double thetaBinWidth = 0.0;
    uint64_t randState = 0;
};
