#pragma once

#include "foundation/ids/UnitType.h"
#include "foundation/texts/Messenger.h"
#include "gui/tools/PhaseController.h"

#include <optional>

class DeployableUnitChosenMessage;
class DeployedMarkerChosenMessage;
class GameMap;
class GameSpaceChosenMessage;
class GuiServices;
class ToolBar;
class UnitsDeployedMessage;

// The placement of new units: a click on a territory places one unit of the type the tool bar's
// chooser last named, a click on the marker of a placed unit takes one such unit back. It sends
// and does not look at the answer: what changed comes back as views.
class DeploymentController final : public PhaseController {
public:
    // Sets the map's Select cursor and listens to the map's clicks and the chooser's choice.
    DeploymentController(GuiServices& gui, GameMap& map, ToolBar& toolBar);
    // Stops listening; the cursor stays.
    ~DeploymentController() override;
    DeploymentController(const DeploymentController&) = delete;
    DeploymentController& operator=(const DeploymentController&) = delete;

    void deployedMarkerChosen(const DeployedMarkerChosenMessage& message, PublisherKey key);
    void gameSpaceChosen(const GameSpaceChosenMessage& message, PublisherKey key);
    void deployableUnitChosen(const DeployableUnitChosenMessage& message, PublisherKey key);
    void unitsDeployed(const UnitsDeployedMessage& message, PublisherKey key);

protected:
    // Stops listening at once: a retired controller sends nothing more.
    void retired() noexcept override { unsubscribe(); }

private:
    void unsubscribe() noexcept;

    GuiServices& m_gui;
    GameMap& m_map;
    ToolBar& m_toolBar;
    // None until the chooser names one, and once it has nothing left.
    std::optional<UnitType> m_chosenType;
};
