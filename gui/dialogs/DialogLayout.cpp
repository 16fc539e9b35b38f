#include "DialogLayout.h"

#include "gui/toolkit/ReActionButton.h"
#include "gui/toolkit/ReActionLayout.h"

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
