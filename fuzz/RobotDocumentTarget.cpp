// The robot's tables over any document from a server: a view through the robot's view table to
// a host that takes it, a response through the robot's response factory. What a reader may
// throw (xml_read_error, boost::bad_lexical_cast, bad_id) is caught as the robot's port catches
// it; anything else escapes and is found.

#include "fuzz/FuzzSupport.h"

#include "client/requests/DocumentType.h"
#include "client/requests/GameMasterResponse.h"
#include "client/views/ViewRequest.h"
#include "foundation/ids/bad_id.h"
#include "foundation/xml/xml_read_error.h"
#include "robot/link/GameMasterResponseFactory.h"
#include "robot/link/ViewHost.h"
#include "robot/link/ViewRequestDispatcher.h"

#include <boost/lexical_cast/bad_lexical_cast.hpp>

namespace {

// Takes every view and does nothing with it.
class IdleHost : public robot::ViewHost {
public:
    void onUpdateTurn(const client::UpdateTurnRequest&) override {}
    void onCloseView(const client::CloseViewRequest&) override {}
    void onShutdownRequest(const client::ShutdownRequest&) override {}
    void onStopLandBattle(const client::StopLandBattleRequest&) override {}
    void onStopSeaBattle(const client::StopSeaBattleRequest&) override {}
    void onStartLandBattle(const client::StartLandBattleRequest&) override {}
    void onUpdateLandBattleAttacker(const client::UpdateLandBattleAttackerRequest&) override {}
    void onUpdateLandBattleDefender(const client::UpdateLandBattleDefenderRequest&) override {}
    void onUpdateSeaBattleDefender(const client::UpdateSeaBattleDefenderRequest&) override {}
    void onStartSeaBattle(const client::StartSeaBattleRequest&) override {}
    void onOpenView(const client::OpenViewRequest&) override {}
    void onUpdateLandBattle(const client::UpdateLandBattleRequest&) override {}
    void onUpdateSeaBattle(const client::UpdateSeaBattleRequest&) override {}
    void onStartRaidBattle(const client::StartRaidBattleRequest&) override {}
    void onStartCombat(const client::StartCombatRequest&) override {}
    void onUpdateSeaBattleAttacker(const client::UpdateSeaBattleAttackerRequest&) override {}
    void onUpdateRaidBattle(const client::UpdateRaidBattleRequest&) override {}
    void onStopRaidBattle(const client::StopRaidBattleRequest&) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto tree = fuzz::parse(data, size);
    if (!tree)
        return 0;
    IdleHost host;
    robot::ViewRequestDispatcher views(&host);
    const robot::GameMasterResponseFactory responses;
    try {
        XmlReader reader(*tree);
        const std::string type = client::readDocumentType(reader);
        if (type == client::ViewRequest::TYPE) {
            client::ViewRequestId id;
            reader.read(id);
            views.dispatch(id, reader);
        } else if (type == client::GameMasterResponse::TYPE) {
            client::GameMasterResponseId id;
            reader.read(id);
            responses.create(id, reader);
        }
    } catch (const xml_read_error&) {
    } catch (const boost::bad_lexical_cast&) {
    } catch (const bad_id&) {
    }
    return 0;
}
