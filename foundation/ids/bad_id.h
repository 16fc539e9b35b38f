#pragma once

// A value that has no entry where it was looked up. Carries the name of the identifier type whose
// value failed ("NationId", "TerritoryId", ...; use the type's NAME), or the empty name.
class bad_id {
public:
    bad_id() noexcept = default;
    // The name must outlive the exception: a literal or a type's NAME.
    explicit bad_id(const char* name) noexcept
        : m_name(name)
    {
    }

    const char* name() const noexcept { return m_name; }

private:
    const char* m_name = "";
};
