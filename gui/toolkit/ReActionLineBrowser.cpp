/*
 * Shows a bounded running text in a read-only list browser gadget. The gadget works on m_lines, a
 * list owned here, while addLine() drops and appends nodes through the gadget's own methods and
 * keeps m_lineCount in step with their results.
 */
#include "gui/toolkit/ReActionLineBrowser.h"

#include "gui/toolkit/Font.h"
#include "platform/ui/boopsi/Gadget.h"
#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/classes/ButtonGadget.h"

#include <algorithm>
#include <new>

// The limit is raised to at least 1; with 0, the first addLine() would ask to remove the head of
// an empty list.
ReActionLineBrowser::ReActionLineBrowser(uint32_t lineLimit, uint32_t minVisible, const Font& font)
    : m_lineLimit(std::max(lineLimit, uint32_t{1}))
{
    TagList tags;
    tags.add(ui::GA_ReadOnly, 1);
    tags.add(ui::GA_TextAttr, &font.getTextAttr());
    tags.add(ui::LISTBROWSER_ColumnInfo, m_columns);
    tags.add(ui::LISTBROWSER_Labels, &m_lines);
    tags.add(ui::LISTBROWSER_WrapText, 1);
    tags.add(ui::LISTBROWSER_MinVisible, minVisible);
    ui::Object* object = ui::newObject(nullptr, ui::LISTBROWSER_CLASS_NAME, tags.getTags());
    if (!object)
        throw std::bad_alloc();
    setObject(object);
}

ReActionLineBrowser::~ReActionLineBrowser()
{
    // The gadget lives on until the base destructor, so it must let go of the list before the
    // nodes are freed.
    setAttrs({{ui::LISTBROWSER_Labels, nullptr}});
    ui::freeListBrowserList(&m_lines);
}

std::shared_ptr<ReActionLineBrowser> ReActionLineBrowser::create(
    uint32_t lineLimit, uint32_t minVisible, const Font& font)
{
    return std::make_shared<ReActionLineBrowser>(lineLimit, minVisible, font);
}

void ReActionLineBrowser::addLine(const std::string& text)
{
    // With a limit of 3 and 3 lines held, the head goes and the count falls to 2, then the new
    // line brings it back to 3.
    if (m_lineCount >= m_lineLimit) {
        ui::lbRemNode removal{{ui::LBM_REMNODE}, nullptr, ui::getHead(&m_lines)};
        if (ui::doMethod(getObject(), &removal))
            --m_lineCount;
    }
    TagList attributes;
    attributes.add(ui::LBNA_Column, 1);
    attributes.add(ui::LBNCA_CopyText, 1);
    attributes.add(ui::LBNCA_Text, text.c_str());
    attributes.add(ui::LBNCA_WordWrap, 1);
    ui::lbAddNode addition{{ui::LBM_ADDNODE}, nullptr, ui::getTail(&m_lines), attributes.getTags()};
    if (!ui::doMethod(getObject(), &addition))
        return;
    ++m_lineCount;
    setAttrs({{ui::LISTBROWSER_MakeVisible, m_lineCount}});
    redraw();
}
