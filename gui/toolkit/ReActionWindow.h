#pragma once

#include "gui/toolkit/ReActionObject.h"

#include <cstdint>
#include <map>

class ReActionGadget;
class WindowEvent;
class WindowListener;

// A toolkit window: the top of every owner chain of its gadget tree. While attached, it holds
// the id of every gadget of the tree, handed out afresh by each attach.
class ReActionWindow : public ReActionObject {
public:
    // Marks the tree attached, once until the next invalidate.
    void attach() override;
    // The ids go stale: the registry is emptied until the next attach. Not passed on.
    void invalidate() override;

    // The gadget's id in this window: 1 for the first gadget after the registry was emptied,
    // one more for each after it. An entry already under that id stays.
    uint16_t registerGadget(ReActionGadget* gadget);

    // Replaces the one listener of window events; null removes it.
    void setWindowListener(WindowListener* listener) noexcept { m_windowListener = listener; }
    // Opened, closed, activated and deactivated go to the listener's matching operation; any
    // other code, or no listener, reaches nobody.
    void sendWindowEvent(WindowEvent& event);

protected:
    // No window object yet: the derived constructor makes it.
    ReActionWindow() noexcept = default;

    bool isAttached() const noexcept { return m_attached; }
    // The gadget registered under id, or null.
    ReActionGadget* findGadget(uint16_t id) const;

private:
    // Shared by every window of the program.
    static uint16_t s_gadgetId;

    bool m_attached = false;
    WindowListener* m_windowListener = nullptr;
    std::map<uint16_t, ReActionGadget*> m_gadgets;
};
