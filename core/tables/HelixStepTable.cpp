/*
 * Loads the stacking lobe and the step energies from a text file, and converts steps between their
 * number, their name and their reading from the other strand. A step number packs two pair kinds
 * as first * PAIR_KINDS + second, so division and remainder recover them. The constructor ends the
 * program on a line it can't interpret, so a constructed table has a lobe with a positive cut-off.
 */
#include "tables/HelixStepTable.h"

#include "files/InputFile.h"

#include "geometry/BoundedLineReader.h"
#include "geometry/Fatal.h"
#include "geometry/TextHelpers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* BASE_LETTERS = "ACGU";
// Own base and partner of each pair kind, in kind order.
constexpr int KIND_BASES[HelixStepTable::PAIR_KINDS][2] = {{0, 3}, {1, 2}, {2, 1}, {2, 3}, {3, 0}, {3, 2}};

constexpr int MAX_LINE_ITEMS = 20;
constexpr int LOBE_ITEMS = 16;
constexpr int STEP_ITEMS = 4;

int baseOfLetter(char letter)
{
    // strchr also finds the terminating zero, so without the test a '\0' would come back as base
    // 4.
    const char* found = letter ? std::strchr(BASE_LETTERS, letter) : nullptr;
    return found ? static_cast<int>(found - BASE_LETTERS) : -1;
}

// A finite number, or the end of the program with a message.
double numberFrom(const char* text, const char* path, int line)
{
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    // The whole item must be consumed, so "1.5x" is refused; strtod accepts "inf" and "nan", which
    // isfinite rejects.
    if (end == text || *end != '\0' || !std::isfinite(value))
        fatal("\"%s\" in line %d of file %s is not a finite number\n", text, line, path);
    return value;
}

Point3D pointFrom(char** items, const char* path, int line)
{
    return Point3D(numberFrom(items[0], path, line), numberFrom(items[1], path, line),
                   numberFrom(items[2], path, line));
}

}  // namespace

std::array<int, 2> HelixStepTable::basesOfKind(int kind) { return {KIND_BASES[kind][0], KIND_BASES[kind][1]}; }

int HelixStepTable::mirror(int step)
{
    const int* first = KIND_BASES[step / PAIR_KINDS];
    const int* second = KIND_BASES[step % PAIR_KINDS];
    // Step 1 is AU then CG, "AC/UG"; swapping the pairs and the bases within each gives GC then
    // UA, 2 * 6 + 4 = 16, "GU/CA". Applying it twice returns the original step.
    return HelixStepTable::step(second[1], second[0], first[1], first[0]);
}

std::string HelixStepTable::stepName(int step)
{
    const int* first = KIND_BASES[step / PAIR_KINDS];
    const int* second = KIND_BASES[step % PAIR_KINDS];
    return {BASE_LETTERS[first[0]], BASE_LETTERS[second[0]], '/', BASE_LETTERS[first[1]], BASE_LETTERS[second[1]]};
}

int HelixStepTable::parseStepName(const char* text)
{
    if (std::strlen(text) != 5 || text[2] != '/')
        return -1;
    // Partners stand three characters apart, so "AC/UG" pairs A with U and C with G. An unknown
    // letter becomes -1, which step passes on as -1.
    return step(baseOfLetter(text[0]), baseOfLetter(text[3]), baseOfLetter(text[1]), baseOfLetter(text[4]));
}

HelixStepTable::HelixStepTable(const char* path)
{
    const InputFile file(path);
    if (!file.isOpen())
        fatal("error opening file %s\n", path);
    BoundedLineReader reader(file.stream(), path, 1023);
    while (char* line = reader.next()) {
        const int number = reader.lineNumber();
        // Cutting at '#' drops comments, so a line holding only a comment splits into no items and
        // is skipped.
        line[std::strcspn(line, "#\n")] = '\0';
        char* items[MAX_LINE_ITEMS];
        const int n = split_string(line, " \t", items, MAX_LINE_ITEMS);
        if (n == 0)
            continue;
        // Items 1 and 14, the amplitude and the outer cut-off, are not parsed. A further STACK
        // line replaces the lobe read before it.
        if (n == LOBE_ITEMS && std::strcmp(items[0], "STACK") == 0) {
            centre = pointFrom(items + 2, path, number);
            row1 = pointFrom(items + 5, path, number);
            row2 = pointFrom(items + 8, path, number);
            row3 = pointFrom(items + 11, path, number);
            cutOffSqr = sqr(numberFrom(items[15], path, number));
            if (!(cutOffSqr > 0.0))
                fatal("the STACK lobe in line %d of file %s needs a positive inner cut-off\n", number, path);
            continue;
        }
        const int found = n == STEP_ITEMS ? parseStepName(items[0]) : -1;
        // A STACK line with another number of items also ends here, since its name has no '/' in
        // the middle.
        if (found < 0)
            fatal("line %d of file %s is neither a STACK lobe of 15 numbers nor a step \"XY/X'Y'\" of canonical "
                  "pairs with its energy and two counts\n",
                  number, path);
        energies[found] = numberFrom(items[1], path, number);
    }
    file.checkReadToEnd();
    // Every accepted lobe has a positive square, so zero can only mean that none was read;
    // stackFactor divides by this value.
    if (cutOffSqr == 0.0)
        fatal("file %s holds no STACK lobe\n", path);
}
