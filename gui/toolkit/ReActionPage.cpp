/*
 * Makes a layout that keeps its title by reference and gives up its platform object once a
 * container holds it.
 */
#include "gui/toolkit/ReActionPage.h"

#include "platform/ui/boopsi/Objects.h"

ReActionPage::ReActionPage(const std::string& title)
    : m_title(title)
{
}

ReActionPage::~ReActionPage()
{
    if (ui::containerOf(getObject()))
        setObject(nullptr);
}

std::shared_ptr<ReActionPage> ReActionPage::create(const std::string& title)
{
    return std::make_shared<ReActionPage>(title);
}
