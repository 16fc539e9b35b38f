/*
 * Copies the old value, then changes the variable; overlapping scopes for one name must end in
 * reverse order.
 */
#pragma once

// An environment variable set (or unset) for one test's life, restored at the end.

#include <cstdlib>
#include <optional>
#include <string>

class ScopedVariable {
public:
    ScopedVariable(std::string name, const std::optional<std::string>& value)
        : m_name(std::move(name))
    {
        // The text is copied because put's setenv may invalidate getenv's pointer.
        if (const char* old = std::getenv(m_name.c_str()))
            m_old = old;
        put(value);
    }
    ~ScopedVariable() { put(m_old); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    void put(const std::optional<std::string>& value)
    {
        // An empty string still sets the variable; only nullopt unsets it.
        if (value)
            ::setenv(m_name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(m_name.c_str());
    }

    std::string m_name;
    std::optional<std::string> m_old;
};
