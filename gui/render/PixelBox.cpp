/*
 * Carries a box's two corners through a matrix and derives its pixel size from them; values are
 * held in range before each cast, since casting an out-of-range double to an integer is undefined.
 */
#include "gui/render/PixelBox.h"

#include <cmath>
#include <limits>

namespace {

uint32_t extent(double from, double to) noexcept
{
    // Both edges count: 10.0 to 12.5 gives 3.5, cut to 3.
    const double pixels = std::trunc(to - from + 1.0);
    if (!(pixels >= 0.0))
        return 0;
    return pixels >= 4294967295.0 ? UINT32_MAX : static_cast<uint32_t>(pixels);
}

} // namespace

PixelBox::PixelBox(const agg::trans_affine& matrix, const Box& box) noexcept
    : m_x1(box.left)
    , m_y1(box.top)
    , m_x2(box.right)
    , m_y2(box.bottom)
{
    matrix.transform(&m_x1, &m_y1);
    matrix.transform(&m_x2, &m_y2);
    // Put as a negated test so that a NaN corner also counts as reversed.
    m_reversed = !(m_x2 >= m_x1 && m_y2 >= m_y1);
    if (!m_reversed)
        m_size = Size(extent(m_x1, m_x2), extent(m_y1, m_y2));
}

int32_t PixelBox::toPixel(double value) noexcept
{
    constexpr double low = std::numeric_limits<int32_t>::min();
    constexpr double high = std::numeric_limits<int32_t>::max();
    // NaN fails this comparison too and gives the minimum.
    if (!(value >= low))
        return std::numeric_limits<int32_t>::min();
    if (value > high)
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}
