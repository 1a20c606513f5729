#pragma once

#include "files/T_WW_Pair.h"
#include "nucleotide/StateCopy.h"
#include "restraints/Restraint.h"
#include "structure/RNAStructure.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// The structure of a run steered by the user: distance restraints (-r),
// secondary-structure restraints (-S) and dye markers (-d). The restraint
// energy, the sum of the scores of the restraints attached to the
// nucleotides, is one more energy component, kept incrementally like the
// others: trial value after each partial update, confirmed copy on confirm,
// restored on revert, saved with the best structure.
//
// A relation between nucleotides a and b is stored twice: in a's list (with
// nuclIndex_1 = a) and, mirrored, in b's list. Over a stretch first..last an
// object counts when its partner lies outside the stretch or when it is the
// copy held by the lower index, so that each relation counts once.
class RNAStructureWithRestraints : public RNAStructure {
public:
    // The restraints and rewards derived from pairs count a fifth of their configured weight.
    static constexpr double SECOND_STRC_WEIGHT_FACTOR = 0.2;

    double restraintsEnergy = 0.0;        // current (trial) restraint energy
    double restraintsEnergyBefore = 0.0;  // restraint energy of the last confirmed state
    double bestRestraintsEnergy = 0.0;    // restraint energy saved with the best structure
    double secondStrcWeight = 1.0;        // weight of the secondary-structure restraints
    double helixShapeWeight = 0.0;        // weight of the helix-shape restraints; 0: none
    double coaxialStackingWeight = 0.0;   // weight of the coaxial-stacking rewards; 0: none
    double loopShapeWeight = 0.0;         // weight of the loop-shape restraints of an assembled start; 0: none
    std::vector<std::string> predictedBrackets;  // the predicted pairs as bracket words, one per chain
    std::vector<T_WW_Pair> wantedPairs;          // the pairs restrained, of a file or predicted
    size_t nestedWantedPairs = 0;                // of them, the first line's (all predicted ones)

    void initializeChain(InputParam param) override;
    void writeRNAStructure() override;
    void saveBestStructure() override;
    void terminateTasks() override;
    void revertMove(Range range) override;
    void confirmMove(Range range) override;
    double calcTotalBasicChainEnergy() override;
    void calcPartialBasicChainEnergy(Range range) override;
    double calcTotalExtendedChainEnergy() override;
    void calcPartialExtendedChainEnergy(Range range) override;
    void showEnergyDetails() override;

    double calcRestraintsEnergyBefore(Range range);
    double calcRestraintsEnergyAfter(Range range);
    void calcRestraintsEnergy(Range range);
    void calcTotalRestraintsEnergy();
    // Reports every relation once, with its current distance and score.
    void checkRestraintsDist();

    // ---- readers of the restraint files --------------------------------------
    void initDistanceRestraints(const char* path);
    void initSecondStrcRestraints(const char* path);
    // Predicts the secondary structure of the chains (one or two, see
    // predictSecondaryStructure) and restrains the pairs of the kind asked for
    // as initSecondStrcRestraints restrains those of a file; more chains or
    // nucleotides than the prediction takes are reported and left
    // unrestrained. The prediction is kept for writePredictedSecondStrc;
    // report prints it (one replica of a run reports for all).
    void restrainPredictedSecondStrc(PredictedPairs kind, bool report);
    // Writes the predicted pairs to runBasename.ss_predicted in the bracket
    // form that -S reads, when there are any.
    void writePredictedSecondStrc() const;
    // Replaces the circle a run from a sequence starts from with the model
    // that ModelAssembler builds from the wanted pairs (the first line's
    // nested, the later lines' crossing); without wanted pairs (a prediction
    // that found none, or none asked for) it warns and keeps the circle. With
    // a loop-shape weight and pairs given (not predicted), the loops whose
    // library loop can be trusted keep its shape (restrainLoopShapes).
    void startFromAssembledModel(bool report, bool pairsGiven);
    void initDyeRestraints(const char* path);

private:
    // Restrains the pairs of a bracket structure read from path (or named
    // so), the first `nested` of them from its first line, and keeps them as
    // the wanted pairs.
    void restrainSecondStrc(const std::vector<T_WW_Pair>& pairs, size_t nested, const char* path);
    // Calls visit for every restraint object that counts over first..last.
    template <typename Visit>
    void forEachCountedRestraint(int first, int last, Visit visit);
    template <StateCopy S>
    double restraintsSum(Range range);
    // The whole nucleotide array, for the sums over the whole structure.
    Range wholeArray() const;

    // Chain, residue and atom of a "chain/residue/atom" word of a distance
    // restraint line; the word is cut in place.
    struct AtomSpecification {
        char chainId = ' ';
        const char* residue = nullptr;
        const char* atomName = nullptr;
        int nucleotideIndex = -1;
        Atom* atom = nullptr;
    };
    AtomSpecification findRestrainedAtom(char* word, const char* path, bool reportUnknownChain);
    // Stores a relation at both of its nucleotides: forward in the list of
    // its own nuclIndex_1, mirror in the list of the partner.
    void addRelation(std::unique_ptr<Restraint> forward, std::unique_ptr<Restraint> mirror);
    // Stiffens both nucleotides of every pair flanked on each side by a
    // stacked pair; paired holds the pairs (lower index first), sorted.
    void stiffenHelices(const std::vector<std::pair<int, int>>& paired);
    // Holds every helix of wanted pairs (stems, and stems joined by single
    // or tandem mismatches, which it holds in place too) in the shape of an
    // A-form helix: restraints of the given weight on the distances of
    // helixShapeDistances() between its positions.
    void restrainHelixShapes(const std::vector<std::pair<int, int>>& paired, double weight);
    // Rewards every two wanted pairs that meet at a junction step (x and
    // x + 1 both paired, but not in one helix) for stacking as one more step
    // of an A-form helix: rewards of the given weight on the distances of
    // helixShapeDistances() of one step.
    void rewardCoaxialStacks(const std::vector<std::pair<int, int>>& paired, double weight);
    // Holds each loop, given by its nucleotides in increasing order, in its
    // present shape: restraints of the given weight on the distances between
    // the C4', N and C2 atoms of every two of its nucleotides, each kept
    // within LOOP_SHAPE_TOLERANCE of its present value.
    void restrainLoopShapes(const std::vector<std::vector<int>>& loops, double weight);
    // The nucleotide at position (1-based, dummies counted) of a dye file
    // line, refused with a message unless a dye can be placed on it.
    Nucleotide_Base3Atoms& dyeNucleotideAt(int position, int line, const char* path);
};
