/*
 * Reads a bracket file line by line into one list of pairs, each end given as a position within a
 * chain and a chain index. The first line with words fixes the number and lengths of the chains,
 * and later lines must match it before their brackets are read. Pairs are appended line by line,
 * so those of the first line form the front of the list.
 */
#include "files/RNASecondStrc.h"

#include "files/InputFile.h"
#include "geometry/WholeLineReader.h"
#include "geometry/Fatal.h"
#include "geometry/TextHelpers.h"

#include <cstdio>
#include <cstring>

RNASecondStrc::RNASecondStrc(const char* file_name) : fileName(file_name)
{
    const InputFile file(file_name);
    if (!file.isOpen())
        fatal("error opening file %s in RNASecondStrc::RNASecondStrc(const char*)\n", file_name);
    std::string line;
    for (int lineNumber = 1; readWholeLine(file.stream(), line); ++lineNumber)
        parseLine(line, lineNumber);
    file.checkReadToEnd();
}

void RNASecondStrc::parseLine(std::string& line, int lineNumber)
{
    if (line.size() >= FILE_LINE_LENGTH - 1)
        fatal("line %d read file %s is maximum length, is possible that not entire line is processed, inrease "
              "FILE_LINE_LENGTH in RNASecondStr and recompile\n",
              lineNumber, fileName.c_str());
    if (!line.empty() && line.back() == '\n')
        line.pop_back();
    char* words[MAX_CHAINS_IN_LINE];
    const int nWords = split_string(&line[0], " ", words, MAX_CHAINS_IN_LINE);
    // A line without words is skipped but still counted, so the line numbers in messages match the
    // file.
    if (nWords == 0)
        return;
    // Must come before the words are used, since the array has room for MAX_CHAINS_IN_LINE of
    // them.
    if (nWords > MAX_CHAINS_IN_LINE)
        fatal("line %d in file %s holds %d chains, at most %d chains are allowed\n", lineNumber, fileName.c_str(),
              nWords, MAX_CHAINS_IN_LINE);
    const bool firstLine = chainLengths.empty();
    if (firstLine)
        for (int c = 0; c < nWords; ++c)
            chainLengths.push_back(static_cast<int>(std::strlen(words[c])));
    else
        checkChainLengths(words, nWords, lineNumber);
    // Reads one word for every known chain, so it relies on the length check above having refused
    // a line with fewer words.
    addPairs(words, lineNumber);
    // At this point the list holds the pairs of this line alone, so its size marks where
    // firstLinePairs ends.
    if (firstLine)
        firstLineCount = static_cast<int>(pairs.size());
    for (int c = 0; c < nWords; ++c)
        std::fprintf(stderr, "chain: %d: _%s_\n", c + 1, words[c]);
}

// A chain that the line lacks has length 0; a word beyond the first line's
// chains would be dropped unread, so it is refused.
void RNASecondStrc::checkChainLengths(char* const* words, int nWords, int lineNumber) const
{
    if (nWords > static_cast<int>(chainLengths.size()))
        fatal("line %d in file %s holds %d chains, but the first line holds %d\n", lineNumber, fileName.c_str(),
              nWords, static_cast<int>(chainLengths.size()));
    // Runs over the known chains rather than the words, so that a missing chain is compared too
    // and refused.
    for (int c = 0; c < static_cast<int>(chainLengths.size()); ++c) {
        const int length = c < nWords ? static_cast<int>(std::strlen(words[c])) : 0;
        if (length == chainLengths[c])
            continue;
        std::fprintf(stderr, "line %d in file %s doesn't match to previous lines in terms of chain lengths\n",
                     lineNumber, fileName.c_str());
        fatal("chain %d length was %d in previous lines, in current length is %d\n", c + 1, chainLengths[c], length);
    }
}

// Each line is nested in itself: every ")" closes the latest open "(" of the
// same line, which may stand in an earlier chain.
void RNASecondStrc::addPairs(char* const* words, int lineNumber)
{
    struct OpenBracket {
        int pos;
        int chain;
    };
    // One stack serves the whole line and is not reset between chains. For the words "((." and
    // "))" the first ")" pairs position 0 of chain 1 with position 1 of chain 0, and the second
    // pairs position 1 with position 0.
    std::vector<OpenBracket> open;
    for (int c = 0; c < static_cast<int>(chainLengths.size()); ++c) {
        for (int pos = 0; words[c][pos] != '\0'; ++pos) {
            if (words[c][pos] == '(') {
                open.push_back({pos, c});
            } else if (words[c][pos] == ')') {
                // Tested before the stack is read: a ")" with nothing open has no partner.
                if (open.empty())
                    reportInconsistency(lineNumber);
                pairs.push_back({open.back().pos, pos, open.back().chain, c});
                open.pop_back();
            }
        }
    }
    // Brackets still open at the end of the line end the program, as a pair cannot continue on the
    // next line.
    if (!open.empty())
        reportInconsistency(lineNumber);
}

void RNASecondStrc::reportInconsistency(int lineNumber) const
{
    std::fprintf(stderr, "error: data inconsistency file: %s, line %d\n", fileName.c_str(), lineNumber);
    fatal("line doesn't seem to be eligible secondary str. restraints in bracket format\n");
}
