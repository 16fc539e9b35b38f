#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// For each item of the new sequence, the index of the item of the old one it stays as, or
// NO_MATCH: a longest run of kept items, in the order of both, found as the shortest edit
// between them (Myers' greedy walk). Nullopt when that takes more than maxEdits insertions and
// removals. same(oldIndex, newIndex) says whether two items are alike.
inline constexpr size_t NO_MATCH = SIZE_MAX;

template <class Same>
std::optional<std::vector<size_t>> matchSequences(size_t oldSize, size_t newSize, Same&& same, size_t maxEdits)
{
    const auto n = static_cast<int64_t>(oldSize), m = static_cast<int64_t>(newSize);
    const int64_t limit = std::min<int64_t>(static_cast<int64_t>(maxEdits), n + m);
    const int64_t offset = limit + 1;
    // furthest[offset + k]: the furthest old index reached on diagonal k (old - new).
    std::vector<int64_t> furthest(static_cast<size_t>(2 * limit + 3), 0);
    std::vector<std::vector<int64_t>> trace;
    for (int64_t edits = 0; edits <= limit; ++edits) {
        trace.push_back(furthest);
        for (int64_t k = -edits; k <= edits; k += 2) {
            const bool fromAbove = k == -edits
                || (k != edits && furthest[static_cast<size_t>(offset + k - 1)] < furthest[static_cast<size_t>(offset + k + 1)]);
            int64_t x = fromAbove ? furthest[static_cast<size_t>(offset + k + 1)] : furthest[static_cast<size_t>(offset + k - 1)] + 1;
            int64_t y = x - k;
            while (x < n && y < m && same(static_cast<size_t>(x), static_cast<size_t>(y))) {
                ++x;
                ++y;
            }
            furthest[static_cast<size_t>(offset + k)] = x;
            if (x < n || y < m)
                continue;
            // Back along the walk: each step's run of kept items, then the edit before it.
            std::vector<size_t> matched(newSize, NO_MATCH);
            for (int64_t step = edits; step >= 0; --step) {
                const std::vector<int64_t>& before = trace[static_cast<size_t>(step)];
                const int64_t diagonal = x - y;
                const bool above = diagonal == -step
                    || (diagonal != step && before[static_cast<size_t>(offset + diagonal - 1)] < before[static_cast<size_t>(offset + diagonal + 1)]);
                const int64_t previous = above ? diagonal + 1 : diagonal - 1;
                const int64_t startX = step == 0 ? 0 : before[static_cast<size_t>(offset + previous)];
                const int64_t startY = step == 0 ? 0 : startX - previous;
                while (x > startX && y > startY) {
                    --x;
                    --y;
                    matched[static_cast<size_t>(y)] = static_cast<size_t>(x);
                }
                x = startX;
                y = startY;
            }
            return matched;
        }
    }
    return std::nullopt;
}
