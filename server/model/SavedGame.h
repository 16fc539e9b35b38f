#pragma once

#include "foundation/ids/ActionId.h"
#include "foundation/ids/NationId.h"

#include <cstdint>
#include <memory>
#include <optional>

class ByteBuffer;
class GameModel;
class SystemFile;
class XmlElement;

// Where a saved game resumes: the nation whose turn it is and the phase of that turn.
struct SavedTurn {
    NationId nation;
    ActionId action;
};

// A saved game as one document: root "Zel", "Game" holding "Version", "Turn" (NationId,
// ActionId) and then the model's lists.
class SavedGame {
public:
    // The only format read and written.
    static constexpr uint32_t VERSION = 27;

    // The whole document. Throws std::bad_alloc.
    static std::unique_ptr<ByteBuffer> format(const GameModel& model, const SavedTurn& turn);
    // Writes the document to a new file beside the target, then renames it over the target, so
    // the target is never lost half-written; without overwrite, never over a file found there
    // then. Throws io_error.
    static void save(const SystemFile& file, const GameModel& model, const SavedTurn& turn, bool overwrite = true);
    // Reads a parsed document into the model and makes the saved nation current. Returns the
    // saved turn, or nothing when the document is of another version or not a whole saved game,
    // or its turn names no phase or a nation outside the turn order; the model is then empty.
    static std::optional<SavedTurn> read(const XmlElement& root, GameModel& model);
    // The same from a file; nothing too when it is missing or no document.
    static std::optional<SavedTurn> open(const SystemFile& file, GameModel& model);
};
