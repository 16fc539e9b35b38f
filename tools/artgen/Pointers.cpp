/*
 * Joins a table of names and hot spots with the pen pictures read from text, and encodes a pointer
 * as an ILBM file. The table's order is the order of the result.
 */
#include "Pointers.h"

#include "tools/zel-ilbm/IlbmWriter.h"
#include "tools/zel-ilbm/PenPicture.h"

#include "platform/display/BitMap.h"

#include <stdexcept>

namespace artgen {

namespace {

// Two planes allow pens 0 to 3, matching the four entries of POINTER_COLOURS.
constexpr int PLANES = 2;

// The hot spots lie where the cursor set puts them: at minus its offsets.
struct PointerSpot {
    const char* name;
    int x;
    int y;
};

constexpr PointerSpot SPOTS[] = {
    {"Select", 8, 8},
    {"MoveEast", 12, 8},
    {"MoveWest", 4, 8},
    {"MoveFrom", 8, 8},
    {"MoveTo", 9, 9},
    {"UnloadTo", 7, 15},
};

} // namespace

std::vector<PointerPicture> pointers(const std::string& sourceDirectory)
{
    std::vector<PointerPicture> result;
    for (const PointerSpot& spot : SPOTS) {
        const std::string path = sourceDirectory + "/" + spot.name + ".txt";
        try {
            result.push_back({spot.name, spot.x, spot.y, ilbm::readPenPicture(path, PLANES)});
        } catch (const std::invalid_argument& error) {
            // Adds the path to the reader's message; exceptions of other types pass through
            // unchanged.
            throw std::invalid_argument(path + ": " + error.what());
        }
    }
    return result;
}

std::vector<uint8_t> pointerFile(const PointerPicture& pointer)
{
    ilbm::IlbmOptions options;
    // Compresses the rows with ILBM's run-length scheme.
    options.byteRun1 = true;
    return ilbm::encodeIlbm(*pointer.pens, {std::begin(POINTER_COLOURS), std::end(POINTER_COLOURS)}, options);
}

} // namespace artgen
