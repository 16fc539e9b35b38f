/*
 * Builds XML fragments by joining strings, with numbers in decimal and a flag as 1 or 0.
 */
#pragma once

// The request bodies the tests send, as the documents carry them.

#include <cstdint>
#include <string>
#include <vector>

namespace test {

inline std::string connectBody(uint32_t major = 3, uint32_t minor = 4)
{
    return "<uint32>" + std::to_string(major) + "</uint32><uint32>" + std::to_string(minor) + "</uint32>";
}

// The order and duplicates of nations are kept; an empty vector gives an empty NationList element.
inline std::string nationList(const std::vector<uint32_t>& nations)
{
    std::string body = "<NationList>";
    for (uint32_t nation : nations)
        body += "<NationId>" + std::to_string(nation) + "</NationId>";
    return body + "</NationList>";
}

// The text goes in as it is, without XML escaping.
inline std::string textBody(const std::string& text)
{
    return "<string>" + text + "</string>";
}

inline std::string saveBody(const std::string& name, bool overwrite = false)
{
    return textBody(name) + "<boolean>" + (overwrite ? "1" : "0") + "</boolean>";
}

} // namespace test
