#pragma once

// The gadget methods our interactive classes answer alike. Each class gives, beside its state
// type, limitsOf(state), render(state, object, rastPort, info), goActive and handleInput(state,
// object, input); they are found by the state's type.

#include "Domain.h"

#include "platform/ui/boopsi/Gadget.h"
#include "platform/ui/boopsi/Messages.h"

namespace ui {

// GM_DOMAIN, GM_RENDER, GM_HITTEST, GM_GOACTIVE and GM_HANDLEINPUT, with the answer in result;
// false for any other method.
template <class State>
bool answerGadgetMethod(State& state, Object* object, Msg* message, uintptr_t& result)
{
    switch (message->MethodID) {
    case GM_DOMAIN: {
        auto* domain = static_cast<gpDomain*>(message);
        answerDomain(domain->gpd_Domain, domain->gpd_Which, limitsOf(state));
        result = 1;
        return true;
    }
    case GM_RENDER: {
        auto* render_ = static_cast<gpRender*>(message);
        if (render_->gpr_RPort)
            render(state, object, *render_->gpr_RPort, render_->gpr_GInfo);
        result = 0;
        return true;
    }
    case GM_HITTEST:
        result = (gadgetOf(object)->Flags & GFLG_DISABLED) ? 0 : GMR_GADGETHIT;
        return true;
    case GM_GOACTIVE:
        result = goActive(state, object, *static_cast<gpInput*>(message));
        return true;
    case GM_HANDLEINPUT:
        result = handleInput(state, object, *static_cast<gpInput*>(message));
        return true;
    default:
        return false;
    }
}

} // namespace ui
