/*
 * Turns a trajectory file into a vector of Tframe. read_trafl_wo_bonds opens the file and hands it
 * to a FrameCollector, which cuts each line into tokens and lets their number decide what the line
 * is. Energy, temperature and positions gather in the collector's members until the next header or
 * the end of the file, when storeFrame appends them to the caller's vector. That vector also
 * serves as the frame counter, so it has to be empty at the start.
 */
#include "files/TrajectoryReader.h"

#include "geometry/WholeLineReader.h"
#include "geometry/Fatal.h"
#include "geometry/TextHelpers.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

namespace {

// A coordinate line holds a multiple of three numbers, so five tokens cannot be a valid one.
constexpr int HEADER_TOKENS = 5;
constexpr int ENERGY_TOKEN = 3;
constexpr int TEMPERATURE_TOKEN = 4;
constexpr int FRAMES_PER_PROGRESS_LINE = 100;

// Reads a number as "%lf" does: leading white space skipped, trailing text ignored.
bool readDouble(const char* token, double& value)
{
    char* end = nullptr;
    value = std::strtod(token, &end);
    // Without any number strtod leaves end at token; "12abc" reads as 12.
    return end != token;
}

// Walks a trajectory file line by line: a line of five blank-separated tokens
// is a frame header, a line of one token or none is skipped, any other line
// adds coordinates to the frame of the last header.
class FrameCollector {
public:
    FrameCollector(std::vector<Tframe>& frames, const char* fileName) : frames(frames), fileName(fileName) {}

    void readFrom(std::FILE* file)
    {
        bool inFrame = false;
        while (readWholeLine(file, line)) {
            const int nTokens = splitLine();
            if (nTokens == HEADER_TOKENS) {
                // The previous frame must be stored first, since startFrame overwrites its energy
                // and temperature and clears its positions.
                if (inFrame)
                    storeFrame();
                startFrame();
                inFrame = true;
            } else if (nTokens > 1 && inFrame) {
                addCoordinates(nTokens);
            }
        }
        if (inFrame)
            storeFrame();
    }

private:
    std::vector<Tframe>& frames;
    const char* fileName;
    std::string line;
    // Pointers into line, valid only until the next line is read.
    std::vector<char*> tokens;
    std::vector<Point3D> positions;
    int nAtoms = 0;
    double energy = 0.0;
    double temperature = 0.0;

    // The frame being collected is not yet in frames, hence the one added.
    int currentFrameNumber() const { return static_cast<int>(frames.size()) + 1; }

    // The room always exceeds the tokens a line of this length can hold, so no
    // token is dropped and a line end stays on the last token.
    int splitLine()
    {
        // Tokens need a blank between them, so 5 characters hold at most 3 tokens, while the room
        // is 5 / 2 + 2 = 4.
        const size_t room = line.size() / 2 + 2;
        if (tokens.size() < room)
            tokens.resize(room);
        return split_string(&line[0], " ", tokens.data(), static_cast<int>(room));
    }

    void startFrame()
    {
        if (!readDouble(tokens[ENERGY_TOKEN], energy))
            fatal("error while convertion (to double) string %s, which is supposed to be an energy value\n",
                  tokens[ENERGY_TOKEN]);
        if (!readDouble(tokens[TEMPERATURE_TOKEN], temperature))
            fatal("error while convertion (to double) string %s, which is supposed to be real value\n",
                  tokens[TEMPERATURE_TOKEN]);
        positions.clear();
    }

    void addCoordinates(int nTokens)
    {
        if (nTokens % 3 != 0)
            fatal("coordinate line of frame %d in file %s holds %d numbers, which is not a multiple of 3\n",
                  currentFrameNumber(), fileName, nTokens);
        for (int i = 0; i < nTokens; i += 3) {
            Point3D position;
            if (!readDouble(tokens[i], position.x) || !readDouble(tokens[i + 1], position.y) ||
                !readDouble(tokens[i + 2], position.z))
                fatal("error reading coordinates from file %s\n", fileName);
            positions.push_back(position);
            if (positions.size() == MAX_POINTS)
                fatal("too many atoms in frame %d in file %s, increase MAX_POINTS and recompile\n",
                      currentFrameNumber(), fileName);
        }
    }

    void storeFrame()
    {
        const int count = static_cast<int>(positions.size());
        // The first frame fixes the number of positions that later frames are compared with.
        if (frames.empty())
            nAtoms = count;
        else if (count != nAtoms)
            std::fprintf(stderr, "warning: different number of atoms in frame %d and %d\n", currentFrameNumber(),
                         currentFrameNumber() + 1);
        // With 100 positions in the first frame, a later one of 120 is cut to 100 and one of 80
        // keeps its 80; count still records what the file gave.
        const int kept = std::min(count, nAtoms);
        try {
            frames.push_back({std::vector<Point3D>(positions.begin(), positions.begin() + kept), energy, temperature,
                              kept, count});
        } catch (const std::bad_alloc&) {
            fatalOnStdout("memory allocation error\n");
        }
        const int nFrames = static_cast<int>(frames.size());
        // The carriage return lets each progress line overwrite the one before.
        if (nFrames % FRAMES_PER_PROGRESS_LINE == 0)
            std::fprintf(stderr, "reading frames %5d\r", nFrames);
        if (nFrames == MAX_FRAMES)
            fatal("too many frames in file %s, increase MAX_FRAMES and recompile\n", fileName);
    }
};

}  // namespace

int read_trafl_wo_bonds(std::vector<Tframe>& frames, const char* file_name)
{
    std::fprintf(stderr, "reading frames from file %s\n", file_name);
    std::FILE* file = std::fopen(file_name, "r");
    if (!file)
        fatalOnStdout("blad otwarcia pliku %s\n", file_name);
    frames.clear();
    FrameCollector(frames, file_name).readFrom(file);
    std::fclose(file);
    std::fprintf(stderr, "\nDONE\n");
    return static_cast<int>(frames.size());
}
