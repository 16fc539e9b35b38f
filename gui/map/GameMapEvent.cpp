/*
 * Ties the tag copy to the event's lifetime: cloned in the constructor, freed in the destructor.
 */
#include "gui/map/GameMapEvent.h"

#include "platform/ui/boopsi/TagItems.h"

#include <new>

GameMapEvent::GameMapEvent(int32_t kind, const TagItem* tags)
    : m_kind(kind)
    , m_tags(ui::cloneTagItems(tags))
{
    if (!m_tags)
        throw std::bad_alloc();
}

GameMapEvent::~GameMapEvent()
{
    ui::freeTagItems(m_tags);
}
