#pragma once

// The libraries, interfaces and classes that programs open by name. The layer provides them
// itself, so opening one is a look-up in the tables of what is provided: a name that is not
// there, or a version above the one provided, cannot be opened.
//
// The layer's own table holds what the programs without a screen open. A library of the layer
// that provides more (the GUI's) keeps a table of its own and hands it over with one
// LibraryShelf; adding a library or class is then one entry in that table.

#include <cstdint>
#include <span>
#include <string_view>

namespace platform {

struct ProvidedLibrary {
    std::string_view name;           // "bsdsocket.library"
    uint32_t version;                // the highest version that opens
    std::string_view identification; // the library's identification text
    const void* mainInterface;       // what its "main" interface stands for; null: it has none
};

struct ProvidedClass {
    std::string_view name;  // "window.class"
    uint32_t version;       // the highest version that opens
    const void* classObject; // what the providing library hands out as the class
};

// The library of that name when it is provided in at least the version asked for, else null.
const ProvidedLibrary* findLibrary(std::string_view name, uint32_t version);
// The same for a class.
const ProvidedClass* findClass(std::string_view name, uint32_t version);

// Asked before a name of a shelf's tables opens: the call ("openLibrary", "openInterface",
// "openClass") and the name (the library's for an interface). False refuses it, so a library of
// the layer can let a test's fault plan make one fail.
using ShelfGate = bool (*)(const char* call, std::string_view name);

// The library's "main" interface; null when it has none or its shelf's gate refuses it.
const void* findMainInterface(const ProvidedLibrary& library);

// Adds the tables to what is provided for as long as it lives. The tables must outlive it.
class LibraryShelf {
public:
    LibraryShelf(std::span<const ProvidedLibrary> libraries, std::span<const ProvidedClass> classes,
                 ShelfGate gate = nullptr);
    ~LibraryShelf();
    LibraryShelf(const LibraryShelf&) = delete;
    LibraryShelf& operator=(const LibraryShelf&) = delete;

private:
    std::span<const ProvidedLibrary> m_libraries;
    std::span<const ProvidedClass> m_classes;
};

} // namespace platform
