/*
 * Builds a column of buttons from a small table and returns the mode of the one pressed. Each
 * button carries its mode as its command number, so actionPerformed only copies that number into
 * m_result and sets m_done, which ends the modal wait in run.
 */
#include "ModeDialog.h"

#include "foundation/system/SystemProcess.h"
#include "gui/dialogs/DialogLayout.h"
#include "gui/toolkit/ActionEvent.h"
#include "gui/toolkit/ReActionButton.h"
#include "gui/toolkit/ReActionLayout.h"
#include "gui/toolkit/VideoScreen.h"

#include <cstdint>
#include <typeinfo>

namespace {

constexpr uint32_t TEXT_CONNECT_NETWORK = 268;
constexpr uint32_t TEXT_HOST_NETWORK = 269;
constexpr uint32_t TEXT_SINGLE_PLAYER = 270;
constexpr uint32_t TEXT_QUIT = 271;
constexpr uint32_t TEXT_TITLE = 272;

} // namespace

ModeDialog::ModeDialog(VideoScreen& screen, const Cursor* pointer)
    : DialogWindow(screen, pointer)
{
    auto root = makeCentredColumn(screen);
    setRootLayout(root);

    auto buttons = ReActionLayout::create();
    buttons->setOrientation(ReActionLayout::VERTICAL);
    buttons->setHorizontalAlignment(ReActionLayout::CENTRE);
    buttons->setVerticalAlignment(ReActionLayout::CENTRE);
    buttons->setSpaceInner(true);
    root->add(buttons);

    struct Choice {
        uint32_t text;
        Mode mode;
        bool needsNetwork;
    };
    const Choice choices[] = {
        {TEXT_SINGLE_PLAYER, SINGLE_PLAYER, false},
        {TEXT_HOST_NETWORK, HOST_NETWORK, true},
        {TEXT_CONNECT_NETWORK, CONNECT_NETWORK, true},
        {TEXT_QUIT, QUIT, false},
    };
    SystemProcess& process = SystemProcess::instance();
    for (const Choice& choice : choices) {
        auto button = ReActionButton::create(m_catalog.getString(choice.text));
        button->setActionListener(this);
        button->setCommand(choice.mode);
        buttons->add(button);
        // The network is asked about once, while the dialog is built. Without it Host and Connect
        // are disabled, and Single player and Quit stay usable.
        if (choice.needsNetwork && !process.isNetworkReady())
            button->setEnabled(false);
        // Each keeps its own height, the column centred in the spare room.
        buttons->setChildNominalSize(button, true);
        buttons->setChildWeightedHeight(button, 0);
        // Quit alone keeps its own width too.
        if (choice.mode == QUIT)
            buttons->setChildWeightedWidth(button, 0);
    }

    setTitle(m_catalog.getString(TEXT_TITLE));
}

int ModeDialog::run()
{
    // Stands as the answer if the wait ends with no button pressed. m_done is not set back here,
    // which is why a second run gives QUIT.
    m_result = QUIT;
    runModal(m_done);
    return m_result;
}

void ModeDialog::actionPerformed(ActionEvent& event)
{
    // The cast to a reference throws std::bad_cast for any other source, so this listener may be
    // attached to ReActionButtons only.
    m_result = dynamic_cast<ReActionButton&>(*event.getSource()).getCommand();
    m_done = true;
}
