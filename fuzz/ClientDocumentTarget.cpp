// The client's readers over any document from a server: a view goes through the view table to
// a handler that reads the record of its kind, a response through the response factory. What
// a reader may throw (xml_read_error, boost::bad_lexical_cast, bad_id) is caught as the
// connection catches it; anything else escapes and is found. A view record read, written back
// and read again, writes the same document.

#include "fuzz/FuzzSupport.h"

#include "client/ClientApplication.h"
#include "client/DocumentType.h"
#include "client/GameMasterResponse.h"
#include "client/GameMasterResponseFactory.h"
#include "client/ViewReading.h"
#include "client/ViewRequestDispatcher.h"
#include "foundation/XmlFormatter.h"
#include "foundation/bad_id.h"
#include "foundation/xml_read_error.h"
#include "client/UpdateTurnRequest.h"
#include "client/CloseViewRequest.h"
#include "client/ChangeScreenModeRequest.h"
#include "client/StopCombatMovementRequest.h"
#include "client/StartNonCombatMovementRequest.h"
#include "client/StopNonCombatMovementRequest.h"
#include "client/StartGameRequest.h"
#include "client/StopGameRequest.h"
#include "client/UpdateViewRequest.h"
#include "client/StopCombatRequest.h"
#include "client/RemoveUnitMoveRequest.h"
#include "client/ShutdownRequest.h"
#include "client/StopLandBattleRequest.h"
#include "client/StopSeaBattleRequest.h"
#include "client/StopRaidBattleRequest.h"
#include "client/AddUnitRequest.h"
#include "client/StartPurchasingRequest.h"
#include "client/UpdatePurchasedRequest.h"
#include "client/StartLandBattleRequest.h"
#include "client/UpdateLandBattleAttackerRequest.h"
#include "client/UpdateLandBattleDefenderRequest.h"
#include "client/UpdateSeaBattleDefenderRequest.h"
#include "client/UpdateDeployedUnitsRequest.h"
#include "client/StartUnitDeploymentRequest.h"
#include "client/UpdateRaidBattleRequest.h"
#include "client/UpdateDeployableUnitsRequest.h"
#include "client/UpdateUnitRequest.h"
#include "client/RemoveUnitRequest.h"
#include "client/StopUnitDeploymentRequest.h"
#include "client/UpdateNonCombatMoveRequest.h"
#include "client/AddNonCombatMoveRequest.h"
#include "client/AddCombatMoveRequest.h"
#include "client/StartSeaBattleRequest.h"
#include "client/UpdateSeaBattleAttackerRequest.h"
#include "client/UpdateCombatMoveRequest.h"
#include "client/StartCombatMovementRequest.h"
#include "client/UpdateCombatMovementRequest.h"
#include "client/OpenViewRequest.h"
#include "client/UpdateTerritoryRequest.h"
#include "client/UpdateLandBattleRequest.h"
#include "client/UpdateSeaBattleRequest.h"
#include "client/StartResearchRequest.h"
#include "client/UpdateResearchRequest.h"
#include "client/StopResearchRequest.h"
#include "client/NotifySummaryRequest.h"
#include "client/UpdateNationRequest.h"
#include "client/AddChatTextRequest.h"
#include "client/StartRaidBattleRequest.h"
#include "client/StartCombatRequest.h"
#include "client/UpdateCombatRequest.h"

#include <boost/lexical_cast/bad_lexical_cast.hpp>

using namespace client;

namespace {

std::string formatted(const ViewRequest& record)
{
    return fuzz::bytesOf(*XmlFormatter::format(*record.document()));
}

template <class Record>
void readRecord(XmlReader& reader)
{
    Record record;
    readViewRecord(reader, record);
    const std::string written = formatted(record);
    const auto tree = record.document();
    XmlReader again(*tree);
    readDocumentType(again);
    ViewRequestId id;
    again.read(id);
    fuzz::require(id == record.getId(), "a record writes its own number");
    Record reread;
    readViewRecord(again, reread);
    fuzz::require(formatted(reread) == written, "a record read back writes the same document");
}

// Each handler reads the record of its kind, as the graphical client's handlers do.
class ReadingApplication : public ClientApplication {
public:
#define RECORD(kind) \
    void handle##kind(XmlReader& reader) override { readRecord<kind##Request>(reader); }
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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto tree = fuzz::parse(data, size);
    if (!tree)
        return 0;
    ReadingApplication application;
    const ViewRequestDispatcher views(application);
    readCaught([&] { views.dispatchDocument(*tree); });

    const GameMasterResponseFactory responses;
    readCaught([&] {
        XmlReader reader(*tree);
        if (readDocumentType(reader) != GameMasterResponse::TYPE)
            return;
        GameMasterResponseId id;
        reader.read(id);
        responses.create(id, reader);
    });
    return 0;
}
