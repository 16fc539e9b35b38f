/*
 * Looks up libraries and classes by name and version while a ui::GuiLibraries object is alive, and
 * again after it is gone. Creating the object makes them available and destroying it withdraws
 * them, so each test keeps one in scope during its lookups. Where the scope ends early, the
 * lookups after it check the withdrawal.
 */
#include "platform/ui/GuiLibraries.h"
#include "platform/ui/boopsi/Classes.h"

#include "platform/ui/intuition/WindowClass.h"

#include <gtest/gtest.h>

namespace {

struct Opened {
    const char* name;
    uint32_t version;
    // False only for the string gadget, which is found as a library but has a null mainInterface.
    bool hasMainInterface;
};

// What the graphical client opens at start, in its order.
const Opened CLIENT_LIBRARIES[] = {
    {"locale.library", 52, true},          {"graphics.library", 52, true},
    {"utility.library", 52, true},         {"gadtools.library", 52, true},
    {"asl.library", 52, true},             {"diskfont.library", 52, true},
    {"datatypes.library", 52, true},       {"layers.library", 52, true},
    {"icon.library", 52, true},            {"Picasso96API.library", 2, true},
    {"gadgets/layout.gadget", 52, true},   {"gadgets/listbrowser.gadget", 52, true},
    {"gadgets/chooser.gadget", 52, true},  {"gadgets/string.gadget", 52, false},
    {"gadgets/clicktab.gadget", 52, true},
};

} // namespace

TEST(GuiLibrariesTest, EveryLibraryTheClientOpensIsProvidedWhileTheShelfLives)
{
    {
        const ui::GuiLibraries libraries;
        for (const Opened& opened : CLIENT_LIBRARIES) {
            SCOPED_TRACE(opened.name);
            const platform::ProvidedLibrary* library = platform::findLibrary(opened.name, opened.version);
            ASSERT_NE(library, nullptr);
            EXPECT_EQ(library->mainInterface != nullptr, opened.hasMainInterface);
            // The version asked for is a minimum: one above the listed version must find nothing,
            // so 52 is found and 53 is not.
            EXPECT_EQ(platform::findLibrary(opened.name, opened.version + 1), nullptr);
        }
    }
    EXPECT_EQ(platform::findLibrary("graphics.library", 52), nullptr);
    // This one does not depend on the GuiLibraries object, although the client's list names it
    // too.
    EXPECT_NE(platform::findLibrary("utility.library", 52), nullptr) << "the layer's own stays";
}

TEST(GuiLibrariesTest, TheClassesTheClientOpensByNameAreTheLayersOwn)
{
    // First the name the client opens, then the name of the public class. A directory such as
    // "images/" is not part of the class name, and the last four are opened without one.
    const std::pair<const char*, const char*> CLASSES[] = {
        {"images/bevel.image", "bevel.image"}, {"images/bitmap.image", "bitmap.image"},
        {"gadgets/button.gadget", "button.gadget"}, {"images/label.image", "label.image"},
        {"gadgets/string.gadget", "string.gadget"}, {"gadgets/integer.gadget", "integer.gadget"},
        {"chooser.gadget", "chooser.gadget"},
        {"clicktab.gadget", "clicktab.gadget"}, {"listbrowser.gadget", "listbrowser.gadget"},
        {"page.gadget", "page.gadget"}};
    const ui::GuiLibraries libraries;
    for (const auto& [openedAs, name] : CLASSES) {
        SCOPED_TRACE(openedAs);
        const platform::ProvidedClass* provided = platform::findClass(openedAs, 52);
        ASSERT_NE(provided, nullptr);
        EXPECT_EQ(provided->classObject, ui::findPublicClass(name));
        // Two null pointers would pass the comparison above, so a class missing on both sides has
        // to fail here.
        EXPECT_NE(provided->classObject, nullptr);
    }
}

// The file gadget's class belongs to the requesters, which make it public when first asked.
TEST(GuiLibrariesTest, TheFileGadgetOpensByName)
{
    const ui::GuiLibraries libraries;
    EXPECT_NE(platform::findClass("gadgets/getfile.gadget", 52), nullptr);
    EXPECT_EQ(platform::findClass("gadgets/getfile.gadget", 53), nullptr);
}

TEST(GuiLibrariesTest, WindowClassOpensByNameAsTheLayersClass)
{
    {
        const ui::GuiLibraries libraries;
        const platform::ProvidedClass* window = platform::findClass("window.class", 52);
        ASSERT_NE(window, nullptr);
        // Compared with windowClass() itself, not with a public class looked up by name.
        EXPECT_EQ(window->classObject, ui::windowClass());
        EXPECT_EQ(platform::findClass("window.class", 53), nullptr);
    }
    // The same request that succeeded inside the scope now finds nothing.
    EXPECT_EQ(platform::findClass("window.class", 52), nullptr);
}
