/*
 * Checks how SystemProcess finds libraries, their main interfaces and classes by name and version.
 * A name has to match exactly, and a request opens when its version is not above the one provided.
 * A LibraryShelf adds the entries of the tables below for as long as it lives, so the tests keep
 * it in scope while they open things. failureOf turns a failed open into a value, which the tables
 * of cases compare with what was asked for.
 */
#include "foundation/system/SystemProcess.h"
#include "foundation/system/interface_not_found.h"
#include "foundation/system/library_not_found.h"
#include "platform/Libraries.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>

using namespace std::chrono_literals;

namespace {

// What a library of the layer with more to offer would shelve: one entry per library or class.
const char BUTTON_CLASS = 0;
// Only the address matters: it stands for the interface, and the tests never read the value.
const char LAYOUT_INTERFACE = 0;
// The second entry has no interface, so its library opens but asking for its main interface fails.
const platform::ProvidedLibrary MORE_LIBRARIES[] = {
    {"gadgets/layout.gadget", 53, "layout.gadget 53.2", &LAYOUT_INTERFACE},
    {"gadgets/string.gadget", 52, "string.gadget 52.1", nullptr},
};
const platform::ProvidedClass MORE_CLASSES[] = {
    {"gadgets/button.gadget", 52, &BUTTON_CLASS},
};

struct Asked {
    const char* name;
    uint32_t version;
};

// The name and version a failed open reports, or none when it opened.
std::optional<std::pair<std::string, uint32_t>> failureOf(const std::function<void()>& open)
{
    // Only library_not_found becomes a result; an unrelated exception passes on and fails the
    // test.
    try {
        open();
        return std::nullopt;
    } catch (const library_not_found& failure) {
        return std::make_pair(failure.getName(), failure.getVersion());
    }
}

class LibraryTableTest : public ::testing::Test {
protected:
    SystemProcess m_process{10ms};
};

} // namespace

TEST_F(LibraryTableTest, LibrariesOpenUpToTheVersionProvided)
{
    struct Case {
        const char* what;
        Asked asked;
        bool opens;
    };
    // The first four entries are on no shelf of this test, so they have to come from what the
    // process provides itself. Version 39 opens where 52 is provided, while 53 does not.
    const Case cases[] = {
        {"the client's and the server's windows", {"intuition.library", 52}, true},
        {"the socket library", {"bsdsocket.library", 4}, true},
        {"the server's utility library", {"utility.library", 52}, true},
        {"the server's command port class", {"arexx.class", 52}, true},
        {"an older version", {"intuition.library", 39}, true},
        {"a version too new", {"intuition.library", 53}, false},
        {"a name in another case", {"Intuition.library", 52}, false},
        {"a library not provided", {"graphics.library", 52}, false},
        {"a shelved library", {"gadgets/layout.gadget", 53}, true},
        {"a shelved library too new", {"gadgets/layout.gadget", 54}, false},
    };
    // Has to outlive the loop, since the gadget entries can be found only while it exists. The
    // second argument is empty because no class is opened here.
    const platform::LibraryShelf shelf(MORE_LIBRARIES, {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto failure = failureOf([&] {
            const platform::ProvidedLibrary& library = m_process.openLibrary(c.asked.name, c.asked.version);
            EXPECT_EQ(library.name, c.asked.name);
            EXPECT_NE(m_process.openInterface(library), nullptr);
        });
        EXPECT_EQ(failure.has_value(), !c.opens);
        if (failure) {
            // The failure carries the version asked for, not the one provided: a request for
            // intuition.library 53 reports 53.
            EXPECT_EQ(*failure, std::make_pair(std::string(c.asked.name), c.asked.version));
        }
    }
}

TEST_F(LibraryTableTest, ALibraryWithoutAMainInterfaceNamesItself)
{
    const platform::LibraryShelf shelf(MORE_LIBRARIES, {});
    // This open succeeds; the absent interface is noticed only when it is asked for below.
    const platform::ProvidedLibrary& library = m_process.openLibrary("gadgets/string.gadget", 52);
    try {
        m_process.openInterface(library);
        ADD_FAILURE() << "an interface that is not there";
    } catch (const interface_not_found& failure) {
        // The error gives the library's identification text, not the name "gadgets/string.gadget"
        // under which it was opened.
        EXPECT_EQ(failure.getLibrary(), "string.gadget 52.1");
        EXPECT_EQ(failure.getLibraryVersion(), 52u);
        // The caller names neither interface nor version: openInterface asks for "main", version
        // 1, by itself.
        EXPECT_EQ(failure.getInterface(), "main");
        EXPECT_EQ(failure.getInterfaceVersion(), 1u);
    }
}

TEST_F(LibraryTableTest, ClassesOpenFromTheShelvesProvided)
{
    struct Case {
        const char* what;
        Asked asked;
        bool opens;
    };
    // The last case asks for arexx.class, which opens as a library in the test above, to show that
    // libraries and classes are looked up separately.
    const Case cases[] = {
        {"a shelved class", {"gadgets/button.gadget", 52}, true},
        {"an older version", {"gadgets/button.gadget", 40}, true},
        {"a version too new", {"gadgets/button.gadget", 53}, false},
        {"a class not provided", {"window.class", 52}, false},
        {"a library is no class", {"arexx.class", 52}, false},
    };
    {
        // The enclosing block ends the shelf's life before the final check.
        const platform::LibraryShelf shelf({}, MORE_CLASSES);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            const auto failure = failureOf([&] {
                // The class returned has to be the very address on the shelf. When the open
                // throws, this comparison is not reached and failureOf reports the failure.
                EXPECT_EQ(m_process.openClass(c.asked.name, c.asked.version), &BUTTON_CLASS);
            });
            EXPECT_EQ(failure.has_value(), !c.opens);
            if (failure) {
                EXPECT_EQ(*failure, std::make_pair(std::string(c.asked.name), c.asked.version));
            }
        }
    }
    // The same request succeeded as the first case above, so only the end of the shelf can make it
    // fail now.
    EXPECT_TRUE(failureOf([&] { m_process.openClass("gadgets/button.gadget", 52); }))
        << "the shelf is gone with its owner";
}
