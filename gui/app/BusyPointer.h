#pragma once

#include "gui/toolkit/ReActionWindow.h"

#include <functional>
#include <utility>

// Sets the busy pointer of a window for as long as it lives and then gives the window back the
// state it found, so that one busy holder (the Waiting dialog) outlasts a notice; the window is
// asked for again at the end, since a view handled meanwhile may have freed it.
class BusyPointer {
public:
    explicit BusyPointer(std::function<ReActionWindow*()> window)
        : m_find(std::move(window))
        , m_window(m_find())
        , m_wasBusy(m_window && m_window->isBusy())
    {
        if (m_window)
            m_window->setBusy(true);
    }
    ~BusyPointer()
    {
        if (m_window && m_find() == m_window)
            m_window->setBusy(m_wasBusy);
    }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    std::function<ReActionWindow*()> m_find;
    ReActionWindow* m_window;
    bool m_wasBusy;
};
