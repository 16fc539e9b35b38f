#pragma once

class ActionEvent;

// Told of actions by buttons, choosers and composites.
class ActionListener {
public:
    virtual ~ActionListener() = default;
    virtual void actionPerformed(ActionEvent& event) = 0;
};
