/*
 * Builds and opens the About window in one go: the constructor lays out the root, adds the game's
 * page and then one page per library to a page group, puts the group into a tab gadget and shows
 * the window. Titles, logos and texts come from the PAGES table, whose index is also the index
 * into m_titles. After that the one event handled is the "Ok" button, which hides the window.
 */
#include "AboutDialog.h"

#include "DialogLayout.h"
#include "LogoDirectory.h"
#include "gui/map/GameScreen.h"
#include "gui/map/GuiServices.h"
#include "gui/toolkit/ReActionBitMap.h"
#include "gui/toolkit/ReActionButton.h"
#include "gui/toolkit/ReActionLabel.h"
#include "gui/toolkit/ReActionLayout.h"
#include "gui/toolkit/ReActionPage.h"
#include "gui/toolkit/ReActionPageGroup.h"
#include "gui/toolkit/ReActionTab.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr uint32_t TEXT_OK = 2;
constexpr uint32_t TEXT_TITLE = 58;
constexpr uint32_t TEXT_VERSIONS = 301;
constexpr uint32_t TEXT_CREDITS = 302;
constexpr int TEXT_FONT = 6;
constexpr int32_t EXACT = 1;
constexpr int GROUND_PEN = 0;

// The pages in order: the tab's title, the logo and (but for the game's own page) the text.
struct Page {
    uint32_t title;
    const char* logo;
    uint32_t text;
};
// Entry 0 is the game's own page, and its text 0 is not read. m_titles has five slots, one per
// entry, so a sixth page needs a larger array too.
constexpr Page PAGES[] = {
    {307, "zel-logo.png", 0},
    {308, "agg-logo.png", 303},
    {309, "boost-logo.png", 304},
    {310, "expat-logo.png", 305},
    {311, "lua-logo.png", 306},
};

} // namespace

AboutDialog::AboutDialog(GuiServices& gui)
    : DialogWindow(gui)
{
    // Must stand before the pages are built, because the logos are loaded by bare file name. It
    // lives to the end of the constructor and puts the directory back there, also when a page
    // throws.
    const LogoDirectory logos(gui.getProcess());
    auto root = ReActionRootLayout::create(*gui.getGameScreen(), *gui.getPen(GROUND_PEN), CHECKER);
    root->setOrientation(ReActionLayout::VERTICAL);
    root->setHorizontalAlignment(ReActionLayout::CENTRE);
    root->setVerticalAlignment(ReActionLayout::TOP);
    setRootLayout(root);
    setTitle(m_catalog.getString(TEXT_TITLE));

    const auto pages = ReActionPageGroup::create();
    addGamePage(gui, *pages);
    // Starts at 1, as addGamePage has already used entry 0.
    for (size_t page = 1; page < std::size(PAGES); ++page)
        addLibraryPage(gui, *pages, page);

    root->add(ReActionTab::create(pages));
    auto ok = ReActionButton::create(m_catalog.getString(TEXT_OK));
    addLoneButton(*root, ok);
    ok->setActionListener(this);

    // Shown last, so that an exception while building leaves no half-filled window on the screen.
    setVisible(true);
}

void AboutDialog::addGamePage(GuiServices& gui, ReActionPageGroup& pages)
{
    // Stored in the member first, so that the page is created from a string that lives as long as
    // the window and not from a temporary.
    m_titles[0] = m_catalog.getString(PAGES[0].title);
    auto page = ReActionPage::create(m_titles[0]);
    page->setOrientation(ReActionLayout::VERTICAL);
    page->setVerticalAlignment(ReActionLayout::TOP);
    auto row = ReActionLayout::create();
    row->setOrientation(ReActionLayout::HORIZONTAL);
    row->setHorizontalAlignment(ReActionLayout::LEFT);
    page->add(row);
    auto logo = ReActionBitMap::create(PAGES[0].logo, *gui.getGameScreen(), EXACT);
    row->add(logo);
    // The logo's own size as the minimum and no share of the spare height keep the row from
    // squeezing or stretching the picture.
    row->setChildMinSize(logo, logo->getSize());
    row->setChildWeightedHeight(logo, 0);

    const Font& font = *gui.getFont(TEXT_FONT);
    // The values follow in the order client release (3, 4), client version (7, 15), build year,
    // month and day, then the server's release and version. A change of this order must go
    // together with the catalog's text.
    m_versionText = m_catalog.format(m_catalog.getString(TEXT_VERSIONS),
        {int64_t{RELEASE_MAJOR}, int64_t{RELEASE_MINOR}, int64_t{VERSION_MAJOR}, int64_t{VERSION_MINOR},
            int64_t{BUILD_YEAR}, int64_t{BUILD_MONTH}, int64_t{BUILD_DAY}, int64_t{gui.getServerReleaseMajor()},
            int64_t{gui.getServerReleaseMinor()}, int64_t{gui.getServerVersionMajor()},
            int64_t{gui.getServerVersionMinor()}});
    row->add(ReActionLabel::create(m_versionText, font));
    m_creditText = m_catalog.format(m_catalog.getString(TEXT_CREDITS), {std::string(gui.getGameScreen()->getPublicName())});
    page->add(ReActionLabel::create(m_creditText, font));
    pages.addPage(page);
}

void AboutDialog::addLibraryPage(GuiServices& gui, ReActionPageGroup& pages, size_t index)
{
    // Here the logo stands above its text, while the game's page sets them side by side.
    auto box = ReActionLayout::create();
    box->setOrientation(ReActionLayout::VERTICAL);
    auto logo = ReActionBitMap::create(PAGES[index].logo, *gui.getGameScreen(), EXACT);
    box->add(logo);
    box->setChildMinSize(logo, logo->getSize());
    box->setChildWeightedWidth(logo, 0);
    box->add(ReActionLabel::create(m_catalog.getString(PAGES[index].text), *gui.getFont(TEXT_FONT)));

    m_titles[index] = m_catalog.getString(PAGES[index].title);
    auto page = ReActionPage::create(m_titles[index]);
    page->add(box);
    page->setChildWeightedHeight(box, 0);
    pages.addPage(page);
}

void AboutDialog::actionPerformed(ActionEvent&)
{
    setVisible(false);
}
