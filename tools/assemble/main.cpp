/*
 * Runs one assembly from start to end: options, fragment library, input, model, then the model
 * file and the records on standard output. The assembler works from the library and is asked for
 * its records only after assemble has run.
 */
#include "AssembleOptions.h"
#include "assembly/AssembledModelOutput.h"
#include "assembly/AssemblyInput.h"
#include "assembly/FragmentLibrary.h"
#include "assembly/ModelAssembler.h"
#include "geometry/DataDirectory.h"
#include "geometry/Version.h"

#include <cstdio>

int main(int argc, char* argv[])
{
    // Comes before the option parser, which ends the program on a word it does not know.
    answerVersionRequest(argc, argv, "Marlune_assemble");
    const AssembleOptions options = parseAssembleOptions(argc, argv);
    requireDataDirectory();
    const FragmentLibrary library = FragmentLibrary::read(dataPath("./data/loop_fragments.data").c_str());
    const AssemblyInput input = AssemblyInput::read(options.sequenceFile.c_str(), options.bracketFile.c_str());
    ModelAssembler assembler(library);
    const PlacedModel model = assembler.assemble(input);
    writeAssembledModel(options.outputFile, model);
    assembler.printRecords(stdout);
    return 0;
}
