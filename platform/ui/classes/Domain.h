#pragma once

// What size an object asks for: gadgets answer GM_DOMAIN, images IM_DOMAINFRAME, each for its
// minimum, nominal and maximum size.

#include "ComputeLayout.h"

#include "platform/ui/boopsi/Messages.h"

namespace ui {

constexpr uint32_t IM_DOMAINFRAME = 0x20B;

// IM_DOMAINFRAME: imp_Which is one of the GDOMAIN_ values; the image fills imp_Domain.
struct impDomainFrame : Msg {
    DrawInfo* imp_DrInfo;
    RastPort* imp_RPort;
    int32_t imp_Which;
    IBox imp_Domain;
    const TagItem* imp_Attrs;
};

// The object's three sizes; an object that does not answer asks for nothing (maximum unlimited).
SizeLimits domainOf(Object* object, GadgetInfo* info);

// Sends the method to the object without passing the calls' door (the layer's own calls between
// its objects are not the program's); 0 for an object that is not live.
uintptr_t sendMethod(Object* object, Msg* message);

// A class's answer to the domain method for the size asked for in which.
void answerDomain(IBox& domain, int32_t which, const SizeLimits& limits) noexcept;

} // namespace ui
