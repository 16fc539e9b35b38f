/*
 * Runs a modal choice of a screen mode. Tags given at construction become lasting settings, and
 * those given to a run are laid over a copy that lasts for that run alone. The settings narrow the
 * backend's modes to the ones offered, which are shown as text in a RowList whose entry numbers
 * are also indexes into the mode vector. An event handler then tracks the selection and the
 * autoscroll state until OK or Cancel, and the public record is written after OK only, so a
 * cancelled run keeps the former choice.
 */
#include "ScreenModeRequest.h"

#include "RequesterWindow.h"
#include "RowList.h"

#include "platform/display/Display.h"
#include "platform/display/DisplayMode.h"
#include "platform/ui/boopsi/Gadget.h"
#include "platform/ui/boopsi/Hook.h"
#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/boopsi/TagItems.h"
#include "platform/ui/classes/ButtonGadget.h"
#include "platform/ui/classes/LayoutGadget.h"
#include "platform/ui/classes/Look.h"
#include "platform/ui/intuition/WindowClass.h"

#include <algorithm>
#include <vector>

namespace ui {

namespace {

constexpr int LIST_ROWS = 8;
constexpr uint16_t SCREEN_DEPTH = 24;

// The list takes LIST_ROWS + 2 ids from FIRST_ROW_ID on, here 100 to 109, so the fixed ids must
// stay outside that range.
enum : uint16_t { AUTOSCROLL_ID = 1, OK_ID, CANCEL_ID, FIRST_ROW_ID = 100 };

std::string describe(const display::ModeInfo& mode)
{
    // Gives for example "800 × 600 window"; the sign is a single Latin-1 byte, not UTF-8.
    const std::string size = std::to_string(mode.width) + " \xD7 " + std::to_string(mode.height);
    return mode.kind == display::ModeKind::Window ? size + " window" : size + " full screen";
}

// The modes of the display within the limits that the filter lets through.
std::vector<display::ModeInfo> offeredModes(const ScreenModeRequest::Settings& settings, ScreenModeRequester* request)
{
    std::vector<display::ModeInfo> offered;
    const display::DisplayBackend* backend = display::displayBackend();
    // Every mode counts as SCREEN_DEPTH deep, so the depth limits accept or refuse the whole table
    // at once: a minDepth of 32 or a maxDepth of 8 leaves nothing to offer.
    if (!backend || settings.minDepth > SCREEN_DEPTH || settings.maxDepth < SCREEN_DEPTH)
        return offered;
    for (const display::ModeInfo& mode : backend->modes()) {
        const auto width = static_cast<uint32_t>(mode.width);
        const auto height = static_cast<uint32_t>(mode.height);
        // Both ends of each range are included.
        if (width < settings.minWidth || width > settings.maxWidth || height < settings.minHeight
            || height > settings.maxHeight)
            continue;
        // The hook gets the requester as its object and the display id itself, not a pointer to
        // it, in the message argument. A result of zero drops the mode. It runs last, so it sees
        // only modes within the size limits.
        if (settings.filter
            && !callHookPkt(settings.filter, request, reinterpret_cast<void*>(static_cast<uintptr_t>(mode.displayId))))
            continue;
        offered.push_back(mode);
    }
    return offered;
}

// The list, a line when no mode is offered, the autoscroll toggle (with DoAutoScroll), OK and
// Cancel; null when it cannot be made.
Object* makeLayout(RowList& list, bool anyMode, const ScreenModeRequest::Settings& settings, Object*& autoScroll)
{
    Object* root = RequesterWindow::make(LAYOUT_CLASS_NAME,
        {{LAYOUT_Orientation, LAYOUT_ORIENT_VERT}, {LAYOUT_SpaceOuter, 1}});
    Object* rows = list.make();
    Object* buttons = RequesterWindow::make(LAYOUT_CLASS_NAME, {{LAYOUT_EvenSize, 1}});
    // Nothing has been added to root yet, so each of the three parts is disposed of separately.
    if (!root || !rows || !buttons) {
        for (Object* made : {root, rows, buttons})
            disposeObject(made);
        return nullptr;
    }
    RequesterWindow::addChild(root, rows);
    // A read-only button without a bevel serves as the text line. It is added even when there are
    // modes, with an empty text.
    RequesterWindow::addChild(root, RequesterWindow::make(BUTTON_CLASS_NAME, {{GA_ReadOnly, 1},
        {BUTTON_BevelStyle, BVS_NONE}, {BUTTON_Justification, BCJ_LEFT},
        {GA_Text, tagOf(anyMode ? "" : "No screen mode of this display can be used.")}}), {{CHILD_WeightedHeight, 0}});
    // Without DoAutoScroll the caller's pointer stays as it was, null in run(), and no gadget
    // carries AUTOSCROLL_ID.
    if (settings.doAutoScroll) {
        autoScroll = RequesterWindow::make(BUTTON_CLASS_NAME, {{GA_ID, AUTOSCROLL_ID}, {GA_RelVerify, 1},
            {GA_Text, tagOf("Autoscroll")}, {GA_Selected, settings.initialAutoScroll ? 1u : 0u}});
        RequesterWindow::addChild(root, autoScroll, {{CHILD_WeightedHeight, 0}, {CHILD_WeightedWidth, 0}});
    }
    for (const auto& [id, text] : {std::pair{OK_ID, "OK"}, std::pair{CANCEL_ID, "Cancel"}})
        RequesterWindow::addChild(buttons, RequesterWindow::make(BUTTON_CLASS_NAME,
            {{GA_ID, id}, {GA_RelVerify, 1}, {GA_Text, tagOf(text)}}));
    RequesterWindow::addChild(root, buttons, {{CHILD_WeightedHeight, 0}});
    return root;
}

// The entry of the mode first selected: that of the id, else the first; -1 for no modes.
int initialEntry(const std::vector<display::ModeInfo>& modes, uint32_t displayId)
{
    // An id that is not among the offered modes, INVALID_ID included, falls back to entry 0.
    const auto found = std::find_if(modes.begin(), modes.end(), [&](const auto& m) { return m.displayId == displayId; });
    if (modes.empty())
        return -1;
    return found == modes.end() ? 0 : static_cast<int>(found - modes.begin());
}

} // namespace

ScreenModeRequest::ScreenModeRequest(const TagItem* tags)
    : m_public{display::INVALID_ID, 0, 0, 0, 0, 0}
{
    m_settings.initialId = display::INVALID_ID;
    apply(tags, m_settings);
}

// Overwrites only the settings whose tags are present, which is what lets run() lay its tags over
// the stored ones. Unknown tags are skipped, and a tag that comes twice takes its last value.
void ScreenModeRequest::apply(const TagItem* tags, Settings& settings)
{
    const TagItem* cursor = tags;
    while (const TagItem* tag = nextTagItem(&cursor)) {
        // Numbers and flags use the low 32 bits; the pointer cases read ti_Data itself, which may
        // be wider.
        const auto value = static_cast<uint32_t>(tag->ti_Data);
        switch (tag->ti_Tag) {
        case ASLSM_Window: settings.window = reinterpret_cast<Window*>(tag->ti_Data); break;
        case ASLSM_Screen: settings.screen = reinterpret_cast<Screen*>(tag->ti_Data); break;
        // A std::string must not be built from a null pointer, so a null title becomes an empty
        // one.
        case ASLSM_TitleText: settings.title = tag->ti_Data ? reinterpret_cast<const char*>(tag->ti_Data) : ""; break;
        case ASLSM_InitialDisplayID: settings.initialId = value; break;
        case ASLSM_InitialAutoScroll: settings.initialAutoScroll = value != 0; break;
        case ASLSM_DoAutoScroll: settings.doAutoScroll = value != 0; break;
        case ASLSM_MinWidth: settings.minWidth = value; break;
        case ASLSM_MaxWidth: settings.maxWidth = value; break;
        case ASLSM_MinHeight: settings.minHeight = value; break;
        case ASLSM_MaxHeight: settings.maxHeight = value; break;
        case ASLSM_MinDepth: settings.minDepth = value; break;
        case ASLSM_MaxDepth: settings.maxDepth = value; break;
        case ASLSM_FilterFunc: settings.filter = reinterpret_cast<Hook*>(tag->ti_Data); break;
        default: break;
        }
    }
}

bool ScreenModeRequest::run(const TagItem* tags)
{
    // Working on a copy keeps this run's tags out of the next run.
    Settings settings = m_settings;
    apply(tags, settings);
    RequesterWindow window(settings.window, settings.screen);
    if (!window.screen())
        return false;
    const std::vector<display::ModeInfo> modes = offeredModes(settings, &m_public);
    RowList list(FIRST_ROW_ID, LIST_ROWS, "nnnnnnnnnnnnnnnnnnnnnnnn");
    Object* autoScroll = nullptr;
    Object* root = makeLayout(list, !modes.empty(), settings, autoScroll);
    if (!window.open(settings.title.c_str(), root))
        return false;
    std::vector<std::string> texts;
    for (const display::ModeInfo& mode : modes)
        texts.push_back(describe(mode));
    list.show(window, std::move(texts));
    // An initial id from the tags wins over the mode chosen in an earlier run. This has to follow
    // show(), which clears the selection.
    list.select(window, initialEntry(modes, settings.initialId != display::INVALID_ID ? settings.initialId : m_public.sm_DisplayID));
    // Starts from the setting even when no toggle is shown, so the initial value then reaches the
    // result unchanged.
    bool scrolls = settings.initialAutoScroll;
    bool ok = false;
    window.run([&](uint32_t result, int16_t) {
        if ((result & WMHI_CLASSMASK) != WMHI_GADGETUP)
            return false;
        const auto id = static_cast<uint16_t>(result & WMHI_GADGETMASK);
        // A click on a row only selects it; the requester stays open until OK or Cancel. An
        // arrow's release has scrolled the list by now but gives no entry, and its id matches none
        // of the tests below.
        if (const std::optional<int> entry = list.released(window, id)) {
            list.select(window, *entry);
            return false;
        }
        if (id == AUTOSCROLL_ID) {
            // The state is kept here and written back to the gadget, so the picture follows the
            // variable that ends up in the result.
            scrolls = !scrolls;
            window.set(autoScroll, {{GA_Selected, scrolls ? 1u : 0u}});
        }
        // OK with nothing selected, as when no mode is offered, leaves the requester open.
        ok = id == OK_ID && list.selected() >= 0;
        return ok || id == CANCEL_ID;
    });
    if (!ok)
        return false;
    // The texts were made from modes in the same order, so the list's entry number is the mode's
    // index. OK was accepted only with a selection, so it is not -1 here.
    const display::ModeInfo& mode = modes[static_cast<size_t>(list.selected())];
    m_public.sm_DisplayID = mode.displayId;
    m_public.sm_DisplayWidth = static_cast<uint32_t>(mode.width);
    m_public.sm_DisplayHeight = static_cast<uint32_t>(mode.height);
    m_public.sm_DisplayDepth = SCREEN_DEPTH;
    m_public.sm_AutoScroll = scrolls ? 1 : 0;
    return true;
}

} // namespace ui
