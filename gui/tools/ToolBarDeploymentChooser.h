#pragma once

#include "foundation/ids/UnitType.h"
#include "gui/toolkit/ActionListener.h"
#include "gui/toolkit/ReActionLayout.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class ChangeListener;
class GuiServices;
class NationId;
class ReActionBitMap;
class ReActionButton;

namespace client {
class StartUnitDeploymentRequest;
class UpdateDeployableUnitsRequest;
} // namespace client

// The unit chooser of the placement phase: the unit types still to place, one of them shown with
// its picture and how many are left, stepped through with two arrows. Every fill, update and step
// tells its change listener (the tool bar), which names the choice to the placement controller.
class ToolBarDeploymentChooser : public ReActionLayout, public ActionListener {
public:
    // One unit type still to place. It keeps the picture it was made with.
    struct Entry {
        // Throws bad_id for a type or nation without pictures.
        Entry(const UnitType& type, const NationId& nation, uint32_t count);

        UnitType type;
        uint32_t count;
        std::shared_ptr<ReActionBitMap> picture;
    };

    // The arrows' commands.
    enum Command : int32_t { PREVIOUS = 1, NEXT = 2 };

    // No entries, no choice, no listener. Throws std::bad_alloc when a gadget cannot be made.
    explicit ToolBarDeploymentChooser(GuiServices* gui);
    ~ToolBarDeploymentChooser() override;
    ToolBarDeploymentChooser(const ToolBarDeploymentChooser&) = delete;
    ToolBarDeploymentChooser& operator=(const ToolBarDeploymentChooser&) = delete;

    static std::shared_ptr<ToolBarDeploymentChooser> create(GuiServices* gui);

    // Not owned; null tells nobody.
    void setChangeListener(ChangeListener* listener) noexcept { m_listener = listener; }

    // Fills an empty chooser and chooses its first entry; a chooser with entries ignores it, and
    // a view without units shows and tells nothing.
    void update(const client::StartUnitDeploymentRequest& view);
    // Merges the view's list: gone types go, known ones take the new count, new ones come last;
    // the choice stays where its type is still listed, else the first entry. Always tells.
    void update(const client::UpdateDeployableUnitsRequest& view);

    bool hasChoice() const noexcept { return m_choice.has_value(); }
    // Throws invalid_choice when none is chosen.
    UnitType getChoice() const;
    const std::vector<Entry>& getEntries() const noexcept { return m_entries; }

    // The arrows: with two entries or more, the previous or next entry, wrapping round.
    void actionPerformed(ActionEvent& event) override;
    // The chosen entry's picture and count, or the empty text on both buttons.
    void showChoice();
    void fireStateChanged();

private:
    void addArrow(ReActionLayout& row, int32_t glyph, Command command);
    // The position of the type's entry, or none.
    std::optional<size_t> find(const UnitType& type) const;

    GuiServices* m_gui;
    std::shared_ptr<ReActionButton> m_pictureButton;
    std::shared_ptr<ReActionButton> m_countButton;
    std::shared_ptr<ReActionLayout> m_choiceBox;
    std::vector<Entry> m_entries;
    std::optional<size_t> m_choice;
    ChangeListener* m_listener = nullptr;
};
