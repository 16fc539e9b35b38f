/*
 * Looks up what programs open by name in a process-wide list of tables, which starts with the
 * layer's own and grows and shrinks with the LibraryShelf objects. Tables are searched in the
 * order they were added, and each may have a gate that can refuse an opening. The tables are
 * referred to, not copied, so the pointers handed out lead straight into them.
 */
#include "Libraries.h"

#include <algorithm>
#include <vector>

namespace platform {

namespace {

// Stands for a "main" interface that offers nothing beyond its existence.
constexpr char MAIN_INTERFACE = 0;

// What the server, the robot and the client's process open. intuition.library is the server's
// requester and the client's windows; arexx.class the server's command port.
constexpr ProvidedLibrary SYSTEM_LIBRARIES[] = {
    {"intuition.library", 52, "intuition.library 52.0", &MAIN_INTERFACE},
    {"bsdsocket.library", 4, "bsdsocket.library 4.0", &MAIN_INTERFACE},
    {"utility.library", 52, "utility.library 52.0", &MAIN_INTERFACE},
    {"arexx.class", 52, "arexx.class 52.0", &MAIN_INTERFACE},
};

template <typename Entry>
struct Table {
    std::span<const Entry> entries;
    ShelfGate gate;
};

struct Shelves {
    std::vector<Table<ProvidedLibrary>> libraries{{SYSTEM_LIBRARIES, nullptr}};
    std::vector<Table<ProvidedClass>> classes;
};

Shelves& shelves()
{
    // Built at first use, so a shelf made during static initialisation finds it ready; being
    // complete before such a shelf is, it is also destroyed after it.
    static Shelves s_shelves;
    return s_shelves;
}

bool admits(ShelfGate gate, const char* call, std::string_view name)
{
    return !gate || gate(call, name);
}

template <typename Entry>
const Entry* find(const std::vector<Table<Entry>>& tables, const char* call, std::string_view name, uint32_t version)
{
    for (const auto& table : tables) {
        const auto entry = std::find_if(table.entries.begin(), table.entries.end(),
                                        [&](const Entry& provided) { return provided.name == name; });
        // The first table with the name decides, even when it refuses: asking for utility.library
        // 53 gives null against the 52 here, and later tables are not tried. The gate is asked
        // only once the version fits.
        if (entry != table.entries.end())
            return entry->version >= version && admits(table.gate, call, name) ? &*entry : nullptr;
    }
    return nullptr;
}

template <typename Entry>
void removeTable(std::vector<Table<Entry>>& tables, std::span<const Entry> table)
{
    const auto shelved = std::find_if(tables.begin(), tables.end(), [&](const auto& entry) {
        // A table is known by its address and length. If the same one was added twice, one removal
        // takes out one entry and the other keeps providing it.
        return entry.entries.data() == table.data() && entry.entries.size() == table.size();
    });
    if (shelved != tables.end())
        tables.erase(shelved);
}

} // namespace

const ProvidedLibrary* findLibrary(std::string_view name, uint32_t version)
{
    return find(shelves().libraries, "openLibrary", name, version);
}

const ProvidedClass* findClass(std::string_view name, uint32_t version)
{
    return find(shelves().classes, "openClass", name, version);
}

const void* findMainInterface(const ProvidedLibrary& library)
{
    for (const auto& table : shelves().libraries) {
        const std::span<const ProvidedLibrary> entries = table.entries;
        // The entry's address tells which table, and so which gate, it belongs to. The caller must
        // therefore pass the entry that findLibrary returned; a copy matches no table and gets its
        // interface without a gate being asked.
        if (&library >= entries.data() && &library < entries.data() + entries.size())
            return library.mainInterface && admits(table.gate, "openInterface", library.name) ? library.mainInterface
                                                                                              : nullptr;
    }
    return library.mainInterface;
}

LibraryShelf::LibraryShelf(std::span<const ProvidedLibrary> libraries, std::span<const ProvidedClass> classes,
                           ShelfGate gate)
    : m_libraries(libraries)
    , m_classes(classes)
{
    shelves().libraries.push_back({libraries, gate});
    shelves().classes.push_back({classes, gate});
}

LibraryShelf::~LibraryShelf()
{
    removeTable(shelves().libraries, m_libraries);
    removeTable(shelves().classes, m_classes);
}

} // namespace platform
