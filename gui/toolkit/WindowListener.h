#pragma once

class WindowEvent;

// Told when a window opens, closes, becomes active or stops being active.
class WindowListener {
public:
    virtual ~WindowListener() = default;
    virtual void windowOpened(WindowEvent& event) = 0;
    virtual void windowClosed(WindowEvent& event) = 0;
    virtual void windowActivated(WindowEvent& event) = 0;
    virtual void windowDeactivated(WindowEvent& event) = 0;
};
