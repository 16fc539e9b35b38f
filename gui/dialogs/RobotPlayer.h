#pragma once

#include "foundation/ids/TeamId.h"
#include "foundation/system/PipeListener.h"

#include <memory>
#include <string>

class ByteBuffer;
class GuiServices;
class Pipe;

// The client's side of one robot program that plays a side: the program's output comes through
// a pipe, and each read of it becomes one line of the tool bar's chat, behind the side's name.
// Dropping it closes the pipe; the program runs on until it ends by itself.
class RobotPlayer : public PipeListener {
public:
    // The most one read of the pipe takes, and so the longest line without its prefix.
    static constexpr uint32_t LINE_CAPACITY = 1024;

    // Throws std::bad_alloc when the buffer or the pipe cannot be made.
    RobotPlayer(GuiServices& gui, const TeamId& side);
    ~RobotPlayer() override;
    RobotPlayer(const RobotPlayer&) = delete;
    RobotPlayer& operator=(const RobotPlayer&) = delete;

    // Starts the program with the script's path as its one argument, without a shell; false when
    // the path names no regular file or the program cannot start.
    bool start(const std::string& program, const std::string& scriptPath);
    // Asks the program, when it started, to end; the record stays until it is dropped.
    void end();
    // One read of the pipe, shown in the chat while a game view is open. A read that fails closes
    // the pipe (with a line on standard error) and leaves the client running.
    void pipeReady(Pipe& pipe) override;

    // False once the pipe has been closed after a failed read.
    bool isReading() const noexcept { return m_pipe != nullptr; }
    const TeamId& getSide() const noexcept { return m_side; }

    // The chat line of one read: the side's name ("Axis" for 1, "Allies" for 2, nothing for any
    // other), "> " and the bytes, less one line feed at the end.
    static std::string chatLine(const std::string& sideName, const std::string& bytes);

private:
    std::string sideName() const;

    GuiServices& m_gui;
    TeamId m_side;
    std::shared_ptr<Pipe> m_pipe;
    int m_processId = 0;
    std::unique_ptr<ByteBuffer> m_line;
};
