#include "NotifyDialog.h"

#include "DialogLayout.h"
#include "ModalLoop.h"
#include "gui/map/PenTable.h"
#include "gui/toolkit/ReActionButton.h"
#include "gui/toolkit/ReActionLabel.h"
#include "gui/toolkit/ReActionLayout.h"
#include "gui/toolkit/VideoScreen.h"

#include <cstddef>
#include <cstdint>

namespace {

// A 50 % checker of the ground pen.
constexpr uint16_t CHECKER[] = {0x5555, 0xAAAA};
constexpr std::size_t GROUND_PEN = 0;

} // namespace

NotifyDialog::NotifyDialog(VideoScreen& screen, PenTable& pens, const std::string& title, const std::string& text,
    const std::string& buttonText)
    : ReActionWindow(&screen, false)
{
    auto root = ReActionRootLayout::create(screen, *pens.getPen(GROUND_PEN), CHECKER);
    root->setOrientation(ReActionLayout::VERTICAL);
    root->setHorizontalAlignment(ReActionLayout::CENTRE);
    root->setVerticalAlignment(ReActionLayout::CENTRE);
    root->setSpaceInner(true);
    setRootLayout(root);

    auto textBox = ReActionLayout::create();
    textBox->setOrientation(ReActionLayout::VERTICAL);
    textBox->setBevelStyle(ReActionLayout::THIN_FRAME);
    textBox->setSpaceInner(true);
    root->add(textBox);
    textBox->add(ReActionLabel::create(text));

    auto button = ReActionButton::create(buttonText);
    button->setActionListener(this);
    // The text takes the spare room; the button keeps its own size.
    addLoneButton(*root, button);

    setTitle(title);
    setPosition(CENTER_SCREEN);
}

void NotifyDialog::run()
{
    runModal(*this, m_done);
}

void NotifyDialog::actionPerformed(ActionEvent&)
{
    m_done = true;
}
