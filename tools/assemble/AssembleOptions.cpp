/*
 * Turns the argument list into an AssembleOptions or ends the program with the usage text. Words
 * are read in pairs, an option and then its value; only after the whole list is read are the three
 * names checked and the output name completed. A caller therefore gets back a struct whose three
 * names are all non-empty.
 */
#include "AssembleOptions.h"

#include "geometry/Fatal.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char* const USAGE =
    "usage: Marlune_assemble -s sequence_file -S bracket_file -o output\n\n"
    "  Assembles a coarse-grained model (output.pdb) of the chains of the sequence file (one word\n"
    "  per chain) with the pairs of the first line of the bracket file: helices from the mean helix\n"
    "  steps of ./data/loop_fragments.data, each loop from the library loop of the same kind with the\n"
    "  closest segment lengths. The later lines of the bracket file (pseudoknots) choose among the\n"
    "  templates of multi-branch loops and place parts across chain breaks where those pairs reach.\n"
    "  The model starts a run with Marlune -p output.pdb -S bracket_file. One line per loop on\n"
    "  standard output tells where its template came from.\n\n"
    "  --help  show this text\n";

bool endsWith(const std::string& text, const char* suffix)
{
    const size_t n = std::strlen(suffix);
    // The length test comes first: for a text shorter than the suffix, text.size() - n would wrap
    // around to a huge position.
    return text.size() >= n && text.compare(text.size() - n, n, suffix) == 0;
}

}  // namespace

AssembleOptions parseAssembleOptions(int argc, char* argv[])
{
    AssembleOptions options;
    for (int i = 1; i < argc; ++i) {
        const char* word = argv[i];
        if (std::strcmp(word, "--help") == 0) {
            std::fputs(USAGE, stdout);
            std::exit(0);
        }
        // An option given twice keeps its last value, since each match overwrites the same field.
        std::string* value = std::strcmp(word, "-s") == 0   ? &options.sequenceFile
                             : std::strcmp(word, "-S") == 0 ? &options.bracketFile
                             : std::strcmp(word, "-o") == 0 ? &options.outputFile
                                                            : nullptr;
        if (!value)
            fatal("unknown option %s\n\n%s", word, USAGE);
        // The next word is taken as the value whatever it looks like, so a file name may begin
        // with a dash.
        if (i + 1 >= argc)
            fatal("option %s needs a value\n\n%s", word, USAGE);
        *value = argv[++i];
    }
    if (options.sequenceFile.empty() || options.bracketFile.empty() || options.outputFile.empty())
        fatal("-s, -S and -o are needed\n\n%s", USAGE);
    // "model" becomes "model.pdb" and "model.pdb" stays, but the test is case-sensitive:
    // "model.PDB" becomes "model.PDB.pdb".
    if (!endsWith(options.outputFile, ".pdb"))
        options.outputFile += ".pdb";
    return options;
}
