#pragma once

class MenuStripItem;

// Told of every item picked in a menu strip, one call per item.
class MenuListener {
public:
    virtual ~MenuListener() = default;
    virtual void menuSelected(const MenuStripItem& item) = 0;
};
