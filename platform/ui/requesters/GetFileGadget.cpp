/*
 * Implements a layout gadget that shows a path in a read-only field and has a button beside it for
 * choosing another. Creation lets the layout superclass make the object, then adds the two
 * children and a separately allocated state. Attributes pass through apply, both when the program
 * sets them and when a request yields a new path, so the stored path and the text shown change
 * together. The file requester is allocated at the first request and reused until the gadget is
 * disposed.
 */
#include "GetFileGadget.h"

#include "AslRequest.h"
#include "PathParts.h"
#include "RequesterWindow.h"

#include "platform/display/Latin1Text.h"
#include "platform/ui/boopsi/Classes.h"
#include "platform/ui/boopsi/Gadget.h"
#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/boopsi/TagItems.h"
#include "platform/ui/classes/ButtonGadget.h"
#include "platform/ui/classes/LayoutGadget.h"
#include "platform/ui/classes/Look.h"

#include <memory>
#include <string>

namespace ui {

namespace {

// In bytes, with the terminating zero, for the drawer and file joined.
constexpr size_t PATH_LIMIT = 1024;

struct GetFileState {
    Object* text = nullptr;
    Object* button = nullptr;
    // Borrowed from the caller, unlike the title, so it must stay valid while the gadget uses it.
    const char* pattern = "#?";
    std::string title = "Select a file";
    bool doPatterns = false;
    bool rejectIcons = false;
    bool saveMode = false;
    std::string fullFile;
    // Kept here so that the text handed to the field outlives the call that set it.
    std::string shown; // its Latin-1 form
    void* requester = nullptr;
};

// The class's instance data holds just a pointer, since the state has strings that need real
// construction and destruction.
struct Instance {
    GetFileState* state;
};

// Valid once made has stored the state.
GetFileState& stateOf(IClass* cls, Object* object)
{
    return *static_cast<Instance*>(instData(cls, object))->state;
}

// Takes the attributes of the getfile level; GA_ID and GA_Disabled also reach the button.
void apply(GetFileState& state, const TagItem* tags, GadgetInfo* info)
{
    const TagItem* cursor = tags;
    // Without gadget information the children are set with no window, as happens during creation.
    Window* window = info ? info->gi_Window : nullptr;
    while (const TagItem* tag = nextTagItem(&cursor)) {
        switch (tag->ti_Tag) {
        case GETFILE_Pattern:
            // Null brings back the pattern that matches everything.
            state.pattern = tag->ti_Data ? reinterpret_cast<const char*>(tag->ti_Data) : "#?";
            break;
        case GETFILE_TitleText:
            state.title = tag->ti_Data ? reinterpret_cast<const char*>(tag->ti_Data) : "";
            break;
        case GETFILE_DoPatterns: state.doPatterns = tag->ti_Data != 0; break;
        case GETFILE_RejectIcons: state.rejectIcons = tag->ti_Data != 0; break;
        case GETFILE_DoSaveMode: state.saveMode = tag->ti_Data != 0; break;
        case GETFILE_FullFile: {
            state.fullFile = tag->ti_Data ? reinterpret_cast<const char*>(tag->ti_Data) : "";
            state.shown = display::latin1FromUtf8(state.fullFile);
            const TagItem text[] = {{GA_Text, tagOf(state.shown.c_str())}, {TAG_DONE, 0}};
            setGadgetAttrs(state.text, window, nullptr, text);
            break;
        }
        // The button carries the gadget's own id, so its release reaches the window as if it came
        // from the whole gadget.
        case GA_ID:
        case GA_Disabled: {
            const TagItem same[] = {{tag->ti_Tag, tag->ti_Data}, {TAG_DONE, 0}};
            setGadgetAttrs(state.button, window, nullptr, same);
            break;
        }
        default:
            break;
        }
    }
}

// Returns 0 when a child cannot be made; dispatch then disposes the half-made object.
uintptr_t made(IClass* cls, Object* object, const opSet& message)
{
    auto state = std::make_unique<GetFileState>();
    state->text = RequesterWindow::make(BUTTON_CLASS_NAME, {{GA_ReadOnly, 1}, {GA_Text, tagOf("")},
        {BUTTON_BevelStyle, BVS_FIELD}, {BUTTON_Justification, BCJ_LEFT}});
    state->button = RequesterWindow::make(BUTTON_CLASS_NAME, {{GA_RelVerify, 1}, {BUTTON_AutoButton, BAG_POPFILE}});
    // The children have not joined the layout yet and are disposed here; the unique_ptr frees the
    // state.
    if (!state->text || !state->button) {
        disposeObject(state->text);
        disposeObject(state->button);
        return 0;
    }
    GetFileState* kept = state.release();
    static_cast<Instance*>(instData(cls, object))->state = kept;
    // The width tag follows the second child and so applies to the button, leaving the spare width
    // to the path.
    const TagItem children[] = {{LAYOUT_AddChild, tagOf(kept->text)}, {LAYOUT_AddChild, tagOf(kept->button)},
                                {CHILD_WeightedWidth, 0}, {TAG_DONE, 0}};
    setAttrs(object, children);
    // The superclass has already handled the creation tags, so its id is the one the button must
    // share.
    uintptr_t id = 0;
    if (Gadget* gadget = gadgetOf(object))
        id = gadget->GadgetID;
    // The id goes first and TAG_MORE continues with the caller's list, so the button has an id
    // even when the list names none, and a GA_ID in the list is applied later and wins.
    const TagItem own[] = {{GA_ID, id}, {TAG_MORE, tagOf(message.ops_AttrList)}};
    apply(*kept, own, nullptr);
    return reinterpret_cast<uintptr_t>(object);
}

uintptr_t request(GetFileState& state, Window* window)
{
    // Made on demand and kept. A failed allocation returns 0 and is tried again at the next
    // request.
    if (!state.requester) {
        state.requester = allocAslRequest(ASL_FileRequest, nullptr);
        if (!state.requester)
            return 0;
    }
    // A full path back even before the first choice: start in the current directory by name.
    const std::string drawer = state.fullFile.empty() ? currentDirName() : pathPart(state.fullFile);
    const std::string file(filePart(state.fullFile));
    // The tags point into the local strings, which live until the requester returns. With no path
    // yet, TAG_IGNORE drops the file tag, so the requester keeps the file name it has instead of
    // getting an empty one.
    const TagItem tags[] = {{ASLFR_Window, tagOf(window)}, {ASLFR_TitleText, tagOf(state.title.c_str())},
        {ASLFR_InitialPattern, tagOf(state.pattern)}, {ASLFR_DoPatterns, state.doPatterns},
        {ASLFR_RejectIcons, state.rejectIcons}, {ASLFR_DoSaveMode, state.saveMode},
        {ASLFR_InitialDrawer, tagOf(drawer.c_str())},
        {state.fullFile.empty() ? TAG_IGNORE : ASLFR_InitialFile, tagOf(file.c_str())}, {TAG_DONE, 0}};
    if (!aslRequest(state.requester, tags))
        return 0;
    const auto* chosen = static_cast<FileRequester*>(state.requester);
    std::string path = chosen->fr_Drawer;
    // "/home/a" and "x.txt" give "/home/a/x.txt". A result over the limit counts as no choice and
    // leaves the old path in place.
    if (!addPart(path, chosen->fr_File, PATH_LIMIT))
        return 0;
    const TagItem full[] = {{GETFILE_FullFile, tagOf(path.c_str())}, {TAG_DONE, 0}};
    // apply reads nothing but the window from this, and needs it to show the new path at once.
    GadgetInfo info{};
    info.gi_Window = window;
    apply(state, full, &info);
    return 1;
}

uintptr_t dispatch(Hook* hook, void* target, void* raw)
{
    IClass* cls = dispatcherClass(hook);
    auto* object = static_cast<Object*>(target);
    auto* message = static_cast<Msg*>(raw);
    switch (message->MethodID) {
    case OM_NEW: {
        // The superclass goes first, because made needs an existing object for its instance data
        // and children.
        auto* fresh = reinterpret_cast<Object*>(doSuperMethod(cls, object, message));
        if (fresh && !made(cls, fresh, *static_cast<opSet*>(message))) {
            disposeObject(fresh);
            return 0;
        }
        return reinterpret_cast<uintptr_t>(fresh);
    }
    case OM_DISPOSE: {
        // The state is destroyed after the superclass call in the return has finished, so the
        // strings given to the children outlast that call.
        std::unique_ptr<GetFileState> state(static_cast<Instance*>(instData(cls, object))->state);
        if (state)
            freeAslRequest(state->requester);
        return doSuperMethod(cls, object, message);
    }
    case OM_SET: {
        const auto* set = static_cast<opSet*>(message);
        // The superclass still gets the whole list afterwards, since apply skips tags it does not
        // know and the layout has its own use for the id and the disabled state.
        apply(stateOf(cls, object), set->ops_AttrList, set->ops_GInfo);
        return doSuperMethod(cls, object, message);
    }
    case OM_GET: {
        const auto* get = static_cast<opGet*>(message);
        GetFileState& state = stateOf(cls, object);
        switch (get->opg_AttrID) {
        // The pointer leads into the state and holds until the path is next set or the gadget is
        // disposed.
        case GETFILE_FullFile: *get->opg_Storage = tagOf(state.fullFile.c_str()); return 1;
        case GETFILE_Pattern: *get->opg_Storage = tagOf(state.pattern); return 1;
        case GETFILE_DoPatterns: *get->opg_Storage = state.doPatterns; return 1;
        case GETFILE_RejectIcons: *get->opg_Storage = state.rejectIcons; return 1;
        default: return doSuperMethod(cls, object, message);
        }
    }
    case GFILE_REQUEST:
        return request(stateOf(cls, object), static_cast<gfileRequest*>(message)->gfile_Window);
    default:
        return doSuperMethod(cls, object, message);
    }
}

} // namespace

IClass* getFileGadgetClass()
{
    // Later calls find the class by its name instead of making a second one.
    if (IClass* known = findPublicClass(GETFILE_CLASS_NAME))
        return known;
    IClass* cls = makeClass(GETFILE_CLASS_NAME, LAYOUT_CLASS_NAME, nullptr, sizeof(Instance));
    if (cls)
        cls->cl_Dispatcher.h_Entry = dispatch;
    return cls;
}

} // namespace ui
