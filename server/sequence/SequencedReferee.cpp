/*
 * Hands the base Referee a factory that builds the ActionSequence on the same model and bridge it
 * received.
 */
#include "server/sequence/SequencedReferee.h"

#include "server/sequence/ActionSequence.h"
#include "server/views/GuiBridge.h"

SequencedReferee::SequencedReferee(Dice& dice, GameModel& model, GuiBridge& bridge)
    : Referee(dice, model, bridge,
              [&model, &bridge](Referee& referee) { return std::make_unique<ActionSequence>(model, bridge, referee); })
{
}
