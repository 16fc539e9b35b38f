#pragma once

class ReActionObject;

// A button was pressed, a chooser entry picked, or a composite passes on the press of one of
// its buttons (with itself as the source).
class ActionEvent {
public:
    explicit ActionEvent(ReActionObject* source) noexcept
        : m_source(source)
    {
    }

    ReActionObject* getSource() const noexcept { return m_source; }

private:
    ReActionObject* m_source;
};
