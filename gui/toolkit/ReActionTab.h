#pragma once

#include "gui/toolkit/ReActionGadget.h"
#include "platform/ui/boopsi/ExecList.h"

#include <memory>

class ReActionPageGroup;

// A row of tabs over a page group, one per page the group held when the tab was made; a click
// on a tab shows its page. The tab keeps the group alive, and its object disposes the group's.
class ReActionTab : public ReActionGadget {
public:
    // Throws std::invalid_argument "no pages" for a group without pages and std::bad_alloc when
    // a tab or the object cannot be made; nothing made is left behind.
    explicit ReActionTab(const std::shared_ptr<ReActionPageGroup>& pageGroup);
    ~ReActionTab() override;

    static std::shared_ptr<ReActionTab> create(const std::shared_ptr<ReActionPageGroup>& pageGroup);

    // Registers the tab, then gives the group the tab's window and attaches it.
    void attach() override;

private:
    void freeLabels();

    std::shared_ptr<ReActionPageGroup> m_pageGroup;
    ui::List m_labels;
};
