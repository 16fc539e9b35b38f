#pragma once

// Where screens are shown: one surface per open screen, showing its framebuffer, and the events
// the user makes on it. The layer draws and composes everything itself; a backend only shows the
// pixels it is handed and reports what happened.

#include "Bounds.h"
#include "DisplayMode.h"
#include "RawEvent.h"

#include <chrono>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace display {

class BitMap;

// A screen as the backend shows it.
class Surface {
public:
    Surface(const ModeInfo& mode, std::string title) : m_mode(mode), m_title(std::move(title)) { }
    virtual ~Surface() = default;
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    const ModeInfo& mode() const noexcept { return m_mode; }
    const std::string& title() const noexcept { return m_title; }

private:
    ModeInfo m_mode;
    std::string m_title;
};

class DisplayBackend {
public:
    virtual ~DisplayBackend() = default;

    virtual DesktopSize desktopSize() const = 0;
    // The modes this desktop can show.
    std::vector<ModeInfo> modes() const { return modeTable(desktopSize()); }

    // A surface of the mode's size, titled; null when it cannot be shown.
    virtual std::unique_ptr<Surface> openSurface(const ModeInfo& mode, const std::string& title) = 0;
    // A descriptor that is readable while the display has sent something; -1 when there is none.
    virtual int eventDescriptor() const = 0;
    // Called when events are waiting that the descriptor does not show.
    virtual void setWakeUp(std::function<void()> wakeUp) = 0;
    // Reads what the display has sent into the backend's queue.
    virtual void pump() = 0;
    // Takes the next queued event; false when none is queued.
    virtual bool nextEvent(RawEvent& event) = 0;
    virtual bool hasQueuedEvents() const = 0;
    // The surface's own pixels, for the layer to compose its frame in: a 32-bit bitmap of the
    // surface's size that lives as long as the surface; null when the surface shows only what a
    // present hands it.
    virtual BitMap* surfacePixels(Surface& /*surface*/) { return nullptr; }
    // Shows the damaged areas of the frame (the surface's size) on the surface; the surface's own
    // pixels as a frame are shown as they are, without a copy.
    virtual void present(Surface& surface, const BitMap& frame, std::span<const Bounds> damage) = 0;
    // The least time between two presents of drawing that goes on back to back: a backend whose
    // present costs much asks for one, and damage that comes sooner is shown at its end, so that
    // a drag or a storm of views costs one present an interval.
    virtual std::chrono::microseconds presentInterval() const { return {}; }
    // The pointer over the surface from now on: 32-bit pixels, clear where alpha is 0, the hot
    // spot at (hotX, hotY) of the picture. A backend that shows no pointer ignores it.
    virtual void showPointer(Surface& /*surface*/, const BitMap& /*picture*/, int /*hotX*/, int /*hotY*/) { }
    // What the surface shows now, as 32-bit pixels; null when it cannot be read.
    virtual std::unique_ptr<BitMap> capture(const Surface& surface) const = 0;
    // The desktop's clipboard, as Latin-1 text; empty when it holds none.
    virtual std::string clipboardText() const = 0;
    // False when the desktop did not take the text.
    virtual bool setClipboardText(const std::string& latin1) = 0;
};

} // namespace display
