#pragma once

// What every gadget object is: its box, flags and id in a Gadget record, the attributes of
// "gadgetclass", and where its notifications go.

#include "platform/Tags.h"

#include <cstdint>

namespace ui {

struct Object;

struct Gadget {
    int16_t LeftEdge;
    int16_t TopEdge;
    int16_t Width;
    int16_t Height;
    uint16_t Flags;
    uint16_t Activation;
    uint16_t GadgetID;
    void* UserData;
};

// Gadget::Flags
constexpr uint16_t GFLG_SELECTED = 0x0080;
constexpr uint16_t GFLG_DISABLED = 0x0100;
// Gadget::Activation
constexpr uint16_t GACT_RELVERIFY = 0x0001;
constexpr uint16_t GACT_IMMEDIATE = 0x0002;

constexpr uint32_t GA_Left = 0x80030001;
constexpr uint32_t GA_Top = 0x80030003;
constexpr uint32_t GA_Width = 0x80030005;
constexpr uint32_t GA_Height = 0x80030007;
constexpr uint32_t GA_Disabled = 0x8003000E;
constexpr uint32_t GA_ID = 0x80030010;
constexpr uint32_t GA_UserData = 0x80030011;
constexpr uint32_t GA_Selected = 0x80030013;
constexpr uint32_t GA_Immediate = 0x80030015;
constexpr uint32_t GA_RelVerify = 0x80030016;
constexpr uint32_t GA_ReadOnly = 0x80030029;

// The layer's own attribute (get only) that classes with texts answer: what the gadget shows
// (its text, number or rows) as one line, for the window dump of the GUI tests. The text stays
// valid until the gadget changes.
constexpr uint32_t GA_DumpText = TAG_USER | 0x0FFF0001;
// The layer's own attribute (get only) that a class answers TRUE for when its gadget draws every
// pixel of its box: the layout it is in paints no ground there, to be drawn over at once.
constexpr uint32_t GA_FillsBox = TAG_USER | 0x0FFF0002;

// Where OM_NOTIFY of a gadget goes: ICTARGET_IDCMP sends it to the gadget's window.
constexpr uint32_t ICA_TARGET = 0x80040001;
constexpr uintptr_t ICTARGET_IDCMP = ~uintptr_t{0};

// The Gadget record of a gadget object; null for any other object.
Gadget* gadgetOf(Object* object) noexcept;

} // namespace ui
