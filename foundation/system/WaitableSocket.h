#pragma once

// What the wait loop asks of a socket it serves. A connection's socket derives from it, is put on
// the process's list with SystemProcess::listSocket, and enters the read set through
// SystemProcess::addSocket while it is connected.
class WaitableSocket {
public:
    virtual ~WaitableSocket() = default;

    virtual bool isOpen() const = 0;
    // The descriptor; asked only while open.
    virtual int getDescriptor() const = 0;
    // Tells the socket's listener that it is readable.
    virtual void notify() = 0;
};
