/*
 * Turns command-line arguments into a table of frames to convert and two output switches, and
 * splits file names at their extension. Each argument is classified by its number of colons: one
 * makes a range, none makes a frame number or a keyword, and anything else ends the program.
 * Ranges are clipped to the frames read, while a single frame outside them is fatal.
 */
#include "FrameSelection.h"

#include "geometry/Fatal.h"
#include "geometry/NumberText.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// argv[0] is the program, and the next two arguments are the template and the trajectory.
constexpr int FIRST_SELECTION_ARGUMENT = 3;

// A whole decimal int, blanks around it allowed.
bool readInt(const std::string& text, int& value) { return readNumber(text, value); }

// The position of the '.' that starts the extension of the file's own name.
const char* extensionDot(const char* file_name)
{
    // For "run.1/traj" the search covers only "traj" and gives nullptr; over the whole path it
    // would cut the name at "run".
    const char* slash = std::strrchr(file_name, '/');
    const char* name = slash ? slash + 1 : file_name;
    return std::strrchr(name, '.');
}

void selectFrames(std::vector<int>& v_frames_to_convert, int first, int last)
{
    // Frames count from 1 and entries from 0. Nothing is checked here, so callers must pass bounds
    // within the table. Marks are only set, so overlapping selections add up and a frame named
    // twice is still converted once.
    for (int w = first; w <= last; ++w)
        v_frames_to_convert[w - 1] = 1;
}

void selectOneFrame(std::vector<int>& v_frames_to_convert, int frame)
{
    const int frameCount = static_cast<int>(v_frames_to_convert.size());
    if (frame > frameCount || frame < 1)
        fatal("specified number of frame to convert %d is out of the table %d\n", frame, frameCount);
    std::fprintf(stderr, "converting frame: %d\n", frame);
    selectFrames(v_frames_to_convert, frame, frame);
}

// N:M, :M (from the first frame), N: (to the last frame) or : (all frames),
// limited to the frames read.
void selectRange(std::vector<int>& v_frames_to_convert, const std::string& argument)
{
    const int frameCount = static_cast<int>(v_frames_to_convert.size());
    const std::size_t colon = argument.find(':');
    int first = 1;
    int last = frameCount;
    // With "5:" the colon is at 1 and the size is 2, so only the first number is read and last
    // keeps the frame count. With ":" neither is read and the whole table is selected.
    const bool firstGiven = colon != 0;
    const bool lastGiven = colon + 1 != argument.size();
    if ((firstGiven && !readInt(argument.substr(0, colon), first)) ||
        (lastGiven && !readInt(argument.substr(colon + 1), last)))
        fatal("error conversion of range parameter %s into range\n", argument.c_str());
    if (first < 1)
        first = 1;
    if (last > frameCount)
        last = frameCount;
    // Reached by a reversed range such as 4:2, or by one past the end: 8:12 with 5 frames read
    // becomes 8 to 5. Nothing is marked and the other arguments still count.
    if (first > last) {
        std::fprintf(stderr, "no range conversion\n");
        return;
    }
    std::fprintf(stderr, "converting range: %d %d\n", first, last);
    selectFrames(v_frames_to_convert, first, last);
}

}  // namespace

int count_semicolons(const char* text)
{
    int count = 0;
    for (const char* c = text; *c; ++c)
        count += *c == ':';
    return count;
}

std::string extract_exten(const char* file_name)
{
    const char* dot = extensionDot(file_name);
    return dot ? std::string(dot + 1) : std::string();
}

std::string cutout_exten(const char* file_name)
{
    const char* dot = extensionDot(file_name);
    return dot ? std::string(file_name, dot) : std::string(file_name);
}

int parse_params_to_frames_to_convert(std::vector<int>& v_frames_to_convert, char** argv, int argc)
{
    std::fill(v_frames_to_convert.begin(), v_frames_to_convert.end(), 0);
    int allAtom = 0;
    for (int i = FIRST_SELECTION_ARGUMENT; i < argc; ++i) {
        const std::string argument(argv[i], strnlen(argv[i], ARGUMENT_KEPT_LENGTH));
        const int colons = count_semicolons(argument.c_str());
        int frame = 0;
        // The order matters: text that is not a number falls through to the keywords, and so does
        // one with two colons, such as 1:2:3, which then matches none of them and is fatal.
        if (colons == 1) {
            selectRange(v_frames_to_convert, argument);
        } else if (colons == 0 && readInt(argument, frame)) {
            selectOneFrame(v_frames_to_convert, frame);
        } else if (argument == "AA") {
            std::fprintf(stderr, "all atom reconstruction flag is set\n");
            allAtom = 1;
        } else if (argument != "CIF") {  // read by asksForMmcif
            // It used to be dropped silently, so that a mistyped selection
            // converted nothing (or less) with status 0.
            fatal("argument %s is neither a frame number, a range of frames, AA nor CIF\n", argument.c_str());
        }
    }
    return allAtom;
}

bool asksForMmcif(char** argv, int argc)
{
    // Stops at the first match, so the message appears once even if CIF is repeated.
    for (int i = 3; i < argc; ++i)
        if (std::strcmp(argv[i], "CIF") == 0) {
            std::fprintf(stderr, "mmCIF output is set\n");
            return true;
        }
    return false;
}
