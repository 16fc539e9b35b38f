/*
 * Opens an active window on the headless screen whose menu picks arrive at a port of its own. The
 * constructor makes port, window and strip, and lays the strip out before setting it on the
 * window. After that a test injects input and calls picks(), which drains the port.
 */
#include "MenuInput.h"

#include "platform/ui/boopsi/SysObjects.h"
#include "platform/ui/intuition/IntuiMessage.h"
#include "platform/ui/intuition/Window.h"

#include <stdexcept>

namespace test {

using namespace ui;

MenuWindow::MenuWindow(ui::testing::Headless& headless, const std::vector<NewMenu>& entries)
{
    const TagItem portTags[] = {{ASOPORT_AllocSig, 1}, {TAG_DONE, 0}};
    m_port = static_cast<MsgPort*>(allocSysObject(ASOT_PORT, portTags));
    const TagItem tags[] = {{WA_PubScreen, reinterpret_cast<uintptr_t>(headless.screen())}, {WA_Left, 100},
        {WA_Top, 100}, {WA_Width, 300}, {WA_Height, 200}, {WA_UserPort, reinterpret_cast<uintptr_t>(m_port)},
        {WA_IDCMP, IDCMP_MENUPICK}, {WA_Activate, 1}, {TAG_DONE, 0}};
    m_window = openWindowTagList(tags);
    m_strip = createMenusA(entries.data(), nullptr);
    if (!m_port || !m_window || !m_strip)
        throw std::runtime_error("no menu window");
    VisualInfo* info = getVisualInfoA(headless.screen(), nullptr);
    layoutMenusA(m_strip, info, nullptr);
    freeVisualInfo(info);
    setMenuStrip(m_window, m_strip);
    headless.settle();
}

MenuWindow::~MenuWindow()
{
    // The window lets go of the strip before the strip is freed, and closes before its port goes.
    clearMenuStrip(m_window);
    closeWindow(m_window);
    freeMenus(m_strip);
    freeSysObject(ASOT_PORT, m_port);
}

std::vector<uint16_t> MenuWindow::picks()
{
    std::vector<uint16_t> codes;
    while (Message* message = getMsg(m_port)) {
        auto* intui = reinterpret_cast<IntuiMessage*>(message);
        if (intui->Class == IDCMP_MENUPICK)
            codes.push_back(intui->Code);
        // Class and Code are read first, since a replied message belongs to its sender again.
        replyMsg(message);
    }
    return codes;
}

} // namespace test
