#pragma once

#include "gui/render/PointTable.h"

#include <string>

// The points at which a territory's unit markers are laid out, from "Data/Map/MarkerLoci.zel".
class MarkerLoci {
public:
    using Range = PointTable::Range;
    static constexpr const char* PATH = "Data/Map/MarkerLoci.zel";

    // Reads PATH (relative to the current directory) into the process's table. Throws
    // data_error with PATH.
    static void load();
    // The territory's loci in file order; empty before the load or when it has none.
    static Range find(TerritoryId territory);

    // A table of its own, read from the path; throws data_error.
    explicit MarkerLoci(const std::string& path);
    const PointTable& table() const noexcept { return m_table; }

private:
    PointTable m_table;
};
