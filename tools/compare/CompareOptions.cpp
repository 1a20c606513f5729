/*
 * Reads the arguments in one pass, separating the options from the file names, which may be mixed
 * in any order. The first file is the model and the second the reference.
 */
#include "CompareOptions.h"

#include "geometry/Fatal.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

const char* const USAGE =
    "usage: Marlune_compare [--by-order] model.pdb reference.pdb\n\n"
    "  Compares a model with a reference structure, each a PDB or an mmCIF file (.cif),\n"
    "  coarse-grained or all-atom, over the nucleotides they share (matched by chain and\n"
    "  residue number), and writes key value lines: residues_model, residues_reference,\n"
    "  residues_compared, rmsd_all, rmsd_p, pairs_reference, pairs_model, pairs_recovered,\n"
    "  recovery, precision.\n"
    "  Base pairs are detected with ./data/ellipsoids_for_SS_3.data.\n\n"
    "  --by-order  match the i-th nucleotide of the model with the i-th of the reference\n"
    "  --help      show this text\n";

}  // namespace

CompareOptions parseCompareOptions(int argc, char* argv[])
{
    CompareOptions options;
    std::vector<const char*> files;
    for (int i = 1; i < argc; ++i) {
        const char* word = argv[i];
        // Help acts as soon as it is reached, so it works without any files, but an unknown option
        // before it ends the program first.
        if (std::strcmp(word, "--help") == 0) {
            std::fputs(USAGE, stdout);
            std::exit(0);
        }
        if (std::strcmp(word, "--by-order") == 0)
            options.rule = MatchRule::Order;
        else if (word[0] == '-' && word[1] != '\0')
            fatal("unknown option %s\n\n%s", word, USAGE);
        else
            files.push_back(word);
    }
    // The count is checked after the loop, so an unknown option is reported ahead of a wrong
    // number of files.
    if (files.size() != 2)
        fatal("two PDB files are needed, the model and the reference\n\n%s", USAGE);
    options.modelFile = files[0];
    options.referenceFile = files[1];
    return options;
}
