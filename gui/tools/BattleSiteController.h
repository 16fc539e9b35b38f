#pragma once

#include "foundation/texts/Messenger.h"
#include "gui/tools/PhaseController.h"

class GameMap;
class GameSpaceChosenMessage;
class GuiServices;

// The choice of battle sites in the combat phase: every click on a territory asks the server to
// open the battle there, whether or not it is a site; the server decides, and a refusal shows
// nothing.
class BattleSiteController final : public PhaseController {
public:
    // Sets the map's Select cursor and listens to the map's territory clicks.
    BattleSiteController(GuiServices& gui, GameMap& map);
    // Stops listening; the cursor stays.
    ~BattleSiteController() override;
    BattleSiteController(const BattleSiteController&) = delete;
    BattleSiteController& operator=(const BattleSiteController&) = delete;

    void gameSpaceChosen(const GameSpaceChosenMessage& message, PublisherKey key);

protected:
    // Stops listening at once: a retired controller sends nothing more.
    void retired() noexcept override { unsubscribe(); }

private:
    void unsubscribe() noexcept;

    GuiServices* m_gui;
    GameMap* m_map;
};
