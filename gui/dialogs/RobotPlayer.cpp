/*
 * Starts a script's program with a pipe for its output and copies what arrives into the chat. The
 * constructor makes the pipe with this object as its listener, start() hands the pipe to the new
 * process, and pipeReady() takes one read per call through the buffer m_line. A failed read drops
 * the pipe for good but leaves m_processId, so end() still works.
 */
#include "RobotPlayer.h"

#include "gui/map/GameWindowPart.h"
#include "gui/map/GuiServices.h"

#include "foundation/containers/ByteBuffer.h"
#include "foundation/system/Pipe.h"
#include "foundation/system/SystemProcess.h"
#include "foundation/system/pipe_error.h"
#include "foundation/texts/Catalog.h"
#include "gui/tools/ToolBar.h"

#include <cstring>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <utility>

RobotPlayer::RobotPlayer(GuiServices& gui, const TeamId& side)
    : m_gui(gui)
    , m_side(side)
    , m_line(std::make_unique<ByteBuffer>(LINE_CAPACITY))
{
    m_pipe = gui.getProcess().createPipe(this);
}

RobotPlayer::~RobotPlayer() = default;

bool RobotPlayer::start(const std::string& program, const std::string& scriptPath)
{
    // With an error code passed, a path that cannot be examined counts as no regular file instead
    // of throwing.
    std::error_code error;
    if (!std::filesystem::is_regular_file(scriptPath, error))
        return false;
    return m_gui.getProcess().execute(program, {scriptPath}, m_pipe, m_processId);
}

void RobotPlayer::end()
{
    // The id is already 0 when the call runs, so a second end() does not name the same process
    // again.
    m_gui.getProcess().endProgram(std::exchange(m_processId, 0));
}

void RobotPlayer::pipeReady(Pipe&)
{
    try {
        m_pipe->read(*m_line);
    } catch (const pipe_error& failure) {
        std::cerr << "Robot of side " << m_side.value() << ": its output cannot be read ("
                  << std::strerror(failure.getCode()) << "); it is no longer shown" << std::endl;
        // Last use of the pipe: the wait loop holds no reference past this call.
        m_pipe.reset();
        return;
    }
    m_line->flip();
    // The end of the output, or nothing there after all: no line.
    if (m_line->getLimit() == 0)
        return;
    // The explicit length keeps a zero byte in the output from cutting the line short.
    const std::string bytes(reinterpret_cast<const char*>(m_line->getData()), m_line->getLimit());
    // The bytes have left the pipe by now: without a game window or tool bar they are dropped, not
    // kept for later.
    GameWindowPart* window = m_gui.getGameWindowPart();
    if (ToolBar* bar = window ? window->getToolBar() : nullptr)
        bar->addChatLine(chatLine(sideName(), bytes));
}

std::string RobotPlayer::chatLine(const std::string& sideName, const std::string& bytes)
{
    // "Axis" and "hi" with a line feed give "Axis> hi"; of two line feeds at the end, one stays.
    std::string line = sideName + "> " + bytes;
    if (!line.empty() && line.back() == '\n')
        line.pop_back();
    return line;
}

std::string RobotPlayer::sideName() const
{
    constexpr uint32_t FIRST_SIDE_NAME = 322;
    constexpr uint32_t SECOND_SIDE_NAME = 323;
    if (m_side != TeamId::TEAM_1 && m_side != TeamId::TEAM_2)
        return {};
    Catalog catalog;
    return catalog.getString(m_side == TeamId::TEAM_1 ? FIRST_SIDE_NAME : SECOND_SIDE_NAME);
}
