/*
 * Keeps one process-wide point table; load replaces it only after the new one is read, and find
 * uses an empty fallback.
 */
#include "gui/render/MarkerLoci.h"

#include <memory>

namespace {
std::unique_ptr<MarkerLoci> s_loaded;
const PointTable s_empty;
}

MarkerLoci::MarkerLoci(const std::string& path)
{
    m_table.read(path, "MarkerLoci", "Loci", "Locus");
}

void MarkerLoci::load()
{
    s_loaded = std::make_unique<MarkerLoci>(PATH);
}

MarkerLoci::Range MarkerLoci::find(TerritoryId territory)
{
    return (s_loaded ? s_loaded->m_table : s_empty).find(territory);
}
