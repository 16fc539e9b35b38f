/*
 * Checks the chooser, file-picker and line-browser wrappers from two sides: what they ask of the
 * UI toolkit, and what they hand back to the program. A CallRecorder collects the toolkit calls
 * made while it exists, with their class and tags, and a FaultPlan makes a named call fail so that
 * the fallback or exception shows. Other checks read the live object back, the browser's through
 * attribute and linesOf. Where a recorder is created matters: after the set-up, it holds just the
 * calls of the step under test.
 */
#include "gui/toolkit/ActionEvent.h"
#include "gui/toolkit/ActionListener.h"
#include "gui/toolkit/ButtonState.h"
#include "gui/toolkit/Font.h"
#include "gui/toolkit/Location.h"
#include "gui/toolkit/ReActionChooser.h"
#include "gui/toolkit/ReActionGetFile.h"
#include "gui/toolkit/ReActionLineBrowser.h"

#include "platform/ui/boopsi/Gadget.h"
#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/classes/ButtonGadget.h"
#include "platform/ui/classes/ChooserGadget.h"
#include "platform/ui/classes/LabelNodes.h"
#include "platform/ui/classes/ListBrowserGadget.h"
#include "platform/ui/requesters/GetFileGadget.h"
#include "platform/ui/testing/CallRecorder.h"
#include "platform/ui/testing/FaultPlan.h"

#include "tests/gui/toolkit/RecordedTags.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

using test::Pairs;
using test::address;
using test::setTags;
using ui::testing::CallRecorder;
using ui::testing::FaultPlan;

// Keeps the source of each event in order, so one comparison shows both who reported and how
// often.
class Listener : public ActionListener {
public:
    void actionPerformed(ActionEvent& event) override { sources.push_back(event.getSource()); }
    std::vector<ReActionObject*> sources;
};

uintptr_t attribute(const ReActionObject& object, uint32_t tag)
{
    // The value starts at 0, so a refused read fails the test without stopping it and still gives
    // callers a defined result.
    uintptr_t value = 0;
    EXPECT_TRUE(ui::getAttr(tag, object.getObject(), &value));
    return value;
}

// The texts of the browser's list, oldest first.
std::vector<std::string> linesOf(const ReActionLineBrowser& browser)
{
    std::vector<std::string> lines;
    // The attribute is the list's address carried as an integer. It is 0 when it could not be
    // read, and the loop then yields no lines.
    auto* list = reinterpret_cast<ui::List*>(attribute(browser, ui::LISTBROWSER_Labels));
    for (ui::Node* node = list ? ui::getHead(list) : nullptr; node; node = ui::getSucc(node))
        lines.emplace_back(ui::listBrowserNodeText(node));
    return lines;
}

} // namespace

TEST(ReActionChooserTest, AChooserPopsUpItsTextsInOrderStartingAtTheFirst)
{
    CallRecorder recorder;
    auto chooser = ReActionChooser::create({"Human", "Robot"});
    const auto made = recorder.callsNamed("newObject");
    // A fatal check, because the lines below index made[0] and its tags.
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].className, ui::CHOOSER_CLASS_NAME);
    ASSERT_EQ(made[0].tags.size(), 5u);
    // The user data is compared as a ReActionGadget pointer, since a pointer to another base or to
    // the chooser itself may have a different address.
    EXPECT_EQ(made[0].tags[0], std::make_pair(ui::GA_UserData, address(static_cast<ReActionGadget*>(chooser.get()))));
    EXPECT_EQ(made[0].tags[1], std::make_pair(ui::GA_RelVerify, uintptr_t{1}));
    EXPECT_EQ(made[0].tags[2], std::make_pair(ui::CHOOSER_PopUp, uintptr_t{1}));
    EXPECT_EQ(made[0].tags[3].first, ui::CHOOSER_Labels);
    EXPECT_EQ(made[0].tags[4], std::make_pair(uint32_t{0x8500100D}, uintptr_t{1}));
    std::vector<std::string> texts;
    // The address of the label list cannot be predicted, so its entries are walked instead. This
    // goes through the recorded pointer and needs the chooser still alive.
    auto* list = reinterpret_cast<ui::List*>(made[0].tags[3].second);
    for (ui::Node* node = ui::getHead(list); node; node = ui::getSucc(node))
        texts.push_back(ui::labelNode(node, ui::LabelKind::Chooser)->text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Human", "Robot"}));
    EXPECT_EQ(chooser->getSelected(), 0u);
    chooser->setAttrs({{ui::CHOOSER_Selected, 1}});
    EXPECT_EQ(chooser->getSelected(), 1u);
    FaultPlan plan;
    // The chooser stands at entry 1 here, so the 0 that follows is the fallback for a failed read
    // and not the real selection.
    plan.fail("getAttr");
    EXPECT_EQ(chooser->getSelected(), 0u);
}

TEST(ReActionChooserTest, APickReachesTheListenerWithTheChooserAndWithoutOneNobody)
{
    auto chooser = ReActionChooser::create({"Human", "Robot"});
    // A pick without a listener must pass quietly. The listener set afterwards then sees one
    // event, not two.
    chooser->gadgetUp(ButtonState(), Location());
    Listener listener;
    chooser->setActionListener(&listener);
    chooser->gadgetUp(ButtonState(), Location());
    EXPECT_EQ(listener.sources, (std::vector<ReActionObject*>{chooser.get()}));
}

TEST(ReActionChooserTest, AChooserThatCannotBeMadeFreesItsEntries)
{
    FaultPlan plan;
    plan.fail("newObject", ui::CHOOSER_CLASS_NAME);
    // The sanitizers' leak check sees entries left behind.
    EXPECT_THROW(ReActionChooser::create({"Human", "Robot"}), std::bad_alloc);
    // Shows that the planned refusal was really met, so the exception came from the gadget that
    // could not be made.
    EXPECT_TRUE(plan.spent());
}

TEST(ReActionChooserTest, AChooserDisposesItsGadgetBeforeItsEntries)
{
    auto chooser = ReActionChooser::create({"Human"});
    // Recording starts after the chooser is made, so it holds just what destroying the wrapper
    // causes.
    CallRecorder recorder;
    chooser.reset();
    const auto disposed = recorder.callsNamed("disposeObject");
    ASSERT_EQ(disposed.size(), 1u);
    EXPECT_EQ(disposed[0].className, ui::CHOOSER_CLASS_NAME);
}

TEST(ReActionGetFileTest, AGetFileKeepsItsPatternAndHasNoFileBeforeAChoice)
{
    std::string pattern = "#?.lua";
    CallRecorder recorder;
    auto getFile = ReActionGetFile::create(pattern);
    // Overwriting the caller's string proves that the pattern tag, read further down, points at
    // text the wrapper keeps for itself.
    pattern = "changed";
    // The gadget's own parts come after it.
    const auto made = recorder.callsNamed("newObject");
    ASSERT_FALSE(made.empty());
    EXPECT_EQ(made[0].className, ui::GETFILE_CLASS_NAME);
    ASSERT_EQ(made[0].tags.size(), 5u);
    EXPECT_EQ(made[0].tags[0], std::make_pair(ui::GA_UserData, address(static_cast<ReActionGadget*>(getFile.get()))));
    EXPECT_EQ(made[0].tags[1], std::make_pair(ui::GA_RelVerify, uintptr_t{1}));
    EXPECT_EQ(made[0].tags[2].first, ui::GETFILE_Pattern);
    EXPECT_STREQ(reinterpret_cast<const char*>(made[0].tags[2].second), "#?.lua");
    EXPECT_EQ(made[0].tags[3], std::make_pair(ui::GETFILE_DoPatterns, uintptr_t{1}));
    EXPECT_EQ(made[0].tags[4], std::make_pair(ui::GETFILE_RejectIcons, uintptr_t{1}));
    EXPECT_EQ(getFile->getFile(), "");
    // Sets the attribute directly, standing in for a choice in the requester.
    getFile->setAttrs({{ui::GETFILE_FullFile, "scripts/robot.lua"}});
    EXPECT_EQ(getFile->getFile(), "scripts/robot.lua");
}

TEST(ReActionGetFileTest, SetDisabledTakesTheEnabledState)
{
    auto getFile = ReActionGetFile::create("#?.lua");
    CallRecorder recorder;
    // The argument means enabled: true sends GA_Disabled 0 and false sends 1, which leaves the
    // gadget disabled at the end.
    getFile->setDisabled(true);
    getFile->setDisabled(false);
    std::vector<Pairs> sent;
    // Filtered by class, since other objects may be sent attributes too.
    for (const ui::testing::RecordedCall& call : recorder.callsNamed("setGadgetAttrs"))
        if (call.className == ui::GETFILE_CLASS_NAME)
            sent.push_back(call.tags);
    EXPECT_EQ(sent, (std::vector<Pairs>{{{ui::GA_Disabled, 0}}, {{ui::GA_Disabled, 1}}}));
    EXPECT_EQ(attribute(*getFile, ui::GA_Disabled), 1u);
}

TEST(ReActionLineBrowserTest, ABrowserIsAReadOnlyWrappingOneColumnList)
{
    Font font("DejaVu Sans.font", 14);
    CallRecorder recorder;
    auto browser = ReActionLineBrowser::create(100, 10, font);
    const auto made = recorder.callsNamed("newObject");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].className, ui::LISTBROWSER_CLASS_NAME);
    ASSERT_EQ(made[0].tags.size(), 6u);
    EXPECT_EQ(made[0].tags[0], std::make_pair(ui::GA_ReadOnly, uintptr_t{1}));
    // The font is passed by the address of its own TextAttr, so the same Font object must be used
    // for the comparison.
    EXPECT_EQ(made[0].tags[1], std::make_pair(ui::GA_TextAttr, address(&font.getTextAttr())));
    EXPECT_EQ(made[0].tags[2].first, ui::LISTBROWSER_ColumnInfo);
    const auto* columns = reinterpret_cast<const ui::ColumnInfo*>(made[0].tags[2].second);
    EXPECT_EQ(columns[0].ci_Width, 100);
    EXPECT_STREQ(columns[0].ci_Title, "");
    EXPECT_EQ(columns[0].ci_Flags, 0u);
    // A width of -1 ends the column array, so the browser has exactly one column.
    EXPECT_EQ(columns[1].ci_Width, -1);
    EXPECT_EQ(made[0].tags[3].first, ui::LISTBROWSER_Labels);
    EXPECT_EQ(made[0].tags[4], std::make_pair(uint32_t{0x85003037}, uintptr_t{1}));
    EXPECT_EQ(made[0].tags[5], std::make_pair(uint32_t{0x8500302F}, uintptr_t{10}));
    FaultPlan plan;
    plan.fail("newObject", ui::LISTBROWSER_CLASS_NAME);
    EXPECT_THROW(ReActionLineBrowser::create(100, 10, font), std::bad_alloc);
}

TEST(ReActionLineBrowserTest, ALimitOfZeroKeepsOneLineEachReplacingThePrevious)
{
    Font font("DejaVu Sans.font", 14);
    // With a limit of 0 each added line still shows: it pushes out the one before, and the count
    // stays at 1.
    auto browser = ReActionLineBrowser::create(0, 3, font);
    for (const char* line : {"first", "second", "third"}) {
        browser->addLine(line);
        EXPECT_EQ(linesOf(*browser), (std::vector<std::string>{line}));
        EXPECT_EQ(browser->getLineCount(), 1u);
    }
}

TEST(ReActionLineBrowserTest, TheHundredAndFirstLineDropsTheFirstAndShowsTheLast)
{
    Font font("DejaVu Sans.font", 14);
    auto browser = ReActionLineBrowser::create(100, 10, font);
    for (int i = 1; i <= 100; ++i)
        browser->addLine("line " + std::to_string(i));
    CallRecorder recorder;
    std::string last = "line 101";
    browser->addLine(last);
    // Clearing the caller's string shows that the entry does not depend on it for its text.
    last.clear();
    const std::vector<std::string> lines = linesOf(*browser);
    ASSERT_EQ(lines.size(), 100u);
    EXPECT_EQ(lines.front(), "line 2");
    EXPECT_EQ(lines.back(), "line 101");
    EXPECT_EQ(browser->getLineCount(), 100u);
    const auto methods = recorder.callsNamed("doMethod");
    ASSERT_EQ(methods.size(), 2u);
    // The oldest entry goes before the new one comes, so the list runs from 100 to 99 and back to
    // 100 and never passes its limit.
    EXPECT_EQ(methods[0].method, ui::LBM_REMNODE);
    EXPECT_EQ(methods[1].method, ui::LBM_ADDNODE);
    // The new line is made visible by its place after the removal, 100, and not by its running
    // number, 101.
    EXPECT_EQ(setTags(recorder), (std::vector<Pairs>{{{ui::LISTBROWSER_MakeVisible, 100}}}));
}
