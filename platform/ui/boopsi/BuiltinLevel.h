#pragma once

// A class level of the layer's own: a C++ state object lives in its slice of every instance,
// made after the levels below on OM_NEW and destroyed before them on OM_DISPOSE; its attributes
// come from its table.

#include "AttributeTable.h"
#include "Classes.h"
#include "Messages.h"
#include "ObjectStore.h"

#include <new>
#include <optional>

namespace ui::detail {

template <typename State>
State& levelState(IClass* cls, Object* object)
{
    return *std::launder(static_cast<State*>(instData(cls, object)));
}

// The result of OM_NEW, OM_DISPOSE, OM_SET, OM_UPDATE and OM_GET at this level; nothing for
// other methods.
template <typename State>
std::optional<uintptr_t> dispatchObjectMethod(std::span<const Attribute<State>> table, IClass* cls,
                                              Object* object, Msg* message)
{
    switch (message->MethodID) {
    case OM_NEW: {
        auto* made = reinterpret_cast<Object*>(dispatch(cls->cl_Super, object, message));
        if (made) {
            new (instData(cls, made)) State{};
            applyAttributes(table, levelState<State>(cls, made), static_cast<opSet*>(message)->ops_AttrList);
        }
        return reinterpret_cast<uintptr_t>(made);
    }
    case OM_DISPOSE:
        levelState<State>(cls, object).~State();
        return dispatch(cls->cl_Super, object, message);
    case OM_SET:
        return dispatch(cls->cl_Super, object, message) |
               applyAttributes(table, levelState<State>(cls, object), static_cast<opSet*>(message)->ops_AttrList);
    case OM_UPDATE:
        return dispatch(cls->cl_Super, object, message) |
               applyAttributes(table, levelState<State>(cls, object), static_cast<opUpdate*>(message)->opu_AttrList);
    case OM_GET: {
        auto* get = static_cast<opGet*>(message);
        if (readAttribute(table, levelState<State>(cls, object), get->opg_AttrID, get->opg_Storage))
            return 1;
        return dispatch(cls->cl_Super, object, message);
    }
    default:
        return std::nullopt;
    }
}

} // namespace ui::detail
