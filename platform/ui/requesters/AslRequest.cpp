/*
 * Hands out requesters as plain addresses and finds the owning objects again by them.
 * allocAslRequest makes the object for the type and files it in one shared map, aslRequest looks
 * the address up and runs it, and freeAslRequest drops the entry.
 */
#include "AslRequest.h"

#include "FileRequest.h"
#include "ScreenModeRequest.h"

#include "platform/DosError.h"
#include "platform/ui/boopsi/ApiCalls.h"

#include <map>
#include <memory>
#include <new>
#include <variant>

namespace ui {

namespace {

using Requester = std::variant<std::unique_ptr<FileRequest>, std::unique_ptr<ScreenModeRequest>>;

// The requesters made and not yet freed, by the address handed out.
std::map<void*, Requester>& requesters()
{
    static std::map<void*, Requester> s_requesters;
    return s_requesters;
}

// The key is the address the request itself gives out. If memory runs out in emplace, the
// unique_ptr frees the request and allocAslRequest catches the exception.
template <typename Request>
void* add(const TagItem* tags)
{
    auto request = std::make_unique<Request>(tags);
    void* address = request->request();
    requesters().emplace(address, std::move(request));
    return address;
}

} // namespace

void* allocAslRequest(uint32_t type, const TagItem* tags)
{
    detail::enterCall({.name = "allocAslRequest", .tags = tags});
    try {
        switch (type) {
        case ASL_FileRequest:
            return add<FileRequest>(tags);
        case ASL_ScreenModeRequest:
            return add<ScreenModeRequest>(tags);
        default:
            return nullptr;
        }
    } catch (const std::bad_alloc&) {
        platform::setIoErr(platform::ERROR_NO_FREE_STORE);
        return nullptr;
    }
}

bool aslRequest(void* requester, const TagItem* tags)
{
    detail::enterCall({.name = "aslRequest", .tags = tags});
    const auto found = requesters().find(requester);
    if (found == requesters().end())
        return false;
    // Cleared before the run, so that after false a cancel (0) can be told from lack of memory
    // (103).
    platform::setIoErr(0);
    try {
        return std::visit([tags](auto& request) { return request->run(tags); }, found->second);
    } catch (const std::bad_alloc&) {
        platform::setIoErr(platform::ERROR_NO_FREE_STORE);
        return false;
    }
}

// Erasing the entry destroys the request; an address that is not in the map changes nothing.
void freeAslRequest(void* requester)
{
    requesters().erase(requester);
}

} // namespace ui
