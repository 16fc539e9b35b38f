/*
 * Opens, presents and closes screens, each held as a ScreenState that owns its colours, font,
 * title bar, surface and frame. openScreen builds everything in a private state and enlists it
 * last, so failures before that point are undone by its destructor. Planes and damage collect in
 * each screen's compositor until presentScreens composes and shows them. Closing is refused while
 * windows or locks remain, and visitorLeft follows up when the last one goes.
 */
#include "Screen.h"

#include "DisplayService.h"
#include "DrawInfo.h"
#include "InputEngine.h"
#include "ScreenBar.h"
#include "ScreenState.h"
#include "WindowState.h"

#include "platform/Signals.h"
#include "platform/display/BitMap.h"
#include "platform/display/ColorMap.h"
#include "platform/display/Display.h"
#include "platform/display/FontEngine.h"
#include "platform/ui/boopsi/ApiCalls.h"
#include "platform/ui/boopsi/TagItems.h"
#include "platform/ui/pointers/PointerClass.h"

#include <algorithm>
#include <new>

namespace ui {

namespace detail {

namespace {

constexpr int DEFAULT_WIDTH = 800;
constexpr int DEFAULT_HEIGHT = 600;
constexpr uint32_t SCREEN_DEPTH = 24;
constexpr const char* DEFAULT_FONT_NAME = "DejaVu Sans.font";
constexpr uint16_t DEFAULT_FONT_SIZE = 14;

std::vector<std::unique_ptr<ScreenState>>& screens()
{
    static std::vector<std::unique_ptr<ScreenState>> s_screens;
    return s_screens;
}

// The mode the tags ask for, or why there is none.
uint32_t chooseMode(const TagItem* tags, display::ModeInfo& mode)
{
    // The sizes serve to make an id when SA_DisplayID is missing. With an id, they must agree with
    // its mode only if their tags are present: an id 1024 wide with SA_Width 800 gives
    // OSERR_NOTAVAILABLE, without SA_Width it passes. A depth of 32 is too deep, and 16 is not
    // available.
    const auto width = static_cast<int>(getTagData(SA_Width, DEFAULT_WIDTH, tags));
    const auto height = static_cast<int>(getTagData(SA_Height, DEFAULT_HEIGHT, tags));
    const auto displayId = static_cast<uint32_t>(getTagData(SA_DisplayID,
        display::makeDisplayId(display::ModeKind::Window, width, height), tags));
    const auto decoded = display::decodeDisplayId(displayId);
    if (!decoded)
        return OSERR_UNKNOWNMODE;
    mode = *decoded;
    const uintptr_t depth = getTagData(SA_Depth, SCREEN_DEPTH, tags);
    if (depth > SCREEN_DEPTH)
        return OSERR_TOODEEP;
    if (depth != SCREEN_DEPTH || (findTagItem(SA_Width, tags) && width != mode.width)
        || (findTagItem(SA_Height, tags) && height != mode.height))
        return OSERR_NOTAVAILABLE;
    return 0;
}

// Private screens count too. An empty name would match every unnamed screen, so the caller tests
// for that first.
bool nameTaken(const std::string& name)
{
    return std::any_of(screens().begin(), screens().end(),
        [&name](const std::unique_ptr<ScreenState>& state) { return state->pubName == name; });
}

std::string tagString(uint32_t tag, const TagItem* tags)
{
    const auto* text = reinterpret_cast<const char*>(getTagData(tag, 0, tags));
    return text ? text : "";
}

bool openFont(ScreenState& state, const TagItem* tags)
{
    const auto* asked = reinterpret_cast<const display::TextAttr*>(getTagData(SA_Font, 0, tags));
    // The name is copied and the attributes are pointed at the copy, so the caller's strings need
    // not outlive the call. A request without a name keeps its size and style but gets the default
    // font.
    state.fontName = asked && asked->ta_Name ? asked->ta_Name : DEFAULT_FONT_NAME;
    state.fontAttr = asked ? *asked : display::TextAttr{nullptr, DEFAULT_FONT_SIZE, display::FS_NORMAL, 0};
    state.fontAttr.ta_Name = state.fontName.c_str();
    state.font = display::openDiskFont(state.fontAttr);
    return state.font != nullptr;
}

// What the screen owns beside its surface and frame, made; false when there is no memory (or no
// font) for it.
bool build(ScreenState& state, const display::ModeInfo& mode, const TagItem* tags)
{
    // Colours, font and title come first because the bar is drawn from all three. On a false
    // return, whatever was made so far goes with the state.
    state.colorMap = std::make_unique<display::ColorMap>();
    if (const auto* colors = reinterpret_cast<const uint32_t*>(getTagData(SA_Colors32, 0, tags)))
        state.colorMap->loadRGB32(colors);
    if (!openFont(state, tags))
        return false;
    state.title = tagString(SA_Title, tags);
    state.bar = drawScreenBar(mode.width, state.title, *state.font, *state.colorMap);
    if (!state.bar)
        return false;
    state.barPlane = {state.bar.get(), 0, 0, PlaneLevel::Bar, false, false};
    state.compositor.addPlane(&state.barPlane);
    // The bounds are inclusive, hence the - 1; the whole screen is marked so that the first
    // presentation draws all of it.
    state.compositor.damage({0, 0, mode.width - 1, mode.height - 1});
    return true;
}

// The frame the planes are composed in, once the surface is open: the surface's own pixels, else
// a bitmap of the screen's own; false when there is no memory for it.
bool makeFrame(ScreenState& state, display::DisplayBackend& backend, const display::ModeInfo& mode)
{
    // frame only borrows: it points either at the surface's pixels or at ownFrame, which holds the
    // fallback bitmap alive.
    state.frame = backend.surfacePixels(*state.surface);
    if (!state.frame) {
        state.ownFrame = display::p96AllocBitMap(mode.width, mode.height, 32, nullptr, display::RGBFB_A8R8G8B8);
        state.frame = state.ownFrame.get();
    }
    if (!state.frame)
        return false;
    state.frame->setColorMap(state.colorMap.get());
    return true;
}

// Needs build and makeFrame to have run. The record points into the state's own strings, font
// attributes, colour map and frame, so it is valid only as long as the state.
void fillRecord(ScreenState& state, const display::ModeInfo& mode, const TagItem* tags)
{
    Screen& record = state.record;
    record.Width = static_cast<int16_t>(mode.width);
    record.Height = static_cast<int16_t>(mode.height);
    record.BarHeight = static_cast<int8_t>(screenBarHeight(*state.font));
    record.Flags = getTagData(SA_AutoScroll, 0, tags) ? AUTOSCROLL : 0;
    record.Title = state.title.c_str();
    record.Font = &state.fontAttr;
    record.ViewPort = {state.colorMap.get(), mode.displayId};
    record.BitMap = state.frame;
}

// The backend that shows the mode, or null with the reason.
display::DisplayBackend* backendFor(const display::ModeInfo& mode, uint32_t& error)
{
    // Expects error to be 0 on entry, because the final test takes any other value as a reason to
    // refuse.
    display::DisplayBackend* backend = display::displayBackend();
    if (!backend)
        error = OSERR_NOMONITOR;
    else if (!display::fitsDesktop(mode, backend->desktopSize()))
        error = OSERR_NOTAVAILABLE;
    return error == 0 ? backend : nullptr;
}

// The made screen joins the layer: everything that can fail comes first, so a failure leaves
// nothing of it behind.
void enlist(std::unique_ptr<ScreenState> state, display::DisplayBackend& backend, const TagItem* tags)
{
    // Room is made now so that push_back cannot throw once the screen's node is on the public
    // list. Moving the unique_ptr does not move the ScreenState, so pointers to its node and
    // record stay valid.
    screens().reserve(screens().size() + 1);
    useDisplayBackend(&backend);
    display::addScreenColorMap(state->colorMap.get());
    state->pubName = tagString(SA_PubName, tags);
    // Without the tag this becomes -1, which visitorLeft takes as no signal.
    state->pubSig = static_cast<int>(getTagData(SA_PubSig, ~uintptr_t{0}, tags));
    joinPublicList(*state);
    screens().push_back(std::move(state));
    startInputEngine();
}

} // namespace

ScreenState::~ScreenState()
{
    display::closeFont(font);
}

ScreenState* screenState(const Screen* screen) noexcept
{
    // Compares addresses without reading through the given pointer, so a closed screen's pointer
    // or null can be passed.
    for (const auto& state : screens())
        if (&state->record == screen)
            return state.get();
    return nullptr;
}

// A separate list, oldest screen first, so callers can loop over it while screens() changes; the
// states still belong to screens().
std::vector<ScreenState*> openScreens()
{
    std::vector<ScreenState*> open;
    for (const auto& state : screens())
        open.push_back(state.get());
    return open;
}

Screen* openScreen(const TagItem* tags, uint32_t& error)
{
    display::ModeInfo mode;
    if ((error = chooseMode(tags, mode)) != 0)
        return nullptr;
    const std::string pubName = tagString(SA_PubName, tags);
    if (!pubName.empty() && nameTaken(pubName)) {
        error = OSERR_PUBNOTUNIQUE;
        return nullptr;
    }
    try {
        display::DisplayBackend* backend = backendFor(mode, error);
        if (!backend)
            return nullptr;
        // Set in advance for the failures below, including a surface that will not open; cleared
        // again once the screen is enlisted.
        error = OSERR_NOMEM;
        auto state = std::make_unique<ScreenState>(display::Bounds{0, 0, mode.width - 1, mode.height - 1});
        // Done before the surface is opened, so a missing font or bar fails without a window
        // having appeared, and the title is ready for it.
        if (!build(*state, mode, tags))
            return nullptr;
        state->surface = backend->openSurface(mode, state->title);
        if (!state->surface || !makeFrame(*state, *backend, mode))
            return nullptr;
        fillRecord(*state, mode, tags);
        enlist(std::move(state), *backend, tags);
    } catch (const std::bad_alloc&) {
        error = OSERR_NOMEM;
        return nullptr;
    }
    error = 0;
    requestDisplayService();
    return &screens().back()->record;
}

void addPlane(Screen* screen, ScreenPlane* plane, bool inFront)
{
    if (ScreenState* state = screenState(screen)) {
        state->compositor.addPlane(plane, inFront);
        state->countVisitors();
        requestDisplayService();
    }
}

void removePlane(Screen* screen, ScreenPlane* plane)
{
    if (ScreenState* state = screenState(screen)) {
        state->compositor.removePlane(plane);
        requestDisplayService();
        // Comes last, because it may close the default screen and destroy the state.
        visitorLeft(*state);
    }
}

void restackPlane(Screen* screen, ScreenPlane* plane, bool inFront)
{
    if (ScreenState* state = screenState(screen)) {
        // Visitors are not checked between the two steps; otherwise restacking the only window of
        // the default screen could close that screen.
        state->compositor.removePlane(plane);
        state->compositor.addPlane(plane, inFront);
        requestDisplayService();
    }
}

void visitorLeft(ScreenState& state)
{
    state.countVisitors();
    if (state.visitors() > 0)
        return;
    // Tells the program that a close refused earlier can now succeed: pubSig 5 raises 0x20. The
    // range test keeps the shift valid, and clearing closeRefused afterwards means one signal for
    // each run of refusals.
    if (state.closeRefused && state.pubSig >= 0 && state.pubSig < 32)
        platform::raiseSignals(uint32_t{1} << state.pubSig);
    state.closeRefused = false;
    // Destroys the state, so callers must not touch it after this function returns.
    if (state.isDefault)
        closeOpenScreen(state);
}

void damageScreen(Screen* screen, display::Bounds area)
{
    if (ScreenState* state = screenState(screen)) {
        state->compositor.damage(area);
        noteDamage();
        requestDisplayService();
    }
}

namespace {

// The backend shows the pointer of the screen's active window, given again when it changes.
void showPointer(ScreenState& state, display::DisplayBackend& backend)
{
    const ShownPointer shown = shownPointer(&state.record);
    std::array<uint32_t, 3> colors{};
    for (size_t pen = 0; pen < colors.size(); ++pen)
        colors[pen] = state.colorMap->argb(static_cast<uint32_t>(POINTER_FIRST_PEN + pen));
    // The colours are compared along with the image, so a changed pointer pen also makes the
    // backend get the pointer again.
    if (state.pointerShown && state.pointer == shown.pointer && state.pointerBusy == shown.busy
        && state.pointerColors == colors)
        return;
    PointerImage image = shown.busy ? busyPointerImage(&state.record) : pointerImage(shown.pointer, &state.record);
    if (!image.pixels)
        image = pointerImage(nullptr, &state.record);
    // Returns without recording anything, so the next presentation tries again.
    if (!image.pixels)
        return;
    backend.showPointer(*state.surface, *image.pixels, image.hotX, image.hotY);
    state.pointer = shown.pointer;
    state.pointerBusy = shown.busy;
    state.pointerColors = colors;
    state.pointerShown = true;
}

} // namespace

bool presentScreens(display::DisplayBackend& backend)
{
    bool presented = false;
    for (ScreenState* state : openScreens()) {
        // Done before the damage test, since a new pointer or pointer colour damages no area. It
        // does not count towards the result either.
        showPointer(*state, backend);
        if (!state->compositor.hasDamage())
            continue;
        state->compositor.compose(*state->frame, state->colorMap->argb(drawInfoPen(BACKGROUNDPEN)));
        backend.present(*state->surface, *state->frame, state->compositor.damagedAreas());
        // Cleared only after present, which still needs the damaged areas.
        state->compositor.clearDamage();
        presented = true;
    }
    return presented;
}

bool screensHaveDamage()
{
    const auto open = openScreens();
    return std::any_of(open.begin(), open.end(), [](const ScreenState* state) { return state->compositor.hasDamage(); });
}

bool closeOpenScreen(ScreenState& state)
{
    if (state.visitors() > 0) {
        // Remembered so that visitorLeft can signal once the last visitor has gone.
        state.closeRefused = true;
        return false;
    }
    // The list node and the colour map belong to the state, so both are taken out of use before
    // erase destroys it. The reference passed in is dangling from then on.
    leavePublicList(state);
    display::removeScreenColorMap(state.colorMap.get());
    auto& all = screens();
    const auto found = std::find_if(all.begin(), all.end(), [&state](const auto& each) { return each.get() == &state; });
    all.erase(found);
    if (all.empty())
        useDisplayBackend(nullptr);
    return true;
}

} // namespace detail

Screen* openScreenTags(const TagItem* tags)
{
    auto* errorWord = reinterpret_cast<uint32_t*>(getTagData(SA_ErrorCode, 0, tags));
    uint32_t error = OSERR_NOMEM;
    Screen* screen = nullptr;
    if (detail::enterCall({.name = "openScreenTags", .tags = tags, .canFail = true, .failureCode = &error}))
        screen = detail::openScreen(tags, error);
    // The caller's word is written only on failure; after a success it keeps its old value. A
    // refused call reports OSERR_NOMEM unless enterCall stores another code.
    if (!screen && errorWord)
        *errorWord = error;
    return screen;
}

bool closeScreen(Screen* screen)
{
    detail::enterCall({.name = "closeScreen"});
    detail::ScreenState* state = detail::screenState(screen);
    return state && detail::closeOpenScreen(*state);
}

uint32_t getScreenAttrs(Screen* screen, const TagItem* tags)
{
    detail::enterCall({.name = "getScreenAttrs", .tags = tags});
    if (!detail::screenState(screen))
        return 0;
    uint32_t filled = 0;
    const TagItem* cursor = tags;
    while (const TagItem* item = nextTagItem(&cursor)) {
        // Each tag's data is the address of a 32-bit word to fill. Null addresses and other tags
        // are skipped and not counted, so SA_Width, SA_Height and SA_Title together give 2.
        auto* storage = reinterpret_cast<uint32_t*>(item->ti_Data);
        if (!storage)
            continue;
        if (item->ti_Tag == SA_DisplayID)
            *storage = screen->ViewPort.ModeID;
        else if (item->ti_Tag == SA_Width)
            *storage = static_cast<uint32_t>(screen->Width);
        else if (item->ti_Tag == SA_Height)
            *storage = static_cast<uint32_t>(screen->Height);
        else
            continue;
        ++filled;
    }
    return filled;
}

uint32_t getVPModeID(const ViewPort* viewPort) noexcept
{
    return viewPort ? viewPort->ModeID : display::INVALID_ID;
}

void setRGB32(ViewPort* viewPort, uint32_t pen, uint32_t red, uint32_t green, uint32_t blue) noexcept
{
    // The range is tested while the pen is still unsigned, so a huge value cannot turn into a
    // negative int.
    if (!viewPort || !viewPort->ColorMap || pen >= static_cast<uint32_t>(display::PEN_COUNT))
        return;
    viewPort->ColorMap->setRGB32(static_cast<int>(pen), red, green, blue);
    // The pointer shows in its pens' colours: given to the backend again.
    if (pen >= POINTER_FIRST_PEN && pen < POINTER_FIRST_PEN + 3)
        requestDisplayService();
}

} // namespace ui
