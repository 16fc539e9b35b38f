#pragma once

#include "gui/map/Notifier.h"
#include "gui/toolkit/WindowListener.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>

class Color;
class Cursor;
class Font;
class GameScreen;
class GameWindowPart;
class NationId;
class ReActionWindow;
class ReasonId;
class RobotPlayer;
class SystemProcess;
class TeamId;
class TechnologyId;

namespace client {
class BeginMoveResponse;
class GameMasterRequest;
class GetBattleStateResponse;
class GetMoveableStateResponse;
class GetPurchasedUnitsResponse;
} // namespace client

// What the tool bar, the battle boards and the dialogs take from the client core: its screen,
// pens, fonts and cursors, the game window, the requests to the server, the robots and the
// server's numbers; it hears the window events of the dialogs that name it their listener. The
// core (GuiInterface) is the one implementation; the parts reach it only through this, so that
// they link below it.
class GuiServices : public Notifier, public WindowListener {
public:
    // Screen and window; null while there is none.
    virtual GameScreen* getGameScreen() const noexcept = 0;
    virtual ReActionWindow* getGameWindow() const noexcept = 0;
    virtual GameWindowPart* getGameWindowPart() const noexcept = 0;
    // The indexes are not checked.
    virtual Cursor* getCursor(int index) const = 0;
    virtual Color* getPen(int index) const = 0;
    virtual Font* getFont(int index) const = 0;
    virtual std::string getTechnologyName(const TechnologyId& technology) = 0;
    virtual std::string getNationName(const NationId& nation) = 0;

    // Round trip: the request is taken over; the response belongs to the caller. Null without a
    // request, a connection or a response.
    virtual std::unique_ptr<client::GetPurchasedUnitsResponse>
    doGetPurchasedUnitsRequest(std::unique_ptr<client::GameMasterRequest> request) = 0;
    virtual std::unique_ptr<client::GetBattleStateResponse>
    doGetBattleStateRequest(std::unique_ptr<client::GameMasterRequest> request) = 0;
    virtual std::unique_ptr<client::GetMoveableStateResponse>
    doGetMoveableStateRequest(std::unique_ptr<client::GameMasterRequest> request) = 0;
    virtual std::unique_ptr<client::BeginMoveResponse>
    doBeginMoveRequest(std::unique_ptr<client::GameMasterRequest> request) = 0;
    // The response's accepted flag; its reason, or the default reason without a response.
    virtual bool requestAccepted(std::unique_ptr<client::GameMasterRequest> request, ReasonId& reason) = 0;
    virtual bool requestAccepted(std::unique_ptr<client::GameMasterRequest> request) = 0;

    virtual void setEndActionEnabled(bool enabled) noexcept = 0;
    virtual bool isEndActionEnabled() const noexcept = 0;
    virtual bool isSinglePlayer() const noexcept = 0;

    // The robots of a single-player game, as the core keeps them.
    virtual bool startRobot(const TeamId& side, const std::string& scriptPath) = 0;
    virtual void clearRobots() = 0;
    virtual const std::list<std::shared_ptr<RobotPlayer>>& getRobots() const noexcept = 0;

    virtual uint32_t getServerReleaseMajor() const noexcept = 0;
    virtual uint32_t getServerReleaseMinor() const noexcept = 0;
    virtual uint32_t getServerVersionMajor() const noexcept = 0;
    virtual uint32_t getServerVersionMinor() const noexcept = 0;
    virtual const std::string& getServerAddress() const noexcept = 0;
    virtual SystemProcess& getProcess() const noexcept = 0;
};
