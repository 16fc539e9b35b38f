#pragma once

#include "gui/toolkit/ReActionGadget.h"

#include <memory>
#include <vector>

class ReActionPage;

// Pages in one place, one of them shown; a tab made over the group switches between them.
class ReActionPageGroup : public ReActionGadget {
public:
    // Throws std::bad_alloc when the object cannot be made.
    ReActionPageGroup();
    // Once bound to a tab, the tab's object disposes the group's.
    ~ReActionPageGroup() override;

    static std::shared_ptr<ReActionPageGroup> create();

    // Adds the page as the last one; the window numbers the gadgets anew on its next attach.
    void addPage(const std::shared_ptr<ReActionPage>& page);
    const std::vector<std::shared_ptr<ReActionPage>>& getPages() const noexcept { return m_pages; }

    // Registers the group, then gives every page the group's window and attaches it.
    void attach() override;

private:
    std::vector<std::shared_ptr<ReActionPage>> m_pages;
};
