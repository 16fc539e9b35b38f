#pragma once

// The client's texts by number: from the catalog "Zel.catalog" in the user's language when one
// is installed, otherwise from the built-in English table (ids 0 to 326).
//
// A Catalog is a handle: all handles share one instance, created with the first handle and
// destroyed with the last, so each window can hold one for as long as it lives.

#include "platform/FormatString.h"
#include "platform/Locale.h"

#include <cstdint>
#include <string>
#include <vector>

class Catalog {
public:
    // The ids of the built-in table run from 0 to TEXT_COUNT - 1.
    static constexpr uint32_t TEXT_COUNT = 327;

    Catalog();
    Catalog(const Catalog&);
    Catalog& operator=(const Catalog&) = default;
    ~Catalog();

    // Opens the named catalog in the first of the user's preferred languages that has one.
    // Without one, every text comes from the built-in table.
    void open(const std::string& name);
    // Opens the named catalog in that language; without one, the built-in table serves.
    void open(const std::string& name, const std::string& language);

    // The text for the id: the catalog's, else the built-in one, else (an id outside the table)
    // an empty text. The reference stays valid until the next open or the last handle goes.
    const std::string& getString(uint32_t id);

    // The template with its conversions filled from the arguments in order (see
    // platform/FormatString.h); a template that asks for more arguments than given gets empty fields.
    std::string format(const std::string& templ, const std::vector<platform::FormatArgument>& arguments);
    // The number as "%u" gives it.
    std::string format(uint32_t number);

    // The user's locale, for other calls that follow it.
    const platform::Locale& getLocale() const;

private:
    // The built-in text of the id, or null outside the table.
    static const char* builtInText(uint32_t id) noexcept;
};
