/*
 * Checks whether bodies read at all, not which values they give. Each table row pairs a record
 * type with a body and the outcome it must have: it reads, it fails because an element is missing
 * or out of place, or it fails because a text does not convert to its type. The type is hidden
 * behind a common function type, so one loop can run rows for many different records through
 * expectOutcome. The constants hold valid fragments, which lets a row break a single thing while
 * the rest of its body stays in order.
 */
#include "ViewTestSupport.h"
#include "client/views/AddChatTextRequest.h"
#include "client/views/AddCombatMoveRequest.h"
#include "client/views/NotifySummaryRequest.h"
#include "client/views/OpenViewRequest.h"
#include "client/views/StartCombatRequest.h"
#include "client/views/StartLandBattleRequest.h"
#include "client/views/StartPurchasingRequest.h"
#include "client/views/StartRaidBattleRequest.h"
#include "client/views/StartResearchRequest.h"
#include "client/views/StartSeaBattleRequest.h"
#include "client/views/StartUnitDeploymentRequest.h"
#include "client/views/StopGameRequest.h"
#include "client/views/UpdateCombatRequest.h"
#include "client/views/UpdateLandBattleAttackerRequest.h"
#include "client/views/UpdateNonCombatMoveRequest.h"
#include "client/views/UpdateRaidBattleRequest.h"
#include "client/views/UpdateSeaBattleAttackerRequest.h"
#include "client/views/UpdateSeaBattleDefenderRequest.h"
#include "client/views/UpdateTerritoryRequest.h"
#include "client/views/UpdateTurnRequest.h"
#include "client/views/UpdateUnitRequest.h"
#include "client/views/UpdateViewRequest.h"

#include <functional>
#include <gtest/gtest.h>

using namespace client;

namespace {

using Read = std::function<void(const std::string&)>;

// Turns a record type into a plain function of the body, so rows for unrelated records fit in one
// table. The id is passed on to readBody and has to be the one that belongs to Record, as nothing
// here ties the two together.
template <class Record>
Read reads(uint32_t id)
{
    // The id is captured by value because the function is called long after reads has returned.
    // The record that was read is dropped, since a row is judged by how the read ends and not by
    // its values.
    return [id](const std::string& body) { readBody<Record>(id, body); };
}

// A battle stack starts with a unit id, followed by type, nation and a number. It is used to fill
// lists with valid items, so a failure in such a row comes from what surrounds the stack.
const std::string STACK = "<Unit><UnitId>2</UnitId><UnitType>1</UnitType><NationId>1</NationId><uint32>1</uint32></Unit>";
// The land and sea battle starts need four booleans at this place. One row writes out three by
// hand and must fail, because the Attackers element then stands where the fourth boolean is due.
const std::string FLAGS = "<boolean>0</boolean><boolean>0</boolean><boolean>0</boolean><boolean>0</boolean>";
// A territory and two numbers open the land attacker and sea defender updates. The lists of units
// follow directly, so rows append those themselves.
const std::string SITE_HITS = "<TerritoryId>30</TerritoryId><uint32>1</uint32><uint32>0</uint32>";
// The sea attacker update has three numbers after its territory, one more than SITE_HITS. The two
// fragments cannot be exchanged, as the record would then meet a list where a number is due, or a
// number where a list is due.
const std::string SEA_SITE_HITS = "<TerritoryId>90</TerritoryId><uint32>1</uint32><uint32>0</uint32><uint32>0</uint32>";
// One territory is enough for a path here, because these rows depend on the list being present and
// not on its length.
const std::string PATH = "<PathList><TerritoryId>5</TerritoryId></PathList>";
// Holds the fields of AddCombatMoveRequest up to the path, which is left out on purpose of the
// rows. With PATH appended the body reads, even without a cargo list. With an empty cargo list in
// the path's place it fails, so the path cannot be skipped.
const std::string COMBAT_MOVE = "<UnitMoveId>9</UnitMoveId><uint32>1</uint32><uint32>1</uint32><uint32>1</uint32>"
                                "<CombatMoveTarget>1</CombatMoveTarget><UnitMoveId>0</UnitMoveId><uint32>0</uint32>"
                                "<UnitId>2</UnitId><UnitType>1</UnitType><NationId>1</NationId><uint32>1</uint32>"
                                "<boolean>0</boolean>";
// Matches UpdateNonCombatMoveRequest and not the request that adds such a move, whose fields stand
// in another order. Both presence flags are 0, yet the ids after them are still written out, since
// the fields are read by place. As with COMBAT_MOVE the path is missing, and appending PATH turns
// the failure into a read.
const std::string NON_COMBAT_MOVE = "<UnitMoveId>9</UnitMoveId><UnitId>2</UnitId><uint32>1</uint32><UnitType>1</UnitType>"
                                    "<NationId>1</NationId><uint32>1</uint32><uint32>1</uint32><uint32>1</uint32>"
                                    "<NonCombatMoveTarget>1</NonCombatMoveTarget><TerritoryId>5</TerritoryId>"
                                    "<UnitId>0</UnitId><UnitMoveId>0</UnitMoveId><uint32>0</uint32><boolean>0</boolean>"
                                    "<TerritoryId>0</TerritoryId><boolean>0</boolean><UnitId>0</UnitId><uint32>0</uint32>"
                                    "<boolean>0</boolean>";
// The two numbers that come before the battle sites in StartCombatRequest. The rocket rows need
// them so that reading gets as far as the part under test.
const std::string KILLS = "<uint32>0</uint32><uint32>0</uint32>";

} // namespace

// Only the order of names counts: each field is the next element, required lists must stand at
// their place, whatever follows the last field is ignored, and every text must be its value.
TEST(ViewReadOutcomeTest, BodiesReadOrFailAtTheFirstElementOutOfPlace)
{
    // A nested NationId still reads, as its start tag comes next after ActionId. The numeric rows
    // sit at the edges: 4294967296 is one more than 32 unsigned bits hold, and 2147483648 is one
    // more than an int32 holds, while -2147483648 and 2147483647 both read. An element after the
    // last field does no harm, so a raid update with Withdrawn after Dead reads, but the same list
    // in front of a required one fails. An empty body may read or fail, depending on the record.
    const struct {
        const char* what;
        // Holds the record type and id already bound, so a row's body is the one thing still to be
        // supplied.
        Read read;
        // The text that follows the Id element. An empty string therefore stands for a record that
        // ends right after its Id.
        std::string body;
        // READ_ERROR marks a missing or misplaced element, and BAD_CAST an element in its right
        // place whose text is not a valid value, such as 12a, -1 or an empty text for an unsigned
        // id.
        Outcome outcome;
    } cases[] = {
        {"turn in order", reads<UpdateTurnRequest>(25), "<ActionId>4</ActionId><NationId>2</NationId>", Outcome::READS},
        {"turn with the nation first", reads<UpdateTurnRequest>(25), "<NationId>2</NationId><ActionId>4</ActionId>", Outcome::READ_ERROR},
        {"turn one level deeper", reads<UpdateTurnRequest>(25), "<ActionId>4<NationId>2</NationId></ActionId>", Outcome::READS},
        {"turn with an element before a field", reads<UpdateTurnRequest>(25), "<Extra/><ActionId>4</ActionId><NationId>2</NationId>", Outcome::READ_ERROR},
        {"turn with an element after the fields", reads<UpdateTurnRequest>(25), "<ActionId>4</ActionId><NationId>2</NationId><Extra/>", Outcome::READS},
        {"turn cut short", reads<UpdateTurnRequest>(25), "<ActionId>4</ActionId>", Outcome::READ_ERROR},

        {"territory id with letters", reads<UpdateTerritoryRequest>(129), "<TerritoryId>12a</TerritoryId><TerritoryType>1</TerritoryType><NationId>1</NationId>", Outcome::BAD_CAST},
        {"territory id negative", reads<UpdateTerritoryRequest>(129), "<TerritoryId>-1</TerritoryId><TerritoryType>1</TerritoryType><NationId>1</NationId>", Outcome::BAD_CAST},
        {"territory id empty", reads<UpdateTerritoryRequest>(129), "<TerritoryId></TerritoryId><TerritoryType>1</TerritoryType><NationId>1</NationId>", Outcome::BAD_CAST},
        {"territory id above 32 bits", reads<UpdateTerritoryRequest>(129), "<TerritoryId>4294967296</TerritoryId><TerritoryType>1</TerritoryType><NationId>1</NationId>", Outcome::BAD_CAST},
        {"scroll at the int32 limits", reads<UpdateViewRequest>(35), "<int32>-2147483648</int32><int32>2147483647</int32><int32>0</int32>", Outcome::READS},
        {"scroll beyond int32", reads<UpdateViewRequest>(35), "<int32>2147483648</int32><int32>0</int32><int32>0</int32>", Outcome::BAD_CAST},
        {"highlight not 0 or 1", reads<UpdateUnitRequest>(103), "<UnitId>2</UnitId><NationId>1</NationId><uint32>1</uint32><uint32>1</uint32><boolean>true</boolean>", Outcome::BAD_CAST},

        {"board without units", reads<OpenViewRequest>(128), "<TerritoryList/>", Outcome::READ_ERROR},
        {"board without territories", reads<OpenViewRequest>(128), "<UnitList/>", Outcome::READ_ERROR},
        {"board unit of another name", reads<OpenViewRequest>(128), "<UnitList><Stack/></UnitList><TerritoryList/>", Outcome::READ_ERROR},
        {"laded units before the combat target", reads<OpenViewRequest>(128),
         "<UnitList><Unit><TerritoryId>5</TerritoryId><UnitId>2</UnitId><UnitType>8</UnitType><NationId>1</NationId>"
         "<uint32>1</uint32><uint32>1</uint32><LadedUnitList/><CombatTarget>0</CombatTarget></Unit></UnitList><TerritoryList/>",
         Outcome::READ_ERROR},

        {"summary ending after its Id", reads<NotifySummaryRequest>(139), "", Outcome::READS},
        {"summary list missing before another element", reads<NotifySummaryRequest>(139), "<Summaries/>", Outcome::READ_ERROR},
        {"summary item of another name", reads<NotifySummaryRequest>(139), "<SummaryList><Nation/></SummaryList>", Outcome::READ_ERROR},
        {"chat without its string", reads<AddChatTextRequest>(142), "<text>hi</text>", Outcome::READ_ERROR},
        // Its defaults would name no winner and no kind of victory.
        {"game over ending after its Id", reads<StopGameRequest>(34), "", Outcome::READ_ERROR},
        {"game over with its winner and victory", reads<StopGameRequest>(34), "<TeamId>2</TeamId><VerdictId>1</VerdictId>", Outcome::READS},

        {"offer without its list", reads<StartPurchasingRequest>(73), "<NationId>1</NationId><uint32>5</uint32><Purchased/>", Outcome::READ_ERROR},
        {"offered unit without its cost", reads<StartPurchasingRequest>(73),
         "<NationId>1</NationId><uint32>5</uint32><Purchasable><Unit><UnitType>1</UnitType><uint32>3</uint32></Unit>"
         "<Unit><UnitType>2</UnitType></Unit></Purchasable>", Outcome::READ_ERROR},
        {"technologies before the numbers", reads<StartResearchRequest>(136),
         "<TechnologyList/><uint32>5</uint32><uint32>1</uint32>", Outcome::READ_ERROR},
        {"deployable unit with the nation first", reads<StartUnitDeploymentRequest>(83),
         "<Deployable><Unit><NationId>1</NationId><UnitType>1</UnitType><uint32>1</uint32></Unit></Deployable>", Outcome::READ_ERROR},

        {"combat move without its path", reads<AddCombatMoveRequest>(118), COMBAT_MOVE + "<CargoList/>", Outcome::READ_ERROR},
        {"combat move with its path", reads<AddCombatMoveRequest>(118), COMBAT_MOVE + PATH, Outcome::READS},
        {"non-combat move without its path", reads<UpdateNonCombatMoveRequest>(116), NON_COMBAT_MOVE, Outcome::READ_ERROR},
        {"non-combat move with its path", reads<UpdateNonCombatMoveRequest>(116), NON_COMBAT_MOVE + PATH, Outcome::READS},

        {"land battle without defenders", reads<StartLandBattleRequest>(75),
         "<TerritoryId>30</TerritoryId><BattlePhase>7</BattlePhase><uint32>1</uint32>" + FLAGS + "<Attackers>" + STACK + "</Attackers>",
         Outcome::READ_ERROR},
        {"land battle with three reserved flags", reads<StartLandBattleRequest>(75),
         "<TerritoryId>30</TerritoryId><BattlePhase>7</BattlePhase><uint32>1</uint32><boolean>0</boolean><boolean>0</boolean>"
         "<boolean>0</boolean><Attackers/><Defenders/>", Outcome::READ_ERROR},
        {"land attackers without withdrawn", reads<UpdateLandBattleAttackerRequest>(76), SITE_HITS + "<Alive/><Dead/>", Outcome::READ_ERROR},
        {"land attackers dead before alive", reads<UpdateLandBattleAttackerRequest>(76), SITE_HITS + "<Dead/><Alive/><Withdrawn/>", Outcome::READ_ERROR},
        {"land attacker stack of another name", reads<UpdateLandBattleAttackerRequest>(76),
         SITE_HITS + "<Alive>" + STACK + "<Stack/>" + STACK + "</Alive><Dead/><Withdrawn/>", Outcome::READ_ERROR},
        {"raid without the owner", reads<StartRaidBattleRequest>(143),
         "<TerritoryId>12</TerritoryId><BattlePhase>5</BattlePhase><Attackers/>", Outcome::READ_ERROR},
        {"raid update with withdrawn after dead", reads<UpdateRaidBattleRequest>(85),
         "<TerritoryId>12</TerritoryId><BattlePhase>5</BattlePhase><uint32>0</uint32><uint32>0</uint32><uint32>0</uint32>"
         "<Alive/><Dead/><Withdrawn/>", Outcome::READS},
        {"raid update without dead", reads<UpdateRaidBattleRequest>(85),
         "<TerritoryId>12</TerritoryId><BattlePhase>5</BattlePhase><uint32>0</uint32><uint32>0</uint32><uint32>0</uint32><Alive/>",
         Outcome::READ_ERROR},
        {"sea battle without defenders", reads<StartSeaBattleRequest>(123),
         "<TerritoryId>90</TerritoryId><BattlePhase>7</BattlePhase><uint32>1</uint32>" + FLAGS + "<AttackerList/>", Outcome::READ_ERROR},
        {"sea battle with the land battle's lists", reads<StartSeaBattleRequest>(123),
         "<TerritoryId>90</TerritoryId><BattlePhase>7</BattlePhase><uint32>1</uint32>" + FLAGS + "<Attackers/><Defenders/>", Outcome::READ_ERROR},
        {"sea attackers all lists empty", reads<UpdateSeaBattleAttackerRequest>(124), SEA_SITE_HITS + "<AliveList/><DeadList/><WithdrawnList/>", Outcome::READS},
        {"sea attackers without dead", reads<UpdateSeaBattleAttackerRequest>(124), SEA_SITE_HITS + "<AliveList/><WithdrawnList/>", Outcome::READ_ERROR},
        {"sea defenders with the attackers' list names", reads<UpdateSeaBattleDefenderRequest>(80),
         SITE_HITS + "<AliveList/><DeadList/><WithdrawnList/>", Outcome::READ_ERROR},

        {"rocket attack before the sites", reads<StartCombatRequest>(144),
         KILLS + "<RocketAttack><NationId>1</NationId><uint32>3</uint32></RocketAttack><BattleSites/>", Outcome::READ_ERROR},
        {"rocket attack without its nation", reads<StartCombatRequest>(144),
         KILLS + "<BattleSites/><RocketAttack><uint32>3</uint32></RocketAttack>", Outcome::READ_ERROR},
        {"rocket attack without its damage", reads<StartCombatRequest>(144),
         KILLS + "<BattleSites/><RocketAttack><NationId>1</NationId></RocketAttack>", Outcome::READ_ERROR},
        {"battle site of another name", reads<UpdateCombatRequest>(145),
         "<BattleSites><TerritoryId>1</TerritoryId><NationId>2</NationId><TerritoryId>3</TerritoryId></BattleSites>", Outcome::READ_ERROR},
        {"battle sites missing", reads<UpdateCombatRequest>(145), "<Sites/>", Outcome::READ_ERROR},
    };
    for (const auto& c : cases) {
        // All rows share one assertion, so without the row's description a failure would not tell
        // which body caused it.
        SCOPED_TRACE(c.what);
        // The read is handed over as a function and not called here, so that an exception arises
        // inside expectOutcome. Thrown in the loop itself, it would end the test and leave the
        // later rows untried.
        expectOutcome([&] { c.read(c.body); }, c.outcome);
    }
}
