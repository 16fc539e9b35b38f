/*
 * Keeps the list of named screens and the locks that hold them open. A ScreenState joins the list
 * when its screen opens and leaves before it is destroyed, because the list node lies inside it.
 * Locks count as visitors, and visitorLeft decides what happens when the last one goes.
 */
#include "PubScreens.h"

#include "ScreenState.h"

#include "platform/ui/boopsi/ApiCalls.h"

namespace ui {

namespace detail {

namespace {

List& publicScreens()
{
    static List s_list;
    return s_list;
}

// Repeats the byte four times, so 136 (0x88) becomes 0x88888888.
constexpr uint32_t gun(uint8_t value) noexcept
{
    return value * 0x01010101u;
}

// Grey, black, white and blue, the game's own first four pens.
constexpr uint32_t DEFAULT_COLORS[] = {
    4u << 16 | 0,
    gun(136), gun(136), gun(136),
    gun(0), gun(0), gun(0),
    gun(255), gun(255), gun(255),
    gun(102), gun(136), gun(255),
    0,
};

// The name must not be null; callers put in the default name first. Private screens are passed
// over even when their name matches.
ScreenState* findPublic(const char* name)
{
    for (ScreenState* state : openScreens())
        if (!state->pubName.empty() && state->pubName == name && !(state->pubNode.psn_Flags & PSNF_PRIVATE))
            return state;
    return nullptr;
}

ScreenState* openDefaultScreen()
{
    const TagItem tags[] = {
        {SA_Title, reinterpret_cast<uintptr_t>(DEFAULT_PUBSCREEN_NAME)},
        {SA_PubName, reinterpret_cast<uintptr_t>(DEFAULT_PUBSCREEN_NAME)},
        {SA_Type, PUBLICSCREEN},
        {SA_Colors32, reinterpret_cast<uintptr_t>(DEFAULT_COLORS)},
        {TAG_DONE, 0},
    };
    uint32_t error = 0;
    // Fails when a private screen already holds the default name, since names must be unique among
    // all open screens.
    ScreenState* state = screenState(openScreen(tags, error));
    if (state) {
        state->isDefault = true;
        state->pubNode.psn_Flags = 0;
    }
    return state;
}

} // namespace

void joinPublicList(ScreenState& state)
{
    if (state.pubName.empty())
        return;
    // ln_Name points into pubName, so that string must stay unchanged while the screen is listed.
    state.pubNode = {{nullptr, nullptr, 0, 0, state.pubName.data()}, &state.record, PSNF_PRIVATE, 0};
    addTail(&publicScreens(), &state.pubNode.psn_Node);
}

void leavePublicList(ScreenState& state) noexcept
{
    if (!state.pubName.empty())
        removeNode(&state.pubNode.psn_Node);
}

} // namespace detail

List* lockPubScreenList()
{
    if (!detail::enterCall({.name = "lockPubScreenList", .canFail = true}))
        return nullptr;
    return &detail::publicScreens();
}

void unlockPubScreenList() noexcept
{
    detail::enterCall({.name = "unlockPubScreenList"});
}

uint32_t pubScreenStatus(Screen* screen, uint16_t flags)
{
    detail::enterCall({.name = "pubScreenStatus"});
    detail::ScreenState* state = detail::screenState(screen);
    if (!state || state->pubName.empty())
        return 0;
    state->pubNode.psn_Flags = flags & PSNF_PRIVATE;
    return 1;
}

Screen* lockPubScreen(const char* name)
{
    if (!detail::enterCall({.name = "lockPubScreen", .canFail = true}))
        return nullptr;
    detail::ScreenState* state = detail::findPublic(name ? name : DEFAULT_PUBSCREEN_NAME);
    // Only a null name opens the default screen; asking for it by its name finds it only if it is
    // already open.
    if (!state && !name)
        state = detail::openDefaultScreen();
    if (!state)
        return nullptr;
    ++state->locks;
    state->countVisitors();
    return &state->record;
}

void unlockPubScreen(const char* name, Screen* screen)
{
    detail::enterCall({.name = "unlockPubScreen"});
    detail::ScreenState* state
        = screen ? detail::screenState(screen) : detail::findPublic(name ? name : DEFAULT_PUBSCREEN_NAME);
    // A surplus unlock is ignored, so the count cannot wrap below zero.
    if (!state || state->locks == 0)
        return;
    --state->locks;
    // May destroy the state when it was the default screen's last visitor, so nothing may use it
    // afterwards.
    detail::visitorLeft(*state);
}

} // namespace ui
