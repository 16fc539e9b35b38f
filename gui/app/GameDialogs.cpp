/*
 * Maps an answer of the nation dialog to the nations that join.
 */
#include "gui/app/GameDialogs.h"

#include "foundation/ids/NationId.h"

std::vector<NationId> GameDialogs::nationsOf(int choice)
{
    const std::vector<NationId> axis = {NationId::GERMANY, NationId::JAPAN};
    const std::vector<NationId> allies = {NationId::UNITED_KINGDOM, NationId::UNITED_STATES, NationId::SOVIET_UNION};
    switch (choice) {
    case FIRST_SIDE:
        return axis;
    case SECOND_SIDE:
        return allies;
    case BOTH_SIDES: {
        // The axis comes first, so this gives five nations: Germany, Japan, United Kingdom, United
        // States, Soviet Union.
        std::vector<NationId> both = axis;
        both.insert(both.end(), allies.begin(), allies.end());
        return both;
    }
    default:
        return {};
    }
}
