/*
 * Decides whether two drawing steps put down the same pixels. computeHash folds some of a step's
 * fields into one number; drawsAs compares that number first, and the fields that matter to the
 * step's kind only when it agrees. The hash must therefore be computed on both steps after their
 * last field is set. Each field hashed for a kind is also compared for it, so steps that draw
 * alike cannot differ in hash; a field added to the hash alone would break this.
 */
#include "gui/render/OverlayOp.h"

#include "gui/toolkit/Polyline2D.h"

#include <functional>

namespace {

bool sameArea(const Rectangle& a, const Rectangle& b) noexcept
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool sameAt(const Location& a, const Location& b) noexcept
{
    return a.x == b.x && a.y == b.y;
}

bool sameColour(const agg::rgba8& a, const agg::rgba8& b) noexcept
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool sameCircle(const Circle& a, const Circle& b) noexcept
{
    return sameAt(a.getCentre(), b.getCentre()) && a.getRadius() == b.getRadius();
}

bool samePoints(const Polyline2D& a, const Polyline2D& b)
{
    // Comparing the counts first keeps the loop from asking the shorter line for a point past its
    // end.
    if (a.getCount() != b.getCount())
        return false;
    for (size_t i = 0; i < static_cast<size_t>(a.getCount()); ++i) {
        const Point2D p = a.getPoint(i), q = b.getPoint(i);
        if (p.x != q.x || p.y != q.y)
            return false;
    }
    return true;
}

class Hasher {
public:
    template <class Value>
    void add(const Value& value) noexcept
    {
        // The xor comes before the multiplication, so the same values added in another order
        // generally give another hash.
        m_hash = (m_hash ^ static_cast<uint64_t>(std::hash<Value>{}(value))) * 0x100000001B3ULL;
    }
    void addColour(const agg::rgba8& colour) noexcept
    {
        // Each channel is widened before its shift, since a red of 128 or more would overflow a
        // signed int. Red 255, green 128, blue 0 and alpha 255 pack to 0xFF8000FF.
        add((uint32_t{colour.r} << 24) | (uint32_t{colour.g} << 16) | (uint32_t{colour.b} << 8) | colour.a);
    }
    uint64_t value() const noexcept { return m_hash; }

private:
    uint64_t m_hash = 0xCBF29CE484222325ULL;
};

} // namespace

bool OverlayOp::sameMatrix(const agg::trans_affine& a, const agg::trans_affine& b) noexcept
{
    return a.sx == b.sx && a.shy == b.shy && a.shx == b.shx && a.sy == b.sy && a.tx == b.tx && a.ty == b.ty;
}

bool OverlayOp::drawsAs(const OverlayOp& other) const noexcept
{
    // Unequal hashes settle the matter; equal ones may be a collision, hence the comparison of
    // fields below.
    if (hash != other.hash || kind != other.kind)
        return false;
    switch (kind) {
    case Kind::FILL:
    case Kind::FRAME:
        return pen == other.pen && sameArea(area, other.area);
    case Kind::TEXT:
        return pen == other.pen && font == other.font && sameAt(at, other.at) && text == other.text;
    case Kind::IMAGE:
        // Pictures are compared by address, so two with the same content still count as different.
        return image == other.image && sameAt(at, other.at);
    case Kind::SITE:
        return outline == other.outline && sameColour(colour, other.colour) && sameMatrix(matrix, other.matrix);
    case Kind::MOVE:
        // Each step has its own copy of the line, so the points are compared, not the pointers.
        // Both steps must hold a line, as the pointers are followed without a test.
        return dashed == other.dashed && sameColour(colour, other.colour) && sameMatrix(matrix, other.matrix)
            && samePoints(*line, *other.line);
    case Kind::HANDLE:
        return pen == other.pen && font == other.font && text == other.text && sameCircle(circle, other.circle)
            && sameColour(colour, other.colour) && sameColour(mark, other.mark);
    }
    return false;
}

void OverlayOp::computeHash() noexcept
{
    Hasher hasher;
    hasher.add(static_cast<uint8_t>(kind));
    switch (kind) {
    case Kind::FILL:
    case Kind::FRAME:
        hasher.add(pen);
        for (const int32_t value : {area.left, area.top, area.right, area.bottom})
            hasher.add(value);
        break;
    case Kind::TEXT:
        hasher.add(pen);
        hasher.add(at.x);
        hasher.add(at.y);
        hasher.add(text);
        break;
    case Kind::IMAGE:
        hasher.add(image.get());
        hasher.add(at.x);
        hasher.add(at.y);
        break;
    case Kind::SITE:
        // The matrix is left out of the hash: the same outline under another matrix gets past the
        // hash and is told apart by sameMatrix.
        hasher.add(static_cast<const void*>(outline));
        hasher.addColour(colour);
        break;
    case Kind::MOVE:
        hasher.addColour(colour);
        hasher.add(line->getCount());
        // The count and the last point stand for the whole line; lines that differ only midway
        // share a hash and are left to samePoints. An empty line has no last point, and its count
        // less one would become a huge index.
        if (line->getCount() > 0) {
            const Point2D last = line->getPoint(static_cast<size_t>(line->getCount() - 1));
            hasher.add(last.x);
            hasher.add(last.y);
        }
        break;
    case Kind::HANDLE:
        hasher.add(circle.getCentre().x);
        hasher.add(circle.getCentre().y);
        hasher.add(text);
        break;
    }
    hash = hasher.value();
}
