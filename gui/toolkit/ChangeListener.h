#pragma once

class ChangeEvent;

// Told of changed values by fields, numbers and choosers.
class ChangeListener {
public:
    virtual ~ChangeListener() = default;
    virtual void stateChanged(ChangeEvent& event) = 0;
};
