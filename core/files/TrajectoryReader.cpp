#include "files/TrajectoryReader.h"

#include "files/InputFile.h"
#include "geometry/NumberText.h"
#include "geometry/WholeLineReader.h"
#include "geometry/Fatal.h"
#include "geometry/TextHelpers.h"

#include <cstdio>
#include <new>
#include <string>

namespace {

constexpr int HEADER_TOKENS = 5;
constexpr int ENERGY_TOKEN = 3;
constexpr int TEMPERATURE_TOKEN = 4;
constexpr int FRAMES_PER_PROGRESS_LINE = 100;

// Walks a trajectory file line by line: a line of five blank-separated tokens
// is a frame header, a line of one token or none is skipped, any other line
// adds coordinates to the frame of the last header. A last line without its
// line end is the torn end of a frame that was being written when the writer
// stopped: that frame is dropped with a warning, every complete one kept.
class FrameCollector {
public:
    FrameCollector(std::vector<Tframe>& frames, const char* fileName) : frames(frames), fileName(fileName) {}

    void readFrom(std::FILE* file)
    {
        bool inFrame = false;
        while (readWholeLine(file, line)) {
            if (line.back() != '\n') {
                // The simulator writes a frame as a header and one coordinate
                // line: after coordinates the torn line starts a new frame,
                // after a header it is that frame's coordinate line.
                if (inFrame && !positions.empty())
                    storeFrame();
                std::fprintf(stderr,
                             "warning: the last line of file %s has no line end: frame %d is incomplete and was "
                             "dropped\n",
                             fileName, currentFrameNumber());
                return;
            }
            const int nTokens = splitLine();
            if (nTokens == HEADER_TOKENS) {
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
    std::vector<char*> tokens;
    std::vector<Point3D> positions;
    int nAtoms = 0;
    double energy = 0.0;
    double temperature = 0.0;

    int currentFrameNumber() const { return static_cast<int>(frames.size()) + 1; }

    // The room always exceeds the tokens a line of this length can hold, so no
    // token is dropped and a line end stays on the last token.
    int splitLine()
    {
        const size_t room = line.size() / 2 + 2;
        if (tokens.size() < room)
            tokens.resize(room);
        return split_string(&line[0], " ", tokens.data(), static_cast<int>(room));
    }

    void startFrame()
    {
        int frameNumber = 0;
        int replicaNumber = 0;
        double energyWithRestraints = 0.0;
        if (!readNumber(tokens[0], frameNumber) || !readNumber(tokens[1], replicaNumber) ||
            !readNumber(tokens[2], energyWithRestraints))
            fatal("error in the header of frame %d in file %s: frame number, replica number and energy expected\n",
                  currentFrameNumber(), fileName);
        if (!readNumber(tokens[ENERGY_TOKEN], energy))
            fatal("error while convertion (to double) string %s, which is supposed to be an energy value\n",
                  tokens[ENERGY_TOKEN]);
        if (!readNumber(tokens[TEMPERATURE_TOKEN], temperature))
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
            if (!readNumber(tokens[i], position.x) || !readNumber(tokens[i + 1], position.y) ||
                !readNumber(tokens[i + 2], position.z))
                fatal("error reading coordinates from file %s\n", fileName);
            positions.push_back(position);
            if (positions.size() == MAX_POINTS)
                fatal("too many atoms in frame %d in file %s, increase MAX_POINTS and recompile\n",
                      currentFrameNumber(), fileName);
        }
    }

    // Every frame keeps all its positions, so that a user of the frames can
    // refuse one whose count is not the one expected.
    void storeFrame()
    {
        const int count = static_cast<int>(positions.size());
        if (frames.empty())
            nAtoms = count;
        else if (count != nAtoms)
            std::fprintf(stderr, "warning: different number of atoms in frame %d and %d\n", currentFrameNumber(),
                         currentFrameNumber() + 1);
        try {
            frames.push_back({positions, energy, temperature, count});
        } catch (const std::bad_alloc&) {
            fatalOnStdout("memory allocation error\n");
        }
        const int nFrames = static_cast<int>(frames.size());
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
    const InputFile file(file_name);
    if (!file.isOpen())
        fatalOnStdout("blad otwarcia pliku %s\n", file_name);
    frames.clear();
    FrameCollector(frames, file_name).readFrom(file.stream());
    file.checkReadToEnd();
    std::fprintf(stderr, "\nDONE\n");
    return static_cast<int>(frames.size());
}
