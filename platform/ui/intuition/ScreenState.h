#pragma once

// Inside the layer: what it keeps of an open screen beside the record programs see, and what
// windows and the display service do with it.

#include "Compositor.h"
#include "PubScreens.h"
#include "Screen.h"

#include "platform/display/BitMap.h"
#include "platform/display/ColorMap.h"
#include "platform/display/DisplayBackend.h"
#include "platform/display/TextAttr.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace display {
class TextFont;
}

namespace ui::detail {

struct ScreenState {
    explicit ScreenState(display::Bounds area) : compositor(area) { }
    ~ScreenState();
    ScreenState(const ScreenState&) = delete;
    ScreenState& operator=(const ScreenState&) = delete;

    Screen record{};
    std::unique_ptr<display::ColorMap> colorMap;
    // What the planes are composed in: the surface's own pixels where the backend has them,
    // else ownFrame, which a present then copies.
    display::BitMap* frame = nullptr;
    std::unique_ptr<display::BitMap> ownFrame;
    std::unique_ptr<display::Surface> surface;
    std::string title;
    std::string fontName;
    display::TextAttr fontAttr;
    display::TextFont* font = nullptr; // opened for the screen, closed with it
    std::unique_ptr<display::BitMap> bar;
    ScreenPlane barPlane;
    Compositor compositor;

    std::string pubName; // empty: not on the public list
    PubScreenNode pubNode{};
    int pubSig = -1;
    bool isDefault = false;
    int locks = 0;
    bool closeRefused = false;

    // The pointer last given to the backend: a pointerclass object (null the normal one), busy,
    // in the colours of the pointer's pens.
    const void* pointer = nullptr;
    bool pointerBusy = false;
    std::array<uint32_t, 3> pointerColors{};
    bool pointerShown = false;

    int visitors() const noexcept { return compositor.windowCount() + locks; }
    // The public list tells how many visitors there are.
    void countVisitors() noexcept { pubNode.psn_VisitorCount = static_cast<int16_t>(visitors()); }
};

// The state of an open screen; null for any other address.
ScreenState* screenState(const Screen* screen) noexcept;
// The open screens, oldest first.
std::vector<ScreenState*> openScreens();

// What openScreenTags does, without being a call of its own (the layer opening a screen itself).
Screen* openScreen(const TagItem* tags, uint32_t& error);
// A window's plane joins or leaves the screen (windows keep it from closing).
void addPlane(Screen* screen, ScreenPlane* plane, bool inFront = true);
void removePlane(Screen* screen, ScreenPlane* plane);
// The plane moves in front of or behind the others of its level.
void restackPlane(Screen* screen, ScreenPlane* plane, bool inFront);
// A window or a lock has left: raises the screen's signal when a close was refused and nothing
// is left on it, closes the default public screen when it is no longer used.
void visitorLeft(ScreenState& state);
// The area of the screen needs composing again; the display service is asked to run.
void damageScreen(Screen* screen, display::Bounds area);
// Composes and presents the damage of every open screen; whether any was presented.
bool presentScreens(display::DisplayBackend& backend);
// Whether an open screen has damage not yet presented.
bool screensHaveDamage();
// Closes the screen unless windows or locks are on it (then the refusal is noted).
bool closeOpenScreen(ScreenState& state);

// A named screen joins the public list as private, or leaves it.
void joinPublicList(ScreenState& state);
void leavePublicList(ScreenState& state) noexcept;

} // namespace ui::detail
