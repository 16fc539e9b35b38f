#pragma once

// What drives the map and the tool bar during one phase; ending it is destroying it.
class PhaseController {
public:
    virtual ~PhaseController() = default;
};
