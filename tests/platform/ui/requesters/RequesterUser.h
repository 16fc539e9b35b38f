#pragma once

// For the requester tests: what a user does in the active window of a headless screen, finding
// gadgets by the text they show (from the window dump).

#include "platform/display/RawEvent.h"
#include "platform/ui/intuition/InputEvent.h"
#include "platform/ui/intuition/Window.h"
#include "platform/ui/testing/Headless.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace test {

class RequesterUser {
public:
    explicit RequesterUser(ui::testing::Headless& headless) : m_headless(headless) { }

    ui::testing::Headless& headless() const noexcept { return m_headless; }

    // The gadget showing exactly this text clicked.
    void click(const std::string& text)
    {
        const int id = gadgetId(text);
        ASSERT_GE(id, 0) << "no gadget shows \"" << text << "\" in\n" << m_headless.dump();
        ASSERT_TRUE(m_headless.clickGadget(ui::activeWindow(), static_cast<uint16_t>(id)));
    }
    bool shows(const std::string& text) const { return gadgetId(text) >= 0; }
    // Keys into the active text field, then Return.
    void type(const std::string& text)
    {
        for (char c : text)
            key(0x20, static_cast<uint8_t>(c));
        key(ui::RAWKEY_RETURN, 0);
    }
    // Ctrl+X: the active text field's whole text is cut.
    void cut() { key(0x32, 'x', ui::IEQUALIFIER_CONTROL); }
    // The texts of the active window's gadgets (those shown selected only), in the dump's order.
    std::vector<std::string> texts(bool selectedOnly = false) const
    {
        std::vector<std::string> found;
        forActiveGadgets([&](const std::string& text, int, bool selected) {
            if (selected || !selectedOnly)
                found.push_back(text);
        });
        return found;
    }

private:
    void key(uint16_t raw, uint8_t latin1, uint16_t qualifier = 0)
    {
        for (auto kind : {display::RawEvent::Kind::KeyDown, display::RawEvent::Kind::KeyUp}) {
            display::RawEvent event;
            event.kind = kind;
            event.rawKey = raw;
            event.latin1 = latin1;
            event.qualifier = qualifier;
            m_headless.inject(event);
            m_headless.settle();
        }
    }

    void forActiveGadgets(const std::function<void(const std::string&, int, bool)>& each) const
    {
        std::istringstream lines(m_headless.dump());
        bool inActive = false;
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("window ", 0) == 0) {
                inActive = line.find(" active") != std::string::npos;
                continue;
            }
            const size_t text = line.find("text=\"");
            const size_t id = line.find(" id=");
            if (!inActive || text == std::string::npos || id == std::string::npos)
                continue;
            const size_t end = line.rfind('"');
            const bool selected = line.substr(0, text).find(" selected") != std::string::npos;
            each(line.substr(text + 6, end - text - 6), std::stoi(line.substr(id + 4)), selected);
        }
    }

    int gadgetId(const std::string& wanted) const
    {
        int found = -1;
        forActiveGadgets([&](const std::string& text, int id, bool) {
            if (found < 0 && text == wanted)
                found = id;
        });
        return found;
    }

    ui::testing::Headless& m_headless;
};

} // namespace test
