#pragma once

#include <cstdint>

struct TagItem;

// One notification of the map gadget, kept until the wait loop works it off.
class GameMapEvent {
public:
    explicit GameMapEvent(int32_t kind) noexcept
        : m_kind(kind)
    {
    }
    // With a copy of the tags, made with the layer's clone; throws std::bad_alloc when it cannot
    // be made.
    GameMapEvent(int32_t kind, const TagItem* tags);
    ~GameMapEvent();
    GameMapEvent(const GameMapEvent&) = delete;
    GameMapEvent& operator=(const GameMapEvent&) = delete;

    int32_t getKind() const noexcept { return m_kind; }
    // Null for an event made from a kind alone.
    const TagItem* getTags() const noexcept { return m_tags; }

private:
    int32_t m_kind;
    TagItem* m_tags = nullptr;
};
