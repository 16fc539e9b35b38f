#pragma once

#include "gui/tools/ToolBarReport.h"

#include <cstdint>
#include <memory>
#include <string>

class GuiServices;
class NationId;
class ReActionLayout;

// The report of the combat phase: the fighters and bombers that anti-aircraft guns shot down
// and, after a rocket attack, the flag of the nation it hit and what the nation lost.
class CombatReport : public ToolBarReport {
public:
    // Throws std::bad_alloc when a gadget cannot be made.
    CombatReport(GuiServices& gui, uint32_t fighterKills, uint32_t bomberKills);
    ~CombatReport() override;

    std::shared_ptr<ReActionLayout> getLayout() override { return m_layout; }

    // Appends the line of the rocket attack; called at most once. Throws bad_id for a nation
    // without a flag picture.
    void setRocketAttack(const NationId& nation, uint32_t amount);

private:
    GuiServices* m_gui;
    std::shared_ptr<ReActionLayout> m_layout;
    std::string m_amountText;
};
