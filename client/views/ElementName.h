#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace client {

// An element's name as a template argument, so records of one layout under different element
// names are one class template: CarriedUnitRecord<"LadedUnit">.
template <size_t N>
struct ElementName {
    constexpr ElementName(const char (&name)[N]) { std::copy_n(name, N, text); }
    constexpr std::string_view view() const { return {text, N - 1}; }

    char text[N];
};

} // namespace client
