#pragma once

#include <string>

class ByteBuffer;
class PipeListener;
class SystemProcess;

// The reading end of a pipe into which a started program writes (SystemProcess::execute takes
// the writing end). The wait loop polls it after every wake-up and tells the listener when it can
// be read. Made by SystemProcess::createPipe; polled until destroyed.
class Pipe {
public:
    // Throws std::bad_alloc when no pipe can be made.
    Pipe(SystemProcess& process, PipeListener* listener);
    // Leaves the polled list and closes what it still holds.
    ~Pipe();
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    // A name that tells pipes apart (for messages only; nothing opens it).
    std::string getName() const { return m_name; }
    // False once closed; otherwise true when a read will not block: data waits, or the writer
    // has gone and the read will find the end.
    bool isReady() const;
    // One read of up to the buffer's capacity: clears the buffer, stores the bytes from its start
    // and leaves the position after them. At the end of the data the pipe becomes closed and the
    // position stays 0; with nothing there yet it stays 0 too. Throws pipe_error when the read
    // fails (the pipe stays open).
    void read(ByteBuffer& buffer);
    // Calls the listener, when there is one.
    void notify();

    // The writing end for a program to be started; -1 once taken. The taker closes it.
    int takeWriter() noexcept;

private:
    SystemProcess& m_process;
    PipeListener* m_listener;
    int m_reader = -1;
    int m_writer = -1;
    std::string m_name;
    bool m_closed = false;
};
