#pragma once

// The window a requester runs in: opened on the owner's screen (which the owner sleeps on,
// busy, while it is up), else on the given screen, else on the default public screen; centred,
// active, with the requester's layout. Its loop is the layer's modal wait step, so the program's
// wait serves everything else meanwhile; the end of the program ends it.

#include "platform/Tags.h"

#include <cstdint>
#include <functional>
#include <initializer_list>

namespace ui {

struct Object;
struct Screen;
struct Window;

class RequesterWindow {
public:
    RequesterWindow(Window* owner, Screen* screen);
    ~RequesterWindow();
    RequesterWindow(const RequesterWindow&) = delete;
    RequesterWindow& operator=(const RequesterWindow&) = delete;

    // The screen it will open on; null when there is none (no display).
    Screen* screen() const noexcept { return m_screen; }
    // Opens with the layout (owned from now on, also when the window does not open); false when
    // it does not open.
    bool open(const char* title, Object* layout);
    Window* window() const noexcept { return m_window; }

    // What one WM_HANDLEINPUT result means to the requester: go on (false) or stop (true).
    using Handler = std::function<bool(uint32_t result, int16_t code)>;
    // Hands every result to the handler until it stops (true) or the program ends (false).
    bool run(const Handler& handler);

    // Changes a gadget of the window, shown at once.
    void set(Object* gadget, std::initializer_list<TagItem> tags) const;

    // A new object of the public class, with the tags; null when it cannot be made.
    static Object* make(const char* className, std::initializer_list<TagItem> tags);
    // The child joins the layout, with the CHILD_ tags after it.
    static void addChild(Object* layout, Object* child, std::initializer_list<TagItem> childTags = {});

private:
    Window* m_owner;
    bool m_ownerWasBusy = false;
    Screen* m_screen = nullptr;
    bool m_lockedScreen = false;
    Object* m_object = nullptr;
    Window* m_window = nullptr;
};

template <typename T>
uintptr_t tagOf(T* pointer) noexcept
{
    return reinterpret_cast<uintptr_t>(pointer);
}

} // namespace ui
