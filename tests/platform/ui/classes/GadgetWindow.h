#pragma once

// For the class tests: a window on a headless screen holding one layout of gadgets, opened and
// closed with the test, and what it reported through WM_HANDLEINPUT.

#include "Canvas.h"

#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/classes/LayoutGadget.h"
#include "platform/ui/intuition/IntuiMessage.h"
#include "platform/ui/intuition/Window.h"
#include "platform/ui/intuition/WindowClass.h"
#include "platform/ui/testing/Headless.h"

#include <gtest/gtest.h>

#include <vector>

namespace test {

class GadgetWindow {
public:
    // The window shows the layout (which it then owns) at its nominal size, at least the size asked.
    GadgetWindow(ui::testing::Headless& headless, ui::Object* layout, int width = 300, int height = 200)
    {
        m_object = make(ui::WINDOW_CLASS_NAME,
                        {{ui::WA_PubScreen, tagValue(headless.screen())}, {ui::WA_Title, tagValue("Gadgets")},
                         {ui::WA_Width, uintptr_t(width)}, {ui::WA_Height, uintptr_t(height)}, {ui::WA_DragBar, 1},
                         {ui::WA_Activate, 1}, {ui::WA_IDCMP, ui::IDCMP_GADGETUP | ui::IDCMP_IDCMPUPDATE},
                         {ui::WINDOW_Position, ui::WPOS_TOPLEFT}, {ui::WINDOW_Layout, tagValue(layout)}});
        ui::Msg open{ui::WM_OPEN};
        m_window = m_object ? reinterpret_cast<ui::Window*>(ui::doMethod(m_object, &open)) : nullptr;
        if (!m_window)
            throw std::runtime_error("the window does not open");
        headless.settle();
        results();
    }

    ~GadgetWindow()
    {
        ui::Msg close{ui::WM_CLOSE};
        ui::doMethod(m_object, &close);
        ui::disposeObject(m_object);
    }

    GadgetWindow(const GadgetWindow&) = delete;
    GadgetWindow& operator=(const GadgetWindow&) = delete;

    ui::Window* window() const noexcept { return m_window; }
    ui::Object* object() const noexcept { return m_object; }

    // The screen point at (x, y) inside the gadget.
    int screenX(ui::Object* gadget, int x) const { return m_window->LeftEdge + boxOf(gadget).left + x; }
    int screenY(ui::Object* gadget, int y) const { return m_window->TopEdge + boxOf(gadget).top + y; }

    // Every WM_HANDLEINPUT result since the last call.
    std::vector<uint32_t> results()
    {
        std::vector<uint32_t> all;
        ui::wmHandle handle{ui::WM_HANDLEINPUT, nullptr};
        for (uint32_t result; (result = static_cast<uint32_t>(ui::doMethod(m_object, &handle))) != ui::WMHI_LASTMSG;)
            all.push_back(result);
        return all;
    }

    // The ids of the gadget-ups among them.
    std::vector<uint32_t> gadgetUps()
    {
        std::vector<uint32_t> ups;
        for (uint32_t result : results())
            if ((result & ui::WMHI_CLASSMASK) == ui::WMHI_GADGETUP)
                ups.push_back(result & ui::WMHI_GADGETMASK);
        return ups;
    }

private:
    ui::Object* m_object = nullptr;
    ui::Window* m_window = nullptr;
};

inline uintptr_t get(ui::Object* object, uint32_t attribute)
{
    uintptr_t value = 0;
    ui::getAttr(attribute, object, &value);
    return value;
}

} // namespace test
