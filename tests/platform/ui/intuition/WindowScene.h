#pragma once

// For the window tests: gadgets of private classes that record the gadget methods they get, a
// container that holds gadgets as a layout would, and window.class objects on a headless screen
// with their own port, drained one WM_HANDLEINPUT result at a time.

#include "platform/ui/boopsi/Gadget.h"
#include "platform/ui/boopsi/Hook.h"
#include "platform/ui/boopsi/MsgPort.h"
#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/boopsi/SysObjects.h"
#include "platform/ui/intuition/InputEvent.h"
#include "platform/ui/intuition/IntuiMessage.h"
#include "platform/ui/intuition/Window.h"
#include "platform/ui/intuition/WindowClass.h"
#include "platform/ui/testing/Headless.h"
#include "platform/ui/testing/WindowDump.h"
#include "tests/platform/ui/boopsi/TestClass.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace test {

// What a recording gadget heard, one line per method: "GOACTIVE", "MOUSE 0xe8", "TIMER",
// "WHEEL 0,-1", "GOINACTIVE".
using MethodLog = std::vector<std::string>;

// A gadget class whose answers to GM_GOACTIVE and GM_HANDLEINPUT come from the test.
struct GadgetBehaviour {
    std::function<uintptr_t(ui::Object*, ui::gpInput&)> goActive;
    std::function<uintptr_t(ui::Object*, ui::gpInput&)> handleInput;
};

// The map gadget's protocol: active on a mouse press; the third tick starts a drag; a release
// inside ends a click with a gadget-up (termination 0xE8), a drag without one; outside, the
// release is handed on.
GadgetBehaviour mapLikeBehaviour();
// Stays active through its own clicks; a press outside it is handed on.
GadgetBehaviour stickyBehaviour();

class RecordingGadgets {
public:
    explicit RecordingGadgets(GadgetBehaviour behaviour);

    // A gadget with this id and box (window coordinates), GA_RelVerify set.
    ui::Object* make(uint16_t id, int left, int top, int width, int height);
    const MethodLog& log() const { return m_log; }
    void clearLog() { m_log.clear(); }

private:
    uintptr_t dispatch(ui::IClass* cls, ui::Object* object, ui::Msg* message);

    GadgetBehaviour m_behaviour;
    MethodLog m_log;
    TestClass m_class;
};

// A container of gadgets as a layout is: its members are hit inside it, it asks for a nominal
// size of width x height, and it draws nothing.
class Containers {
public:
    Containers();
    ui::Object* make(uint16_t id, std::vector<ui::Object*> members, int width = 320, int height = 160);

private:
    TestClass m_class;
};

// A window.class object with its own port; closed and disposed with the scene.
class SceneWindow {
public:
    SceneWindow(ui::Screen* screen, ui::Object* layout, std::vector<TagItem> extraTags = {});
    ~SceneWindow();
    SceneWindow(const SceneWindow&) = delete;
    SceneWindow& operator=(const SceneWindow&) = delete;

    ui::Window* open();
    void close();
    ui::Window* window() const;
    ui::Object* object() const { return m_object; }
    ui::MsgPort* port() const { return m_port; }
    // Every WM_HANDLEINPUT result until WMHI_LASTMSG.
    std::vector<uint32_t> drain();
    // The classes of the messages waiting on the port, in order.
    std::vector<uint32_t> waitingClasses() const;

private:
    ui::MsgPort* m_port;
    ui::Object* m_object;
};

} // namespace test
