#pragma once

#include "foundation/ids/NationId.h"
#include "gui/map/GameViewRequests.h"
#include "gui/map/GameWindowPart.h"
#include "gui/toolkit/ReActionWindow.h"

#include <memory>
#include <vector>

class GameFileRequester;
class GameMap;
class GameWindowView;
class GuiInterface;
class ReActionLayout;
class TiledBackFill;
class ToolBar;

// The window that fills the game screen: a tiled banner while no game view is open, else the
// game's view, to which it hands the views on. It knows the nations this client plays and keeps
// the requester of the game files.
class GameWindow : public ReActionWindow, public GameWindowPart {
public:
    static constexpr const char* BANNER = "Data/Backfills/Banner.png";

    // Throws picture_not_found for the banner, std::bad_alloc.
    explicit GameWindow(GuiInterface& gui);
    ~GameWindow() override;

    ReActionWindow& getWindow() noexcept override { return *this; }

    GameMap* getGameMap() const noexcept;
    ToolBar* getToolBar() const noexcept override;
    GameWindowView* getView() const noexcept { return m_view.get(); }
    bool isViewOpen() const noexcept { return m_view != nullptr; }
    bool isLocalNation(const NationId& nation) const;
    const std::vector<NationId>& getLocalNations() const noexcept { return m_localNations; }

    GameFileRequester& getFileName() noexcept { return *m_fileRequester; }
    void setFileNamed() noexcept { m_fileNamed = true; }
    bool hasFileName() const noexcept { return m_fileNamed; }

    // Each asks the server and waits; the nations change only when it accepts.
    bool joinGame(const std::vector<NationId>& nations) override;
    bool leaveGame() override;

    // Nothing while a view is open. The view is made before the banner goes, so a view that
    // cannot be made (its exception passes on) leaves the banner and no view.
    void openView(const client::OpenViewRequest& view) override;
    // Nothing while none is open; the banner comes back and the game has no file name.
    void closeView() override;
    // The map takes input during the turns of the nations played here, and while a refuge is wanted.
    void updateTurn(const client::UpdateTurnRequest& view) override;
    void setRefugeWanted(bool wanted) override;
    void refresh() override;

    // Each does nothing while no view is open.
#define ZEL_GAME_VIEW_ENTRY(name, View) void name(const client::View& view) override;
    ZEL_GAME_VIEW_ENTRIES(ZEL_GAME_VIEW_ENTRY)
#undef ZEL_GAME_VIEW_ENTRY

private:
    void dropView();

    GuiInterface& m_gui;
    std::shared_ptr<GameWindowView> m_view;
    std::shared_ptr<ReActionLayout> m_idleLayout;
    std::unique_ptr<TiledBackFill> m_backFill;
    std::unique_ptr<GameFileRequester> m_fileRequester;
    bool m_fileNamed = false;
    std::vector<NationId> m_localNations;
};
