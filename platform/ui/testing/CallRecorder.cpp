/*
 * Registers itself as an observer of the object layer's calls and turns each one into a record of
 * its own, which the queries then copy out by name or in order. Registration spans the object's
 * lifetime, so calls made before or after it leave no trace.
 */
#include "CallRecorder.h"

#include "platform/ui/boopsi/Classes.h"
#include "platform/ui/boopsi/TagItems.h"

namespace ui::testing {

CallRecorder::CallRecorder()
{
    detail::addCallObserver(this);
}

CallRecorder::~CallRecorder()
{
    detail::removeCallObserver(this);
}

std::vector<RecordedCall> CallRecorder::callsNamed(const std::string& name) const
{
    std::vector<RecordedCall> found;
    for (const RecordedCall& call : m_calls) {
        if (call.name == name)
            found.push_back(call);
    }
    return found;
}

std::vector<std::string> CallRecorder::names() const
{
    std::vector<std::string> found;
    for (const RecordedCall& call : m_calls)
        found.push_back(call.name);
    return found;
}

bool CallRecorder::onCall(const detail::ApiCall& call)
{
    RecordedCall record{call.name, {}, call.cls, call.method, call.attribute, {}};
    // A private class keeps an empty name even if the call also carries a public one; publicName
    // counts only when there is no class pointer.
    if (call.cls && call.cls->cl_ID)
        record.className = call.cls->cl_ID;
    else if (!call.cls && call.publicName)
        record.className = call.publicName;
    const TagItem* cursor = call.tags;
    while (const TagItem* item = nextTagItem(&cursor))
        record.tags.emplace_back(item->ti_Tag, item->ti_Data);
    m_calls.push_back(std::move(record));
    // True lets the call go ahead.
    return true;
}

} // namespace ui::testing
