#pragma once

// The names of the list and item elements of the views.
namespace view_names {
inline constexpr char CARGO_UNIT[] = "CargoUnit";
inline constexpr char CARGO_UNIT_LIST[] = "CargoUnitList";
inline constexpr char DEPLOYABLE[] = "Deployable";
inline constexpr char DEPLOYED[] = "Deployed";
inline constexpr char LADED_UNIT[] = "LadedUnit";
inline constexpr char LADED_UNIT_LIST[] = "LadedUnitList";
inline constexpr char PURCHASABLE[] = "Purchasable";
inline constexpr char PURCHASED[] = "Purchased";
inline constexpr char SUMMARY[] = "Summary";
inline constexpr char SUMMARY_LIST[] = "SummaryList";
inline constexpr char TECHNOLOGY_LIST[] = "TechnologyList";
inline constexpr char TERRITORY[] = "Territory";
inline constexpr char TERRITORY_LIST[] = "TerritoryList";
inline constexpr char UNIT[] = "Unit";
inline constexpr char UNIT_LIST[] = "UnitList";
} // namespace view_names
