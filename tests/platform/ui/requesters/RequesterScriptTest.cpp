/*
 * Drives the file, screen mode and easy requesters and the getfile gadget on a headless display
 * with scripted clicks and typing. A test queues steps on a Script and then makes the blocking
 * call; the requester's wait runs one step at a time until a button, a typed name or a step that
 * returns false ends it. Steps therefore have to be queued before the call, and each works on what
 * the one before left on the screen. Results are read from the request or the return value, and
 * some screens are compared with golden images.
 */
#include "platform/ui/requesters/AslRequest.h"
#include "platform/ui/requesters/EasyRequest.h"
#include "platform/ui/requesters/GetFileGadget.h"
#include "platform/ui/requesters/PathParts.h"

#include "platform/Dos.h"
#include "platform/DosError.h"
#include "platform/Signals.h"
#include "platform/display/BitMap.h"
#include "platform/display/Display.h"
#include "platform/display/DisplayMode.h"
#include "platform/ui/boopsi/Gadget.h"
#include "platform/ui/boopsi/Hook.h"
#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/classes/LayoutGadget.h"
#include "platform/ui/intuition/DisplayService.h"
#include "platform/ui/intuition/Screen.h"
#include "platform/ui/intuition/InputEvent.h"
#include "platform/ui/intuition/IntuiMessage.h"
#include "platform/ui/intuition/Window.h"
#include "platform/ui/intuition/WindowClass.h"
#include "platform/ui/testing/Headless.h"
#include "tests/TemporaryDirectory.h"
#include "tests/platform/ui/requesters/RequesterUser.h"
#include "tests/Watchdog.h"
#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

using ui::testing::Headless;

template <typename T>
uintptr_t tagOf(T* pointer) noexcept
{
    return reinterpret_cast<uintptr_t>(pointer);
}

// The program's wait while a requester is up, as a script: each wait step serves the display and
// does the next thing the user does, or ends the program.
class Script : public test::RequesterUser {
public:
    explicit Script(Headless& headless)
        : RequesterUser(headless)
        , m_bit(platform::allocSignal())
    {
        // The wait calls back into this object until the destructor detaches it, so a Script has
        // to be alive during each requester call.
        ui::attachWait(m_bit, [this] { return step(); });
    }
    ~Script()
    {
        // Detached before the signal is freed, so that no wait is left on a bit that may be given
        // out again.
        ui::detachWait();
        platform::freeSignal(m_bit);
    }
    // The attached callback holds this object's address and the signal is to be freed once, so a
    // copy would break both.
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;

    // Settling first lets the action see the requester fully drawn; settling afterwards works off
    // the input it made before the next step looks. The result true keeps the program running. The
    // tests' actions capture locals by reference, so those have to live until the requester call
    // returns.
    void then(std::function<void()> action)
    {
        m_steps.push_back([this, action] {
            headless().settle();
            action();
            headless().settle();
            return true;
        });
    }
    // A step that returns false tells the requester's wait that the program is over.
    void thenProgramEnds() { m_steps.push_back([] { return false; }); }
    // True after the call means that the requester did not close before the planned steps were
    // used up.
    bool finished() const { return m_steps.empty(); }

private:
    bool step()
    {
        // Without this a requester that nothing closes would wait for ever. Recording a failure
        // and returning false ends it, so the test fails and doesn't hang.
        if (m_steps.empty()) {
            ADD_FAILURE() << "the requester is still up after the script";
            return false;
        }
        // Taken off the queue before it runs, so the last step leaves nothing behind even if the
        // requester ends during it.
        std::function<bool()> next = std::move(m_steps.front());
        m_steps.pop_front();
        return next();
    }

    int m_bit;
    std::deque<std::function<bool()>> m_steps;
};

// The file requester of the game: a folder of its own made current, with "games" in it.
class FileRequesterTest : public ::testing::Test {
protected:
    // folder is declared before m_previous and so exists when this initializer changes into it.
    // The relative drawer "games" is then looked up there.
    FileRequesterTest()
        : m_previous(platform::changeDirectory(folder.path()))
    {
        std::filesystem::create_directories(folder.path() + "/games/sub");
        std::filesystem::create_directories(folder.path() + "/games/maps");
        // The names each try one rule for the list of "games": upper case in the ending, an icon
        // file, a hidden file, a file outside the pattern, and a file that shows only in the
        // subdrawer.
        for (const char* name : {"games/one.zel", "games/Two.ZEL", "games/one.zel.info", "games/.last.zel",
                                 "games/notes.txt", "games/sub/x.zel"})
            std::ofstream(folder.path() + "/" + name) << "x";
        const TagItem tags[] = {{ui::ASLFR_DoPatterns, 1}, {ui::ASLFR_RejectIcons, 1},
            {ui::ASLFR_InitialDrawer, tagOf("games")}, {ui::ASLFR_InitialPattern, tagOf("#?.zel")}, {TAG_DONE, 0}};
        request = static_cast<ui::FileRequester*>(ui::allocAslRequest(ui::ASL_FileRequest, tags));
    }
    ~FileRequesterTest() override
    {
        // The body runs before the members are destroyed: the request goes while the display is
        // still up, and the process leaves the folder before its object goes.
        ui::freeAslRequest(request);
        platform::restoreDirectory(m_previous);
    }

    bool run(bool save = false)
    {
        // Drawer and pattern aren't named here, so they stay as given at allocation or as the last
        // accepted run left them.
        const TagItem tags[] = {{ui::ASLFR_Screen, tagOf(headless.screen())}, {ui::ASLFR_DoSaveMode, save}, {TAG_DONE, 0}};
        return ui::aslRequest(request, tags);
    }
    // fr_File may hold a path of its own, so the two are joined by the rules of addPart: "games"
    // and "sub/x.zel" give "games/sub/x.zel".
    std::string chosenPath() const
    {
        std::string path = request->fr_Drawer;
        return ui::addPart(path, request->fr_File, 1024) ? path : "(too long)";
    }

    Watchdog watchdog;
    TemporaryDirectory folder;
    int m_previous;
    Headless headless;
    Script script{headless};
    ui::FileRequester* request = nullptr;
};

TEST_F(FileRequesterTest, ListsDrawersThenZelFilesAndJoinsATypedPathWithOneSeparator)
{
    ASSERT_NE(request, nullptr);
    script.then([&] {
        const std::vector<std::string> texts = script.texts();
        std::vector<std::string> rows;
        for (std::string text : texts) {
            // The search below works on a lower-case copy, while the comparison needs the text as
            // it is shown.
            const std::string shown = text;
            for (char& c : text)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            // The pattern field also contains ".zel" and has to be left out. Looking for ".txt"
            // and ".info" as well makes a file that should have been filtered appear as an extra
            // row and fail the comparison.
            if (text != "#?.zel" && (text.find(".zel") != std::string::npos || text.find("(drawer)") != std::string::npos
                || text.find(".txt") != std::string::npos || text.find(".info") != std::string::npos))
                rows.push_back(shown);
        }
        // "one.zel" comes before "Two.ZEL" because the order ignores case; by bytes the capital
        // "T" would come first.
        EXPECT_EQ(rows, (std::vector<std::string>{"maps  (Drawer)", "sub  (Drawer)", "one.zel", "Two.ZEL"}));
        EXPECT_TRUE(script.shows("games"));
        EXPECT_TRUE(script.shows("#?.zel"));
        test::expectMatchesGolden(*headless.capture(), "file-requester");
        // No OK follows: entering a name in the file field is enough to end the requester with
        // success.
        script.type("sub/x.zel");
    });
    EXPECT_TRUE(run());
    EXPECT_TRUE(script.finished());
    // The typed subdrawer stays in the file part and isn't moved to the drawer.
    EXPECT_STREQ(request->fr_Drawer, "games");
    EXPECT_STREQ(request->fr_File, "sub/x.zel");
    EXPECT_EQ(chosenPath(), "games/sub/x.zel");
    EXPECT_EQ(ui::filePart(chosenPath()), "x.zel");

    // The next run starts in the drawer chosen; the same file chosen from its subdrawer gives
    // the same path.
    script.then([&] {
        EXPECT_TRUE(script.shows("games"));
        EXPECT_TRUE(script.shows("sub/x.zel"));
        script.click("sub  (Drawer)");
    });
    // A step of its own, because the row "x.zel" exists only after the click before it has listed
    // the subdrawer.
    script.then([&] { script.click("x.zel"); });
    script.then([&] { script.click("OK"); });
    EXPECT_TRUE(run());
    // This time the drawer was entered by a click, so "sub" belongs to fr_Drawer, and the joined
    // path is the same.
    EXPECT_STREQ(request->fr_Drawer, "games/sub");
    EXPECT_EQ(chosenPath(), "games/sub/x.zel");
}

TEST_F(FileRequesterTest, CancelAndTheEndOfTheProgramKeepTheOldChoice)
{
    script.then([&] { script.type("one.zel"); });
    ASSERT_TRUE(run());
    ASSERT_EQ(chosenPath(), "games/one.zel");
    // Moves the requester to another drawer before the cancel, so the check below shows that this
    // move isn't written to the request.
    script.then([&] { script.click("Parent"); });
    script.then([&] { script.click("Cancel"); });
    EXPECT_FALSE(run());
    // Zero tells a cancel from a failure, since both give a false result.
    EXPECT_EQ(platform::ioErr(), 0);
    script.thenProgramEnds();
    EXPECT_FALSE(run(true));
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(chosenPath(), "games/one.zel");
    EXPECT_EQ(ui::activeWindow(), nullptr);
}

TEST_F(FileRequesterTest, BadInputIsShownAsPlainLines)
{
    // A text that ends in a separator names no file, so the requester stays up and says so. The
    // run is in save mode, where the accepting button reads "Save".
    script.then([&] { script.type("maps/"); });
    script.then([&] {
        EXPECT_TRUE(script.shows("\"maps/\" ends in \"/\": type a file name after it.")) << headless.dump();
        // The list was read before the drawer is removed, so its row can still be clicked and only
        // the new listing finds it gone.
        std::filesystem::remove_all(folder.path() + "/games/sub");
        script.click("sub  (Drawer)");
    });
    script.then([&] {
        EXPECT_TRUE(script.shows("The drawer \"games/sub\" is not there.")) << headless.dump();
        // Going up still works from a drawer that isn't there, and "games" is read again: the row
        // "sub" has vanished by the next step.
        script.click("Parent");
    });
    script.then([&] {
        EXPECT_FALSE(script.shows("sub  (Drawer)"));
        script.click("one.zel");
    });
    script.then([&] { script.click("maps  (Drawer)"); });
    script.then([&] {
        EXPECT_TRUE(script.shows("No files in this drawer.")) << headless.dump();
        // The drawer goes after it was listed, so Save has to notice on its own that there is no
        // place to save to.
        std::filesystem::remove_all(folder.path() + "/games/maps");
        script.click("Save");
    });
    script.then([&] {
        EXPECT_TRUE(script.shows("The drawer \"games/maps\" is not there.")) << headless.dump();
        script.click("Cancel");
    });
    EXPECT_FALSE(run(true));
    EXPECT_TRUE(script.finished());
    // None of the refused attempts left a name in the request.
    EXPECT_STREQ(request->fr_File, "");
}

TEST_F(FileRequesterTest, ATypedDrawerIsListedAndNamesWithoutLatin1FormAreCounted)
{
    // The first name has no Latin-1 form and is only counted; the second has one and is listed.
    std::ofstream(folder.path() + "/games/sub/\xE6\x97\xA5.zel") << "x";
    std::ofstream(folder.path() + "/games/sub/caf\xC3\xA9.zel") << "x";
    script.then([&] {
        script.click("games");
        // The old drawer text is cut so that the typed one takes its place and isn't added to it.
        script.cut();
        script.type("games/sub/");
    });
    script.then([&] {
        // A drawer that is entered is listed and doesn't end the requester, unlike a file name.
        EXPECT_TRUE(script.shows("1 name is not shown: it is not Latin-1 text.")) << headless.dump();
        script.click("caf\xE9.zel");
    });
    script.then([&] { script.click("OK"); });
    EXPECT_TRUE(run());
    // The drawer keeps the "/" as typed; addPart then adds no second one.
    EXPECT_STREQ(request->fr_Drawer, "games/sub/");
    // The row is clicked by its Latin-1 text, with the one byte \xE9, but the request returns the
    // UTF-8 name the file has on disk, with \xC3\xA9.
    EXPECT_STREQ(request->fr_File, "caf\xC3\xA9.zel");
    EXPECT_EQ(chosenPath(), "games/sub/caf\xC3\xA9.zel");
}

// The ids of the list's arrows: the first two buttons that show no text and take clicks.
std::vector<uint16_t> arrowIds(const Headless& headless)
{
    std::vector<uint16_t> ids;
    std::istringstream lines(headless.dump());
    for (std::string line; std::getline(lines, line);)
        if (line.find("button.gadget") != std::string::npos && line.find("text=\"\"") != std::string::npos
            && line.find("readonly") == std::string::npos)
            ids.push_back(static_cast<uint16_t>(std::stoi(line.substr(line.find(" id=") + 4))));
    // Drops further matches. If there were fewer than two, the rest would be filled with 0, so
    // index 1 stays within the vector.
    ids.resize(2);
    return ids;
}

TEST_F(FileRequesterTest, TheListScrollsByPagesAndToTheFileGiven)
{
    std::filesystem::create_directory(folder.path() + "/many");
    for (int i = 0; i < 25; ++i) {
        // The leading zero makes the order of the names that of the numbers, f00 to f24.
        const std::string name = std::string(i < 10 ? "f0" : "f") + std::to_string(i) + ".zel";
        std::ofstream(folder.path() + "/many/" + name) << "x";
    }
    // The file field can hold a text of the same form: "f14.zel" is still in it after the first
    // scroll. The search relies on the rows coming before that field in texts().
    const auto firstRow = [&] {
        for (const std::string& text : script.texts())
            if (text.size() == 7 && text[0] == 'f')
                return text;
        return std::string();
    };
    script.then([&] {
        EXPECT_EQ(firstRow(), "f14.zel") << "the file given is shown";
        // The second arrow goes down. A page has 10 rows, so from 14 it would reach 24, but with
        // 25 entries the first row can be 25 - 10 = 15 at most.
        ASSERT_TRUE(headless.clickGadget(ui::activeWindow(), arrowIds(headless)[1]));
    });
    script.then([&] {
        EXPECT_EQ(firstRow(), "f15.zel") << "the last page ends with the last entry";
        ASSERT_TRUE(headless.clickGadget(ui::activeWindow(), arrowIds(headless)[0]));
    });
    script.then([&] {
        EXPECT_EQ(firstRow(), "f05.zel");
        // One page up went from 15 to 5; the next would give -5 and stops at 0.
        ASSERT_TRUE(headless.clickGadget(ui::activeWindow(), arrowIds(headless)[0]));
    });
    script.then([&] {
        EXPECT_EQ(firstRow(), "f00.zel");
        script.click("f03.zel");
    });
    script.then([&] { script.click("OK"); });
    // Drawer and file are given to the run itself and take the place of those from the allocation.
    const TagItem tags[] = {{ui::ASLFR_Screen, tagOf(headless.screen())}, {ui::ASLFR_InitialDrawer, tagOf("many")},
                            {ui::ASLFR_InitialFile, tagOf("f14.zel")}, {TAG_DONE, 0}};
    EXPECT_TRUE(ui::aslRequest(request, tags));
    EXPECT_EQ(chosenPath(), "many/f03.zel");
}

TEST_F(FileRequesterTest, APatternThatMatchesNothingSaysSo)
{
    script.then([&] {
        EXPECT_TRUE(script.shows("No files match \"#?.lua\".")) << headless.dump();
        // Drawers are listed whatever the pattern, so the user can still move on from here.
        EXPECT_TRUE(script.shows("sub  (Drawer)"));
        script.click("Cancel");
    });
    const TagItem tags[] = {{ui::ASLFR_Screen, tagOf(headless.screen())}, {ui::ASLFR_InitialPattern, tagOf("#?.lua")},
                            {TAG_DONE, 0}};
    EXPECT_FALSE(ui::aslRequest(request, tags));
    // A pattern given to a run that is cancelled isn't kept: the request still has the one from
    // its allocation.
    EXPECT_STREQ(request->fr_Pattern, "#?.zel");
}

// A filter of the test: only modes 1024 pixels wide.
struct WidthFilter {
    // The hook points back to this object, so a WidthFilter must stay where it was made; a copy
    // would record into the first one.
    ui::Hook hook{&WidthFilter::entry, nullptr, this};
    std::vector<uint32_t> asked;
    static uintptr_t entry(ui::Hook* hook, void* requester, void* message)
    {
        auto* self = static_cast<WidthFilter*>(hook->h_Data);
        EXPECT_NE(requester, nullptr);
        // The message is no address here: the mode's id itself travels in the pointer, so it must
        // not be dereferenced.
        const auto id = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(message));
        self->asked.push_back(id);
        // A result other than zero lets the mode into the list.
        return display::p96GetModeIDAttr(id, display::P96IDA_WIDTH) == 1024;
    }
};

TEST(ScreenModeRequester, OffersOnlyModesThatPassTheFilterAndReturnsIdSizeAndDepth)
{
    Watchdog watchdog;
    Headless headless;
    Script script(headless);
    WidthFilter filter;
    const TagItem tags[] = {{ui::ASLSM_MinWidth, 800}, {ui::ASLSM_MinHeight, 600}, {ui::ASLSM_MinDepth, 24},
        {ui::ASLSM_MaxDepth, 24}, {ui::ASLSM_DoAutoScroll, 1}, {ui::ASLSM_FilterFunc, tagOf(&filter.hook)}, {TAG_DONE, 0}};
    auto* request = static_cast<ui::ScreenModeRequester*>(ui::allocAslRequest(ui::ASL_ScreenModeRequest, tags));
    ASSERT_NE(request, nullptr);
    // \xD7 is the multiplication sign in Latin-1, the form in which the requester's texts are
    // compared.
    const std::string window = "1024 \xD7 768 window";
    const std::string full = "1024 \xD7 768 full screen";
    script.then([&] {
        std::vector<std::string> modes;
        for (const std::string& text : script.texts())
            if (text.find(" \xD7 ") != std::string::npos)
                modes.push_back(text);
        // The same size in a window and on the full screen are two modes with ids of their own,
        // and the filter lets both through.
        EXPECT_EQ(modes, (std::vector<std::string>{window, full}));
        test::expectMatchesGolden(*headless.capture(), "mode-requester");
        script.click(full);
    });
    // The box starts unticked, so one click turns it on and sm_AutoScroll is 1 below.
    script.then([&] { script.click("Autoscroll"); });
    script.then([&] { script.click("OK"); });
    const TagItem run[] = {{ui::ASLSM_Screen, tagOf(headless.screen())}, {TAG_DONE, 0}};
    ASSERT_TRUE(ui::aslRequest(request, run));
    size_t offeredBySize = 0;
    for (const display::ModeInfo& mode : headless.backend().modes())
        offeredBySize += mode.width >= 800 && mode.height >= 600;
    // The filter is asked once for each mode that meets the smallest size and not for smaller
    // ones, so its count equals that of the backend's modes of at least 800 x 600.
    EXPECT_EQ(filter.asked.size(), offeredBySize);
    EXPECT_EQ(request->sm_DisplayID, display::makeDisplayId(display::ModeKind::FullScreen, 1024, 768));
    EXPECT_EQ(request->sm_DisplayWidth, 1024u);
    EXPECT_EQ(request->sm_DisplayHeight, 768u);
    EXPECT_EQ(request->sm_DisplayDepth, 24u);
    EXPECT_EQ(request->sm_AutoScroll, 1u);

    // Cancel changes nothing; the next run starts on the mode chosen.
    script.then([&] { script.click(window); });
    script.then([&] { script.click("Cancel"); });
    EXPECT_FALSE(ui::aslRequest(request, run));
    EXPECT_EQ(request->sm_DisplayID, display::makeDisplayId(display::ModeKind::FullScreen, 1024, 768));
    EXPECT_EQ(request->sm_AutoScroll, 1u);
    EXPECT_TRUE(script.finished());
    ui::freeAslRequest(request);
}

// The game's filter: 32-bit modes of at least 800 x 600.
uintptr_t gameFilter(ui::Hook*, void*, void* message)
{
    // As in WidthFilter, the pointer's value is the mode's id.
    const auto id = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(message));
    return display::p96GetModeIDAttr(id, display::P96IDA_RGBFORMAT) == 6
        && display::p96GetModeIDAttr(id, display::P96IDA_WIDTH) >= 800
        && display::p96GetModeIDAttr(id, display::P96IDA_HEIGHT) >= 600;
}

TEST(ScreenModeRequester, TheGamesTagsOpenItOnTheWindowsScreenWithItsModeSelected)
{
    Watchdog watchdog;
    Headless headless;
    Script script(headless);
    const TagItem ownerTags[] = {{ui::WA_PubScreen, tagOf(headless.screen())}, {ui::WA_Activate, 1}, {TAG_DONE, 0}};
    ui::Window* owner = ui::openWindowTagList(ownerTags);
    ASSERT_NE(owner, nullptr);
    // The function needs no state, so the hook's data stays null.
    ui::Hook filter{&gameFilter, nullptr, nullptr};
    const TagItem tags[] = {{ui::ASLSM_Activate, 1}, {ui::ASLSM_PopToFront, 1}, {ui::ASLSM_PrivateIDCMP, 1},
        {ui::ASLSM_DoWidth, 1}, {ui::ASLSM_DoHeight, 1}, {ui::ASLSM_DoAutoScroll, 1}, {ui::ASLSM_MinWidth, 800},
        {ui::ASLSM_MinHeight, 600}, {ui::ASLSM_MinDepth, 24}, {ui::ASLSM_MaxDepth, 24}, {ui::ASLSM_InitialAutoScroll, 0},
        {ui::ASLSM_FilterFunc, tagOf(&filter)}, {TAG_DONE, 0}};
    auto* request = static_cast<ui::ScreenModeRequester*>(ui::allocAslRequest(ui::ASL_ScreenModeRequest, tags));
    ASSERT_NE(request, nullptr);
    const uint32_t current = headless.screen()->ViewPort.ModeID;
    // No screen is named: the requester has to take it from the owner window. The mode the screen
    // is in now is given as the initial one.
    const TagItem run[] = {{ui::ASLSM_Window, tagOf(owner)}, {ui::ASLSM_SleepWindow, 1},
        {ui::ASLSM_InitialDisplayID, current}, {ui::ASLSM_InitialDisplayWidth, 800},
        {ui::ASLSM_InitialDisplayHeight, 600}, {TAG_DONE, 0}};
    script.then([&] {
        // Has to be checked from within a step, because the owner sleeps only while the requester
        // is up; after the call the flag is clear again.
        EXPECT_TRUE(owner->Flags & ui::WFLG_BUSY);
        EXPECT_EQ(ui::activeWindow()->WScreen, headless.screen());
        // The single text is the initial mode, so it is already selected and OK alone returns it,
        // without a click on a row.
        EXPECT_EQ(script.texts(true), std::vector<std::string>{"800 \xD7 600 window"});
        script.click("OK");
    });
    ASSERT_TRUE(ui::aslRequest(request, run));
    EXPECT_EQ(request->sm_DisplayID, current);
    EXPECT_EQ(request->sm_DisplayWidth, 800u);
    EXPECT_EQ(request->sm_DisplayHeight, 600u);
    EXPECT_EQ(request->sm_DisplayDepth, 24u);
    EXPECT_EQ(request->sm_AutoScroll, 0u);
    EXPECT_FALSE(owner->Flags & ui::WFLG_BUSY);
    ui::freeAslRequest(request);
    ui::closeWindow(owner);
}

TEST(EasyRequester, ReturnsOneForTheFirstButtonAndZeroForTheLast)
{
    Watchdog watchdog;
    Headless headless;
    Script script(headless);
    const TagItem ownerTags[] = {{ui::WA_PubScreen, tagOf(headless.screen())}, {ui::WA_Title, tagOf("Game")},
        {ui::WA_Left, 20}, {ui::WA_Top, 40}, {ui::WA_Width, 300}, {ui::WA_Height, 120}, {ui::WA_DragBar, 1},
        {ui::WA_Activate, 1}, {TAG_DONE, 0}};
    ui::Window* owner = ui::openWindowTagList(ownerTags);
    ASSERT_NE(owner, nullptr);
    // The "\n" splits the text into lines that are shown as separate texts, "%s" takes the
    // argument, and "|" parts the buttons.
    const ui::EasyStruct easy{sizeof(ui::EasyStruct), 0, "Zel", "The game \"%s\" could not be saved.\nTry again?",
                              "Retry|Cancel"};
    script.then([&] {
        EXPECT_TRUE(owner->Flags & ui::WFLG_BUSY);
        EXPECT_TRUE(script.shows("The game \"Spring 1940\" could not be saved."));
        EXPECT_TRUE(script.shows("Try again?"));
        test::expectMatchesGolden(*headless.capture(), "easy-requester");
        script.click("Retry");
    });
    // The steps run inside this call, which returns the number of the button only when the
    // requester has closed.
    EXPECT_EQ(ui::easyRequestArgs(owner, &easy, nullptr, {std::string("Spring 1940")}), 1);
    EXPECT_FALSE(owner->Flags & ui::WFLG_BUSY);
    script.then([&] { script.click("Cancel"); });
    EXPECT_EQ(ui::easyRequestArgs(owner, &easy, nullptr, {std::string("Spring 1940")}), 0);
    script.thenProgramEnds();
    // The end of the program gives the same 0 as the last button, so a caller sees it as a Cancel.
    EXPECT_EQ(ui::easyRequestArgs(owner, &easy, nullptr, {std::string("Spring 1940")}), 0);
    EXPECT_TRUE(script.finished());
    ui::closeWindow(owner);
}

TEST(EasyRequester, EachButtonGivesItsNumberAndTheLastZero)
{
    Watchdog watchdog;
    Headless headless;
    Script script(headless);
    const TagItem ownerTags[] = {{ui::WA_PubScreen, tagOf(headless.screen())}, {ui::WA_Activate, 1}, {TAG_DONE, 0}};
    ui::Window* owner = ui::openWindowTagList(ownerTags);
    ASSERT_NE(owner, nullptr);
    // Without a title of its own the requester is called "Request".
    const ui::EasyStruct easy{sizeof(ui::EasyStruct), 0, nullptr, "Which one?", "First|Second|Third"};
    // The buttons count from 1 at the left, but the last gives 0 and not its place: of three,
    // "Third" is 0 and not 3. A lone button is the last one and so gives 0 too.
    const std::pair<const char*, int32_t> cases[] = {{"First", 1}, {"Second", 2}, {"Third", 0}};
    for (const auto& [button, result] : cases) {
        // The step runs within the call below, in the same turn of the loop, so it may refer to
        // the loop's own names.
        script.then([&] {
            EXPECT_EQ(ui::activeWindow()->Title, std::string("Request"));
            script.click(button);
        });
        EXPECT_EQ(ui::easyRequestArgs(owner, &easy, nullptr, {}), result) << button;
    }
    ui::closeWindow(owner);
}

TEST(EasyRequester, WithoutAWindowItIsOnTheDefaultPublicScreen)
{
    Watchdog watchdog;
    Headless headless;
    Script script(headless);
    const ui::EasyStruct easy{sizeof(ui::EasyStruct), 0, "Zel", "Can't open the screen", "Ok"};
    script.then([&] {
        ASSERT_NE(ui::activeWindow(), nullptr);
        EXPECT_STREQ(ui::activeWindow()->Title, "Zel");
        // With no owner there is no window to take the screen from, and the headless screen of the
        // test isn't the default one.
        EXPECT_NE(ui::activeWindow()->WScreen, headless.screen());
    });
    script.thenProgramEnds();
    // With a single button the result is 0 whether it is pressed or the program ends.
    EXPECT_EQ(ui::easyRequestArgs(nullptr, &easy, nullptr, {}), 0);
    EXPECT_EQ(ui::activeWindow(), nullptr);
}

// The title, the filled text and the buttons as they are: a text given as an argument keeps its
// "%".
TEST(EasyRequester, WithoutADisplayWritesToStandardError)
{
    // Drops the backend in use, so that the next need for a display goes to the factory set below,
    // which gives none.
    display::resetDisplayBackend();
    display::setBackendFactory([] { return std::unique_ptr<display::DisplayBackend>(); });
    // "%lu%%" with 5 becomes "5%". The line break of "Two\nlines" turns into a space, so each
    // requester is one line of output.
    const struct {
        ui::EasyStruct easy;
        std::vector<platform::FormatArgument> arguments;
        const char* expected;
    } cases[] = {
        {{sizeof(ui::EasyStruct), 0, "Zel", "No valid screen mode available (%lu%%)", "Ok"}, {int64_t{5}},
         "Zel: No valid screen mode available (5%) [Ok]\n"},
        {{sizeof(ui::EasyStruct), 0, "Important", "%s", "Ok"}, {std::string("100% %s done")},
         "Important: 100% %s done [Ok]\n"},
        {{sizeof(ui::EasyStruct), 0, nullptr, "Two\nlines", "Retry|Cancel"}, {}, "Request: Two lines [Retry|Cancel]\n"},
    };
    for (const auto& c : cases) {
        ::testing::internal::CaptureStderr();
        const int32_t result = ui::easyRequestArgs(nullptr, &c.easy, nullptr, c.arguments);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.expected);
        // Nobody can press a button, so the call returns at once with the result of the last one.
        EXPECT_EQ(result, 0);
    }
    // Takes the empty factory away and resets once more, so that later tests in this process don't
    // run without a display.
    display::setBackendFactory(nullptr);
    display::resetDisplayBackend();
}

TEST(GetFileGadget, TheRequestKeepsTheFullFileChosen)
{
    Watchdog watchdog;
    TemporaryDirectory folder;
    std::ofstream(folder.path() + "/robot.lua") << "x";
    std::ofstream(folder.path() + "/readme.txt") << "x";
    const int previous = platform::changeDirectory(folder.path());
    ASSERT_NE(previous, -1);
    {
        // The inner block ends the script and the display before the current directory is put
        // back.
        Headless headless;
        Script script(headless);
        // The gadget is made by its class name further down, so the class is asked for first.
        ASSERT_NE(ui::getFileGadgetClass(), nullptr);
        const std::string pattern = "#?.lua";
        const TagItem gadgetTags[] = {{ui::GA_ID, 9}, {ui::GA_RelVerify, 1}, {ui::GETFILE_Pattern, tagOf(pattern.c_str())},
            {ui::GETFILE_DoPatterns, 1}, {ui::GETFILE_RejectIcons, 1}, {TAG_DONE, 0}};
        ui::Object* gadget = ui::newObject(nullptr, ui::GETFILE_CLASS_NAME, gadgetTags);
        ASSERT_NE(gadget, nullptr);
        uintptr_t full = 0;
        ASSERT_TRUE(ui::getAttr(ui::GETFILE_FullFile, gadget, &full));
        // Before a choice the attribute is an empty text and not null, so it can be read without a
        // check.
        EXPECT_STREQ(reinterpret_cast<const char*>(full), "");
        const TagItem windowTags[] = {{ui::WA_PubScreen, tagOf(headless.screen())}, {ui::WA_Title, tagOf("Players")},
            {ui::WA_Width, 400}, {ui::WA_Height, 80}, {ui::WA_Activate, 1},
            {ui::WA_IDCMP, ui::IDCMP_GADGETUP | ui::IDCMP_IDCMPUPDATE}, {ui::WINDOW_Layout, tagOf(gadget)}, {TAG_DONE, 0}};
        ui::Object* windowObject = ui::newObject(nullptr, ui::WINDOW_CLASS_NAME, windowTags);
        ui::Msg open{ui::WM_OPEN};
        auto* window = reinterpret_cast<ui::Window*>(ui::doMethod(windowObject, &open));
        ASSERT_NE(window, nullptr);
        headless.settle();
        // The button's release (at the right end) is the getfile gadget's own gadget-up.
        const ui::Gadget* box = ui::gadgetOf(gadget);
        // Gadget positions count from the window's corner, so the window's own position is added
        // to get screen coordinates.
        headless.click(window->LeftEdge + box->LeftEdge + box->Width - 6, window->TopEdge + box->TopEdge + box->Height / 2);
        ui::wmHandle handle{{ui::WM_HANDLEINPUT}, nullptr};
        std::vector<uint32_t> results;
        // Each call hands out one result, so the loop goes on until WMHI_LASTMSG says there are no
        // more.
        for (uint32_t r; (r = static_cast<uint32_t>(ui::doMethod(windowObject, &handle))) != ui::WMHI_LASTMSG;)
            results.push_back(r);
        // The low part of the result carries the gadget's id, the 9 given as GA_ID.
        EXPECT_NE(std::find(results.begin(), results.end(), ui::WMHI_GADGETUP | 9), results.end());

        script.then([&] {
            EXPECT_FALSE(script.shows("readme.txt"));
            EXPECT_TRUE(window->Flags & ui::WFLG_BUSY);
            script.click("robot.lua");
        });
        script.then([&] { script.click("OK"); });
        // The click only reported the button; the requester opens when the program sends this
        // method with the window that is to sleep meanwhile.
        ui::gfileRequest request{{ui::GFILE_REQUEST}, window};
        EXPECT_EQ(ui::doMethod(gadget, &request), 1u);
        // The attribute is a pointer to text, so it is fetched anew after each request and the
        // earlier pointer isn't used again.
        ASSERT_TRUE(ui::getAttr(ui::GETFILE_FullFile, gadget, &full));
        // No drawer was given, so the file is chosen in the current directory, whose name comes
        // back with symbolic links resolved.
        const std::string expected = std::filesystem::canonical(folder.path()).string() + "/robot.lua";
        EXPECT_EQ(reinterpret_cast<const char*>(full), expected);
        EXPECT_FALSE(window->Flags & ui::WFLG_BUSY);
        // Lets the gadget redraw, so the dump shows the path just chosen.
        headless.settle();
        EXPECT_NE(headless.dump().find("text=\"" + expected + "\""), std::string::npos) << headless.dump();

        script.then([&] { script.click("Cancel"); });
        // A cancel gives 0 and leaves the file chosen before.
        EXPECT_EQ(ui::doMethod(gadget, &request), 0u);
        ASSERT_TRUE(ui::getAttr(ui::GETFILE_FullFile, gadget, &full));
        EXPECT_EQ(reinterpret_cast<const char*>(full), expected);
        ui::Msg close{ui::WM_CLOSE};
        ui::doMethod(windowObject, &close);
        // The gadget was handed to the window object as its layout, so it isn't disposed of
        // separately.
        ui::disposeObject(windowObject);
    }
    platform::restoreDirectory(previous);
}

} // namespace
