#include "server/sequence/ActionState.h"

#include "foundation/ids/ReasonId.h"
#include "foundation/system/SystemFile.h"
#include "foundation/system/io_error.h"
#include "server/model/GameModel.h"
#include "server/model/SavedGame.h"

bool ActionState::saveGame(const SystemFile& file, bool overwrite, const ActionId& action, const GameModel& model,
                           ReasonId& reason)
{
    const SavedTurn turn{model.currentNation()->nationId(), action};
    if (!overwrite && file.exists()) {
        reason = ReasonId::FILE_EXISTS;
        return false;
    }
    // The new document replaces the old file only once it is written whole; without overwrite, a
    // file another program put there meanwhile stays.
    try {
        SavedGame::save(file, model, turn, overwrite);
    } catch (const io_error&) {
        // Only a file in the way is told as such; any other failure is a plain refusal.
        if (file.exists())
            reason = ReasonId::FILE_EXISTS;
        return false;
    }
    return true;
}
