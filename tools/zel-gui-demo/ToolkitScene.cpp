/*
 * Builds one dialog window out of toolkit gadgets and keeps it for the life of the scene object.
 * The constructor takes the screen's draw info, then open() stacks rows made by the helpers in a
 * vertical root layout and hands that to the window. The root layout is given the draw info too,
 * so the destructor and the failing constructor both drop the window first and free the draw info
 * last. Once open, input goes in through handleInput(), and a press of the button comes back as
 * actionPerformed(), which sets the flag that okPressed() reads.
 */
#include "ToolkitScene.h"

#include "gui/toolkit/PrivateImage.h"
#include "gui/toolkit/ReActionBevel.h"
#include "gui/toolkit/ReActionBitMap.h"
#include "gui/toolkit/ReActionButton.h"
#include "gui/toolkit/ReActionChooser.h"
#include "gui/toolkit/ReActionField.h"
#include "gui/toolkit/ReActionGameMap.h"
#include "gui/toolkit/ReActionGetFile.h"
#include "gui/toolkit/ReActionInteger.h"
#include "gui/toolkit/ReActionLabel.h"
#include "gui/toolkit/ReActionLayout.h"
#include "gui/toolkit/ReActionLineBrowser.h"
#include "gui/toolkit/ReActionNumber.h"
#include "gui/toolkit/ReActionPage.h"
#include "gui/toolkit/ReActionPageGroup.h"
#include "gui/toolkit/ReActionString.h"
#include "gui/toolkit/ReActionTab.h"
#include "gui/toolkit/ReActionWindow.h"
#include "gui/toolkit/Size.h"
#include "platform/Dos.h"
#include "platform/ui/boopsi/Gadget.h"
#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/intuition/DrawInfo.h"
#include "platform/ui/intuition/WindowClass.h"

#include <string>

namespace demo {

namespace {

// The tabs point into their pages' titles, and the window into its title: they live as long as
// the program.
const std::string WINDOW_TITLE = "Toolkit";
const std::string FIELDS_TITLE = "Fields";
const std::string MAP_TITLE = "Map gadget";

// Base of the mixed rows: children are spaced apart and centred vertically, so a caption lines up
// with a taller gadget beside it.
std::shared_ptr<ReActionLayout> row()
{
    auto layout = ReActionLayout::create();
    layout->setSpaceInner(true);
    layout->setVerticalAlignment(ReActionLayout::CENTRE);
    return layout;
}

// A row's child at its own height.
void addFixed(ReActionLayout& layout, const std::shared_ptr<ReActionObject>& child)
{
    layout.add(child);
    // Weight 0 keeps the child out of the sharing of spare height, which is left to children added
    // with a plain add().
    layout.setChildWeightedHeight(child, 0);
}

std::shared_ptr<ReActionLayout> fieldsRow(const Font& font)
{
    auto layout = row();
    auto treasury = ReActionField::create("Treasury:", font);
    treasury->setInteger(int32_t{1200});
    addFixed(*layout, treasury);
    layout->setChildWeightedWidth(treasury, 0);
    auto bar = ReActionBevel::create(ReActionBevel::VERTICAL_BAR);
    // Not addFixed(): the bar keeps its height weight so that it can stretch to the height of the
    // row it divides.
    layout->add(bar);
    layout->setChildWeightedWidth(bar, 0);
    auto attempts = ReActionNumber::create("Research Attempts:", font, 3, 0, 9);
    addFixed(*layout, attempts);
    layout->setChildWeightedWidth(attempts, 0);
    return layout;
}

std::shared_ptr<ReActionTab> tabs(const Font& font)
{
    auto fields = ReActionPage::create(FIELDS_TITLE);
    fields->setSpaceOuter(true);
    fields->setSpaceInner(true);
    auto address = ReActionString::create("192.168.0.1", font);
    address->setHookType(ReActionString::IP_ADDRESS);
    address->setMinVisible(15);
    fields->add(address);
    fields->add(ReActionInteger::create(font, 42, 0, 999));

    auto map = ReActionPage::create(MAP_TITLE);
    map->setSpaceOuter(true);
    map->setOrientation(ReActionLayout::VERTICAL);
    map->add(ReActionLabel::create("The map gadget draws what its owner renders."));
    auto gameMap = std::make_shared<ReActionGameMap>();
    map->add(gameMap);
    // Nothing is rendered into the map here, so its room on the page comes from this minimum.
    map->setChildMinHeight(gameMap, 8);

    auto group = ReActionPageGroup::create();
    group->addPage(fields);
    group->addPage(map);
    return ReActionTab::create(group);
}

// The caption keeps its own width; the file gadget and the chooser stay at their default width
// weight and share the rest.
std::shared_ptr<ReActionLayout> scriptRow()
{
    auto layout = row();
    auto caption = ReActionLabel::create("Script:");
    addFixed(*layout, caption);
    layout->setChildWeightedWidth(caption, 0);
    layout->add(ReActionGetFile::create("#?.lua"));
    addFixed(*layout, ReActionChooser::create({"Human", "Robot"}));
    return layout;
}

std::shared_ptr<ReActionLineBrowser> chat(const Font& font)
{
    auto browser = ReActionLineBrowser::create(100, 4, font);
    browser->addLine("The line browser keeps the last 100 lines.");
    browser->addLine("A long line wraps at the width of the browser, breaking at the spaces between its words.");
    browser->addLine("It scrolls to the newest line.");
    return browser;
}

} // namespace

ToolkitScene::ToolkitScene(ui::Screen* screen)
    : m_screen(screen)
    , m_drawInfo(ui::getScreenDrawInfo(screen))
{
    // A destructor does not run for an object whose constructor threw, so the draw info taken in
    // the initialiser list has to be given back here.
    try {
        open();
    } catch (...) {
        m_window.reset();
        ui::freeScreenDrawInfo(m_screen, m_drawInfo);
        throw;
    }
}

void ToolkitScene::open()
{
    auto root = ReActionRootLayout::create(m_drawInfo);
    root->setOrientation(ReActionLayout::VERTICAL);
    root->setSpaceOuter(true);
    root->setSpaceInner(true);
    addFixed(*root, fieldsRow(m_font));
    addFixed(*root, tabs(m_font));
    addFixed(*root, scriptRow());
    // The one child of the root that keeps its height weight, so spare height goes to the browser.
    root->add(chat(m_font));

    auto bottom = row();
    // The path starts at the program's directory, so the picture is found whatever the current
    // directory is.
    auto logo = ReActionBitMap::create(PrivateImage::create(platform::programDirectory() + "/Data/Logos/zel-logo.png"));
    addFixed(*bottom, logo);
    bottom->setChildWeightedWidth(logo, 0);
    auto note = ReActionLabel::create("The toolkit's gallery: each of its wrappers.\n\"Ok\" ends it.", m_font);
    bottom->add(note);
    m_ok = ReActionButton::create(std::string("Ok"));
    m_ok->setActionListener(this);
    addFixed(*bottom, m_ok);
    // At least 96 wide, though "Ok" needs less, and with the weight of 0 below no wider when the
    // row has room to spare; the note takes that.
    bottom->setChildMinWidth(m_ok, 96);
    bottom->setChildWeightedWidth(m_ok, 0);
    addFixed(*root, bottom);

    m_window = std::make_unique<ReActionWindow>(m_screen, false);
    m_window->setTitle(WINDOW_TITLE);
    m_window->setPosition(ReActionWindow::CENTER_SCREEN);
    m_window->setRootLayout(root);
    // Opening comes last, when title, position and the complete layout are already set.
    m_window->open();
}

ToolkitScene::~ToolkitScene()
{
    // Reset by hand, because members are destroyed after this body, when the draw info would
    // already be freed.
    m_window.reset();
    ui::freeScreenDrawInfo(m_screen, m_drawInfo);
}

bool ToolkitScene::isOpen() const
{
    // The constructor sets m_window or throws, so it is not null here.
    return m_window->isOpen();
}

ui::Window* ToolkitScene::getIntuitionWindow() const
{
    // Starts at 0, so a query that stores nothing gives a null window.
    uintptr_t open = 0;
    ui::getAttr(ui::WINDOW_Window, m_window->getObject(), &open);
    return reinterpret_cast<ui::Window*>(open);
}

uint16_t ToolkitScene::getOkId() const
{
    // open() chooses no id for the button, so it is read back from the gadget.
    return ui::gadgetOf(m_ok->getObject())->GadgetID;
}

void ToolkitScene::handleInput()
{
    m_window->handleInput();
}

void ToolkitScene::actionPerformed(ActionEvent&)
{
    // The scene listens to this one button, so the event needs no look; the flag stays set from
    // then on.
    m_okPressed = true;
}

} // namespace demo
