/*
 * Gives each signal without data its own class, bound to one request id, so a sender creates it
 * with no arguments.
 */
#pragma once

#include "server/views/ViewFields.h"

// The kinds without a body: the envelope alone, their meaning lies in their number.
class RefreshRequest : public ViewKind<ViewRequestId::REFRESH> {};
class StopPurchasingRequest : public ViewKind<ViewRequestId::STOP_PURCHASING> {};
class CloseViewRequest : public ViewKind<ViewRequestId::CLOSE_VIEW> {};
class StopCombatMovementRequest : public ViewKind<ViewRequestId::STOP_COMBAT_MOVEMENT> {};
// Carries no values, unlike the combat movement's opening view with its treasury and neutrality
// cost; its moves travel in views of their own.
class StartNonCombatMovementRequest : public ViewKind<ViewRequestId::START_NON_COMBAT_MOVEMENT> {};
class StopNonCombatMovementRequest : public ViewKind<ViewRequestId::STOP_NON_COMBAT_MOVEMENT> {};
class StartGameRequest : public ViewKind<ViewRequestId::START_GAME> {};
class StopCombatRequest : public ViewKind<ViewRequestId::STOP_COMBAT> {};
class ShutdownRequest : public ViewKind<ViewRequestId::SHUTDOWN> {};
class StopUnitDeploymentRequest : public ViewKind<ViewRequestId::STOP_UNIT_DEPLOYMENT> {};
