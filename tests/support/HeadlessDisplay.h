#pragma once

#include "platform/display/Display.h"
#include "platform/display/HeadlessBackend.h"

#include <memory>

namespace test {

// For a test's life, backends are made by the factory (a headless one by default) and the first
// is made afresh; afterwards the layer makes its default backend again.
class HeadlessDisplay {
public:
    explicit HeadlessDisplay(display::BackendFactory factory
        = [] { return std::make_unique<display::HeadlessBackend>(); })
    {
        display::resetDisplayBackend();
        display::setBackendFactory(std::move(factory));
    }
    ~HeadlessDisplay()
    {
        display::resetDisplayBackend();
        display::setBackendFactory(nullptr);
    }
    HeadlessDisplay(const HeadlessDisplay&) = delete;
    HeadlessDisplay& operator=(const HeadlessDisplay&) = delete;

    // From now on there is no display at all.
    void removeDisplay()
    {
        display::resetDisplayBackend();
        display::setBackendFactory([] { return std::unique_ptr<display::DisplayBackend>(); });
    }
};

} // namespace test
