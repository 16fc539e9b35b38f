// The saved-game reader over any document. A game it takes, saved again and read back, gives a
// game that saves to the same bytes; a game it refuses leaves the model empty.

#include "fuzz/FuzzSupport.h"

#include "server/model/GameModel.h"
#include "server/model/SavedGame.h"

namespace {

std::string saved(const GameModel& model, const SavedTurn& turn)
{
    return fuzz::bytesOf(*SavedGame::format(model, turn));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto tree = fuzz::parse(data, size);
    if (!tree)
        return 0;
    GameModel model;
    const auto turn = SavedGame::read(*tree, model);
    if (!turn) {
        GameModel empty;
        fuzz::require(saved(model, {}) == saved(empty, {}), "a refused game leaves the model empty");
        return 0;
    }
    const std::string first = saved(model, *turn);
    const auto again = fuzz::parse(reinterpret_cast<const uint8_t*>(first.data()), first.size());
    fuzz::require(again != nullptr, "a saved game parses");
    GameModel reread;
    const auto secondTurn = SavedGame::read(*again, reread);
    fuzz::require(secondTurn.has_value(), "a saved game is read back");
    fuzz::require(saved(reread, *secondTurn) == first, "a game read back saves to the same bytes");
    return 0;
}
