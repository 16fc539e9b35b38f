/*
 * Builds the map's label tables and answers look-ups from them. The constructor numbers the texts
 * of the land territories and reads the two box files; load keeps the finished object in s_loaded,
 * which the static look-ups of this and three other classes consult. Before a load, the box
 * look-ups give a default box and the text look-ups 0.
 */
#include "gui/render/TerritoryLabels.h"

#include "gui/render/CapitalLabels.h"
#include "gui/render/TerritoryTextIds.h"

#include <memory>

namespace {

std::unique_ptr<TerritoryLabels> s_loaded;

// The land territories in increasing order; row i has label text 128 + i and name text 198 + i.
constexpr uint32_t LAND_TERRITORIES[] = {
    1, 2, 3, 4, 6, 8, 15, 16, 17, 18, 22, 25, 27, 28, 30, 31, 32, 33, 36, 37,
    41, 42, 43, 45, 46, 48, 49, 50, 57, 58, 59, 62, 63, 64, 65, 67, 68, 69, 70, 73,
    75, 76, 77, 78, 80, 82, 84, 85, 86, 88, 89, 93, 95, 97, 101, 102, 105, 107, 110, 111,
    113, 114, 119, 120, 121, 122, 123, 125, 129, 130,
};

} // namespace

TerritoryLabels::TerritoryLabels(const std::string& capitalsPath, const std::string& labelsPath)
{
    // The number follows the position in the list, not the id: territory 6 is row 4, so its name
    // is text 202 and its label text 132. The 70 rows take labels 128 to 197 and names 198 to 267,
    // so one more row would make the two ranges overlap.
    uint32_t row = 0;
    for (const uint32_t id : LAND_TERRITORIES)
        m_nameTexts.emplace(id, FIRST_NAME_TEXT + row++);
    row = 0;
    for (const uint32_t id : LAND_TERRITORIES)
        m_labelTexts.emplace(id, FIRST_LABEL_TEXT + row++);
    m_capitals.read(capitalsPath, "Capital");
    m_labels.read(labelsPath, "TerritoryLabel");
}

void TerritoryLabels::load()
{
    // A file that fails throws before the assignment, and tables loaded earlier stay in place. A
    // successful load destroys them, so pointers obtained from loaded() must not be kept across
    // it.
    s_loaded = std::make_unique<TerritoryLabels>(CAPITALS_PATH, LABELS_PATH);
}

const TerritoryLabels* TerritoryLabels::loaded() noexcept
{
    return s_loaded.get();
}

uint32_t TerritoryLabels::textOf(const std::map<uint32_t, uint32_t>& texts, TerritoryId territory)
{
    const auto found = texts.find(territory.value());
    return found == texts.end() ? 0 : found->second;
}

Box TerritoryLabels::getBox(TerritoryId territory)
{
    return s_loaded ? s_loaded->m_labels.getBox(territory) : Box();
}

Box CapitalLabels::getBox(NationId nation)
{
    const TerritoryLabels* labels = TerritoryLabels::loaded();
    return labels ? labels->capitals().getBox(nation) : Box();
}

uint32_t TerritoryLabelIds::getTextId(TerritoryId territory)
{
    const TerritoryLabels* labels = TerritoryLabels::loaded();
    return labels ? labels->labelTextOf(territory) : 0;
}

uint32_t TerritoryNameIds::getTextId(TerritoryId territory)
{
    const TerritoryLabels* labels = TerritoryLabels::loaded();
    return labels ? labels->nameTextOf(territory) : 0;
}
