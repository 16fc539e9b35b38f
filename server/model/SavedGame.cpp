/*
 * Turns a game into one XML document and back. Writing puts the version and the turn ahead of the
 * model's lists, and reading takes them in that same order, so both sides must change together. On
 * loading, the failures caught here end in a cleared model and an empty result, while saving lets
 * its errors through to the caller.
 */
#include "server/model/SavedGame.h"

#include "foundation/containers/ByteBuffer.h"
#include "foundation/system/SystemFile.h"
#include "foundation/xml/XmlElement.h"
#include "foundation/xml/XmlFormatter.h"
#include "foundation/xml/XmlParser.h"
#include "foundation/xml/XmlReader.h"
#include "foundation/xml/XmlWriter.h"
#include "foundation/ids/bad_id.h"
#include "foundation/system/io_error.h"
#include "foundation/xml/xml_parse_error.h"
#include "foundation/xml/xml_read_error.h"
#include "server/model/GameModel.h"

#include <boost/lexical_cast.hpp>
#include <string>

namespace {

constexpr const char* ROOT = "Zel";
constexpr const char* GAME = "Game";
constexpr const char* VERSION_ELEMENT = "Version";
constexpr const char* TURN = "Turn";

// A turn resumes only in a phase of the turn.
bool isPhase(const ActionId& action)
{
    // Takes the closed range from RESEARCH to COLLECT_INCOME, so every id value between the two
    // must be a phase.
    return action.value() >= ActionId::RESEARCH.value() && action.value() <= ActionId::COLLECT_INCOME.value();
}

// Enters the head of the document; nothing when it is another version.
std::optional<SavedTurn> readHead(XmlReader& reader)
{
    reader.enter(ROOT);
    reader.enter(GAME);
    uint32_t version = 0;
    reader.read(VERSION_ELEMENT, version);
    // Tested before the turn is entered, so nothing past the version is interpreted in a foreign
    // layout: a 26 ends here, with VERSION at 27.
    if (version != SavedGame::VERSION)
        return std::nullopt;
    reader.enter(TURN);
    SavedTurn turn;
    reader.read(turn.nation);
    reader.read(turn.action);
    return turn;
}

} // namespace

std::unique_ptr<ByteBuffer> SavedGame::format(const GameModel& model, const SavedTurn& turn)
{
    XmlWriter writer(ROOT);
    writer.beginElement(GAME);
    writer.write(VERSION_ELEMENT, VERSION);
    writer.beginElement(TURN);
    writer.write(turn.nation);
    writer.write(turn.action);
    // Closes only Turn; Game stays open, so the model's lists land beside Turn and not inside it.
    writer.endElement();
    model.write(writer);
    return XmlFormatter::format(*writer.getRoot());
}

void SavedGame::save(const SystemFile& file, const GameModel& model, const SavedTurn& turn, bool overwrite)
{
    // The document is complete in memory before the file is touched, so a failure while formatting
    // leaves the old save alone.
    file.replaceWith(*format(model, turn), overwrite);
}

std::optional<SavedTurn> SavedGame::read(const XmlElement& root, GameModel& model)
{
    try {
        XmlReader reader(root);
        auto turn = readHead(reader);
        if (turn && isPhase(turn->action)) {
            model.read(reader);
            // A nation outside the turn order would resume the turn of another.
            model.turnPosition(turn->nation);
            model.setCurrentNation(turn->nation);
            return turn;
        }
    } catch (const xml_read_error&) {
    } catch (const boost::bad_lexical_cast&) {
    } catch (const bad_id&) {
    }
    // Reached after a refused version or phase and after the caught exceptions, which can leave
    // the model half filled.
    model.clear();
    return std::nullopt;
}

std::optional<SavedTurn> SavedGame::open(const SystemFile& file, GameModel& model)
{
    try {
        auto root = XmlParser::parse(file);
        return read(*root, model);
    } catch (const io_error&) {
    } catch (const xml_parse_error&) {
    }
    // Needed although read() clears for itself: when loading or parsing fails, read() never ran
    // and the model would still hold its earlier game.
    model.clear();
    return std::nullopt;
}
