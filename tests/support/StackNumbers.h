#pragma once

#include <map>
#include <regex>
#include <string>

// Stack numbers come from a counter of the whole process: they are numbered 1, 2, ... in the
// order in which they appear, so the document compares the same in every run.
inline std::string numberStacksInOrder(const std::string& document)
{
    static const std::regex UNIT_ID("<UnitId>([0-9]+)</UnitId>");
    std::map<std::string, size_t> numbers;
    std::string out;
    auto from = document.cbegin();
    for (std::sregex_iterator it(document.begin(), document.end(), UNIT_ID), end; it != end; ++it) {
        out.append(from, (*it)[0].first);
        const size_t number = numbers.emplace((*it)[1].str(), numbers.size() + 1).first->second;
        out += "<UnitId>" + std::to_string(number) + "</UnitId>";
        from = (*it)[0].second;
    }
    out.append(from, document.cend());
    return out;
}
