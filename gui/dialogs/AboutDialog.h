#pragma once

#include "gui/dialogs/DialogWindow.h"
#include "gui/toolkit/ActionListener.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

class GuiServices;
class ReActionPageGroup;

// The non-modal About window: a tab for the game, with the release and version numbers of
// client and server and the credits, and one for each library (AGG, Boost, Expat, Lua), each
// with its logo from "Data/Logos"; "Ok" closes it, and its holder frees it afterwards.
class AboutDialog : public DialogWindow, public ActionListener {
public:
    // The client's own numbers.
    static constexpr uint32_t RELEASE_MAJOR = 3;
    static constexpr uint32_t RELEASE_MINOR = 4;
    static constexpr uint32_t VERSION_MAJOR = 7;
    static constexpr uint32_t VERSION_MINOR = 15;
    static constexpr uint32_t BUILD_YEAR = 2026;
    static constexpr uint32_t BUILD_MONTH = 12;
    static constexpr uint32_t BUILD_DAY = 15;

    // Builds the window and opens it, centred on the game screen. Throws what the toolkit
    // throws, a logo that cannot be loaded included; the directory is the program's again then.
    explicit AboutDialog(GuiServices& gui);

    // Closes the window.
    void actionPerformed(ActionEvent& event) override;

private:
    void addGamePage(GuiServices& gui, ReActionPageGroup& pages);
    void addLibraryPage(GuiServices& gui, ReActionPageGroup& pages, size_t page);

    // The tabs' titles and the two texts made for the game page, alive as long as the window.
    std::array<std::string, 5> m_titles;
    std::string m_versionText;
    std::string m_creditText;
};
