#pragma once

// For tests: while a FaultPlan lives, the calls it names fail as if the system had refused them
// (newObject gives null, getAttr false, ...). Calls without a failure result are never chosen.

#include "platform/ui/boopsi/ApiCalls.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ui::testing {

class FaultPlan : private detail::CallObserver {
public:
    FaultPlan();
    ~FaultPlan() override;
    FaultPlan(const FaultPlan&) = delete;
    FaultPlan& operator=(const FaultPlan&) = delete;

    // The call of that name, about the class of that public name when one is given, fails
    // `times` times in a row after `after` such calls went through.
    FaultPlan& fail(std::string call, std::string className = {}, unsigned after = 0, unsigned times = 1);
    // The same for a call that reports why it failed (openScreenTags): it reports code.
    FaultPlan& failWithCode(std::string call, uint32_t code, unsigned after = 0, unsigned times = 1);
    // Whether every planned failure has happened.
    bool spent() const noexcept;

private:
    struct Fault {
        std::string call;
        std::string className;
        unsigned after;
        unsigned times;
        std::optional<uint32_t> code;
    };

    bool onCall(const detail::ApiCall& call) override;
    static bool matches(const Fault& fault, const detail::ApiCall& call);

    std::vector<Fault> m_faults;
};

} // namespace ui::testing
