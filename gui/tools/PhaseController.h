#pragma once

// What drives the map and the tool bar during one phase; ending it is destroying it.
//
// A controller's own handler may be running when its phase ends: a request it sends first hands
// over the views the connection kept, and a stop view or the closing of the game view among them
// ends the phase. So the game window view retires the controller at once and frees it only after
// that handler has returned; from its retirement on, a controller sends nothing more.
class PhaseController {
public:
    virtual ~PhaseController() = default;

    // Nothing the second time.
    void retire() noexcept
    {
        if (m_retired)
            return;
        m_retired = true;
        retired();
    }
    bool isRetired() const noexcept { return m_retired; }

protected:
    // Where a controller lets go early of what it must not use any more (its subscriptions, say);
    // nothing by default.
    virtual void retired() noexcept {}

private:
    bool m_retired = false;
};
