#include "DialogLayout.h"

#include "gui/toolkit/ReActionButton.h"
#include "gui/toolkit/ReActionLayout.h"

std::shared_ptr<ReActionRootLayout> makeCentredColumn(const VideoScreen& screen)
{
    auto root = ReActionRootLayout::create(screen);
    root->setOrientation(ReActionLayout::VERTICAL);
    root->setHorizontalAlignment(ReActionLayout::CENTRE);
    root->setVerticalAlignment(ReActionLayout::CENTRE);
    root->setSpaceInner(true);
    return root;
}

void addLoneButton(ReActionLayout& layout, const std::shared_ptr<ReActionButton>& button)
{
    layout.add(button);
    layout.setChildNominalSize(button, true);
    layout.setChildWeightedWidth(button, 0);
    layout.setChildWeightedHeight(button, 0);
}

void addTextLine(ReActionLayout& layout, const std::shared_ptr<ReActionObject>& text)
{
    layout.add(text);
    layout.setChildWeightedWidth(text, 0);
    layout.setChildWeightedHeight(text, 0);
}
