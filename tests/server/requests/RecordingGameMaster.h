/*
 * Stands in for the game behind a RequestDispatcher, so that tests can see which method was
 * called, by whom and with which values. Every request handler passes its name and arguments to
 * record, which appends a line to calls and then lets respond fill and settle the response. Which
 * text and which body are produced is decided at compile time by the describe and fill overloads.
 * A test sets answer, reason and expectedSender before it dispatches, and reads calls and the
 * response afterwards.
 */
#pragma once

#include "server/core/GameMaster.h"
#include "server/requests/AbortMoveRequest.h"
#include "server/requests/AbortMoveResponse.h"
#include "server/requests/BeginBattleRequest.h"
#include "server/requests/BeginBattleResponse.h"
#include "server/requests/BeginMoveRequest.h"
#include "server/requests/BeginMoveResponse.h"
#include "server/requests/BeginWithdrawRequest.h"
#include "server/requests/BeginWithdrawResponse.h"
#include "server/requests/BroadcastChatRequest.h"
#include "server/requests/BroadcastChatResponse.h"
#include "server/requests/BuyUnitRequest.h"
#include "server/requests/BuyUnitResponse.h"
#include "server/requests/ChangeMoveSizeRequest.h"
#include "server/requests/ChangeMoveSizeResponse.h"
#include "server/requests/CloseGameRequest.h"
#include "server/requests/CloseGameResponse.h"
#include "server/requests/ConnectRequest.h"
#include "server/requests/ConnectResponse.h"
#include "server/requests/DeployUnitRequest.h"
#include "server/requests/DeployUnitResponse.h"
#include "server/requests/DisconnectRequest.h"
#include "server/requests/DisconnectResponse.h"
#include "server/requests/EndActionRequest.h"
#include "server/requests/EndActionResponse.h"
#include "server/requests/EndBattleRequest.h"
#include "server/requests/EndBattleResponse.h"
#include "server/requests/EndMoveRequest.h"
#include "server/requests/EndMoveResponse.h"
#include "server/requests/EndWithdrawRequest.h"
#include "server/requests/EndWithdrawResponse.h"
#include "server/requests/FireAttackerRequest.h"
#include "server/requests/FireAttackerResponse.h"
#include "server/requests/FireDefenderRequest.h"
#include "server/requests/FireDefenderResponse.h"
#include "server/requests/GetAttackersRequest.h"
#include "server/requests/GetAttackersResponse.h"
#include "server/requests/GetBattleStateRequest.h"
#include "server/requests/GetBattleStateResponse.h"
#include "server/requests/GetDefendersRequest.h"
#include "server/requests/GetDefendersResponse.h"
#include "server/requests/GetGameMapRequest.h"
#include "server/requests/GetGameMapResponse.h"
#include "server/requests/GetMoveableStateRequest.h"
#include "server/requests/GetMoveableStateResponse.h"
#include "server/requests/GetMoveableUnitsRequest.h"
#include "server/requests/GetMoveableUnitsResponse.h"
#include "server/requests/GetPurchasedUnitsRequest.h"
#include "server/requests/GetPurchasedUnitsResponse.h"
#include "server/requests/GetUnitCostRequest.h"
#include "server/requests/GetUnitCostResponse.h"
#include "server/requests/JoinGameRequest.h"
#include "server/requests/JoinGameResponse.h"
#include "server/requests/KillAttackerRequest.h"
#include "server/requests/KillAttackerResponse.h"
#include "server/requests/KillDefenderRequest.h"
#include "server/requests/KillDefenderResponse.h"
#include "server/requests/LadeToMoveRequest.h"
#include "server/requests/LadeToMoveResponse.h"
#include "server/requests/LadeToUnitRequest.h"
#include "server/requests/LadeToUnitResponse.h"
#include "server/requests/LadeUnitFromRequest.h"
#include "server/requests/LadeUnitFromResponse.h"
#include "server/requests/LeaveGameRequest.h"
#include "server/requests/LeaveGameResponse.h"
#include "server/requests/MoveToTerritoryRequest.h"
#include "server/requests/MoveToTerritoryResponse.h"
#include "server/requests/MoveToUnitRequest.h"
#include "server/requests/MoveToUnitResponse.h"
#include "server/requests/NewGameRequest.h"
#include "server/requests/NewGameResponse.h"
#include "server/requests/OpenGameRequest.h"
#include "server/requests/OpenGameResponse.h"
#include "server/requests/QuitGameRequest.h"
#include "server/requests/QuitGameResponse.h"
#include "server/requests/RecallUnitRequest.h"
#include "server/requests/RecallUnitResponse.h"
#include "server/requests/ReinstateUnitRequest.h"
#include "server/requests/ReinstateUnitResponse.h"
#include "server/requests/RemoveCasualtiesRequest.h"
#include "server/requests/RemoveCasualtiesResponse.h"
#include "server/requests/RemoveWithdrawalsRequest.h"
#include "server/requests/RemoveWithdrawalsResponse.h"
#include "server/requests/ResurrectAttackerRequest.h"
#include "server/requests/ResurrectAttackerResponse.h"
#include "server/requests/ResurrectDefenderRequest.h"
#include "server/requests/ResurrectDefenderResponse.h"
#include "server/requests/SaveGameRequest.h"
#include "server/requests/SaveGameResponse.h"
#include "server/requests/ScrollMapRequest.h"
#include "server/requests/ScrollMapResponse.h"
#include "server/requests/SellUnitRequest.h"
#include "server/requests/SellUnitResponse.h"
#include "server/requests/SetInvestmentRequest.h"
#include "server/requests/SetInvestmentResponse.h"
#include "server/requests/ShowSummaryRequest.h"
#include "server/requests/ShowSummaryResponse.h"
#include "server/requests/SurrenderRequest.h"
#include "server/requests/SurrenderResponse.h"
#include "server/requests/UnladeToTerritoryRequest.h"
#include "server/requests/UnladeToTerritoryResponse.h"
#include "server/requests/WithdrawUnitRequest.h"
#include "server/requests/WithdrawUnitResponse.h"

#include <optional>
#include <string>
#include <vector>

// A declaration is enough for the references taken by settle and fill below.
class GameMasterResponse;

// A GameMaster that writes down every call it gets, with the sender and the request's values as
// its getters give them, and answers as told.
class RecordingGameMaster : public GameMaster {
public:
    // Says how far a response is taken. The last three all fill the body, and the last two then
    // leave by an exception, so the caller's handling of a half-finished call can be tested with a
    // response that has contents.
    enum class Answer {
        NOTHING,       // leaves the response as constructed
        ACCEPT,        // accepts it
        FILL,          // fills its body with the values the tests expect and accepts it
        UNKNOWN_ID,    // fills and accepts it, then throws bad_id
        FAULT,         // fills and accepts it, then throws a failure of the game
    };

    // Stays in force for all later calls until a test changes it. With the default the caller gets
    // the response back untouched.
    Answer answer = Answer::NOTHING;
    // Given to every response that is answered, when set.
    std::optional<ReasonId> reason;
    // "beginMove 7", "joinGame 1 4", "closeSession"; a call from another sender than the
    // expected one is marked " (stranger)".
    std::vector<std::string> calls;
    // Compared by address only and never dereferenced. While it is null, a call from any real
    // player is marked as a stranger's, so it has to be set before the first call whose text is
    // compared.
    const GamePlayer* expectedSender = nullptr;

    // The pattern for all handlers: the static types of request and response go into the record
    // template, so the matching describe and fill are found by overload. The name is given by hand
    // and must equal the method's, since tests compare it as text. The number written is that of
    // the unit.
    void beginMove(GamePlayer* sender, const BeginMoveRequest& request, BeginMoveResponse& response) override
    {
        record("beginMove", sender, request, response);
    }
    // Here the number is that of the move, not of the unit: move 77 gives "endMove 77".
    void endMove(GamePlayer* sender, const EndMoveRequest& request, EndMoveResponse& response) override
    {
        record("endMove", sender, request, response);
    }
    // Written with the move's number, like endMove.
    void abortMove(GamePlayer* sender, const AbortMoveRequest& request, AbortMoveResponse& response) override
    {
        record("abortMove", sender, request, response);
    }
    // There is no describe overload for this request type, so the one for its base class is taken.
    // The same goes for the battle handlers that follow.
    void showSummary(GamePlayer* sender, const ShowSummaryRequest& request, ShowSummaryResponse& response) override
    {
        record("showSummary", sender, request, response);
    }
    void beginBattle(GamePlayer* sender, const BeginBattleRequest& request, BeginBattleResponse& response) override
    {
        record("beginBattle", sender, request, response);
    }
    void endBattle(GamePlayer* sender, const EndBattleRequest& request, EndBattleResponse& response) override
    {
        record("endBattle", sender, request, response);
    }
    // The attacker and defender handlers differ in the recorded name, which is how a test notices
    // a request sent to the wrong side.
    void fireAttacker(GamePlayer* sender, const FireAttackerRequest& request, FireAttackerResponse& response) override
    {
        record("fireAttacker", sender, request, response);
    }
    void killAttacker(GamePlayer* sender, const KillAttackerRequest& request, KillAttackerResponse& response) override
    {
        record("killAttacker", sender, request, response);
    }
    void resurrectAttacker(GamePlayer* sender, const ResurrectAttackerRequest& request,
                           ResurrectAttackerResponse& response) override
    {
        record("resurrectAttacker", sender, request, response);
    }
    // Same path as for the attacker, with its own name in the record.
    void fireDefender(GamePlayer* sender, const FireDefenderRequest& request, FireDefenderResponse& response) override
    {
        record("fireDefender", sender, request, response);
    }
    void killDefender(GamePlayer* sender, const KillDefenderRequest& request, KillDefenderResponse& response) override
    {
        record("killDefender", sender, request, response);
    }
    void resurrectDefender(GamePlayer* sender, const ResurrectDefenderRequest& request,
                           ResurrectDefenderResponse& response) override
    {
        record("resurrectDefender", sender, request, response);
    }
    // With Answer::FILL a response type without a fill of its own, or of a nearer base, gets the
    // empty one for GameMasterResponse and is then simply accepted.
    void removeCasualties(GamePlayer* sender, const RemoveCasualtiesRequest& request,
                          RemoveCasualtiesResponse& response) override
    {
        record("removeCasualties", sender, request, response);
    }
    void surrender(GamePlayer* sender, const SurrenderRequest& request, SurrenderResponse& response) override
    {
        record("surrender", sender, request, response);
    }
    void endAction(GamePlayer* sender, const EndActionRequest& request, EndActionResponse& response) override
    {
        record("endAction", sender, request, response);
    }
    // Nothing is started or reset here, and calls keeps its earlier lines.
    void newGame(GamePlayer* sender, const NewGameRequest& request, NewGameResponse& response) override
    {
        record("newGame", sender, request, response);
    }
    // The file name is only recorded, and no file is opened. It is written in quotes, so an empty
    // name still shows as a pair of quotes.
    void openGame(GamePlayer* sender, const OpenGameRequest& request, OpenGameResponse& response) override
    {
        record("openGame", sender, request, response);
    }
    // The name comes first and the overwrite value after it as a number. Nothing is written to
    // disk.
    void saveGame(GamePlayer* sender, const SaveGameRequest& request, SaveGameResponse& response) override
    {
        record("saveGame", sender, request, response);
    }
    void closeGame(GamePlayer* sender, const CloseGameRequest& request, CloseGameResponse& response) override
    {
        record("closeGame", sender, request, response);
    }
    // Only recorded: the test process and this object go on as before.
    void quitGame(GamePlayer* sender, const QuitGameRequest& request, QuitGameResponse& response) override
    {
        record("quitGame", sender, request, response);
    }
    // Three values in the order x, y, zoom: 10, 20 and 2 give "scrollMap 10 20 2".
    void scrollMap(GamePlayer* sender, const ScrollMapRequest& request, ScrollMapResponse& response) override
    {
        record("scrollMap", sender, request, response);
    }
    // With Answer::FILL the response names nation 2, with three units of type 1 and one of type 7.
    void getPurchasedUnits(GamePlayer* sender, const GetPurchasedUnitsRequest& request,
                           GetPurchasedUnitsResponse& response) override
    {
        record("getPurchasedUnits", sender, request, response);
    }
    void withdrawUnit(GamePlayer* sender, const WithdrawUnitRequest& request, WithdrawUnitResponse& response) override
    {
        record("withdrawUnit", sender, request, response);
    }
    void reinstateUnit(GamePlayer* sender, const ReinstateUnitRequest& request,
                       ReinstateUnitResponse& response) override
    {
        record("reinstateUnit", sender, request, response);
    }
    // Records two territories, that of the battle first: battle 5 and territory 6 give
    // "removeWithdrawals 5 6".
    void removeWithdrawals(GamePlayer* sender, const RemoveWithdrawalsRequest& request,
                           RemoveWithdrawalsResponse& response) override
    {
        record("removeWithdrawals", sender, request, response);
    }
    void beginWithdraw(GamePlayer* sender, const BeginWithdrawRequest& request,
                       BeginWithdrawResponse& response) override
    {
        record("beginWithdraw", sender, request, response);
    }
    void endWithdraw(GamePlayer* sender, const EndWithdrawRequest& request, EndWithdrawResponse& response) override
    {
        record("endWithdraw", sender, request, response);
    }
    // The response has no fill overload under its own type, so overload resolution falls back on a
    // base class.
    void getAttackers(GamePlayer* sender, const GetAttackersRequest& request, GetAttackersResponse& response) override
    {
        record("getAttackers", sender, request, response);
    }
    void getDefenders(GamePlayer* sender, const GetDefendersRequest& request, GetDefendersResponse& response) override
    {
        record("getDefenders", sender, request, response);
    }
    // Move first, unit second: move 77 and unit 21 give "ladeToUnit 77 21".
    void ladeToUnit(GamePlayer* sender, const LadeToUnitRequest& request, LadeToUnitResponse& response) override
    {
        record("ladeToUnit", sender, request, response);
    }
    // Both numbers are those of moves, and the target is the second.
    void ladeToMove(GamePlayer* sender, const LadeToMoveRequest& request, LadeToMoveResponse& response) override
    {
        record("ladeToMove", sender, request, response);
    }
    // With Answer::FILL both flags are true and two cargo stacks follow.
    void getMoveableState(GamePlayer* sender, const GetMoveableStateRequest& request,
                          GetMoveableStateResponse& response) override
    {
        record("getMoveableState", sender, request, response);
    }
    // Move first, then the territory it goes to: "moveToTerritory 77 64".
    void moveToTerritory(GamePlayer* sender, const MoveToTerritoryRequest& request,
                         MoveToTerritoryResponse& response) override
    {
        record("moveToTerritory", sender, request, response);
    }
    // The second number is that of a unit here, so the line looks like that of moveToTerritory but
    // for the name.
    void moveToUnit(GamePlayer* sender, const MoveToUnitRequest& request, MoveToUnitResponse& response) override
    {
        record("moveToUnit", sender, request, response);
    }
    // Type first, then count: three units of type 1 give "buyUnit 1 3". No funds are checked.
    void buyUnit(GamePlayer* sender, const BuyUnitRequest& request, BuyUnitResponse& response) override
    {
        record("buyUnit", sender, request, response);
    }
    void sellUnit(GamePlayer* sender, const SellUnitRequest& request, SellUnitResponse& response) override
    {
        record("sellUnit", sender, request, response);
    }
    // Type, count and territory: "deployUnit 1 3 64" is three units of type 1 for territory 64.
    void deployUnit(GamePlayer* sender, const DeployUnitRequest& request, DeployUnitResponse& response) override
    {
        record("deployUnit", sender, request, response);
    }
    // Same three values and order as deployUnit, so only the name tells the two apart.
    void recallUnit(GamePlayer* sender, const RecallUnitRequest& request, RecallUnitResponse& response) override
    {
        record("recallUnit", sender, request, response);
    }
    // With Answer::FILL the cost is 12 whatever type was asked for, so the answer does not depend
    // on the recorded request.
    void getUnitCost(GamePlayer* sender, const GetUnitCostRequest& request, GetUnitCostResponse& response) override
    {
        record("getUnitCost", sender, request, response);
    }
    // Three values: move, unit, count. "ladeUnitFrom 77 21 2" takes two from unit 21.
    void ladeUnitFrom(GamePlayer* sender, const LadeUnitFromRequest& request, LadeUnitFromResponse& response) override
    {
        record("ladeUnitFrom", sender, request, response);
    }
    void unladeToTerritory(GamePlayer* sender, const UnladeToTerritoryRequest& request,
                           UnladeToTerritoryResponse& response) override
    {
        record("unladeToTerritory", sender, request, response);
    }
    // One number for each nation in the request's order. A request without nations is recorded as
    // the bare name.
    void joinGame(GamePlayer* sender, const JoinGameRequest& request, JoinGameResponse& response) override
    {
        record("joinGame", sender, request, response);
    }
    void leaveGame(GamePlayer* sender, const LeaveGameRequest& request, LeaveGameResponse& response) override
    {
        record("leaveGame", sender, request, response);
    }
    // Records the release the client gave, major before minor. The release in a filled response is
    // fixed and not taken from the request.
    void connect(GamePlayer* sender, const ConnectRequest& request, ConnectResponse& response) override
    {
        record("connect", sender, request, response);
    }
    // The sender is not touched, and stays usable for further calls in the same test.
    void disconnect(GamePlayer* sender, const DisconnectRequest& request, DisconnectResponse& response) override
    {
        record("disconnect", sender, request, response);
    }
    // With Answer::FILL the response holds phase 11 and a true flag.
    void getBattleState(GamePlayer* sender, const GetBattleStateRequest& request,
                        GetBattleStateResponse& response) override
    {
        record("getBattleState", sender, request, response);
    }
    void setInvestment(GamePlayer* sender, const SetInvestmentRequest& request,
                       SetInvestmentResponse& response) override
    {
        record("setInvestment", sender, request, response);
    }
    // With Answer::FILL there are two stacks and one cargo stack, in separate lists.
    void getMoveableUnits(GamePlayer* sender, const GetMoveableUnitsRequest& request,
                          GetMoveableUnitsResponse& response) override
    {
        record("getMoveableUnits", sender, request, response);
    }
    // The text is recorded in quotes with its spaces kept, and is not sent to anyone.
    void broadcastChat(GamePlayer* sender, const BroadcastChatRequest& request,
                       BroadcastChatResponse& response) override
    {
        record("broadcastChat", sender, request, response);
    }
    // Move first, then the new size: "changeMoveSize 77 3".
    void changeMoveSize(GamePlayer* sender, const ChangeMoveSizeRequest& request,
                        ChangeMoveSizeResponse& response) override
    {
        record("changeMoveSize", sender, request, response);
    }
    // With Answer::ACCEPT the map has no territories. Answer::FILL gives three, one of them with
    // no neighbours.
    void getGameMap(GamePlayer* sender, const GetGameMapRequest& request, GetGameMapResponse& response) override
    {
        record("getGameMap", sender, request, response);
    }

    // Has no sender and no response, so neither answer nor expectedSender plays a part, and it
    // does not throw on their account.
    void closeSession() override { calls.push_back("closeSession"); }

private:
    // The one way by which a request handler does its work. It is a template because the exact
    // request and response types are needed to choose describe and fill. A common base reference
    // would lose them and end in the base overloads.
    template <typename Request, typename Response>
    void record(const std::string& name, GamePlayer* sender, const Request& request, Response& response)
    {
        // Name, values, then the mark: unit 7 from the expected player gives "beginMove 7", and
        // from another "beginMove 7 (stranger)". The sender is judged at the time of the call, so
        // a later change of expectedSender does not alter lines already written.
        calls.push_back(name + describe(request) + (sender == expectedSender ? "" : " (stranger)"));
        // Comes after the line is stored, because respond may throw. A call that ends in bad_id or
        // a runtime_error is thus still found in calls.
        respond(response);
    }

    // Each value of the request after a space, texts in quotes.
    static std::string describe(const BodilessRequest& request);
    // Taken by requests that derive from this type and have no overload of their own. An exact
    // match wins over a base class, and a nearer base over a farther one.
    static std::string describe(const BattleRequest& request);
    // Adds unit and count after the territory.
    static std::string describe(const BattleUnitRequest& request);
    static std::string describe(const BeginMoveRequest& request);
    static std::string describe(const EndMoveRequest& request);
    static std::string describe(const AbortMoveRequest& request);
    static std::string describe(const OpenGameRequest& request);
    // A new request type with values of its own needs an overload here. Without one it is either
    // recorded through its base, with its values lost, or does not compile.
    static std::string describe(const SaveGameRequest& request);
    static std::string describe(const ScrollMapRequest& request);
    static std::string describe(const RemoveWithdrawalsRequest& request);
    static std::string describe(const LadeToUnitRequest& request);
    static std::string describe(const LadeToMoveRequest& request);
    static std::string describe(const GetMoveableStateRequest& request);
    static std::string describe(const MoveToTerritoryRequest& request);
    static std::string describe(const MoveToUnitRequest& request);
    static std::string describe(const BuyUnitRequest& request);
    static std::string describe(const SellUnitRequest& request);
    static std::string describe(const DeployUnitRequest& request);
    static std::string describe(const RecallUnitRequest& request);
    static std::string describe(const GetUnitCostRequest& request);
    static std::string describe(const LadeUnitFromRequest& request);
    static std::string describe(const UnladeToTerritoryRequest& request);
    // The only overload whose number of values depends on the request.
    static std::string describe(const JoinGameRequest& request);
    static std::string describe(const ConnectRequest& request);
    static std::string describe(const SetInvestmentRequest& request);
    // Text in quotes, so that it cannot be taken for a number.
    static std::string describe(const BroadcastChatRequest& request);
    static std::string describe(const ChangeMoveSizeRequest& request);

    // Fills first and settles afterwards. The order matters, because settle may leave by an
    // exception and a fill placed after it would then be skipped.
    template <typename Response>
    void respond(Response& response)
    {
        // Put as an exclusion, so FILL, UNKNOWN_ID and FAULT all pass. A value added to Answer
        // would be filled too unless it is named here.
        if (answer != Answer::NOTHING && answer != Answer::ACCEPT)
            fill(response);
        // Called for every answer, and returns at once for Answer::NOTHING.
        settle(response);
    }
    // Accepts, and throws when told to.
    void settle(GameMasterResponse& response);

    // The bodies the tests expect for Answer::FILL.
    static void fill(GameMasterResponse&) {}
    // Preferred over the empty overload above, since the exact type is a better match than its
    // base. The caller must therefore pass the concrete type, as respond does.
    static void fill(BeginMoveResponse& response);
    static void fill(GetPurchasedUnitsResponse& response);
    // Takes the type by its base, so one body serves the responses derived from it.
    static void fill(BattleSideResponse& response);
    static void fill(GetMoveableStateResponse& response);
    static void fill(GetUnitCostResponse& response);
    static void fill(ConnectResponse& response);
    static void fill(GetBattleStateResponse& response);
    // Adds a cargo stack between two ordinary ones to show that the order of adding does not mix
    // the lists.
    static void fill(GetMoveableUnitsResponse& response);
    // The largest body, with stacks, cargo, and territories with and without either.
    static void fill(GetGameMapResponse& response);
};
