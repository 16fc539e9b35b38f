#pragma once

// Message ports inside the process: a program's port is a list of messages that raises a signal
// bit of the process whenever a message arrives, so the program's one wait serves it. Messages
// live in the sender's memory; the receiver takes them off the port and replies them.

#include "ExecList.h"

#include <cstdint>

namespace ui {

struct MsgPort;

struct Message {
    Node mn_Node;
    MsgPort* mn_ReplyPort; // where replyMsg sends it; null: nowhere
    uint16_t mn_Length;
};

struct MsgPort {
    Node mp_Node;
    uint8_t mp_Flags;
    int8_t mp_SigBit; // raised when a message arrives; -1: none
    List mp_MsgList;
    // A port of the layer that takes its replies at once (they are freed): null for a program's.
    void (*mp_Replied)(Message* message);
};

// System objects of type ASOT_PORT (see SysObjects.h): a port with no signal of its own whose
// messages raise the bit given.
constexpr uint32_t ASOT_PORT = 6;
constexpr uint32_t ASOPORT_AllocSig = 0x8000000B;  // TRUE: the port takes a free bit of its own
constexpr uint32_t ASOPORT_Signal = 0x8000000F;    // the bit to raise when AllocSig is FALSE

// The message joins the end of the port's list and the port's bit is raised.
void putMsg(MsgPort* port, Message* message) noexcept;
// Takes the first message off the port; null when there is none.
Message* getMsg(MsgPort* port) noexcept;
// Sends the message back to its reply port (a port of the layer frees it).
void replyMsg(Message* message) noexcept;

} // namespace ui
