#pragma once

#include "gui/dialogs/SummaryPart.h"
#include "gui/dialogs/DialogWindow.h"
#include "gui/toolkit/ActionListener.h"

#include <memory>
#include <vector>

class GuiServices;
class NationSummary;
class ReActionLayout;

// The national summary: one panel per nation of the game side by side, and "Ok", which closes
// the window; the core, its window listener, then frees the dialog.
class NationalSummaryDialog : public DialogWindow, public SummaryPart, public ActionListener {
public:
    explicit NationalSummaryDialog(GuiServices& gui);
    ~NationalSummaryDialog() override;

    // One panel per record, in the view's order; once, after construction.
    void update(const client::NotifySummaryRequest& view) override;
    // The first panel of the view's nation; none: nothing.
    void updateNation(const client::UpdateNationRequest& view) override;
    // "Ok".
    void actionPerformed(ActionEvent& event) override;

    const std::vector<std::shared_ptr<NationSummary>>& getPanels() const noexcept { return m_panels; }

    ReActionWindow* getWindow() noexcept override { return this; }
    bool isOpen() const noexcept override { return ReActionWindow::isOpen(); }
    void setVisible(bool visible) override { ReActionWindow::setVisible(visible); }
    void reattach() override { ReActionWindow::reattach(); }

private:
    GuiServices& m_gui;
    std::vector<std::shared_ptr<NationSummary>> m_panels;
    std::shared_ptr<ReActionLayout> m_panelRow;
};
