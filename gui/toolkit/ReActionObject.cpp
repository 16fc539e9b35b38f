/*
 * Ties a toolkit object to the platform object it disposes, to its owner and to its window. The
 * owner chain answers which window's tree an object belongs to, while setWindow() records the
 * window it is attached in; the two can differ until the next attach.
 */
#include "gui/toolkit/ReActionObject.h"

#include "gui/toolkit/ReActionWindow.h"
#include "platform/ui/boopsi/AttributeTable.h"
#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/classes/LayoutGadget.h"
#include "platform/ui/intuition/Window.h"
#include "platform/ui/intuition/WindowClass.h"

ReActionObject::~ReActionObject()
{
    if (m_object)
        ui::disposeObject(m_object);
    m_object = nullptr;
}

void ReActionObject::attach()
{
}

void ReActionObject::invalidate()
{
    if (m_owner)
        m_owner->invalidate();
}

void ReActionObject::setAttrs(std::initializer_list<TagPair> pairs)
{
    if (std::optional<TagList> tags = toTagList(pairs))
        changed(ui::setAttrs(m_object, tags->getTags()));
}

// The argument is the result of ui::setAttrs, read as a set of bits; other bits are ignored here.
void ReActionObject::changed(uintptr_t invalidated) const noexcept
{
    if (invalidated & static_cast<uintptr_t>(ui::Invalidates::Relayout))
        ui::forgetMeasures(m_object);
}

void ReActionObject::setWindow(ReActionWindow* window)
{
    m_reActionWindow = window;
    m_windowObject = window ? window->getObject() : nullptr;
    m_window = nullptr;
    // Stays 0 when the attribute gives no open window, which leaves m_window null.
    uintptr_t open = 0;
    if (window && ui::getAttr(ui::WINDOW_Window, m_windowObject, &open))
        m_window = reinterpret_cast<ui::Window*>(open);
}

bool ReActionObject::isWithin(const ReActionObject& container) const noexcept
{
    // Starts at the owner, so an object is not within itself.
    for (const ReActionObject* owner = m_owner; owner; owner = owner->m_owner)
        if (owner == &container)
            return true;
    return false;
}

ReActionWindow* ReActionObject::findTreeWindow() noexcept
{
    ReActionObject* top = this;
    while (top->m_owner)
        top = top->m_owner;
    return dynamic_cast<ReActionWindow*>(top);
}

ui::Window* ReActionObject::getWindow() const noexcept
{
    // The pointer was stored at the last setWindow() and the window may have closed since, so it
    // is checked at each use.
    return ui::isOpenWindow(m_window) ? m_window : nullptr;
}

std::optional<TagList> ReActionObject::toTagList(std::initializer_list<TagPair> pairs)
{
    // The size test must come first, as begin() of an empty list may not be read.
    if (pairs.size() == 0 || pairs.begin()->tag == TAG_END)
        return std::nullopt;
    std::optional<TagList> tags(std::in_place);
    for (const TagPair& pair : pairs) {
        // A TAG_END inside the list cuts it short: of three pairs with TAG_END second, only the
        // first is kept.
        if (pair.tag == TAG_END)
            break;
        tags->add(pair.tag, pair.data);
    }
    return tags;
}
