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
// The attributes tell an object about the layout that asks (its LAYOUT_Orientation).
SizeLimits domainOf(Object* object, GadgetInfo* info, const TagItem* attrs = nullptr);

// Sends the method to the object without passing the calls' door (the layer's own calls between
// its objects are not the program's); 0 for an object that is not live.
uintptr_t sendMethod(Object* object, Msg* message);

// A class's answer to the domain method for the size asked for in which.
void answerDomain(IBox& domain, int32_t which, const SizeLimits& limits) noexcept;

// Gives the gadget its box (without drawing it) and lets it place what it holds.
void placeGadget(Object* gadget, const Box& box, GadgetInfo* info);

// Whether the gadget is read-only (drawn as usual, taking no input of its own).
bool isReadOnly(Object* gadget);
// Where a class draws itself at once while it handles a method: the RastPort of the GadgetInfo,
// else that of its open window; null when the gadget is shown nowhere.
RastPort* drawingRastPort(const GadgetInfo* info) noexcept;
// A change the program made shows at once in the window the gadget is in.
void showChange(const GadgetInfo* info, Object* gadget);

} // namespace ui
