/*
 * Builds a modal window from a text and a list of button names and turns the button pressed into a
 * number. easyRequestArgs fills the template, splits text and buttons, lets makeLayout build the
 * gadgets and runs the window until a button ends it. The ids makeLayout gives the buttons are
 * what the handler in run decodes, so the two must change together.
 */
#include "EasyRequest.h"

#include "RequesterWindow.h"

#include "platform/display/Latin1Text.h"
#include "platform/ui/boopsi/Gadget.h"
#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/classes/ButtonGadget.h"
#include "platform/ui/classes/LayoutGadget.h"
#include "platform/ui/classes/Look.h"
#include "platform/ui/intuition/WindowClass.h"

#include <cstdio>
#include <string>

namespace ui {

namespace {

// Gives one part more than there are separators, empty ones included: "a||b" makes three. Even an
// empty text yields one part, so there is at least one button.
std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == separator)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

// The text lines over the row of buttons, ids 1 .. n.
Object* makeLayout(const std::vector<std::string>& lines, const std::vector<std::string>& buttons)
{
    Object* root = RequesterWindow::make(LAYOUT_CLASS_NAME,
        {{LAYOUT_Orientation, LAYOUT_ORIENT_VERT}, {LAYOUT_SpaceOuter, 1}});
    Object* text = RequesterWindow::make(LAYOUT_CLASS_NAME,
        {{LAYOUT_Orientation, LAYOUT_ORIENT_VERT}, {LAYOUT_BevelStyle, BVS_GROUP}, {LAYOUT_SpaceInner, 0}});
    Object* row = RequesterWindow::make(LAYOUT_CLASS_NAME, {{LAYOUT_EvenSize, 1}});
    // None of the three is attached to another yet, so each one that was made has to be disposed
    // by itself.
    if (!root || !text || !row) {
        for (Object* made : {root, text, row})
            disposeObject(made);
        return nullptr;
    }
    for (const std::string& line : lines)
        RequesterWindow::addChild(text, RequesterWindow::make(BUTTON_CLASS_NAME,
            {{GA_Text, tagOf(line.c_str())}, {GA_ReadOnly, 1}, {BUTTON_BevelStyle, BVS_NONE},
             {BUTTON_Justification, BCJ_LEFT}}));
    // Ids start at 1, which leaves 0 free to mean no button.
    for (size_t i = 0; i < buttons.size(); ++i)
        RequesterWindow::addChild(row, RequesterWindow::make(BUTTON_CLASS_NAME,
            {{GA_Text, tagOf(buttons[i].c_str())}, {GA_ID, i + 1}, {GA_RelVerify, 1}}));
    RequesterWindow::addChild(root, text);
    RequesterWindow::addChild(root, row, {{CHILD_WeightedHeight, 0}});
    return root;
}

} // namespace

int32_t easyRequestArgs(Window* window, const EasyStruct* easy, uint32_t* /*idcmp*/,
                        const std::vector<platform::FormatArgument>& arguments)
{
    if (!easy)
        return 0;
    const std::string title = easy->es_Title ? easy->es_Title : "Request";
    std::string body;
    platform::formatString(easy->es_TextFormat ? easy->es_TextFormat : "", arguments, body);
    const char* gadgets = easy->es_GadgetFormat ? easy->es_GadgetFormat : "OK";
    const std::vector<std::string> buttons = split(gadgets, '|');
    RequesterWindow requester(window, nullptr);
    if (!requester.screen()) {
        // Line breaks become spaces to keep the message on one line, and the Latin-1 text is
        // turned into UTF-8 for standard error.
        std::string line = title + ": " + body + " [" + gadgets + "]";
        for (char& c : line)
            if (c == '\n')
                c = ' ';
        std::fprintf(stderr, "%s\n", display::utf8FromLatin1(line).c_str());
        return 0;
    }
    if (!requester.open(title.c_str(), makeLayout(split(body, '\n'), buttons)))
        return 0;
    // Stays 0 when the run ends without a button, the same answer as the last button gives.
    int32_t chosen = 0;
    requester.run([&](uint32_t result, int16_t) {
        if ((result & WMHI_CLASSMASK) != WMHI_GADGETUP)
            return false;
        const uint32_t id = result & WMHI_GADGETMASK;
        if (id < 1 || id > buttons.size())
            return false;
        // With "Retry|Cancel", id 1 gives 1 and id 2, equal to the number of buttons, gives 0. A
        // lone "OK" therefore gives 0 too.
        chosen = id == buttons.size() ? 0 : static_cast<int32_t>(id);
        return true;
    });
    return chosen;
}

} // namespace ui
