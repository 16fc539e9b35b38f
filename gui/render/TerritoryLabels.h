#pragma once

#include "foundation/ids/NationId.h"
#include "foundation/ids/TerritoryId.h"
#include "gui/render/BoxTable.h"

#include <cstdint>
#include <map>
#include <string>

// The label tables of the map: the box of each land territory's name, the box of each nation's
// capital marker, and the catalog numbers of the territories' short labels and full names.
class TerritoryLabels {
public:
    static constexpr const char* CAPITALS_PATH = "Data/Map/CapitalLabels.zel";
    static constexpr const char* LABELS_PATH = "Data/Map/TerritoryLabels.zel";
    static constexpr uint32_t FIRST_LABEL_TEXT = 128;
    static constexpr uint32_t FIRST_NAME_TEXT = 198;

    // Builds the process's tables from the two files (relative to the current directory).
    // Throws data_error naming the file that failed.
    static void load();
    // The label box of a territory; the all-zero box when it has none or nothing is loaded.
    static Box getBox(TerritoryId territory);

    // Tables of their own, from the two paths; throws data_error naming the file that failed.
    TerritoryLabels(const std::string& capitalsPath, const std::string& labelsPath);

    const BoxTable<NationId>& capitals() const noexcept { return m_capitals; }
    const BoxTable<TerritoryId>& labels() const noexcept { return m_labels; }
    // 0 (catalog text "*NULL*") for a territory without a name: the sea zones.
    uint32_t labelTextOf(TerritoryId territory) const { return textOf(m_labelTexts, territory); }
    uint32_t nameTextOf(TerritoryId territory) const { return textOf(m_nameTexts, territory); }

    // The tables of the process, or null before the load.
    static const TerritoryLabels* loaded() noexcept;

private:
    static uint32_t textOf(const std::map<uint32_t, uint32_t>& texts, TerritoryId territory);

    std::map<uint32_t, uint32_t> m_nameTexts;
    std::map<uint32_t, uint32_t> m_labelTexts;
    BoxTable<NationId> m_capitals;
    BoxTable<TerritoryId> m_labels;
};
