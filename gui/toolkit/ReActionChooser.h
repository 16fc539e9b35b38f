#pragma once

#include "gui/toolkit/ReActionGadget.h"
#include "platform/ui/boopsi/ExecList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ActionListener;

// A button showing one of a fixed list of texts; a press pops the list up, and a pick is told to
// the one listener as an action event whose source is the chooser.
class ReActionChooser : public ReActionGadget {
public:
    // Starts on the first text. Throws std::bad_alloc when an entry or the object cannot be made,
    // leaving nothing made.
    explicit ReActionChooser(const std::vector<std::string>& texts);
    ~ReActionChooser() override;

    static std::shared_ptr<ReActionChooser> create(const std::vector<std::string>& texts);

    // Not owned; null tells nobody.
    void setActionListener(ActionListener* listener) noexcept { m_listener = listener; }
    // The index of the entry shown, 0 first; 0 when it cannot be read.
    uint32_t getSelected() const;

    // Tells the listener, if any.
    void gadgetUp(const ButtonState& buttons, const Location& location) override;

private:
    void freeLabels() noexcept;

    ui::List m_labels;
    std::vector<std::string> m_texts;
    ActionListener* m_listener = nullptr;
};
