#pragma once

#include <cstdint>
#include <deque>
#include <memory>

class GameMapEvent;
class SystemSignal;
struct TagItem;

// The map's notifications, first in first out. Each push raises the signal, so the map works the
// queue off at the next turn of the wait loop.
class GameMapEventQueue {
public:
    explicit GameMapEventQueue(std::shared_ptr<SystemSignal> signal) noexcept;
    ~GameMapEventQueue();
    GameMapEventQueue(const GameMapEventQueue&) = delete;
    GameMapEventQueue& operator=(const GameMapEventQueue&) = delete;

    void push(int32_t kind);
    // Throws std::bad_alloc when the tags cannot be copied; nothing is queued then.
    void push(int32_t kind, const TagItem* tags);

    bool empty() const noexcept { return m_events.empty(); }
    size_t size() const noexcept { return m_events.size(); }
    // The oldest event; the queue must not be empty.
    const GameMapEvent& front() const noexcept { return *m_events.front(); }
    void pop() noexcept { m_events.pop_front(); }

private:
    void append(std::unique_ptr<GameMapEvent> event);

    std::deque<std::unique_ptr<GameMapEvent>> m_events;
    std::shared_ptr<SystemSignal> m_signal;
};
