#pragma once

class ReActionWindow;

// A window of a game that the core holds between the views that open, feed and end it.
class WindowPart {
public:
    virtual ~WindowPart() = default;

    // The window itself, to match window events; null for one that has no window.
    virtual ReActionWindow* getWindow() noexcept = 0;
    virtual bool isOpen() const noexcept = 0;
    virtual void setVisible(bool visible) = 0;
    virtual void reattach() = 0;
};
