#pragma once

#include "gui/tools/ToolBarReport.h"

#include <cstdint>
#include <memory>

class GuiServices;
class ReActionField;
class ReActionLayout;

// The report of combat movement: what the moving nation's entries into neutral territories cost
// so far, above its treasury.
class NeutralCostReport : public ToolBarReport {
public:
    // Both values stay empty until set. Throws std::bad_alloc when a gadget cannot be made.
    explicit NeutralCostReport(GuiServices& gui);
    ~NeutralCostReport() override;

    std::shared_ptr<ReActionLayout> getLayout() override { return m_layout; }

    void setNeutralCost(uint32_t cost);
    void setTreasury(uint32_t treasury);

private:
    GuiServices* m_gui;
    std::shared_ptr<ReActionLayout> m_layout;
    std::shared_ptr<ReActionField> m_treasury;
    std::shared_ptr<ReActionField> m_neutralCost;
};
