// The client's readers over any document from a server: a view goes through the view table to
// a handler that reads the record of its kind, a response through the response factory. What
// a reader may throw (xml_read_error, boost::bad_lexical_cast, bad_id) is caught as the
// connection catches it; anything else escapes and is found. A view record read, written back
// and read again, writes the same document.

#include "fuzz/FuzzSupport.h"

#include "client/ClientApplication.h"
#include "client/requests/DocumentType.h"
#include "client/requests/GameMasterResponse.h"
#include "client/requests/GameMasterResponseFactory.h"
#include "client/views/ViewReading.h"
#include "client/views/ViewRequestDispatcher.h"
#include "foundation/xml/XmlFormatter.h"
#include "foundation/ids/bad_id.h"
#include "foundation/xml/xml_read_error.h"
#include "client/views/UpdateTurnRequest.h"
#include "client/views/CloseViewRequest.h"
#include "client/views/ChangeScreenModeRequest.h"
#include "client/views/StopCombatMovementRequest.h"
#include "client/views/StartNonCombatMovementRequest.h"
#include "client/views/StopNonCombatMovementRequest.h"
#include "client/views/StartGameRequest.h"
#include "client/views/StopGameRequest.h"
#include "client/views/UpdateViewRequest.h"
#include "client/views/StopCombatRequest.h"
#include "client/views/RemoveUnitMoveRequest.h"
#include "client/views/ShutdownRequest.h"
#include "client/views/StopLandBattleRequest.h"
#include "client/views/StopSeaBattleRequest.h"
#include "client/views/StopRaidBattleRequest.h"
#include "client/views/AddUnitRequest.h"
#include "client/views/StartPurchasingRequest.h"
#include "client/views/UpdatePurchasedRequest.h"
#include "client/views/StartLandBattleRequest.h"
#include "client/views/UpdateLandBattleAttackerRequest.h"
#include "client/views/UpdateLandBattleDefenderRequest.h"
#include "client/views/UpdateSeaBattleDefenderRequest.h"
#include "client/views/UpdateDeployedUnitsRequest.h"
#include "client/views/StartUnitDeploymentRequest.h"
#include "client/views/UpdateRaidBattleRequest.h"
#include "client/views/UpdateDeployableUnitsRequest.h"
#include "client/views/UpdateUnitRequest.h"
#include "client/views/RemoveUnitRequest.h"
#include "client/views/StopUnitDeploymentRequest.h"
#include "client/views/UpdateNonCombatMoveRequest.h"
#include "client/views/AddNonCombatMoveRequest.h"
#include "client/views/AddCombatMoveRequest.h"
#include "client/views/StartSeaBattleRequest.h"
#include "client/views/UpdateSeaBattleAttackerRequest.h"
#include "client/views/UpdateCombatMoveRequest.h"
#include "client/views/StartCombatMovementRequest.h"
#include "client/views/UpdateCombatMovementRequest.h"
#include "client/views/OpenViewRequest.h"
#include "client/views/UpdateTerritoryRequest.h"
#include "client/views/UpdateLandBattleRequest.h"
#include "client/views/UpdateSeaBattleRequest.h"
#include "client/views/StartResearchRequest.h"
#include "client/views/UpdateResearchRequest.h"
#include "client/views/StopResearchRequest.h"
#include "client/views/NotifySummaryRequest.h"
#include "client/views/UpdateNationRequest.h"
#include "client/views/AddChatTextRequest.h"
#include "client/views/StartRaidBattleRequest.h"
#include "client/views/StartCombatRequest.h"
#include "client/views/UpdateCombatRequest.h"

#include <boost/lexical_cast/bad_lexical_cast.hpp>

using namespace client;

namespace {

// Records are compared through these bytes, so they need no comparison of their own, and a
// difference in any field counts as soon as it shows in the document.
std::string formatted(const ViewRequest& record)
{
    return fuzz::bytesOf(*XmlFormatter::format(*record.document()));
}

// Expects a reader that has already passed the document type and the number, the position the
// second reader is brought to below. The input itself is not compared with what is written, since
// one value can have several spellings: an integer sent as "007" is read as 7 and written as "7".
// Only the first and the second writing must agree.
template <class Record>
void readRecord(XmlReader& reader)
{
    Record record;
    readViewRecord(reader, record);
    const std::string written = formatted(record);
    // The reader merely points into the tree, so the tree is held in a variable that outlives it.
    const auto tree = record.document();
    XmlReader again(*tree);
    // Called to move the cursor past the type; the number follows it, and then the record's own
    // elements.
    readDocumentType(again);
    ViewRequestId id;
    again.read(id);
    // The number decides which handler gets a document, so a record writing another one would be
    // read as the wrong kind.
    fuzz::require(id == record.getId(), "a record writes its own number");
    // A fresh record, so that an element the reading leaves out cannot be hidden by a value still
    // there from the first time.
    Record reread;
    readViewRecord(again, reread);
    // require aborts instead of throwing, so readCaught cannot swallow a mismatch.
    fuzz::require(formatted(reread) == written, "a record read back writes the same document");
}

// Each handler reads the record of its kind, as the graphical client's handlers do.
class ReadingApplication : public ClientApplication {
public:
// The kind is pasted into both names: RECORD(StartGame) overrides handleStartGame and reads a
// StartGameRequest. A kind added here needs its request header included above, and override makes
// the compiler refuse a name the base class has no handler for.
#define RECORD(kind) \
    void handle##kind(XmlReader& reader) override { readRecord<kind##Request>(reader); }
// For kinds without a record to read: the reader is left where it is, and whatever elements follow
// are ignored.
#define NO_RECORD(kind) \
    void handle##kind(XmlReader&) override {}
    NO_RECORD(Refresh)
    NO_RECORD(StopPurchasing)
    RECORD(UpdateTurn)
    RECORD(CloseView)
    RECORD(ChangeScreenMode)
    RECORD(StopCombatMovement)
    RECORD(StartNonCombatMovement)
    RECORD(StopNonCombatMovement)
    RECORD(StartGame)
    RECORD(StopGame)
    RECORD(UpdateView)
    RECORD(StopCombat)
    RECORD(RemoveUnitMove)
    RECORD(Shutdown)
    RECORD(StopLandBattle)
    RECORD(StopSeaBattle)
    RECORD(StopRaidBattle)
    RECORD(AddUnit)
    RECORD(StartPurchasing)
    RECORD(UpdatePurchased)
    RECORD(StartLandBattle)
    RECORD(UpdateLandBattleAttacker)
    RECORD(UpdateLandBattleDefender)
    RECORD(UpdateSeaBattleDefender)
    RECORD(UpdateDeployedUnits)
    RECORD(StartUnitDeployment)
    RECORD(UpdateRaidBattle)
    RECORD(UpdateDeployableUnits)
    RECORD(UpdateUnit)
    RECORD(RemoveUnit)
    RECORD(StopUnitDeployment)
    RECORD(UpdateNonCombatMove)
    RECORD(AddNonCombatMove)
    RECORD(AddCombatMove)
    RECORD(StartSeaBattle)
    RECORD(UpdateSeaBattleAttacker)
    RECORD(UpdateCombatMove)
    RECORD(StartCombatMovement)
    RECORD(UpdateCombatMovement)
    RECORD(OpenView)
    RECORD(UpdateTerritory)
    RECORD(UpdateLandBattle)
    RECORD(UpdateSeaBattle)
    RECORD(StartResearch)
    RECORD(UpdateResearch)
    RECORD(StopResearch)
    RECORD(NotifySummary)
    RECORD(UpdateNation)
    RECORD(AddChatText)
    RECORD(StartRaidBattle)
    RECORD(StartCombat)
    RECORD(UpdateCombat)
#undef RECORD
#undef NO_RECORD
    void connectionLost() override {}
};

// Wraps one reading at a time, so a refused document ends only that reading and the caller goes on
// with the next. An exception of another type, std::bad_alloc for instance, passes through and
// ends the run.
template <typename Read>
void readCaught(Read&& read)
{
    try {
        read();
    } catch (const xml_read_error&) {
    } catch (const boost::bad_lexical_cast&) {
    } catch (const bad_id&) {
    }
}

} // namespace

// Sends one parsed tree down both paths, first as a view and then as a response. Neither path
// needs to know whether the other accepted it, and each starts with a reader at the root.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto tree = fuzz::parse(data, size);
    // Input that does not parse is an ordinary outcome here, not a finding.
    if (!tree)
        return 0;
    // Built anew for each input, so a result depends on that input alone and a saved one can be
    // replayed by itself.
    ReadingApplication application;
    const ViewRequestDispatcher views(application);
    readCaught([&] { views.dispatchDocument(*tree); });

    const GameMasterResponseFactory responses;
    readCaught([&] {
        // A reader cannot go back, so this path takes a new one over the same tree.
        XmlReader reader(*tree);
        // Leaves only the lambda. The type is read inside readCaught because a document with an
        // unexpected first element may already throw here.
        if (readDocumentType(reader) != GameMasterResponse::TYPE)
            return;
        GameMasterResponseId id;
        reader.read(id);
        // The reader now stands behind the number, at the response's own elements. Whatever create
        // returns is dropped: responses are only read, not written back and compared as the view
        // records are.
        responses.create(id, reader);
    });
    return 0;
}
