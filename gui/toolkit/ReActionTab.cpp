/*
 * Makes one tab label per page, hands the labels and the page group to a platform object, and
 * frees both in the order that object needs. Attaching goes from the tab to the group, which
 * passes it on to its pages.
 */
#include "gui/toolkit/ReActionTab.h"

#include "gui/toolkit/ReActionPage.h"
#include "gui/toolkit/ReActionPageGroup.h"
#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/classes/ClickTabGadget.h"

#include <new>
#include <stdexcept>

ReActionTab::ReActionTab(const std::shared_ptr<ReActionPageGroup>& pageGroup)
    : m_pageGroup(pageGroup)
{
    const auto& pages = m_pageGroup->getPages();
    if (pages.empty())
        throw std::invalid_argument("no pages");
    // Numbers follow the page order from 0, so three pages get 0, 1 and 2, and CLICKTAB_Current 0
    // selects the first.
    int32_t number = 0;
    for (const std::shared_ptr<ReActionPage>& page : pages) {
        const TagItem tags[] = {{ui::TNA_Text, reinterpret_cast<uintptr_t>(page->getTitle().c_str())},
            {ui::TNA_Number, static_cast<uintptr_t>(number++)}, {TAG_DONE, 0}};
        ui::Node* node = ui::allocClickTabNode(tags);
        if (!node) {
            // If the third label fails, the two already in the list are freed here.
            freeLabels();
            throw std::bad_alloc();
        }
        ui::addTail(&m_labels, node);
    }
    const TagItem tags[] = {{ui::CLICKTAB_Labels, reinterpret_cast<uintptr_t>(&m_labels)},
        {ui::CLICKTAB_PageGroup, reinterpret_cast<uintptr_t>(m_pageGroup->getObject())},
        {ui::CLICKTAB_Current, 0}, {TAG_DONE, 0}};
    ui::Object* object = ui::newObject(nullptr, ui::CLICKTAB_CLASS_NAME, tags);
    if (!object) {
        freeLabels();
        throw std::bad_alloc();
    }
    setObject(object);
}

ReActionTab::~ReActionTab()
{
    freeLabels();
    // Released before the base destructor disposes the tab's object, so the group still finds
    // itself in a container and gives up its own object.
    m_pageGroup.reset();
}

std::shared_ptr<ReActionTab> ReActionTab::create(const std::shared_ptr<ReActionPageGroup>& pageGroup)
{
    return std::make_shared<ReActionTab>(pageGroup);
}

void ReActionTab::attach()
{
    ReActionGadget::attach();
    m_pageGroup->setWindow(getReActionWindow());
    m_pageGroup->attach();
}

void ReActionTab::freeLabels()
{
    // The object must let go of the list before its nodes are freed. While the constructor is
    // failing there is no object yet.
    if (getObject())
        setAttrs({{ui::CLICKTAB_Labels, nullptr}});
    while (ui::Node* node = ui::remHead(&m_labels))
        ui::freeClickTabNode(node);
}
