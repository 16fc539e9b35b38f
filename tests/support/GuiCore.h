#pragma once

// The graphical client's core in the test process, on the headless backend, with folders of its
// own for the ports and the configuration: the preferences file is written before the core is
// made (an 800 x 600 window unless the test writes another), the core is made by start().

#include "foundation/system/SystemProcess.h"
#include "gui/app/GuiInterface.h"
#include "gui/toolkit/DisplayLink.h"
#include "platform/ui/GuiLibraries.h"
#include "tests/TemporaryDirectory.h"
#include "tests/support/HeadlessDisplay.h"
#include "tests/support/PrivatePortDirectory.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace test {

// The preferences the client writes for a screen of that mode.
inline std::string preferencesText(uint32_t displayId, uint32_t width, uint32_t height, uint32_t depth = 24)
{
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><Zel><Prefs><Version>2</Version><Screen><DisplayId>"
        + std::to_string(displayId) + "</DisplayId><Width>" + std::to_string(width) + "</Width><Height>"
        + std::to_string(height) + "</Height><Depth>" + std::to_string(depth)
        + "</Depth><AutoScroll>0</AutoScroll></Screen></Prefs></Zel>";
}

// The display id of an 800 x 600 window.
constexpr uint32_t WINDOW_800_600 = 281543256;

// A private configuration folder, named through XDG_CONFIG_HOME, for the test's life.
class PrivateConfiguration {
public:
    PrivateConfiguration()
    {
        if (const char* old = std::getenv("XDG_CONFIG_HOME"))
            m_old = old;
        ::setenv("XDG_CONFIG_HOME", m_directory.path().c_str(), 1);
    }
    ~PrivateConfiguration()
    {
        if (m_old.empty())
            ::unsetenv("XDG_CONFIG_HOME");
        else
            ::setenv("XDG_CONFIG_HOME", m_old.c_str(), 1);
    }
    PrivateConfiguration(const PrivateConfiguration&) = delete;
    PrivateConfiguration& operator=(const PrivateConfiguration&) = delete;

    // The client's preferences file.
    std::string preferencesPath() const { return m_directory.path() + "/zel/Zel.prefs"; }
    void writePreferences(const std::string& text) const
    {
        std::filesystem::create_directories(m_directory.path() + "/zel");
        std::ofstream(preferencesPath(), std::ios::binary) << text;
    }

private:
    TemporaryDirectory m_directory;
    std::string m_old;
};

// A process of the test's own that is the program's process while it lives, so that the windows,
// the pointers and the pictures wait and change directory on it.
class ProgramProcess : public SystemProcess {
public:
    explicit ProgramProcess(std::chrono::milliseconds waitTimeout = std::chrono::milliseconds(20))
        : SystemProcess(waitTimeout)
    {
        setInstance(this);
    }
};

class GuiCore {
public:
    GuiCore() { configuration.writePreferences(preferencesText(WINDOW_800_600, 800, 600)); }
    ~GuiCore() { gui.reset(); }
    GuiCore(const GuiCore&) = delete;
    GuiCore& operator=(const GuiCore&) = delete;

    // Makes the core; what it throws goes to the caller.
    GuiInterface& start(GuiInterface::Programs programs = GuiInterface::Programs(),
                        std::shared_ptr<GameParts> parts = GameParts::standard(),
                        std::shared_ptr<GameDialogs> dialogs = GameDialogs::standard())
    {
        gui = std::make_unique<GuiInterface>(process, std::move(programs), std::move(parts), std::move(dialogs));
        return *gui;
    }

    PrivatePortDirectory ports;
    PrivateConfiguration configuration;
    HeadlessDisplay display;
    ProgramProcess process;
    DisplayLink link{process};
    ui::GuiLibraries libraries;
    std::unique_ptr<GuiInterface> gui;
};

} // namespace test
