#pragma once

#include "foundation/containers/TagList.h"
#include "gui/toolkit/TagPair.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>

namespace ui {
struct Object;
struct Window;
} // namespace ui

class ReActionWindow;

// A toolkit object: it owns exactly one object of the platform's GUI classes, passes attribute
// changes on to it and knows the window it belongs to. Not copyable: the platform object has
// one owner. One made by its maker is shared, so that its window can keep it alive while it
// handles the object's input.
class ReActionObject : public std::enable_shared_from_this<ReActionObject> {
public:
    // Disposes the platform object, if one was made.
    virtual ~ReActionObject();
    ReActionObject(const ReActionObject&) = delete;
    ReActionObject& operator=(const ReActionObject&) = delete;

    // Called when the object becomes part of an attached window; nothing here.
    virtual void attach();
    // Passed on to the owner, up to the window at the top of the tree.
    virtual void invalidate();
    // Applies the pairs before the first TAG_END, in order, in one tag list; with none, nothing
    // is called. Throws std::bad_alloc when the list cannot be made, and then applies nothing.
    virtual void setAttrs(std::initializer_list<TagPair> pairs);

    void setOwner(ReActionObject* owner) noexcept { m_owner = owner; }
    // Whether the owner chain leads from this object up to that one (never to itself).
    bool isWithin(const ReActionObject& container) const noexcept;
    ui::Object* getObject() const noexcept { return m_object; }
    // The window the object belongs to, and its Intuition window while it is open; null clears
    // both.
    void setWindow(ReActionWindow* window);
    // The window it was last attached in, or null.
    ReActionWindow* getReActionWindow() const noexcept { return m_reActionWindow; }
    // The window at the top of the owner chain: the one whose tree holds the object now; null
    // when the chain ends elsewhere.
    ReActionWindow* findTreeWindow() noexcept;

protected:
    ReActionObject() noexcept = default;

    // The derived constructor stores the object it made; an object that another platform object
    // disposes is cleared before this destructor runs.
    void setObject(ui::Object* object) noexcept { m_object = object; }
    ReActionObject* getOwner() const noexcept { return m_owner; }
    ui::Object* getWindowObject() const noexcept { return m_windowObject; }
    // The Intuition window while it is open, or null: a window closed since setWindow is none.
    ui::Window* getWindow() const noexcept;
    // The pairs before the first TAG_END as a tag list; none when the first tag ends them.
    static std::optional<TagList> toTagList(std::initializer_list<TagPair> pairs);
    // Takes what a change of the object's attributes invalidated: when its size may have changed,
    // the layouts it is in measure it again when they are next laid out.
    void changed(uintptr_t invalidated) const noexcept;

private:
    ui::Object* m_object = nullptr;
    ReActionObject* m_owner = nullptr;
    ui::Object* m_windowObject = nullptr;
    ui::Window* m_window = nullptr;
    ReActionWindow* m_reActionWindow = nullptr;
};
