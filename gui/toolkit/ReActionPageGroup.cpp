/*
 * Builds the platform object of a page group and keeps its pages alive beside it. A page goes both
 * into the shared list and into the platform object; attaching walks the list.
 */
#include "gui/toolkit/ReActionPageGroup.h"

#include "gui/toolkit/ReActionPage.h"
#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/classes/LayoutGadget.h"
#include "platform/ui/classes/PageGadget.h"

#include <new>

ReActionPageGroup::ReActionPageGroup()
{
    const TagItem tags[] = {{ui::LAYOUT_DeferLayout, 1}, {TAG_DONE, 0}};
    ui::Object* object = ui::newObject(nullptr, ui::PAGE_CLASS_NAME, tags);
    if (!object)
        throw std::bad_alloc();
    setObject(object);
}

ReActionPageGroup::~ReActionPageGroup()
{
    if (ui::containerOf(getObject()))
        setObject(nullptr);
    // Cleared while the group's object still stands: a page that finds its object in a container
    // leaves the disposal to that container.
    m_pages.clear();
}

std::shared_ptr<ReActionPageGroup> ReActionPageGroup::create()
{
    return std::make_shared<ReActionPageGroup>();
}

void ReActionPageGroup::addPage(const std::shared_ptr<ReActionPage>& page)
{
    m_pages.push_back(page);
    setAttrs({{ui::PAGE_Add, page->getObject()}});
    page->setOwner(this);
    invalidate();
}

void ReActionPageGroup::attach()
{
    ReActionGadget::attach();
    for (const std::shared_ptr<ReActionPage>& page : m_pages) {
        page->setWindow(getReActionWindow());
        page->attach();
    }
}
