#pragma once

class ReActionObject;

// The value of a field, number or chooser changed.
class ChangeEvent {
public:
    explicit ChangeEvent(ReActionObject* source) noexcept
        : m_source(source)
    {
    }

    ReActionObject* getSource() const noexcept { return m_source; }

private:
    ReActionObject* m_source;
};
