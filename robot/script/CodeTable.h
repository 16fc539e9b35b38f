#pragma once

#include "robot/script/CodeNames.h"

#include <cctype>
#include <map>
#include <stdexcept>
#include <string>

namespace robot {

// Codes both ways: a script's code, in any case, to its value, and a value to its upper-case code.
template <typename Id>
class CodeTable : public CodeNames<Id> {
public:
    // The value of the code, compared in upper case; nothing else is trimmed or normalised.
    // Throws std::invalid_argument carrying the code as given when it is unknown.
    const Id& toId(const std::string& code) const
    {
        std::string folded = code;
        for (char& c : folded)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const auto entry = m_ids.find(folded);
        if (entry == m_ids.end())
            throw std::invalid_argument(code);
        return entry->second;
    }

protected:
    void add(const Id& id, const std::string& code)
    {
        CodeNames<Id>::add(id, code);
        m_ids.insert_or_assign(code, id);
    }

private:
    std::map<std::string, Id> m_ids;
};

} // namespace robot
