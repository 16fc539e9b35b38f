#pragma once

class MouseEvent;

// Told of presses and clicks on a widget.
class MouseListener {
public:
    virtual ~MouseListener() = default;
    virtual void mousePressed(MouseEvent& event) = 0;
    virtual void mouseClicked(MouseEvent& event) = 0;
};
