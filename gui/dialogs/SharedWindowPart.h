#pragma once

#include <memory>
#include <utility>

class ReActionWindow;

// The core's hold on a dialog that shares itself with its own handlers: a handler that sends a
// request keeps the dialog, so the views handled meanwhile may end the hold without freeing the
// dialog under the handler; the dialog then goes when the handler returns.
template <typename Part, typename Dialog>
class SharedWindowPart : public Part {
public:
    explicit SharedWindowPart(std::shared_ptr<Dialog> dialog)
        : m_dialog(std::move(dialog))
    {
    }

    ReActionWindow* getWindow() noexcept override { return m_dialog.get(); }
    bool isOpen() const noexcept override { return m_dialog->isOpen(); }
    void setVisible(bool visible) override { m_dialog->setVisible(visible); }
    void reattach() override { m_dialog->reattach(); }

    Dialog& getDialog() const noexcept { return *m_dialog; }

protected:
    std::shared_ptr<Dialog> m_dialog;
};
