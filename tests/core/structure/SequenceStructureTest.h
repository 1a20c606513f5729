#pragma once

#include "structure/RNAStructure.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// Structures built from sequence words in a temporary working directory with
// the test tables: every chain on the initial circle, bases placed.
class SequenceStructureTest : public ::testing::Test {
protected:
    void SetUp() override;

    std::unique_ptr<RNAStructure> build(const std::string& words);
    // The range of the whole nucleotide array, as the initialization confirms it.
    static Range wholeArray(const RNAStructure& s);
    // Makes the current state the confirmed one, as after initialization.
    static void confirmAll(RNAStructure& s);

    ScopedWorkDir dir;
};

// The values of the five local terms on the initial circle, where every
// bond, flat angle and eta-theta pair has the same geometry; read from the
// tables at the geometry of the first chain's first nucleotide, whose bonds
// and angles a total local-geometry energy has cached.
struct UniformLocalTerms {
    double bondPC4;
    double bondC4P;
    double angleAtC4;
    double angleAtP;
    double etaTheta;
};
UniformLocalTerms uniformLocalTerms(RNAStructure& s);
