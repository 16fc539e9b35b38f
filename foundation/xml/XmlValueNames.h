#pragma once

#include <string_view>

// The element names of values written without a name of their own. The writer and the reader
// both derive from this, so the two cannot disagree.
struct XmlValueNames {
    static constexpr std::string_view STRING = "string";
    static constexpr std::string_view INT32 = "int32";
    static constexpr std::string_view UINT32 = "uint32";
    static constexpr std::string_view BOOLEAN = "boolean";
    static constexpr std::string_view DOUBLE = "double";
};
