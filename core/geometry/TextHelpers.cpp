/*
 * Splits lines into tokens, removes or finds blanks and converts a checked number. Both
 * split_string forms use strtok_r, so they overwrite delimiters in line with zeros and hand out
 * pointers into it, valid as long as its storage is left unchanged; runs of delimiters give no
 * empty tokens.
 */
#include "geometry/TextHelpers.h"

#include "geometry/Fatal.h"
#include "geometry/NumberText.h"

#include <cstdio>
#include <cstring>

int split_string(char* line, const char* delimiters, char** items, int max_n_items)
{
    char* state = nullptr;
    int count = 0;
    for (char* token = strtok_r(line, delimiters, &state); token; token = strtok_r(nullptr, delimiters, &state)) {
        if (count < max_n_items)
            items[count] = token;
        ++count;
        // With room for 3 items, a line of 5 tokens warns at the third, fourth and fifth, stores
        // three and returns 5, so the result can exceed the filled entries.
        if (count >= max_n_items)
            std::fprintf(stderr,
                         "too many items in output list from parsing in function split_string(char*,const char*,char**,int)\n"
                         "use function with increased parameter max_n_items, allocate more items\n");
    }
    return count;
}

int split_string(char** items, char* line, const char* delimiters, int)
{
    char* state = nullptr;
    int count = 0;
    for (char* token = strtok_r(line, delimiters, &state); token; token = strtok_r(nullptr, delimiters, &state)) {
        items[count++] = token;
        if (count >= MAX_N_ITEMS)
            fatal("too many items in output list from parsing in function split_string(char*,const char*,char**,int)\n"
                  "increase constant MAX_N_ITEMS and recompile\n");
    }
    return count;
}

char* del_spaces(char* dst, const char* src)
{
    char* out = dst;
    // out never gets ahead of in, which is why dst may be src.
    for (const char* in = src; *in; ++in)
        if (*in != ' ')
            *out++ = *in;
    *out = '\0';
    return dst;
}

int are_there_spaces(const char* str) { return std::strchr(str, ' ') ? 1 : 0; }

double convert_string2double(const char* str, const char* file_name, int line)
{
    double value = 0.0;
    if (readNumber(str, value))
        return value;
    if (file_name)
        fatal("error conversion string into double, string %s, in line %d, file %s\n", str, line, file_name);
    fatal("error conversion string into double, string %s\n", str);
}
