/*
 * Shared layout recipes for the dialogs: two makers of a centred root column and helpers that add
 * texts and buttons to a layout. The helpers differ in which weights they set to 0, that is, in
 * which direction a child takes no spare room. Each adds the child first and then makes its
 * settings, which name a child of that layout.
 */
#include "DialogLayout.h"

#include "gui/toolkit/ReActionButton.h"
#include "gui/toolkit/ReActionLayout.h"

namespace {

// Takes the root by value and returns the same pointer, so that both makers can pass a freshly
// created root straight through.
std::shared_ptr<ReActionRootLayout> centred(std::shared_ptr<ReActionRootLayout> root)
{
    root->setOrientation(ReActionLayout::VERTICAL);
    root->setHorizontalAlignment(ReActionLayout::CENTRE);
    root->setVerticalAlignment(ReActionLayout::CENTRE);
    root->setSpaceInner(true);
    return root;
}

} // namespace

std::shared_ptr<ReActionRootLayout> makeCentredColumn(const VideoScreen& screen)
{
    return centred(ReActionRootLayout::create(screen));
}

std::shared_ptr<ReActionRootLayout> makeCheckeredColumn(const VideoScreen& screen, Color& ground)
{
    return centred(ReActionRootLayout::create(screen, ground, CHECKER));
}

void addFramedText(ReActionLayout& layout, const std::shared_ptr<ReActionObject>& text)
{
    auto frame = ReActionLayout::create();
    frame->setOrientation(ReActionLayout::VERTICAL);
    frame->setBevelStyle(ReActionLayout::THIN_FRAME);
    frame->setSpaceInner(true);
    // Room between the frame and the text, now that the frame no longer spans the window.
    frame->setSpaceOuter(true);
    frame->add(text);
    // Added like a line of text, the frame gets no spare width or height and stays close around
    // its content.
    addTextLine(layout, frame);
}

void addLoneButton(ReActionLayout& layout, const std::shared_ptr<ReActionButton>& button)
{
    layout.add(button);
    layout.setChildNominalSize(button, true);
    layout.setChildWeightedWidth(button, 0);
    layout.setChildWeightedHeight(button, 0);
}

void addRowButton(ReActionLayout& row, const std::shared_ptr<ReActionButton>& button)
{
    row.add(button);
    row.setChildNominalSize(button, true);
    // Only the width is fixed here; the height keeps the row's default share, unlike that of a
    // lone button.
    row.setChildWeightedWidth(button, 0);
}

void addColumnButton(ReActionLayout& column, const std::shared_ptr<ReActionButton>& button)
{
    column.add(button);
    column.setChildNominalSize(button, true);
    // The mirror case of a row: the height is fixed and the width is left to the column, so that
    // stacked buttons come out equally wide.
    column.setChildWeightedHeight(button, 0);
}

void addTextLine(ReActionLayout& layout, const std::shared_ptr<ReActionObject>& text)
{
    layout.add(text);
    layout.setChildWeightedWidth(text, 0);
    layout.setChildWeightedHeight(text, 0);
}
