/*
 * Builds each event completely before touching the queue, so a failed copy neither queues nor
 * signals.
 */
#include "gui/map/GameMapEventQueue.h"

#include "foundation/system/SystemSignal.h"
#include "gui/map/GameMapEvent.h"

GameMapEventQueue::GameMapEventQueue(std::shared_ptr<SystemSignal> signal) noexcept
    : m_signal(std::move(signal))
{
}

GameMapEventQueue::~GameMapEventQueue() = default;

void GameMapEventQueue::push(int32_t kind)
{
    append(std::make_unique<GameMapEvent>(kind));
}

void GameMapEventQueue::push(int32_t kind, const TagItem* tags)
{
    append(std::make_unique<GameMapEvent>(kind, tags));
}

void GameMapEventQueue::append(std::unique_ptr<GameMapEvent> event)
{
    // The event goes in before the signal is raised, so a woken loop finds it.
    m_events.push_back(std::move(event));
    m_signal->raise();
}
