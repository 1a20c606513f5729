/*
 * Gathers the chains of a sequence file and the pairs of a bracket file into one AssemblyInput,
 * with positions counted over all chains. Chains go in before pairs, since addPair writes into
 * partner entries that addChain creates. Input that breaks a rule ends the program through fatal.
 */
#include "assembly/AssemblyInput.h"

#include "files/InputFile.h"
#include "files/RNASecondStrc.h"
#include "geometry/Fatal.h"
#include "geometry/NumberText.h"
#include "geometry/WholeLineReader.h"
#include "structure/ResidueLabels.h"

#include <algorithm>
#include <string>

namespace {

// A chain of the simulator holds at least this many nucleotides.
constexpr int SHORTEST_CHAIN = 3;

// Each word of each line becomes a chain, so chains may share a line or stand on lines of their
// own.
std::vector<std::string> chainsOf(const char* sequencePath)
{
    const InputFile file(sequencePath);
    if (!file.isOpen())
        fatal("cannot open the sequence file %s\n", sequencePath);
    std::vector<std::string> chains;
    for (std::string line; readWholeLine(file.stream(), line);)
        for (const std::string& word : wordsOf(line.c_str()))
            chains.push_back(word);
    file.checkReadToEnd();
    if (chains.empty())
        fatal("the sequence file %s holds no chain\n", sequencePath);
    return chains;
}

}  // namespace

AssemblyInput AssemblyInput::read(const char* sequencePath, const char* bracketPath)
{
    AssemblyInput input;
    const std::vector<std::string> chains = chainsOf(sequencePath);
    for (size_t c = 0; c < chains.size(); ++c) {
        if (static_cast<int>(chains[c].size()) < SHORTEST_CHAIN)
            fatal("chain %zu of %s has fewer than %d nucleotides\n", c + 1, sequencePath, SHORTEST_CHAIN);
        std::vector<int> types;
        for (size_t p = 0; p < chains[c].size(); ++p) {
            types.push_back(baseTypeOfLetter(chains[c][p]));
            if (types.back() < 0)
                fatal("%c at position %zu of chain %zu of %s is none of A, C, G, U\n", chains[c][p], p + 1, c + 1,
                      sequencePath);
        }
        input.addChain(types);
    }

    const RNASecondStrc brackets(bracketPath);
    // Must come before the pairs are added: their chain numbers index offsets built from the
    // sequence's lengths.
    if (brackets.lengthsOfChains() != input.chainLengths)
        fatal("the chains of the bracket file %s do not match those of the sequence file %s in number and "
              "lengths\n",
              bracketPath, sequencePath);
    // Start of each chain in the running count: lengths 5 and 4 give 0, 5, 9, so position 2 of the
    // second chain becomes 7.
    std::vector<int> offsets(1, 0);
    for (int length : input.chainLengths)
        offsets.push_back(offsets.back() + length);
    const std::vector<T_WW_Pair>& pairs = brackets.get_list_WW_Pairs();
    // Relies on the pair list starting with the first line's pairs; those from this index on count
    // as crossing.
    const size_t nested = brackets.firstLinePairs().size();
    for (size_t k = 0; k < pairs.size(); ++k)
        input.addPair(offsets[pairs[k].openChain] + pairs[k].openPos,
                      offsets[pairs[k].closeChain] + pairs[k].closePos, k >= nested);
    return input;
}

void AssemblyInput::addChain(const std::vector<int>& types)
{
    for (size_t p = 0; p < types.size(); ++p) {
        baseTypes.push_back(types[p]);
        chainEnds.push_back(p + 1 == types.size());
        partner.push_back(-1);
    }
    chainLengths.push_back(static_cast<int>(types.size()));
}

// A crossing pair leaves partner untouched and is stored smaller position first, 12 and 4 as (4,
// 12).
void AssemblyInput::addPair(int a, int b, bool crossing)
{
    if (crossing) {
        crossingPairs.emplace_back(std::min(a, b), std::max(a, b));
        return;
    }
    partner[a] = b;
    partner[b] = a;
}
