/*
 * Keeps the map's borders as an undirected graph and answers questions of adjacency and distance.
 * addBorder creates vertices on demand through vertexOf, and m_vertices leads from a territory's
 * identifier to its vertex for the later look-ups. Adjacency walks read the live graph, while a
 * neighbourhood is worked out in full by a breadth-first search and then walked from its own copy.
 */
#include "server/model/BorderGuard.h"

#include <boost/graph/breadth_first_search.hpp>
#include <vector>

namespace {

using Graph = BorderGuard::Graph;

// The far end of each border of one vertex, in the vertex's border order.
class AdjacentTerritories : public Terrain {
public:
    // The walk holds a reference to the graph and iterators into one vertex's border list, so the
    // graph must outlive it and gain no border while it runs.
    AdjacentTerritories(const Graph& graph, Graph::vertex_descriptor vertex) : m_graph(graph)
    {
        std::tie(m_cursor, m_end) = boost::out_edges(vertex, graph);
    }

    // The target of an out-edge is the far end, whichever way round the border was added. The
    // post-increment reads the current edge and then advances, so hasNext must be true beforehand.
    Territory* next() override { return m_graph[boost::target(*m_cursor++, m_graph)].territory; }
    bool hasNext() override { return m_cursor != m_end; }

private:
    const Graph& m_graph;
    Graph::out_edge_iterator m_cursor;
    Graph::out_edge_iterator m_end;
};

// The result of one breadth-first search, walked after the search has run.
class NearestNeighbors : public Neighborhood {
public:
    // The entries are moved in, so borders added later do not disturb this walk.
    explicit NearestNeighbors(std::vector<Neighbor> entries) : m_entries(std::move(entries)) {}

    Neighbor next() override { return m_entries[m_next++]; }
    bool hasNext() override { return m_next < m_entries.size(); }

private:
    std::vector<Neighbor> m_entries;
    std::size_t m_next = 0;
};

// Records each vertex when the search first reaches it, one border further than its
// predecessor.
class NeighborRecorder : public boost::default_bfs_visitor {
public:
    NeighborRecorder(std::vector<uint32_t>& distances, std::vector<Neighbor>& result)
        : m_distances(distances), m_result(result)
    {
    }

    // The search calls this only for an edge that discovers a new vertex, so cycles and duplicate
    // borders add no second entry. With borders A-B and B-C and a start at A, B is recorded at 0 +
    // 1 = 1 and C at 1 + 1 = 2. No such edge leads to the start, which is therefore not in the
    // result.
    void tree_edge(Graph::edge_descriptor edge, const Graph& graph) const
    {
        auto from = boost::source(edge, graph);
        auto to = boost::target(edge, graph);
        m_distances[to] = m_distances[from] + 1;
        m_result.push_back(Neighbor{graph[to].territory, m_distances[to]});
    }

private:
    // References, because the search takes its visitor by value and a copy must still write to the
    // caller's vectors.
    std::vector<uint32_t>& m_distances;
    std::vector<Neighbor>& m_result;
};

} // namespace

BorderGuard::BorderRange::BorderRange(const Graph& graph) : m_graph(&graph)
{
    std::tie(m_cursor, m_end) = boost::edges(graph);
}

std::pair<Territory*, Territory*> BorderGuard::BorderRange::next()
{
    auto edge = *m_cursor++;
    return {(*m_graph)[boost::source(edge, *m_graph)].territory,
            (*m_graph)[boost::target(edge, *m_graph)].territory};
}

void BorderGuard::addBorder(Territory* first, Territory* second)
{
    // Returning before vertexOf leaves a territory without a vertex if this would have been its
    // first border.
    if (first->territoryId() == second->territoryId())
        return;
    auto from = vertexOf(first);
    auto to = vertexOf(second);
    boost::add_edge(from, to, m_graph);
}

bool BorderGuard::areAdjacent(TerritoryKey a, TerritoryKey b) const
{
    // One side is enough, as an undirected border is listed at both ends. A territory is not
    // adjacent to itself, since addBorder stores no loops.
    auto vertex = findVertex(a.id());
    if (!vertex)
        return false;
    for (auto [cursor, end] = boost::out_edges(*vertex, m_graph); cursor != end; ++cursor) {
        if (m_graph[boost::target(*cursor, m_graph)].territory->territoryId() == b.id())
            return true;
    }
    return false;
}

Terrain* BorderGuard::adjacentTerritories(TerritoryKey territory) const
{
    auto vertex = findVertex(territory.id());
    if (!vertex)
        return new Terrain;
    return new AdjacentTerritories(m_graph, *vertex);
}

Neighborhood* BorderGuard::neighborhood(TerritoryKey start) const
{
    auto vertex = findVertex(start.id());
    if (!vertex)
        return new Neighborhood;
    // Indexed by vertex, with the start's own distance left at 0.
    std::vector<uint32_t> distances(boost::num_vertices(m_graph), 0);
    std::vector<boost::default_color_type> colours(boost::num_vertices(m_graph));
    std::vector<Neighbor> result;
    boost::breadth_first_search(
        m_graph, *vertex,
        boost::visitor(NeighborRecorder(distances, result))
            .color_map(boost::make_iterator_property_map(colours.begin(),
                                                         boost::get(boost::vertex_index, m_graph))));
    return new NearestNeighbors(std::move(result));
}

std::optional<BorderGuard::VertexIndex> BorderGuard::findVertex(const TerritoryId& id) const
{
    // The key is the identifier's value, so different objects with the same identifier share a
    // vertex.
    const auto entry = m_vertices.find(id.value());
    if (entry == m_vertices.end())
        return std::nullopt;
    return entry->second;
}

BorderGuard::VertexIndex BorderGuard::vertexOf(Territory* territory)
{
    if (auto vertex = findVertex(territory->territoryId()))
        return *vertex;
    // With vecS storage a descriptor is an index, and no vertex is removed here, so the stored
    // value stays valid as the graph grows.
    const VertexIndex vertex = boost::add_vertex(Vertex{territory}, m_graph);
    m_vertices.emplace(territory->territoryId().value(), vertex);
    return vertex;
}
