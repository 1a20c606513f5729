/*
 * Reads base-pairing ellipsoids from a text file, one per line, and chains those of one name into
 * groups. The constructor splits each line, checks the name, converts the numbers and appends the
 * ellipsoid in file order. linkGroups runs once after the last line, since members of a group need
 * not stand next to each other. The store owns the ellipsoids; the next links and the pointers it
 * hands out only borrow them.
 */
#include "tables/Ellipsoids_ReadAndStore.h"

#include "files/InputFile.h"
#include "geometry/DataDirectory.h"
#include "geometry/Fatal.h"
#include "geometry/TextHelpers.h"
#include "geometry/BoundedLineReader.h"

#include <string>
#include <cstdio>
#include <cstring>

namespace {

constexpr int MAX_LINE_ITEMS = 32;
constexpr int ELLIPSOID_ITEMS = 16;
// One bit of the int mask for each lobe, the range that set_identBit accepts.
constexpr int MAX_GROUP_SIZE = 32;

// Names like W_CG_W, 5_AA_3, 3_UA_5: six characters, "_" second and fifth.
bool isEllipsoidName(const char* name)
{
    return std::strlen(name) == 6 && name[1] == '_' && name[4] == '_';
}

Point3D pointFrom(char** items, const char* fileName, int line)
{
    return Point3D(convert_string2double(items[0], fileName, line), convert_string2double(items[1], fileName, line),
                   convert_string2double(items[2], fileName, line));
}

}  // namespace

Ellipsoids_ReadAndStore::Ellipsoids_ReadAndStore(const char* file_name)
{
    const std::string resolvedPath = dataPath(file_name);
    const InputFile file(resolvedPath.c_str());
    if (!file.isOpen())
        fatal("error opening file %s\n", file_name);
    BoundedLineReader reader(file.stream(), file_name, 1023);
    while (char* line = reader.next()) {
        const int lineNumber = reader.lineNumber();
        // Only spaces separate items, so the newline would otherwise stay attached to the last
        // number.
        const size_t length = std::strlen(line);
        if (length > 0 && line[length - 1] == '\n')
            line[length - 1] = '\0';
        char* items[MAX_LINE_ITEMS];
        const int nItems = split_string(line, " ", items, MAX_LINE_ITEMS);
        if (nItems != ELLIPSOID_ITEMS) {
            // A line without items is skipped silently; another wrong item count gives a warning,
            // and reading goes on.
            if (nItems >= 1)
                std::fprintf(stderr,
                             "warning: line %d in file %s looks strange, should be 16 items separated by spaces, at "
                             "the beginnig name, and then 15 floats in one (each) line\n",
                             lineNumber, file_name);
            continue;
        }
        if (!isEllipsoidName(items[0]))
            fatal("incorrect format of ellipsoid name: %s in line %d file %s, should be in form i.e. W_CG_W, 5_AA_3, "
                  "3_UA_5 ...\n",
                  items[0], lineNumber, file_name);
        // After the name come the amplitude, the centre (items 2 to 4), the matrix by rows (5 to
        // 13), then the outer and inner cut-offs.
        const double amplitude = convert_string2double(items[1], file_name, lineNumber);
        const Point3D center = pointFrom(items + 2, file_name, lineNumber);
        const Point3D row1 = pointFrom(items + 5, file_name, lineNumber);
        const Point3D row2 = pointFrom(items + 8, file_name, lineNumber);
        const Point3D row3 = pointFrom(items + 11, file_name, lineNumber);
        const double outherCutOff = convert_string2double(items[14], file_name, lineNumber);
        const double innerCutOff = convert_string2double(items[15], file_name, lineNumber);
        ellipsoids.push_back(std::make_unique<EllipsoidGauss3D>(items[0], amplitude, center, row1, row2, row3,
                                                                outherCutOff, innerCutOff));
        ++count;
    }
    file.checkReadToEnd();
    linkGroups();
}

void Ellipsoids_ReadAndStore::linkGroups()
{
    for (int i = 0; i < count; ++i) {
        EllipsoidGauss3D* tail = ellipsoids[i].get();
        int bit = 2;
        for (int j = i + 1; j < count; ++j) {
            EllipsoidGauss3D* candidate = ellipsoids[j].get();
            // An identBit other than 1 means already linked. With one name at positions 0, 2 and
            // 3, the pass from 0 links 0 to 2 to 3 with bits 1, 2 and 4; the pass from 2 then
            // skips 3, so the chain stays as it is.
            if (std::strcmp(candidate->getName(), tail->getName()) != 0 || candidate->get_identBit() != 1)
                continue;
            if (bit > MAX_GROUP_SIZE)
                fatal("too many ellipsoids to be linked in Ellipsoids_ReadAndStore::Ellipsoids_ReadAndStore(const "
                      "char*)\ncurrent version allows for MAX %d ellipsoids (detected by same names)\n",
                      MAX_GROUP_SIZE);
            tail->set_next(candidate);
            tail = candidate;
            candidate->set_identBit(bit);
            ++bit;
        }
    }
}

EllipsoidGauss3D* Ellipsoids_ReadAndStore::getEllipsoidPtrByName(const char* name) const
{
    // File order makes the first match the head, because groups are linked forwards only.
    for (const std::unique_ptr<EllipsoidGauss3D>& ellipsoid : ellipsoids)
        if (std::strcmp(ellipsoid->getName(), name) == 0)
            return ellipsoid.get();
    return nullptr;
}
