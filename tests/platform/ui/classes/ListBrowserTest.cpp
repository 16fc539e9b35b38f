/*
 * Tests the list browser: adding and removing nodes, wrapping, scrolling, selection and the drawn
 * result. Browser pairs a gadget with the list it shows and sends each new line through the
 * gadget's own methods, so that list and gadget stay in step. Tests of mouse input put it into a
 * window on the headless display; the others place or draw it directly. The gadget does not own
 * the list: its nodes are freed separately, after the gadget has been detached by setting its
 * labels to 0 or disposed.
 */
#include "Canvas.h"
#include "GadgetWindow.h"

#include "platform/display/FontEngine.h"
#include "platform/display/TextAttr.h"
#include "platform/display/TextFont.h"
#include "platform/ui/boopsi/ExecList.h"
#include "platform/ui/classes/ButtonGadget.h"
#include "platform/ui/classes/ChooserGadget.h"
#include "platform/ui/classes/ListBrowserGadget.h"
#include "platform/ui/testing/Headless.h"
#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using test::get;
using test::make;
using test::tagValue;
using ui::Object;

// The 12 pixels of this font are the row height that the sizes and mouse positions below are
// worked out from.
const display::TextAttr SMALL{"DejaVu Sans.font", 12, display::FS_NORMAL, display::FPF_DESIGNED};
// The entry with a width of -1 ends the array.
const ui::ColumnInfo ONE_COLUMN[] = {{100, "", 0}, {-1, nullptr, 0}};

// A list browser over a list of its own, made as the chat list is: read-only, wrapping, one column.
struct Browser {
    explicit Browser(std::initializer_list<TagItem> extra = {}, bool readOnly = true)
    {
        std::vector<TagItem> tags{{ui::GA_ReadOnly, readOnly},
                                  {ui::GA_TextAttr, tagValue(&SMALL)},
                                  {ui::LISTBROWSER_ColumnInfo, tagValue(ONE_COLUMN)},
                                  {ui::LISTBROWSER_Labels, tagValue(&lines)},
                                  {ui::LISTBROWSER_WrapText, 1},
                                  {ui::LISTBROWSER_MinVisible, 10}};
        // Extra tags come after the defaults because the later of two equal tags wins; this is how
        // a test turns wrapping off, for instance.
        tags.insert(tags.end(), extra);
        tags.push_back({TAG_DONE, 0});
        object = ui::newObject(nullptr, ui::LISTBROWSER_CLASS_NAME, tags.data());
    }

    ~Browser()
    {
        // When a layout holds the gadget it may be disposed already, so it must not be touched
        // here. Otherwise it is detached and disposed first, and only then are the nodes it was
        // showing freed.
        if (owned) {
            test::set(object, {{ui::LISTBROWSER_Labels, 0}});
            ui::disposeObject(object);
        }
        ui::freeListBrowserList(&lines);
    }

    // One line added as the chat list adds it: the oldest removed first when full, the new one
    // appended after the tail, then scrolled into view.
    void addLine(const std::string& text, ui::Window* window = nullptr)
    {
        if (count >= limit) {
            // The count goes down only when the gadget reports that it removed the node, so it
            // keeps matching the list.
            ui::lbRemNode remove{{ui::LBM_REMNODE}, nullptr, ui::getHead(&lines)};
            if (ui::doMethod(object, &remove))
                --count;
        }
        const TagItem attributes[] = {{ui::LBNA_Column, 1}, {ui::LBNCA_CopyText, 1},
                                      {ui::LBNCA_Text, tagValue(text.c_str())}, {ui::LBNCA_WordWrap, 1},
                                      {TAG_DONE, 0}};
        // The new node goes after the one named here, so naming the tail appends.
        ui::lbAddNode add{{ui::LBM_ADDNODE}, nullptr, ui::getTail(&lines), attributes};
        // A refused node leaves both the count and the view as they were.
        if (!ui::doMethod(object, &add))
            return;
        ++count;
        // Nodes count from 0, so this number is one past the last node. The gadget takes a number
        // past the end to mean the last node, which brings the new line into view.
        const TagItem visible[] = {{ui::LISTBROWSER_MakeVisible, count}, {TAG_DONE, 0}};
        ui::setGadgetAttrs(object, window, nullptr, visible);
        ui::renderGadget(object, window, ui::GREDRAW_REDRAW);
    }

    // Walks the list itself and not the gadget, so it also finds lines that are scrolled out of
    // view.
    std::vector<std::string> texts()
    {
        std::vector<std::string> all;
        for (ui::Node* node = ui::getHead(&lines); node; node = ui::getSucc(node))
            all.emplace_back(ui::listBrowserNodeText(node));
        return all;
    }

    // The visible rows as the gadget dumps them, with '|' between them. They are copied into a
    // string at once, so later changes to the gadget do not matter.
    std::string shown() const { return reinterpret_cast<const char*>(get(object, ui::GA_DumpText)); }

    ui::List lines;
    Object* object = nullptr;
    uint32_t count = 0;
    uint32_t limit = 100;
    bool owned = true; // false once a window's layout holds it
};

std::string numbered(int n)
{
    return "line " + std::to_string(n);
}

TEST(ListBrowserTest, TheHundredAndFirstLineDropsTheFirstAndIsShown)
{
    // Declared before the window so that it outlives it.
    ui::testing::Headless headless;
    Browser chat;
    Object* column = make(ui::LAYOUT_CLASS_NAME, {{ui::LAYOUT_AddChild, tagValue(chat.object)}});
    // The column now disposes the gadget, so the browser's destructor must leave it alone.
    chat.owned = false;
    test::GadgetWindow window(headless, column, 260, 200);
    for (int n = 1; n <= 101; ++n)
        chat.addLine(numbered(n), window.window());
    headless.settle();

    const std::vector<std::string> texts = chat.texts();
    ASSERT_EQ(texts.size(), 100u);
    EXPECT_EQ(texts.front(), "line 2");
    EXPECT_EQ(texts.back(), "line 101");
    EXPECT_EQ(get(chat.object, ui::LISTBROWSER_TotalNodes), 100u);
    const std::string shown = chat.shown();
    // The text after the last bar is the bottom row in view.
    EXPECT_EQ(shown.substr(shown.rfind('|') + 1), "line 101") << shown;
    // The list is scrolled as far as it goes when the top row is the total less the rows in view.
    EXPECT_EQ(get(chat.object, ui::LISTBROWSER_Top),
              get(chat.object, ui::LISTBROWSER_TotalRows) - get(chat.object, ui::LISTBROWSER_VisibleRows));
    EXPECT_NE(headless.dump().find("gadget listbrowser.gadget id=0"), std::string::npos) << headless.dump();
    EXPECT_NE(headless.dump().find("readonly text=\"" + shown + "\""), std::string::npos) << "the rows shown";
    // Detached while the gadget still exists: the window goes first at the end of the scope, and
    // the nodes are freed after it.
    test::set(chat.object, {{ui::LISTBROWSER_Labels, 0}});
}

TEST(ListBrowserTest, ALimitOfOneKeepsOnlyTheNewestLine)
{
    Browser chat;
    // With this limit the old line goes before the new one comes, so the list is empty in between
    // and the new node has no predecessor.
    chat.limit = 1;
    for (const char* text : {"first", "second", "third"})
        chat.addLine(text);
    EXPECT_EQ(chat.texts(), std::vector<std::string>{"third"});
}

TEST(ListBrowserTest, TheTextIsCopied)
{
    Browser chat;
    std::string text = "said once";
    chat.addLine(text);
    // Overwrites the string that was handed in, so a node that had kept only the pointer would no
    // longer show the old text.
    text.assign("changed since");
    EXPECT_EQ(chat.texts(), std::vector<std::string>{"said once"});
}

// Rows of a browser 200 pixels wide: every row fits the column, rows break at spaces, and
// together they hold the whole text.
TEST(ListBrowserTest, LongLinesWrapAtTheColumnWidth)
{
    // The same font as the browser's, opened here only to measure the rows independently.
    display::TextFont* font = display::openDiskFont(SMALL);
    ASSERT_NE(font, nullptr);
    // wrapText is set on the gadget and wordWrap on the node. Both are needed for wrapping: the
    // last two cases clear one each and expect a single row.
    struct Case {
        const char* text;
        bool wrapText;
        bool wordWrap;
        size_t rows; // 0: more than one
    };
    const Case cases[] = {
        {"short", true, true, 1},
        {"A long line of the chat that cannot stand in one row of the narrow list", true, true, 0},
        {"Averyveryverylongwordwithoutanyspaceinsideitthatmustbebrokenbetweenitscharacters", true, true, 0},
        {"A long line of the chat that cannot stand in one row of the narrow list", false, true, 1},
        {"A long line of the chat that cannot stand in one row of the narrow list", true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Browser browser({{ui::LISTBROWSER_WrapText, c.wrapText}, {ui::LISTBROWSER_MinVisible, 8}});
        // Placed before the node is added, so that the text has a column width to wrap to.
        test::Canvas::place(browser.object, {0, 0, 200, 120});
        // No copy is asked for, as the texts are literals and outlive the node.
        const TagItem attributes[] = {{ui::LBNCA_Text, tagValue(c.text)}, {ui::LBNCA_WordWrap, c.wordWrap}, {TAG_DONE, 0}};
        ui::lbAddNode add{{ui::LBM_ADDNODE}, nullptr, nullptr, attributes};
        ASSERT_NE(ui::doMethod(browser.object, &add), 0u);

        const std::string shown = browser.shown();
        std::vector<std::string> rows;
        for (size_t start = 0;;) {
            const size_t end = shown.find('|', start);
            // For the last row find gives npos, and substr then simply takes all that is left.
            rows.push_back(shown.substr(start, end - start));
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
        // Comparing the total with the visible rows works because the box is high enough for every
        // wrapped text here: 120 pixels less 8, at 12 a row, hold nine.
        EXPECT_EQ(get(browser.object, ui::LISTBROWSER_TotalRows), rows.size());
        if (c.rows) {
            EXPECT_EQ(rows.size(), c.rows);
        } else {
            EXPECT_GT(rows.size(), 1u);
        }
        if (rows.size() == 1)
            continue;
        // The column: the field less its bevel, padding and scroller.
        const int column = 200 - 4 - 4 - 14;
        std::string joined;
        // A break at a space uses up that space, so one is put back between rows. The single long
        // word is broken between characters and loses nothing.
        const bool hasSpaces = std::strchr(c.text, ' ') != nullptr;
        for (const std::string& row : rows) {
            EXPECT_LE(font->textLength(row.c_str(), static_cast<uint32_t>(row.size())), column) << row;
            EXPECT_NE(row.front(), ' ');
            joined += (hasSpaces && !joined.empty() ? " " : "") + row;
        }
        // Shows that no character was lost or doubled at the breaks.
        EXPECT_EQ(joined, c.text);
    }
    display::closeFont(font);
}

// A window with a browser of 30 lines, ten shown, and a button beside it.
class BrowserWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Filled before the window exists. Each added line scrolls into view, which is why the top
        // is set back to 0 afterwards.
        for (int n = 1; n <= 30; ++n)
            browser.addLine(numbered(n));
        // The ID is the number that turns up in gadgetUps, and GA_RelVerify asks for those
        // reports.
        test::set(browser.object, {{ui::LISTBROWSER_Top, 0}, {ui::GA_ID, 7}, {ui::GA_RelVerify, 1}});
        // Gives the window a place that is not the browser. The browser's height weight of 0 keeps
        // it at its minimum of ten rows.
        Object* other = make(ui::BUTTON_CLASS_NAME, {{ui::GA_Text, tagValue("Other")}});
        Object* row = make(ui::LAYOUT_CLASS_NAME, {{ui::LAYOUT_AddChild, tagValue(browser.object)},
                                                   {ui::CHILD_WeightedHeight, 0},
                                                   {ui::LAYOUT_AddChild, tagValue(other)}});
        browser.owned = false;
        window = std::make_unique<test::GadgetWindow>(headless, row, 300, 200);
    }

    void TearDown() override
    {
        // The order matters: detach while the gadget lives, then let the window dispose it. The
        // nodes are freed last, when the browser member is destroyed.
        test::set(browser.object, {{ui::LISTBROWSER_Labels, 0}});
        window.reset();
    }

    uintptr_t top() const { return get(browser.object, ui::LISTBROWSER_Top); }

    // The point at the left of the text in that visible row.
    void pointAtRow(int row)
    {
        // 4 pixels of bevel and padding, 12 for each row above, and 6 to reach the middle: row 2
        // lies 34 pixels down.
        headless.move(window->screenX(browser.object, 10), window->screenY(browser.object, 4 + row * 12 + 6));
    }

    // The first member is destroyed last, so the display outlives the gadgets and the window.
    ui::testing::Headless headless;
    Browser browser{{}, true};
    std::unique_ptr<test::GadgetWindow> window;
};

TEST_F(BrowserWindow, TheWheelScrollsThreeRowsAStep)
{
    // Ten of 30 rows in view make 20 the highest possible top, which the steps below run into.
    ASSERT_EQ(get(browser.object, ui::LISTBROWSER_VisibleRows), 10u);
    pointAtRow(2);
    struct Step {
        int wheelY; // as the display reports it: positive away from the user
        uintptr_t top;
    };
    // The steps build on each other: 3, then 6 more to 9, then back 3 to 6. A wheel of 5 would
    // lead to -9 and stops at 0, and one of -10 would lead to 30 and stops at 20.
    for (const Step& step : {Step{-1, 3}, Step{-2, 9}, Step{1, 6}, Step{5, 0}, Step{-10, 20}}) {
        headless.wheel(step.wheelY);
        EXPECT_EQ(top(), step.top) << "after a wheel of " << step.wheelY;
    }
    EXPECT_EQ(browser.shown().substr(0, 8), "line 21|");
    // Scrolling is not a choice, so nothing is reported even though GA_RelVerify is set.
    EXPECT_TRUE(window->gadgetUps().empty());
}

TEST_F(BrowserWindow, TheWheelElsewhereScrollsNothing)
{
    // 20 pixels in from the right edge of the window, which is over the button.
    headless.move(window->window()->LeftEdge + window->window()->Width - 20, window->screenY(browser.object, 20));
    headless.wheel(-1);
    EXPECT_EQ(top(), 0u);
}

TEST_F(BrowserWindow, ClicksBesideTheKnobTurnAPageAndTheKnobDrags)
{
    const ui::Box box = test::boxOf(browser.object);
    // The middle of the scroller: 2 pixels of bevel and half of its 14, measured from the right
    // edge.
    const int scrollerX = box.width - 2 - 7;
    headless.click(window->screenX(browser.object, scrollerX), window->screenY(browser.object, box.height - 6));
    // One page is the ten visible rows.
    EXPECT_EQ(top(), 10u) << "a click below the knob";
    headless.click(window->screenX(browser.object, scrollerX), window->screenY(browser.object, 6));
    EXPECT_EQ(top(), 0u) << "a click above it";
    // The knob stands at the top, a third of the track high: dragged to the bottom.
    headless.move(window->screenX(browser.object, scrollerX), window->screenY(browser.object, 8));
    headless.press();
    // The pointer ends 40 pixels below the gadget: the drag goes on outside it, and the top stops
    // at its limit of 20.
    headless.move(window->screenX(browser.object, scrollerX), window->screenY(browser.object, box.height + 40));
    headless.release();
    EXPECT_EQ(top(), 20u);
    EXPECT_TRUE(window->gadgetUps().empty());
}

TEST_F(BrowserWindow, AReadOnlyListSelectsNothing)
{
    pointAtRow(2);
    headless.press();
    headless.release();
    // No selection is -1, which arrives as an unsigned value and needs the cast to compare.
    EXPECT_EQ(static_cast<intptr_t>(get(browser.object, ui::LISTBROWSER_Selected)), -1);
    EXPECT_TRUE(window->gadgetUps().empty());
}

TEST_F(BrowserWindow, AClickSelectsTheNodeUnderItAndReportsOnce)
{
    // Clears the read-only state from the setup. With the top at 5, the visible row 2 is node 7.
    test::set(browser.object, {{ui::GA_ReadOnly, 0}, {ui::LISTBROWSER_Top, 5}});
    pointAtRow(2);
    headless.press();
    headless.release();
    EXPECT_EQ(get(browser.object, ui::LISTBROWSER_Selected), 7u);
    // This 7 is the gadget's ID from the setup and only happens to equal the node number. Press
    // and release together make a single report.
    EXPECT_EQ(window->gadgetUps(), std::vector<uint32_t>{7});
}

TEST(ListBrowserTest, NodesItDoesNotHoldAreRefused)
{
    Browser browser;
    browser.addLine("kept");
    ui::List other;
    const TagItem text[] = {{ui::LBNCA_Text, tagValue("elsewhere")}, {TAG_DONE, 0}};
    // A proper list browser node, but linked into another list.
    ui::Node* stranger = ui::allocListBrowserNode(1, text);
    ui::addTail(&other, stranger);
    const TagItem chooserText[] = {{ui::CNA_Text, tagValue("a chooser's")}, {TAG_DONE, 0}};
    ui::Node* chooserNode = ui::allocChooserNode(chooserText);
    // A node of a different kind, linked in behind the gadget's back; being in the right list must
    // not be enough.
    ui::addTail(&browser.lines, chooserNode);
    // A bare node that is in no list at all.
    ui::Node own{};

    for (ui::Node* node : {stranger, chooserNode, &own, static_cast<ui::Node*>(nullptr)}) {
        ui::lbRemNode remove{{ui::LBM_REMNODE}, nullptr, node};
        EXPECT_EQ(ui::doMethod(browser.object, &remove), 0u);
        ui::lbAddNode add{{ui::LBM_ADDNODE}, nullptr, node == chooserNode ? nullptr : node, text};
        // Only the stranger and the bare node are tried as predecessors. Null is left out because
        // it is a valid one: the wrapping test adds its node that way.
        if (node && node != chooserNode) {
            EXPECT_EQ(ui::doMethod(browser.object, &add), 0u) << "after a node of another list";
        }
    }
    // The two are the line added first and the chooser's node, which is counted although it can be
    // neither removed nor read as text.
    EXPECT_EQ(get(browser.object, ui::LISTBROWSER_TotalNodes), 2u);
    EXPECT_STREQ(ui::listBrowserNodeText(ui::getHead(&browser.lines)), "kept");
    EXPECT_EQ(ui::listBrowserNodeText(chooserNode), nullptr);

    // Each kind of node is released by its own function, and this one goes before the browser's
    // destructor frees the rest of the list.
    ui::freeChooserNode(chooserNode);
    ui::freeListBrowserList(&other);
    test::set(browser.object, {{ui::LISTBROWSER_Labels, 0}});
    ui::lbAddNode detached{{ui::LBM_ADDNODE}, nullptr, nullptr, text};
    EXPECT_EQ(ui::doMethod(browser.object, &detached), 0u) << "without a list";
}

TEST(ListBrowserTest, MakeVisiblePastTheEndShowsTheLastNode)
{
    Browser browser({{ui::LISTBROWSER_MinVisible, 4}});
    // Room for four rows of 12 and the 8 pixels of bevel and padding.
    test::Canvas::place(browser.object, {0, 0, 200, 4 * 12 + 8});
    for (int n = 1; n <= 20; ++n)
        browser.addLine(numbered(n));
    // Adding the lines has left the last four in view, so node 3 lies above them and becomes the
    // top row.
    test::set(browser.object, {{ui::LISTBROWSER_MakeVisible, 3}});
    EXPECT_EQ(get(browser.object, ui::LISTBROWSER_Top), 3u) << "scrolled up to node 3";
    test::set(browser.object, {{ui::LISTBROWSER_MakeVisible, 1000}});
    EXPECT_EQ(browser.shown(), "line 17|line 18|line 19|line 20");
    // A top past the end is brought back to the last one that still fills the view.
    test::set(browser.object, {{ui::LISTBROWSER_Top, 1000}});
    EXPECT_EQ(browser.shown(), "line 17|line 18|line 19|line 20") << "a top past the end";
}

TEST(ListBrowserTest, TheFontSetsTheRowsShown)
{
    const display::TextAttr large{"DejaVu Sans.font", 16, display::FS_NORMAL, display::FPF_DESIGNED};
    for (const display::TextAttr* font : {&SMALL, &large}) {
        Browser browser({{ui::GA_TextAttr, tagValue(font)}});
        test::Canvas::place(browser.object, {0, 0, 200, 10 * 12 + 8});
        // The division drops a part row: 120 pixels give ten rows of 12, but only seven of 16.
        EXPECT_EQ(get(browser.object, ui::LISTBROWSER_VisibleRows), uintptr_t(10 * 12 / font->ta_YSize));
        ui::gpDomain domain{{ui::GM_DOMAIN}, nullptr, nullptr, ui::GDOMAIN_MINIMUM, {}, nullptr};
        ui::doMethod(browser.object, &domain);
        // The minimum follows the font and not the box: ten rows and 8 pixels make 128 for the
        // small font and 168 for the large one.
        EXPECT_EQ(domain.gpd_Domain.Height, 10 * font->ta_YSize + 8) << "ten rows at least";
    }
}

TEST(ListBrowserTest, ListsInEveryState)
{
    Browser chat;
    for (int n = 1; n <= 6; ++n)
        chat.addLine(numbered(n));
    // One line is long enough to wrap, and one holds a Latin-1 character above 0x7F.
    for (const char* text : {"Germany> We attack at dawn.", "U.K.> Then we shall be waiting for you on the beaches, "
                                                             "in the fields and in the streets.",
                             "Japan> Agreed.", "U.S.S.R.> Caf\xE9 au lait?"})
        chat.addLine(text);
    // Not read-only, so a node can be selected, and without wrapping, so that its long lines have
    // to be cut off at the edge.
    Browser picked({{ui::LISTBROWSER_MinVisible, 5}, {ui::LISTBROWSER_WrapText, 0}}, false);
    for (int n = 1; n <= 12; ++n)
        picked.addLine(numbered(n) + " of a list that is longer than the field shows");
    // Adding the lines scrolled to the end, so the top is set again. From 1, the selected node 2
    // stands in the second visible row.
    test::set(picked.object, {{ui::LISTBROWSER_Selected, 2}, {ui::LISTBROWSER_Top, 1}});
    test::Canvas canvas(420, 150);
    // The two stand side by side: the first ends at 204, the second runs from 212 to 416, and the
    // canvas is 420 wide.
    canvas.show(chat.object, {4, 4, 200, 142});
    canvas.show(picked.object, {212, 4, 204, 5 * 12 + 8});
    test::expectMatchesGolden(canvas.bitMap(), "list");
}

} // namespace
