#pragma once

// The one door every call of the object layer passes: a call recorder watches the calls in
// order and a fault plan makes chosen ones fail (see ui/testing). Without either, every call
// simply goes on.

#include "platform/Tags.h"

#include <cstdint>

namespace ui {
struct IClass;
}

namespace ui::detail {

struct ApiCall {
    const char* name = "";             // the function called: "newObject", "setAttrs", ...
    const IClass* cls = nullptr;       // the class the call is about, or null
    uint32_t method = 0;               // the method the call sends, 0 when none
    uint32_t attribute = 0;            // the attribute asked for (getAttr), the pen given back (releasePen), 0 otherwise
    const TagItem* tags = nullptr;     // the tag list handed over, or null
    const char* publicName = nullptr;  // a class asked for by name (newObject, makeClass)
    bool canFail = false;              // the call has a failure result a fault plan may choose
    uint32_t* failureCode = nullptr;   // where a call that reports why it failed takes the reason
};

// Sees every call before it acts.
class CallObserver {
public:
    virtual ~CallObserver() = default;
    // False makes the call fail (only asked of calls that can fail).
    virtual bool onCall(const ApiCall& call) = 0;
};

void addCallObserver(CallObserver* observer);
void removeCallObserver(CallObserver* observer) noexcept;

// Shows the call to every observer; false when one of them wants it to fail. Calls the layer
// makes itself (inside a LayerWork) are not shown and never fail by plan.
bool enterCall(const ApiCall& call) noexcept;

// While one lives, the calls made are the layer's own work behind a call of the program.
class LayerWork {
public:
    LayerWork() noexcept;
    ~LayerWork();
    LayerWork(const LayerWork&) = delete;
    LayerWork& operator=(const LayerWork&) = delete;
};

// While one lives inside a LayerWork (a hook of the program runs), calls are the program's again.
class ProgramWork {
public:
    ProgramWork() noexcept;
    ~ProgramWork();
    ProgramWork(const ProgramWork&) = delete;
    ProgramWork& operator=(const ProgramWork&) = delete;

private:
    int m_saved;
};

} // namespace ui::detail
