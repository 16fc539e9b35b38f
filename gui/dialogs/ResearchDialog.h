#pragma once

#include "gui/dialogs/DialogWindow.h"
#include "gui/toolkit/ActionListener.h"
#include "gui/toolkit/ChangeListener.h"

#include <memory>

class GuiServices;
class ReActionField;
class ReActionNumber;

namespace client {
class StartResearchRequest;
class UpdateResearchRequest;
} // namespace client

// The window of the research phase: the technologies the nation has, its treasury, the cost of
// the attempts chosen and their number, which the user sets, and "End Action". Made shared, so a
// change or a press keeps it until its request returns.
class ResearchDialog : public DialogWindow, public ActionListener, public ChangeListener {
public:
    ResearchDialog(GuiServices& gui, const client::StartResearchRequest& view);
    ~ResearchDialog() override;

    static std::shared_ptr<ResearchDialog> create(GuiServices& gui, const client::StartResearchRequest& view);

    // The attempts and the cost the server accepted.
    void update(const client::UpdateResearchRequest& view);
    // "End Action".
    void actionPerformed(ActionEvent& event) override;
    // The user changed the number of attempts.
    void stateChanged(ChangeEvent& event) override;

    const std::shared_ptr<ReActionNumber>& getAttemptsNumber() const noexcept { return m_attemptsNumber; }

private:
    GuiServices& m_gui;
    std::shared_ptr<ReActionField> m_treasuryField;
    std::shared_ptr<ReActionField> m_costField;
    std::shared_ptr<ReActionNumber> m_attemptsNumber;
};
