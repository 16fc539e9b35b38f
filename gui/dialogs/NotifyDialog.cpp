/*
 * Builds the notice as a framed text above a lone button, then waits in run() on m_done, the flag
 * that runModal() watches and a press sets.
 */
#include "NotifyDialog.h"

#include "DialogLayout.h"
#include "gui/map/PenTable.h"
#include "gui/toolkit/ReActionButton.h"
#include "gui/toolkit/ReActionLabel.h"
#include "gui/toolkit/ReActionLayout.h"
#include "gui/toolkit/VideoScreen.h"

#include <cstddef>
#include <cstdint>

namespace {

// The ground pen, seen through the checker.
constexpr std::size_t GROUND_PEN = 0;

} // namespace

NotifyDialog::NotifyDialog(VideoScreen& screen, PenTable& pens, const std::string& title, const std::string& text,
    const std::string& buttonText)
    : DialogWindow(screen, nullptr)
{
    auto root = makeCheckeredColumn(screen, *pens.getPen(GROUND_PEN));
    setRootLayout(root);
    addFramedText(*root, ReActionLabel::create(text));

    auto button = ReActionButton::create(buttonText);
    button->setActionListener(this);
    addLoneButton(*root, button);

    setTitle(title);
}

void NotifyDialog::run()
{
    runModal(m_done);
}

// This window is set as the listener of its one button alone, so the event needs no look: a press
// can only mean dismissal.
void NotifyDialog::actionPerformed(ActionEvent&)
{
    m_done = true;
}
