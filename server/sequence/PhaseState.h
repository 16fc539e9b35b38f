#pragma once

#include "foundation/ids/ReasonId.h"
#include "foundation/system/SystemFile.h"
#include "server/model/GameModel.h"
#include "server/requests/GetPurchasedUnitsResponse.h"
#include "server/requests/SaveGameRequest.h"
#include "server/requests/SaveGameResponse.h"
#include "server/sequence/ActionSequence.h"
#include "server/sequence/ActionState.h"
#include "server/rules/TurnEvents.h"
#include "server/views/GuiBridge.h"

#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/state.hpp>

class Nation;
class Referee;

// The base of every phase state: its constructor is the phase's entry and takes what the phase
// works with from the sequence, and the nation whose turn it is; the saving of the game is the
// same in every phase. A reaction refuses an action by leaving its response untouched.
template <typename Phase>
class PhaseState : public boost::statechart::state<Phase, ActionSequence>, public ActionState {
public:
    using StateBase = boost::statechart::state<Phase, ActionSequence>;
    using result = boost::statechart::result;

    // Writes the game as a turn in this phase; the phase stays current and nothing is sent.
    result react(const SaveGameEvent& event)
    {
        ReasonId reason = ReasonId::UNSPECIFIED;
        const bool saved = decide([&] {
            return saveGame(SystemFile(event.request().getFileName()), event.request().getOverwrite(), actionId(),
                            m_model, reason);
        });
        if (saved)
            event.response().setAccepted();
        else
            event.response().setReason(reason);
        return this->discard_event();
    }

protected:
    // Throws bad_turn when no nation is current.
    explicit PhaseState(typename StateBase::my_context context)
        : StateBase(context),
          m_bridge(this->outermost_context().guiBridge()),
          m_model(this->outermost_context().gameModel()),
          m_referee(this->outermost_context().referee()),
          m_nation(m_model.currentNation())
    {
    }

    // The last views of every entry: the phase and nation now playing, then a redraw.
    void announceTurn()
    {
        m_bridge.setTurn(*this, m_nation);
        m_bridge.refresh();
    }

    // The units the nation bought this turn, in the order bought.
    void listPurchasedUnits(GetPurchasedUnitsResponse& response) const
    {
        response.setNation(m_nation->nationId());
        for (auto units = m_model.reservedUnits(); units.hasNext();) {
            const ReservedUnit* unit = units.next();
            response.addUnit(unit->unitType(), unit->count());
        }
        response.setAccepted();
    }

    // Whether the action may go ahead. A failure while it is decided (an id nobody knows, no
    // current nation, a file that cannot be written) refuses it: every look-up comes before any
    // change, so the phase and the model are as they were and the phase stays current.
    template <typename Decision>
    static bool decide(Decision&& decision) noexcept
    {
        try {
            return decision();
        } catch (...) {
            return false;
        }
    }

    GuiBridge& m_bridge;
    GameModel& m_model;
    Referee& m_referee;
    Nation* m_nation;
};
