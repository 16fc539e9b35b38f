#pragma once

#include <map>
#include <stdexcept>
#include <string>

namespace robot {

// The codes that scripts see for the values of one identifier type: from value to code only.
template <typename Id>
class CodeNames {
public:
    // The code of the value; throws std::invalid_argument naming the type (Id::NAME) when the
    // value has none.
    const std::string& toName(const Id& id) const
    {
        const auto entry = m_names.find(id);
        if (entry == m_names.end())
            throw std::invalid_argument(Id::NAME);
        return entry->second;
    }

protected:
    void add(const Id& id, const std::string& code) { m_names[id] = code; }

private:
    std::map<Id, std::string> m_names;
};

} // namespace robot
