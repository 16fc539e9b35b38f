#pragma once

// The scene "toolkit": the toolkit's gallery, one dialog window built of the toolkit's wrappers
// alone, each of them shown once, with an "Ok" button (and an "Ok" menu item) whose press the
// scene records.

#include "gui/toolkit/ActionListener.h"
#include "gui/toolkit/ColorTable.h"
#include "gui/toolkit/Font.h"
#include "gui/toolkit/GuiClasses.h"
#include "gui/toolkit/MenuListener.h"
#include "gui/toolkit/MenuStrip.h"
#include "gui/toolkit/ScreenMode.h"

#include <cstdint>
#include <memory>

namespace ui {
struct Window;
} // namespace ui

class ReActionButton;
class ReActionWindow;
class VideoScreen;

namespace demo {

class ToolkitScene : public ActionListener, public MenuListener {
public:
    // Opens an 800 by 600 screen "Zel" of its own and the window on it, reading its picture from the
    // program's directory. Throws what the toolkit throws (bad_screen_mode, std::bad_alloc,
    // picture_not_found).
    ToolkitScene();
    ~ToolkitScene() override;
    ToolkitScene(const ToolkitScene&) = delete;
    ToolkitScene& operator=(const ToolkitScene&) = delete;

    bool isOpen() const;
    // The scene's own screen, in front of the display's.
    const VideoScreen& getScreen() const noexcept { return *m_screen; }
    bool okPressed() const noexcept { return m_okPressed; }
    // For tests: the open window, the "Ok" button's gadget id in it, the window's input handled.
    ui::Window* getIntuitionWindow() const;
    uint16_t getOkId() const;
    void handleInput();

    // The "Ok" button's press.
    void actionPerformed(ActionEvent& event) override;
    // The "Ok" item's pick.
    void menuSelected(const MenuStripItem& item) override;

private:
    void open();

    GuiClasses m_classes;
    Font m_font{"DejaVu Sans.font", 14};
    ScreenMode m_mode;
    ColorTable m_colors;
    std::unique_ptr<VideoScreen> m_screen;
    MenuStrip m_menu;
    std::shared_ptr<ReActionButton> m_ok;
    std::unique_ptr<ReActionWindow> m_window;
    bool m_okPressed = false;
};

} // namespace demo
