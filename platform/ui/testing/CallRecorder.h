#pragma once

// For tests: while a CallRecorder lives it keeps every call of the object layer in order, with
// the class it is about, the method and the tags as the class sees them, while the calls act as
// always. The layer's own work behind a call (the OM_NEW that newObject sends) is not a call.

#include "platform/ui/boopsi/ApiCalls.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace ui::testing {

struct RecordedCall {
    std::string name;
    std::string className;         // the class's public name; "" for a private class or none
    const IClass* cls;
    uint32_t method;
    uint32_t attribute;
    std::vector<std::pair<uint32_t, uintptr_t>> tags; // TAG_IGNORE, TAG_SKIP, TAG_MORE resolved
};

class CallRecorder : private detail::CallObserver {
public:
    CallRecorder();
    ~CallRecorder() override;
    CallRecorder(const CallRecorder&) = delete;
    CallRecorder& operator=(const CallRecorder&) = delete;

    const std::vector<RecordedCall>& calls() const noexcept { return m_calls; }
    // The calls of that name, in order.
    std::vector<RecordedCall> callsNamed(const std::string& name) const;
    // The names of the calls, in order.
    std::vector<std::string> names() const;
    void clear() noexcept { m_calls.clear(); }

private:
    bool onCall(const detail::ApiCall& call) override;

    std::vector<RecordedCall> m_calls;
};

} // namespace ui::testing
