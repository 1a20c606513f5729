/*
 * Turns a run into one JSON text: small functions each return a finished piece and runDataJson
 * joins them. Bulky positions and pairs are packed into 16-bit values and base64, while energies,
 * temperatures and distances stay decimal numbers. Nucleotide indices, in the pairs as in the
 * native's residues, are template positions, so they index the sequence, chains and numbers of the
 * template part. All-atom frames refer to their trajectory by its index in the list.
 */
#include "RunData.h"

#include "AllAtomFrame.h"
#include "Base64.h"
#include "CoarseGrainedStructure.h"
#include "JsonText.h"
#include "NativeReference.h"
#include "PseudoAtoms.h"
#include "TrajectoryView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace {

constexpr double SMALLEST_STEP = 0.001;
// Below the signed 16-bit limit of 32767, so a rounded offset cannot overflow.
constexpr double LARGEST_STEP_COUNT = 32000.0;
constexpr int ENERGY_DECIMALS = 4;
constexpr int DISTANCE_DECIMALS = 3;

// Little-endian 16-bit values, as a page reads them with Int16Array or Uint16Array.
void appendSixteenBits(std::vector<unsigned char>& bytes, int value)
{
    // A negative value wraps modulo 65536: -2 becomes 0xfffe, stored as the bytes fe ff.
    const auto bits = static_cast<std::uint16_t>(value);
    bytes.push_back(static_cast<unsigned char>(bits & 0xff));
    bytes.push_back(static_cast<unsigned char>(bits >> 8));
}

// positions must not be empty, since the bounding box starts from the first one.
std::string compactPositions(const std::vector<Point3D>& positions)
{
    Point3D low = positions.front(), high = positions.front();
    for (const Point3D& p : positions) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
    // The middle of the box makes the largest offset as small as possible, which keeps the step
    // fine.
    const Point3D origin = (low + high) * 0.5;
    const double reach = std::max({high.x - origin.x, high.y - origin.y, high.z - origin.z});
    // A reach of 64 gives a step of 0.002, and an offset of 64 is stored as 32000; a reach of 10
    // would need less than 0.001 and gets 0.001. The lower bound also prevents a division by zero
    // when all positions coincide.
    const double step = std::max(SMALLEST_STEP, reach / LARGEST_STEP_COUNT);
    std::vector<unsigned char> bytes;
    bytes.reserve(positions.size() * 6);
    for (const Point3D& p : positions)
        for (double offset : {p.x - origin.x, p.y - origin.y, p.z - origin.z})
            appendSixteenBits(bytes, static_cast<int>(std::lround(offset / step)));
    return "{\"origin\":" + jsonNumbers({origin.x, origin.y, origin.z}, 6) + ",\"step\":" + jsonNumber(step, 9) +
           ",\"data\":\"" + base64(bytes.data(), bytes.size()) + "\"}";
}

// A reader finds a frame's pairs by summing the counts before it: with counts 2 and 1, ends holds
// six values and the second frame starts at index 4. A frame without pairs still adds a zero
// count, which keeps counts aligned with the frames.
std::string compactPairs(const std::vector<std::vector<std::pair<int, int>>>& framePairs)
{
    std::vector<unsigned char> counts, ends;
    for (const auto& pairs : framePairs) {
        appendSixteenBits(counts, static_cast<int>(pairs.size()));
        for (const auto& [i, j] : pairs) {
            appendSixteenBits(ends, i);
            appendSixteenBits(ends, j);
        }
    }
    return "{\"counts\":\"" + base64(counts.data(), counts.size()) + "\",\"ends\":\"" +
           base64(ends.data(), ends.size()) + "\"}";
}

std::string templateJson(const std::string& fileName, const CoarseGrainedStructure& structure)
{
    // Entry i of all three lists describes nucleotide i.
    std::string sequence, chains;
    std::vector<int> numbers;
    for (int i = 0; i < structure.size(); ++i) {
        const Nucleotide_Base3Atoms& nucleotide = structure.residue(i);
        sequence.push_back(conv_baseType2baseName(nucleotide.baseType));
        chains.push_back(nucleotide.atomP.chainId);
        numbers.push_back(nucleotide.atomP.resSeq);
    }
    return "{\"file\":" + jsonString(fileName) + ",\"sequence\":" + jsonString(sequence) +
           ",\"chains\":" + jsonString(chains) + ",\"numbers\":" + jsonIntegers(numbers) + "}";
}

std::string trajectoryJson(const TrajectoryView& view)
{
    // viewTrajectory fills rmsd and nativePairsFormed together, so one test decides for both.
    const bool compared = !view.rmsd.empty();
    return "{\"file\":" + jsonString(view.fileName) + ",\"frames\":" + std::to_string(view.frameCount()) +
           ",\"positions\":" + compactPositions(view.positions) +
           ",\"energies\":" + jsonNumbers(view.energies, ENERGY_DECIMALS) +
           ",\"temperatures\":" + jsonNumbers(view.temperatures, ENERGY_DECIMALS) +
           ",\"pairs\":" + compactPairs(view.pairs) +
           ",\"rmsd\":" + (compared ? jsonNumbers(view.rmsd, DISTANCE_DECIMALS) : "null") +
           ",\"nativePairsFormed\":" + (compared ? jsonIntegers(view.nativePairsFormed) : "null") + "}";
}

std::string nativeJson(const NativeReference& native)
{
    std::string pairs = "[";
    // A length above 1 means a pair already follows the opening bracket, so a comma is due:
    // [[0,9],[1,8]].
    for (const auto& [i, j] : native.pairsInTemplate())
        pairs += (pairs.size() > 1 ? ",[" : "[") + std::to_string(i) + "," + std::to_string(j) + "]";
    return "{\"file\":" + jsonString(native.fileName()) + ",\"residues\":" + jsonIntegers(native.matching().inModel()) +
           ",\"positions\":" + compactPositions(native.matchedAtoms()) + ",\"pairs\":" + pairs + "]}";
}

// The rigid motion that placed the frame as shown: rotation rows, then the shift.
std::string motionJson(const TrajectoryView& view, int frame)
{
    const Superposition& superposition = view.superpositions[frame];
    // Moving the origin leaves only the shift, as a rotation keeps it in place.
    const Point3D shift = superposition.apply({0.0, 0.0, 0.0});
    std::vector<double> numbers;
    for (const Point3D& row : superposition.rotation())
        numbers.insert(numbers.end(), {row.x, row.y, row.z});
    numbers.insert(numbers.end(), {shift.x, shift.y, shift.z});
    return jsonNumbers(numbers, 6);
}

std::string allAtomJson(const AllAtomFrame& frame, const std::vector<TrajectoryView>& trajectories)
{
    return "{\"file\":" + jsonString(frame.fileName) + ",\"trajectory\":" + std::to_string(frame.trajectory) +
           ",\"frame\":" + std::to_string(frame.frame) + ",\"pdb\":" + jsonString(frame.text) +
           ",\"motion\":" + motionJson(trajectories[frame.trajectory], frame.frame) + "}";
}

// toJson must return a std::string, as the separator before it is a plain character pointer; an
// empty list gives [].
template <typename Item, typename ToJson>
std::string jsonList(const std::vector<Item>& items, ToJson toJson)
{
    std::string json = "[";
    for (std::size_t i = 0; i < items.size(); ++i)
        json += (i ? "," : "") + toJson(items[i]);
    return json + "]";
}

}  // namespace

std::string runDataJson(const RunData& run)
{
    return "{\"template\":" + templateJson(run.templateFile, run.templateStructure) +
           ",\"trajectories\":" + jsonList(run.trajectories, trajectoryJson) +
           ",\"native\":" + (run.native ? nativeJson(*run.native) : "null") + ",\"allAtom\":" +
           jsonList(run.allAtomFrames, [&](const AllAtomFrame& f) { return allAtomJson(f, run.trajectories); }) + "}";
}
