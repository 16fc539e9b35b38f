/*
 * Runs a modal window in which the user browses drawers and settles on a drawer, a file name and,
 * where asked for, a pattern. FileRequest::run lays the call's tags over copies of the stored
 * settings and choice and hands them to a FileWindow, which builds the gadgets, lists the drawer
 * and turns gadget releases into new listings or an accepted choice. Drawer and file are held as
 * UTF-8 host names but shown and typed as Latin-1, so they are converted on the way into and out
 * of the fields. An accepted choice is stored, and publish then points the public structure at it
 * again.
 */
#include "FileRequest.h"

#include "DrawerListing.h"
#include "PathParts.h"
#include "RequesterWindow.h"
#include "RowList.h"

#include "platform/display/Latin1Text.h"
#include "platform/ui/boopsi/Gadget.h"
#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/boopsi/TagItems.h"
#include "platform/ui/classes/ButtonGadget.h"
#include "platform/ui/classes/LabelImage.h"
#include "platform/ui/classes/LayoutGadget.h"
#include "platform/ui/classes/Look.h"
#include "platform/ui/classes/StringGadget.h"
#include "platform/ui/intuition/Window.h"
#include "platform/ui/intuition/WindowClass.h"

#include "platform/Dos.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <optional>

namespace ui {

namespace {

// A choice may be as long as a path the system can open.
constexpr size_t PATH_LIMIT = PATH_MAX;
constexpr int LIST_ROWS = 10;
constexpr int NOTE_LINES = 2;

// The row ids start well above the fixed gadgets, so that a release can be offered to the list
// first and then to the switch in released.
enum : uint16_t { DRAWER_ID = 1, FILE_ID, PATTERN_ID, OK_ID, PARENT_ID, CANCEL_ID, FIRST_ROW_ID = 100 };

std::string latin1(const std::string& host)
{
    return display::latin1FromUtf8(host);
}

std::string host(const std::string& latin1Text)
{
    return display::utf8FromLatin1(latin1Text);
}

// Null tag data or a missing attribute becomes an empty string.
std::string stringOf(uintptr_t value)
{
    return value ? reinterpret_cast<const char*>(value) : "";
}

Object* label(const char* text)
{
    return RequesterWindow::make(LABEL_CLASS_NAME, {{LABEL_Text, tagOf(text)}});
}

// Opens the directory rather than testing its mode bits, relative to the layer's current
// directory, which "" also names.
bool drawerReadable(const std::string& drawer)
{
    const int fd = openat(platform::currentDirectoryFd(), drawer.empty() ? "." : drawer.c_str(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    close(fd);
    return true;
}

// The drawer above: the parent of the named one, or of the current directory for "".
std::string parentOf(std::string drawer)
{
    // Without this "a/b/" would lose just its slash in pathPart and stay the same drawer. The size
    // test keeps "/" itself whole.
    while (drawer.size() > 1 && drawer.back() == '/')
        drawer.pop_back();
    // A relative name for the current directory has no parent in its text, so its full name is
    // taken first: "" in "/home/a" leads to "/home".
    if (drawer.empty() || drawer == "." )
        drawer = currentDirName();
    if (drawer == "/")
        return drawer;
    // Cutting the last component off "../.." would lead down again, so another step up is appended
    // instead.
    if (filePart(drawer) == "..")
        return drawer + "/..";
    return pathPart(drawer);
}

// One run of the window.
class FileWindow {
public:
    // The settings are held by reference and must outlive the window; the choice is the window's
    // own copy, so a cancelled run changes nothing for the caller.
    FileWindow(const FileRequest::Settings& settings, FileRequest::Choice choice)
        : m_settings(settings)
        , m_choice(std::move(choice))
        , m_window(settings.window, settings.screen)
        , m_list(FIRST_ROW_ID, LIST_ROWS, "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn")
    {
    }

    // The choice made; none when cancelled or the window could not open.
    std::optional<FileRequest::Choice> run()
    {
        if (!m_window.open(m_settings.title.c_str(), makeLayout()))
            return std::nullopt;
        // The list and the notes are filled through the open window, so this follows open.
        rescan();
        activateGadget(m_file, m_window.window(), nullptr);
        bool chosen = false;
        // The loop stops both for Cancel and for an accepted file; chosen tells the two apart
        // afterwards, and stays false when the program ends the loop.
        m_window.run([&](uint32_t result, int16_t) {
            if ((result & WMHI_CLASSMASK) != WMHI_GADGETUP)
                return false;
            const auto id = static_cast<uint16_t>(result & WMHI_GADGETMASK);
            if (id == CANCEL_ID)
                return true;
            chosen = released(id);
            return chosen;
        });
        if (!chosen)
            return std::nullopt;
        return m_choice;
    }

private:
    Object* makeLayout()
    {
        Object* root = RequesterWindow::make(LAYOUT_CLASS_NAME,
            {{LAYOUT_Orientation, LAYOUT_ORIENT_VERT}, {LAYOUT_SpaceOuter, 1}});
        Object* list = m_list.make();
        Object* buttons = RequesterWindow::make(LAYOUT_CLASS_NAME, {{LAYOUT_EvenSize, 1}});
        // Nothing has joined the root yet, so each part that was made is disposed by itself.
        if (!root || !list || !buttons) {
            for (Object* made : {root, list, buttons})
                disposeObject(made);
            return nullptr;
        }
        RequesterWindow::addChild(root, list);
        for (Object*& note : m_notes) {
            note = RequesterWindow::make(BUTTON_CLASS_NAME, {{GA_Text, tagOf("")}, {GA_ReadOnly, 1},
                {BUTTON_BevelStyle, BVS_NONE}, {BUTTON_Justification, BCJ_LEFT}});
            // Weight zero keeps the notes, the fields and the buttons at their own height and
            // leaves the spare height to the list.
            RequesterWindow::addChild(root, note, {{CHILD_WeightedHeight, 0}});
        }
        m_drawer = field(DRAWER_ID, latin1(m_choice.drawer));
        RequesterWindow::addChild(root, m_drawer, {{CHILD_WeightedHeight, 0}, {CHILD_Label, tagOf(label("Drawer"))}});
        m_file = field(FILE_ID, latin1(m_choice.file));
        RequesterWindow::addChild(root, m_file, {{CHILD_WeightedHeight, 0}, {CHILD_Label, tagOf(label("File"))}});
        if (m_settings.doPatterns) {
            // The pattern is Latin-1 already and goes in unconverted. Without this field m_pattern
            // stays null, which accept tests.
            m_pattern = field(PATTERN_ID, m_choice.pattern);
            RequesterWindow::addChild(root, m_pattern, {{CHILD_WeightedHeight, 0}, {CHILD_Label, tagOf(label("Pattern"))}});
        }
        const std::array<std::pair<uint16_t, const char*>, 3> texts{{
            {OK_ID, m_settings.saveMode ? "Save" : "OK"}, {PARENT_ID, "Parent"}, {CANCEL_ID, "Cancel"}}};
        for (const auto& [id, text] : texts)
            RequesterWindow::addChild(buttons, RequesterWindow::make(BUTTON_CLASS_NAME,
                {{GA_ID, id}, {GA_RelVerify, 1}, {GA_Text, tagOf(text)}}));
        RequesterWindow::addChild(root, buttons, {{CHILD_WeightedHeight, 0}});
        return root;
    }

    static Object* field(uint16_t id, const std::string& text)
    {
        // One below the limit is the longest text addPart accepts, since it also counts the
        // terminating zero.
        return RequesterWindow::make(STRING_CLASS_NAME, {{GA_ID, id}, {GA_RelVerify, 1},
            {STRINGA_MaxChars, PATH_LIMIT - 1}, {STRINGA_TextVal, tagOf(text.c_str())}});
    }

    std::string textOf(Object* gadget) const
    {
        uintptr_t value = 0;
        getAttr(STRINGA_TextVal, gadget, &value);
        return stringOf(value);
    }

    void setText(Object* gadget, const std::string& text)
    {
        m_window.set(gadget, {{STRINGA_TextVal, tagOf(text.c_str())}});
    }

    // Reads the drawer again and shows it, with the note first when one is given.
    void rescan(const std::string& note = {})
    {
        m_listing = listDrawer(m_choice.drawer, m_choice.pattern, m_settings.rejectIcons);
        std::vector<std::string> rows;
        // One row for each entry, in the same order, so a row's index is also its index in
        // m_listing.entries.
        for (const DrawerEntry& entry : m_listing.entries)
            rows.push_back(entry.drawer ? entry.shown + "  (Drawer)" : entry.shown);
        m_list.show(m_window, std::move(rows));
        const std::string fileShown = textOf(m_file);
        // Marks the row of the file named in the field again after the rows were replaced. Drawers
        // are left out, even one of the same name.
        for (size_t i = 0; i < m_listing.entries.size(); ++i)
            if (!m_listing.entries[i].drawer && m_listing.entries[i].shown == fileShown)
                m_list.select(m_window, static_cast<int>(i));
        std::vector<std::string> notes = m_listing.notes;
        // The lines are few and showNotes drops what does not fit, so the caller's note goes ahead
        // of those of the listing.
        if (!note.empty())
            notes.insert(notes.begin(), note);
        showNotes(notes);
    }

    void showNotes(const std::vector<std::string>& notes)
    {
        // Lines without a note are set to "", which clears what an earlier call left there.
        for (size_t i = 0; i < m_notes.size(); ++i)
            m_window.set(m_notes[i], {{GA_Text, tagOf(i < notes.size() ? notes[i].c_str() : "")}});
    }

    // The drawer the field names: the one shown when left as it was (its host name may hold more
    // than its Latin-1 form), else the text typed.
    std::string typedDrawer() const
    {
        const std::string shown = textOf(m_drawer);
        return shown == latin1(m_choice.drawer) ? m_choice.drawer : host(shown);
    }

    // Changes the drawer, its field and the list together. typedDrawer compares the field with
    // m_choice.drawer, so changing one without the other would look like a newly typed name.
    void enter(const std::string& drawer)
    {
        m_choice.drawer = drawer;
        setText(m_drawer, latin1(drawer));
        rescan();
    }

    // True when the release chose a file.
    bool released(uint16_t id)
    {
        // The list sees each release first; a value means that an entry was picked.
        if (const std::optional<int> entry = m_list.released(m_window, id))
            return picked(*entry);
        switch (id) {
        case DRAWER_ID:
            enter(typedDrawer());
            return false;
        case PATTERN_ID:
            m_choice.pattern = textOf(m_pattern);
            rescan();
            return false;
        case PARENT_ID:
            // Starts from the text in the field, so a name typed but not yet entered counts.
            enter(parentOf(typedDrawer()));
            return false;
        case FILE_ID:
        // Finishing the file field does the same as pressing OK.
        case OK_ID:
            return accept();
        default:
            return false;
        }
    }

    bool picked(int index)
    {
        // A copy, because enter and rescan replace m_listing while the entry's name may still be
        // needed.
        const DrawerEntry entry = m_listing.entries[static_cast<size_t>(index)];
        if (entry.drawer) {
            std::string drawer = m_choice.drawer;
            if (!addPart(drawer, entry.name, PATH_LIMIT)) {
                rescan("That drawer's name is too long.");
                return false;
            }
            enter(drawer);
            return false;
        }
        // Read before the field and the selection change. Picking the selected row a second time
        // accepts it, unless the file field has been edited in between; the first pick just fills
        // the field.
        const bool again = m_list.selected() == index && textOf(m_file) == entry.shown;
        setText(m_file, entry.shown);
        m_list.select(m_window, index);
        return again && accept();
    }

    // Takes the fields as they stand; false, with a note, when they do not name a file.
    bool accept()
    {
        // A drawer typed without being entered is taken over first, because the file name below is
        // joined to m_choice.drawer.
        const std::string drawer = typedDrawer();
        if (drawer != m_choice.drawer) {
            enter(drawer);
            // The window stays up with the listing's notes, and the file name is not looked at.
            if (!m_listing.readable)
                return false;
        }
        // A changed pattern refreshes the list but does not stop the acceptance: the file typed
        // need not match it.
        if (m_pattern && textOf(m_pattern) != m_choice.pattern) {
            m_choice.pattern = textOf(m_pattern);
            rescan();
        }
        const std::string shown = textOf(m_file);
        if (shown.empty()) {
            showNotes({"Type or choose a file name."});
            return false;
        }
        if (shown.back() == '/') {
            showNotes({"\"" + shown + "\" ends in \"/\": type a file name after it."});
            return false;
        }
        // The joined path serves the checks alone. A file field of "sub/x" in drawer "Work" gives
        // "Work/sub/x", while an absolute name replaces the drawer altogether.
        std::string path = m_choice.drawer;
        if (!addPart(path, host(shown), PATH_LIMIT)) {
            showNotes({"The drawer and the file name together are too long."});
            return false;
        }
        // Tests the drawer the path really leads to, "Work/sub" in that case, which may differ
        // from the one listed. The file itself is not looked for, so a new name can be accepted.
        if (!drawerReadable(pathPart(path))) {
            rescan(drawerProblem(latin1(pathPart(path)), errno));
            return false;
        }
        // The name is kept as typed, with any drawer part in it, so joining drawer and file with
        // addPart gives the path checked here.
        m_choice.file = host(shown);
        return true;
    }

    const FileRequest::Settings& m_settings;
    // The drawer and the pattern follow what is listed while the window is up; the file changes
    // when accept succeeds.
    FileRequest::Choice m_choice;
    RequesterWindow m_window;
    RowList m_list;
    DrawerListing m_listing;
    std::array<Object*, NOTE_LINES> m_notes{};
    Object* m_drawer = nullptr;
    Object* m_file = nullptr;
    Object* m_pattern = nullptr;
};

} // namespace

// Publishing at once gives the public structure valid strings before the first run.
FileRequest::FileRequest(const TagItem* tags)
{
    apply(tags, m_settings, m_choice);
    publish();
}

// Tags are taken in order, so the last of a repeated tag wins, and a tag left out keeps the value
// passed in. Drawer and file stay host names; the pattern is turned into Latin-1.
void FileRequest::apply(const TagItem* tags, Settings& settings, Choice& choice)
{
    const TagItem* cursor = tags;
    while (const TagItem* tag = nextTagItem(&cursor)) {
        switch (tag->ti_Tag) {
        case ASLFR_Window: settings.window = reinterpret_cast<Window*>(tag->ti_Data); break;
        case ASLFR_Screen: settings.screen = reinterpret_cast<Screen*>(tag->ti_Data); break;
        case ASLFR_TitleText: settings.title = stringOf(tag->ti_Data); break;
        case ASLFR_DoSaveMode: settings.saveMode = tag->ti_Data != 0; break;
        case ASLFR_DoPatterns: settings.doPatterns = tag->ti_Data != 0; break;
        case ASLFR_RejectIcons: settings.rejectIcons = tag->ti_Data != 0; break;
        case ASLFR_InitialDrawer: choice.drawer = stringOf(tag->ti_Data); break;
        case ASLFR_InitialFile: choice.file = stringOf(tag->ti_Data); break;
        case ASLFR_InitialPattern: choice.pattern = display::latin1FromUtf8(stringOf(tag->ti_Data)); break;
        default: break;
        }
    }
}

bool FileRequest::run(const TagItem* tags)
{
    // Working on copies makes the call's tags last for this run alone. The settings are never
    // written back, and the choice is written back when the user accepts.
    Settings settings = m_settings;
    Choice choice = m_choice;
    apply(tags, settings, choice);
    const std::optional<Choice> chosen = FileWindow(settings, choice).run();
    if (!chosen)
        return false;
    m_choice = *chosen;
    publish();
    return true;
}

// The public pointers borrow the strings of m_choice, so this must follow every change to it. A
// caller's pointers hold until the next accepted run or the end of the request.
void FileRequest::publish()
{
    m_public.fr_File = m_choice.file.c_str();
    m_public.fr_Drawer = m_choice.drawer.c_str();
    m_public.fr_Pattern = m_choice.pattern.c_str();
}

} // namespace ui
