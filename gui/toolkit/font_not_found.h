#pragma once

// A disk font could not be opened; holds the name pointer it was asked for.
class font_not_found {
public:
    explicit font_not_found(const char* name) noexcept
        : m_name(name)
    {
    }

    const char* getName() const noexcept { return m_name; }

private:
    const char* m_name;
};
