#include "GuiLibraries.h"

#include "boopsi/ApiCalls.h"
#include "boopsi/Classes.h"
#include "classes/BevelImage.h"
#include "classes/BitmapImage.h"
#include "classes/ButtonGadget.h"
#include "classes/ChooserGadget.h"
#include "classes/ClickTabGadget.h"
#include "classes/IntegerGadget.h"
#include "classes/LabelImage.h"
#include "classes/ListBrowserGadget.h"
#include "classes/PageGadget.h"
#include "classes/StringGadget.h"
#include "intuition/WindowClass.h"

#include <string>

namespace ui {

namespace {

// Stands for a "main" interface of the GUI's layer; what it offers is this layer's own API.
constexpr char MAIN_INTERFACE = 0;

// utility.library is the layer's own and is opened from its system table.
constexpr platform::ProvidedLibrary GUI_LIBRARIES[] = {
    {"locale.library", 52, "locale.library 52.0", &MAIN_INTERFACE},
    {"graphics.library", 52, "graphics.library 52.0", &MAIN_INTERFACE},
    {"gadtools.library", 52, "gadtools.library 52.0", &MAIN_INTERFACE},
    {"asl.library", 52, "asl.library 52.0", &MAIN_INTERFACE},
    {"diskfont.library", 52, "diskfont.library 52.0", &MAIN_INTERFACE},
    {"datatypes.library", 52, "datatypes.library 52.0", &MAIN_INTERFACE},
    {"layers.library", 52, "layers.library 52.0", &MAIN_INTERFACE},
    {"icon.library", 52, "icon.library 52.0", &MAIN_INTERFACE},
    {"Picasso96API.library", 2, "Picasso96API.library 2.0", &MAIN_INTERFACE},
    {"gadgets/layout.gadget", 52, "layout.gadget 52.0", &MAIN_INTERFACE},
    {"gadgets/listbrowser.gadget", 52, "listbrowser.gadget 52.0", &MAIN_INTERFACE},
    {"gadgets/chooser.gadget", 52, "chooser.gadget 52.0", &MAIN_INTERFACE},
    {"gadgets/string.gadget", 52, "string.gadget 52.0", nullptr},
    {"gadgets/clicktab.gadget", 52, "clicktab.gadget 52.0", &MAIN_INTERFACE},
};

// The classes opened by name hand out the layer's public class of their own name.
platform::ProvidedClass providedClass(std::string_view openedAs, const char* name)
{
    return {openedAs, 52, findPublicClass(name)};
}

// Opening a name of the GUI's tables is a call of the layer, so a test's fault plan can refuse it.
bool admitCall(const char* call, std::string_view name)
{
    const std::string publicName(name);
    detail::ApiCall apiCall;
    apiCall.name = call;
    apiCall.publicName = publicName.c_str();
    apiCall.canFail = true;
    return detail::enterCall(apiCall);
}

} // namespace

GuiLibraries::GuiLibraries()
    : m_classes{providedClass("images/bevel.image", BEVEL_CLASS_NAME),
                providedClass("images/bitmap.image", BITMAP_CLASS_NAME),
                providedClass("gadgets/button.gadget", BUTTON_CLASS_NAME),
                providedClass("images/label.image", LABEL_CLASS_NAME),
                providedClass("gadgets/getfile.gadget", "getfile.gadget"),
                providedClass(CHOOSER_CLASS_NAME, CHOOSER_CLASS_NAME),
                providedClass(CLICKTAB_CLASS_NAME, CLICKTAB_CLASS_NAME),
                providedClass(LISTBROWSER_CLASS_NAME, LISTBROWSER_CLASS_NAME),
                providedClass(PAGE_CLASS_NAME, PAGE_CLASS_NAME),
                providedClass("gadgets/string.gadget", STRING_CLASS_NAME),
                providedClass("gadgets/integer.gadget", INTEGER_CLASS_NAME),
                {WINDOW_CLASS_NAME, 52, windowClass()}}
    , m_shelf(GUI_LIBRARIES, m_classes, admitCall)
{
}

} // namespace ui
