/*
 * Opens a public screen under a free numbered name and takes it down again. Construction checks
 * the mode, picks the name and only then opens, so a refused mode or name never gets as far as a
 * screen. Publishing is the last step, after the colours, draw info and look are in place.
 * Destruction gives back the draw info and then closes, which may mean waiting for visitors. The
 * size, depth and scrolling queries read the live screen, not the mode asked for.
 */
#include "gui/toolkit/VideoScreen.h"

#include "gui/toolkit/ColorTable.h"
#include "gui/toolkit/Font.h"
#include "gui/toolkit/PublicScreenListLock.h"
#include "gui/toolkit/ScreenMode.h"
#include "gui/toolkit/bad_screen_mode.h"
#include "gui/toolkit/bad_screen_name.h"
#include "platform/Signals.h"
#include "platform/display/BitMap.h"
#include "platform/ui/boopsi/ExecList.h"
#include "platform/ui/intuition/DisplayService.h"
#include "platform/ui/intuition/DrawInfo.h"
#include "platform/ui/intuition/PubScreens.h"
#include "platform/ui/intuition/Screen.h"

#include <iterator>
#include <new>
#include <string>
#include <utility>

namespace {

constexpr int PUBLIC_NAME_CANDIDATES = 5;
// The bit the screen raises when its last visitor has gone.
constexpr uintptr_t VISITORS_GONE_BIT = 4;
// SA_PubSig takes the bit number, the signal calls take this mask: bit 4 gives 1 << 4 = 16.
constexpr uint32_t VISITORS_GONE_MASK = uint32_t{1} << VISITORS_GONE_BIT;
// The pens of the mouse pointer's three colours.
constexpr uint32_t FIRST_POINTER_PEN = 17;
// No pens of our own: the default look.
constexpr uint16_t DEFAULT_PENS[] = {0xFFFF};
constexpr uintptr_t OSCAN_TEXT = 1;
// Reasons a screen does not open that this layer never gives, but that mean the mode as well.
constexpr uint32_t OSERR_NOCHIPS = 2;
constexpr uint32_t OSERR_NORTGBITMAP = 10;

// Preferences of the look set for the screen; what they mean is the platform's.
constexpr uint32_t GUI_ATTRIBUTES[] = {0x844003ED, 0x844003EE, 0x8440041B, 0x8440041D};

bool isNameOnList(ui::List* list, const std::string& name)
{
    // Nodes without a name are passed over, since a std::string must not be compared with a null
    // pointer.
    for (ui::Node* node = ui::getHead(list); node; node = ui::getSucc(node))
        if (node->ln_Name && name == node->ln_Name)
            return true;
    return false;
}

// Why the screen did not open, as the exception of that cause.
[[noreturn]] void throwOpenError(uint32_t error)
{
    switch (error) {
    case ui::OSERR_NOMONITOR:
    case OSERR_NOCHIPS:
    case ui::OSERR_UNKNOWNMODE:
    case ui::OSERR_TOODEEP:
    case ui::OSERR_NOTAVAILABLE:
    case OSERR_NORTGBITMAP:
        throw bad_screen_mode();
    case ui::OSERR_PUBNOTUNIQUE:
        throw bad_screen_name();
    // Lack of memory lands here, and so does any code not named above.
    default:
        throw std::bad_alloc();
    }
}

} // namespace

VideoScreen::VideoScreen(const ScreenMode& mode, const ColorTable& colors, const Font& font,
    const std::string& title, const std::string& baseName)
{
    if (!mode.isUsable())
        throw bad_screen_mode();
    m_publicName = baseName;
    if (!findPublicName(m_publicName))
        throw bad_screen_name();
    // If open throws, the destructor does not run, so open has to close the screen itself.
    open(mode, colors, font, title);
}

VideoScreen::~VideoScreen()
{
    // The draw info belongs to the screen and must be released while the screen still exists.
    ui::freeScreenDrawInfo(m_screen, m_drawInfo);
    close();
}

void VideoScreen::open(const ScreenMode& mode, const ColorTable& colors, const Font& font, const std::string& title)
{
    uint32_t error = 0;
    const TagItem tags[] = {
        {ui::SA_DisplayID, mode.getDisplayId()},
        {ui::SA_Width, mode.getWidth()},
        {ui::SA_Height, mode.getHeight()},
        {ui::SA_Depth, mode.getDepth()},
        {ui::SA_AutoScroll, mode.isAutoScroll()},
        {ui::SA_Type, ui::PUBLICSCREEN},
        {ui::SA_PubName, reinterpret_cast<uintptr_t>(m_publicName.c_str())},
        {ui::SA_PubSig, VISITORS_GONE_BIT},
        {ui::SA_Title, reinterpret_cast<uintptr_t>(title.c_str())},
        {ui::SA_Font, reinterpret_cast<uintptr_t>(&font.getTextAttr())},
        {ui::SA_Colors32, reinterpret_cast<uintptr_t>(colors.getTable())},
        {ui::SA_Pens, reinterpret_cast<uintptr_t>(DEFAULT_PENS)},
        {ui::SA_SharePens, 1},
        {ui::SA_MinimizeISG, 1},
        {ui::SA_Interleaved, 1},
        {ui::SA_OffScreenDragging, 1},
        {ui::SA_Overscan, OSCAN_TEXT},
        {ui::SA_ErrorCode, reinterpret_cast<uintptr_t>(&error)},
        {TAG_END, 0},
    };
    m_screen = ui::openScreenTags(tags);
    if (!m_screen)
        throwOpenError(error);
    // Pointer colours 1 to 3 go to pens 17 to 19; number 0 is left out because a sprite shows it
    // as transparent.
    for (uint32_t k = 0; k < 3; ++k) {
        const ColorTable::Rgb& color = colors.getPointerColor(static_cast<int>(k) + 1);
        ui::setRGB32(&m_screen->ViewPort, FIRST_POINTER_PEN + k, color.red, color.green, color.blue);
    }
    m_drawInfo = ui::getScreenDrawInfo(m_screen);
    if (!m_drawInfo) {
        // The screen is not published yet, so there can be no visitors to wait for as in close.
        ui::closeScreen(m_screen);
        throw std::bad_alloc();
    }
    TagItem guiAttributes[std::size(GUI_ATTRIBUTES) + 1];
    for (size_t k = 0; k < std::size(GUI_ATTRIBUTES); ++k)
        guiAttributes[k] = {GUI_ATTRIBUTES[k], 1};
    guiAttributes[std::size(GUI_ATTRIBUTES)] = {TAG_END, 0};
    ui::setGUIAttrs(nullptr, m_drawInfo, guiAttributes);
    // A public screen starts out private; status 0 ends that, and from here on other programs can
    // open windows on it.
    ui::pubScreenStatus(m_screen, 0);
}

void VideoScreen::close() noexcept
{
    try {
        // closeScreen itself decides whether the screen is free. The signal only prompts another
        // try, so a visitor who arrives in between merely starts another wait. When
        // waitDisplayStep returns false, the screen is left open.
        while (!ui::closeScreen(m_screen)) {
            platform::setSignals(0, VISITORS_GONE_MASK);
            while (platform::checkSignals(VISITORS_GONE_MASK) == 0)
                if (!ui::waitDisplayStep())
                    return;
        }
    } catch (...) {
        // The wait failed: the screen stays open until the program ends.
    }
}

uint32_t VideoScreen::getDisplayId() const noexcept
{
    return ui::getVPModeID(&m_screen->ViewPort);
}

int16_t VideoScreen::getWidth() const noexcept
{
    return m_screen->Width;
}

int16_t VideoScreen::getHeight() const noexcept
{
    return m_screen->Height;
}

int32_t VideoScreen::getTitleBarHeight() const noexcept
{
    // BarHeight is one less than the rows the bar covers: 10 means rows 0 to 10, so windows start
    // at row 11.
    return m_screen->BarHeight + 1;
}

uint32_t VideoScreen::getDepth() const noexcept
{
    return display::getBitMapAttr(*m_screen->BitMap, display::BMA_DEPTH);
}

bool VideoScreen::isAutoScroll() const noexcept
{
    return (m_screen->Flags & ui::AUTOSCROLL) != 0;
}

bool VideoScreen::findPublicName(std::string& name)
{
    PublicScreenListLock lock;
    // The lock is held until return, across all the tries. With Game.1 on the list, Game becomes
    // Game.2; name changes only on success, so each candidate is built from the same base.
    for (int n = 1; n <= PUBLIC_NAME_CANDIDATES; ++n) {
        std::string candidate = name + "." + std::to_string(n);
        if (!isNameOnList(lock.getList(), candidate)) {
            name = std::move(candidate);
            return true;
        }
    }
    return false;
}
