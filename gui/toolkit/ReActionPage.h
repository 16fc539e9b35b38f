#pragma once

#include "gui/toolkit/ReActionLayout.h"

#include <memory>
#include <string>

// One page of a page group: a layout with the title its tab shows.
class ReActionPage : public ReActionLayout {
public:
    // The title is not copied: it must outlive the page and any tab made over it. Throws
    // std::bad_alloc when the object cannot be made.
    explicit ReActionPage(const std::string& title);
    // Once in a group, the group's object disposes the page's.
    ~ReActionPage() override;

    static std::shared_ptr<ReActionPage> create(const std::string& title);

    const std::string& getTitle() const noexcept { return m_title; }

private:
    const std::string& m_title;
};
