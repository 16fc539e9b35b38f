#pragma once

#include "foundation/ids/NationId.h"
#include "gui/toolkit/ReActionLayout.h"

#include <array>
#include <cstdint>
#include <memory>

class GuiServices;
class ReActionButton;
class ReActionField;
class TechnologyId;

// One nation's panel of the national summary: flag and name, income, treasury and the six
// technologies, those developed enabled and the others ghosted.
class NationSummary : public ReActionLayout {
public:
    // Throws bad_id for a nation without a small flag.
    NationSummary(GuiServices& gui, const NationId& nation, uint32_t income, uint32_t treasury);
    ~NationSummary() override;

    static std::shared_ptr<NationSummary> create(GuiServices& gui, const NationId& nation, uint32_t income,
                                                 uint32_t treasury);

    const NationId& getNationId() const noexcept { return m_nation; }
    // Enables the line of the technology; a value outside the six changes nothing.
    void enableTechnology(const TechnologyId& technology);
    void setIncome(uint32_t income);
    void setTreasury(uint32_t treasury);

private:
    static constexpr size_t TECHNOLOGIES = 6;

    NationId m_nation;
    std::shared_ptr<ReActionField> m_incomeField;
    std::shared_ptr<ReActionField> m_treasuryField;
    std::array<std::shared_ptr<ReActionButton>, TECHNOLOGIES> m_technologyLines;
};
