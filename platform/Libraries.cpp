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

struct Shelves {
    std::vector<std::span<const ProvidedLibrary>> libraries{std::span<const ProvidedLibrary>(SYSTEM_LIBRARIES)};
    std::vector<std::span<const ProvidedClass>> classes;
};

Shelves& shelves()
{
    static Shelves s_shelves;
    return s_shelves;
}

template <typename Entry>
const Entry* find(const std::vector<std::span<const Entry>>& tables, std::string_view name, uint32_t version)
{
    for (const auto& table : tables) {
        const auto entry = std::find_if(table.begin(), table.end(),
                                        [&](const Entry& provided) { return provided.name == name; });
        if (entry != table.end())
            return entry->version >= version ? &*entry : nullptr;
    }
    return nullptr;
}

template <typename Entry>
void removeTable(std::vector<std::span<const Entry>>& tables, std::span<const Entry> table)
{
    const auto shelved = std::find_if(tables.begin(), tables.end(), [&](const auto& entry) {
        return entry.data() == table.data() && entry.size() == table.size();
    });
    if (shelved != tables.end())
        tables.erase(shelved);
}

} // namespace

const ProvidedLibrary* findLibrary(std::string_view name, uint32_t version)
{
    return find(shelves().libraries, name, version);
}

const ProvidedClass* findClass(std::string_view name, uint32_t version)
{
    return find(shelves().classes, name, version);
}

LibraryShelf::LibraryShelf(std::span<const ProvidedLibrary> libraries, std::span<const ProvidedClass> classes)
    : m_libraries(libraries)
    , m_classes(classes)
{
    shelves().libraries.push_back(libraries);
    shelves().classes.push_back(classes);
}

LibraryShelf::~LibraryShelf()
{
    removeTable(shelves().libraries, m_libraries);
    removeTable(shelves().classes, m_classes);
}

} // namespace platform
