#pragma once

#include "gui/toolkit/ReActionObject.h"

#include <boost/signals2/connection.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

class Cursor;
class Location;
class ReActionGadget;
class WindowEvent;
class WindowListener;

// A toolkit window: the top of every owner chain of its gadget tree. While attached, it holds
// the id of every gadget of the tree, handed out afresh by each attach.
class ReActionWindow : public ReActionObject {
public:
    // The combiner of the cursor signal: the first answer that is not null; the slots after it
    // are not called. Null when there is no slot or none answers.
    struct HasCursor {
        using result_type = const Cursor*;
        template <typename Iterator>
        result_type operator()(Iterator first, Iterator last) const
        {
            for (; first != last; ++first)
                if (const Cursor* cursor = *first)
                    return cursor;
            return nullptr;
        }
    };
    // Asked for the cursor at a pointer position in window coordinates; null: no answer.
    using CursorSlot = std::function<const Cursor*(const Location&)>;

    ~ReActionWindow() override;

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

    // Adds a slot to the cursor signal, after those connected before it.
    boost::signals2::connection connectCursorSlot(const CursorSlot& slot);
    // The slots' answer for the location, in the order of connection (HasCursor).
    const Cursor* getCursorAt(const Location& location);

protected:
    // No window object yet: the derived constructor makes it. Throws std::bad_alloc.
    ReActionWindow();

    bool isAttached() const noexcept { return m_attached; }
    // The gadget registered under id, or null.
    ReActionGadget* findGadget(uint16_t id) const;

private:
    struct CursorSignal;

    // Shared by every window of the program.
    static uint16_t s_gadgetId;

    std::unique_ptr<CursorSignal> m_cursorSignal;

    bool m_attached = false;
    WindowListener* m_windowListener = nullptr;
    std::map<uint16_t, ReActionGadget*> m_gadgets;
};
