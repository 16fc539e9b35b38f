#pragma once

#include "server/model/ModelIterators.h"
#include "server/model/TerritoryKey.h"

#include <boost/graph/adjacency_list.hpp>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>

// The border graph: one vertex per territory that has a border, in order of creation, and one
// edge per border in the order added, kept with its two ends as given. Each vertex lists its
// borders in the order added, which fixes the order of every adjacency and breadth-first walk.
class BorderGuard {
    struct Vertex {
        Territory* territory;
    };

public:
    using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS, Vertex,
                                        boost::no_property, boost::no_property, boost::listS>;

    // The two ends of every border, in the order added.
    class BorderRange {
    public:
        BorderRange(const Graph& graph);
        bool hasNext() const { return m_cursor != m_end; }
        std::pair<Territory*, Territory*> next();

    private:
        const Graph* m_graph;
        Graph::edge_iterator m_cursor;
        Graph::edge_iterator m_end;
    };

    // Adds the border; a border from a territory to itself adds nothing. Duplicates are kept.
    void addBorder(Territory* first, Territory* second);
    bool areAdjacent(TerritoryKey a, TerritoryKey b) const;
    // A new iteration over the far end of each border of the territory, in border order (the
    // bare Terrain when it has none); the caller deletes it.
    Terrain* adjacentTerritories(TerritoryKey territory) const;
    // A new iteration over every territory reachable from the territory, each once with its
    // distance in borders, in breadth-first order (the bare Neighborhood when it has no border);
    // the caller deletes it.
    Neighborhood* neighborhood(TerritoryKey start) const;
    BorderRange borders() const { return BorderRange(m_graph); }

private:
    using VertexIndex = Graph::vertex_descriptor;

    std::optional<VertexIndex> findVertex(const TerritoryId& id) const;
    VertexIndex vertexOf(Territory* territory);

    Graph m_graph;
    // The vertex of each territory identifier value, so a look-up does not walk the vertices.
    std::unordered_map<uint32_t, VertexIndex> m_vertices;
};

using BorderRange = BorderGuard::BorderRange;
