/*
 * Holds the element names as named arrays because ViewList and ViewItem take the name as a const
 * char* template argument, which may not point to a string literal. Being inline, each array has
 * one address in the whole program, so a list type built on it is the same type in every source
 * file.
 */
#pragma once

// The names of the list and item elements of the views.
namespace view_names {
inline constexpr char ALIVE[] = "Alive";
inline constexpr char ALIVE_LIST[] = "AliveList";
inline constexpr char ATTACKER_LIST[] = "AttackerList";
inline constexpr char ATTACKERS[] = "Attackers";
inline constexpr char BATTLE_SITES[] = "BattleSites";
inline constexpr char CARGO_LIST[] = "CargoList";
inline constexpr char CARGO_UNIT[] = "CargoUnit";
inline constexpr char CARGO_UNIT_LIST[] = "CargoUnitList";
inline constexpr char DEAD[] = "Dead";
inline constexpr char DEAD_LIST[] = "DeadList";
inline constexpr char DEFENDER_LIST[] = "DefenderList";
inline constexpr char DEFENDERS[] = "Defenders";
inline constexpr char DEPLOYABLE[] = "Deployable";
inline constexpr char DEPLOYED[] = "Deployed";
inline constexpr char LADED_CARGO_LIST[] = "LadedCargoList";
// OpenViewRequest and UpdateUnitRequest write a stack's cargo under this name, AddUnitRequest
// under CARGO_UNIT.
inline constexpr char LADED_UNIT[] = "LadedUnit";
inline constexpr char LADED_UNIT_LIST[] = "LadedUnitList";
inline constexpr char PATH_LIST[] = "PathList";
inline constexpr char PURCHASABLE[] = "Purchasable";
inline constexpr char PURCHASED[] = "Purchased";
inline constexpr char ROCKET_ATTACK[] = "RocketAttack";
inline constexpr char SUMMARY[] = "Summary";
inline constexpr char SUMMARY_LIST[] = "SummaryList";
inline constexpr char TECHNOLOGY_LIST[] = "TechnologyList";
inline constexpr char TERRITORY[] = "Territory";
inline constexpr char TERRITORY_LIST[] = "TerritoryList";
// Shared by items of different shape: a purchase entry has two fields, a stack in OpenViewRequest
// eight.
inline constexpr char UNIT[] = "Unit";
inline constexpr char UNIT_LIST[] = "UnitList";
inline constexpr char UNLADED_CARGO_LIST[] = "UnladedCargoList";
inline constexpr char WITHDRAWN[] = "Withdrawn";
inline constexpr char WITHDRAWN_LIST[] = "WithdrawnList";
} // namespace view_names
