#pragma once

#include "foundation/ids/UnitMoveId.h"
#include "foundation/ids/bad_id.h"
#include "server/model/ValueRange.h"

#include <algorithm>
#include <list>
#include <memory>
#include <utility>

// The three lists of a movement phase's order book, kept so that the view output sends only
// what changed: the moves announced (all), those created since the last announcement (added)
// and those taken out since then (removed, still alive so their identity can be announced).
// Every move is in exactly one list and is owned by the book.
template <typename Move>
class MoveBook {
public:
    using Moves = std::list<std::unique_ptr<Move>>;
    using Range = ValueRange<typename Moves::const_iterator, YieldPointer>;

    // The first move of all, else of added, with this id. Throws bad_id with an empty name when
    // there is none; removed moves are not found.
    Move* find(const UnitMoveId& id)
    {
        auto [list, move] = locate(id);
        if (!list)
            throw bad_id();
        return move->get();
    }

    // Moves the move found as by find to the end of removed; nothing when there is none.
    void remove(const UnitMoveId& id)
    {
        auto [list, move] = locate(id);
        if (list)
            m_removed.splice(m_removed.end(), *list, move);
    }

    // True when every move of all and added is closed; true for an empty book.
    bool allClosed() const
    {
        auto closed = [](const std::unique_ptr<Move>& move) { return move->isClosed(); };
        return std::all_of(m_all.begin(), m_all.end(), closed)
            && std::all_of(m_added.begin(), m_added.end(), closed);
    }

    Range range() const { return {m_all.begin(), m_all.end()}; }
    Range added() const { return {m_added.begin(), m_added.end()}; }
    Range removed() const { return {m_removed.begin(), m_removed.end()}; }

    // The announcement is done: added joins the end of all, no move is changed any more, and
    // the removed moves are deleted.
    void clearChanged()
    {
        m_all.splice(m_all.end(), m_added);
        for (const auto& move : m_all)
            move->clearChanged();
        m_removed.clear();
    }

protected:
    MoveBook() = default;
    ~MoveBook() = default;

    // Appends a new move to added and returns it.
    Move* append(std::unique_ptr<Move> move)
    {
        m_added.push_back(std::move(move));
        return m_added.back().get();
    }

private:
    // The list holding the move and its position, searching all, then added; a null list when
    // neither holds it.
    std::pair<Moves*, typename Moves::iterator> locate(const UnitMoveId& id)
    {
        auto holds = [&id](const std::unique_ptr<Move>& move) { return move->unitMoveId() == id; };
        for (Moves* list : {&m_all, &m_added}) {
            auto move = std::find_if(list->begin(), list->end(), holds);
            if (move != list->end())
                return {list, move};
        }
        return {nullptr, {}};
    }

    Moves m_all;
    Moves m_added;
    Moves m_removed;
};
