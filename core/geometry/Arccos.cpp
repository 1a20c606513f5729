/*
 * Fills the shared table arccosValues that arccos indexes directly. initRemoteFunctions reaches
 * readArccosTable through initArccos, which passes the path through dataPath, so
 * requireDataDirectory has to run earlier if the installed tables are to be found. Until the table
 * is filled its entries are zero, and every lookup gives 0.
 */
#include "geometry/Arccos.h"

#include "files/InputFile.h"
#include "geometry/DataDirectory.h"
#include "geometry/Fatal.h"
#include "geometry/NumberText.h"
#include "geometry/WholeLineReader.h"

#include <string>

double arccosValues[ARCCOS_TABLE_SIZE];

void initArccos()
{
    readArccosTable(dataPath("./data/arccos").c_str());
}

// Numbers separated by any white space; each of the first 501 words must be
// a finite number.
void readArccosTable(const char* path)
{
    const InputFile file(path);
    if (!file.isOpen())
        fatal(" Error in opening file %s\n", path);
    std::string line;
    int count = 0;
    for (int lineNumber = 1; count < ARCCOS_TABLE_SIZE && readWholeLine(file.stream(), line); ++lineNumber)
        for (const std::string& word : wordsOf(line.c_str())) {
            // Words after the 501st on the same line are neither stored nor checked.
            if (count == ARCCOS_TABLE_SIZE)
                break;
            if (!readNumber(word, arccosValues[count++]))
                fatal(" Error in reading file %s, line %d: %s is not a number\n", path, lineNumber, word.c_str());
        }
    file.checkReadToEnd();
    if (count < ARCCOS_TABLE_SIZE)
        fatal(" Error in reading file %s: it holds %d numbers, %d are needed\n", path, count, ARCCOS_TABLE_SIZE);
}

void initRemoteFunctions() { initArccos(); }
