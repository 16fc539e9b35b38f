/*
 * Queues messages on ports in order of arrival and raises the port's signal bit, 5 giving the mask
 * 0x20. A reply goes to mp_Replied if set, instead of the queue.
 */
#include "MsgPort.h"

#include "platform/Signals.h"

namespace ui {

void putMsg(MsgPort* port, Message* message) noexcept
{
    if (!port || !message)
        return;
    addTail(&port->mp_MsgList, &message->mn_Node);
    if (port->mp_SigBit >= 0)
        platform::raiseSignals(uint32_t{1} << port->mp_SigBit);
}

Message* getMsg(MsgPort* port) noexcept
{
    // The cast relies on mn_Node being the first member of Message.
    return port ? reinterpret_cast<Message*>(remHead(&port->mp_MsgList)) : nullptr;
}

void replyMsg(Message* message) noexcept
{
    if (!message || !message->mn_ReplyPort)
        return;
    MsgPort* port = message->mn_ReplyPort;
    if (port->mp_Replied)
        port->mp_Replied(message);
    else
        putMsg(port, message);
}

} // namespace ui
