#pragma once

// The scene "toolkit": the toolkit's gallery, one dialog window built of the toolkit's wrappers
// alone, each of them shown once, with an "Ok" button whose press the scene records.

#include "gui/toolkit/ActionListener.h"
#include "gui/toolkit/Font.h"
#include "gui/toolkit/GuiClasses.h"

#include <cstdint>
#include <memory>

namespace ui {
struct DrawInfo;
struct Screen;
struct Window;
} // namespace ui

class ReActionButton;
class ReActionWindow;

namespace demo {

class ToolkitScene : public ActionListener {
public:
    // Opens the window on the screen, reading its picture from the program's directory. Throws
    // what the toolkit throws (std::bad_alloc, picture_not_found).
    explicit ToolkitScene(ui::Screen* screen);
    ~ToolkitScene() override;
    ToolkitScene(const ToolkitScene&) = delete;
    ToolkitScene& operator=(const ToolkitScene&) = delete;

    bool isOpen() const;
    bool okPressed() const noexcept { return m_okPressed; }
    // For tests: the open window, the "Ok" button's gadget id in it, the window's input handled.
    ui::Window* getIntuitionWindow() const;
    uint16_t getOkId() const;
    void handleInput();

    // The "Ok" button's press.
    void actionPerformed(ActionEvent& event) override;

private:
    void open();

    ui::Screen* m_screen;
    ui::DrawInfo* m_drawInfo;
    GuiClasses m_classes;
    Font m_font{"DejaVu Sans.font", 14};
    std::shared_ptr<ReActionButton> m_ok;
    std::unique_ptr<ReActionWindow> m_window;
    bool m_okPressed = false;
};

} // namespace demo
