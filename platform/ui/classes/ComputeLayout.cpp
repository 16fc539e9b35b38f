/*
 * Turns child sizes and weights into the limits of a row or column and into the boxes of its
 * children. Both entry points first reduce each child to a span per axis, so the rest of the
 * arithmetic serves rows and columns alike. Along the main axis the spans share the room and
 * leftover pixels go out by weight; across it each child is sized on its own. Nothing is kept
 * between calls: the result depends on the arguments alone.
 */
#include "ComputeLayout.h"

#include <algorithm>
#include <numeric>

namespace ui {
namespace {

// A child's sizes along one axis, after what the layout was told of it.
struct Span {
    int32_t minimum;
    int32_t nominal;
    int32_t maximum;
    // Zero keeps the span out of the sharing of extra pixels, so along the main axis it never
    // grows past its nominal size.
    uint32_t weight;
};

int32_t along(const Extent& extent, bool vertical)
{
    return vertical ? extent.height : extent.width;
}

// Lifts the nominal and maximum sizes to the minimum, so that neither is ever below it. With a
// nominal of 30, a maximum of 40 and 50 asked for by the layout, all three become 50. The nominal
// may still exceed the maximum.
Span spanOf(const ChildSpec& child, bool vertical)
{
    int32_t minimum = std::max(along(child.minimum, vertical), along(child.minimumAsked, vertical));
    if (child.nominalIsMinimum)
        minimum = std::max(minimum, along(child.nominal, vertical));
    const int32_t nominal = std::max(along(child.nominal, vertical), minimum);
    return {minimum, nominal, std::max(along(child.maximum, vertical), minimum),
            vertical ? child.weightedHeight : child.weightedWidth};
}

std::vector<Span> spans(const LayoutSpec& spec, bool vertical)
{
    std::vector<Span> result;
    for (const ChildSpec& child : spec.children)
        result.push_back(spanOf(child, vertical));
    // Even sizes apply to the main axis only. Nominal sizes of 30 and 50 make both children 50 at
    // least, and a smaller maximum is raised to match so that it stays no less than the minimum.
    if (spec.evenSize && vertical == spec.vertical) {
        int32_t largest = 0;
        for (const Span& span : result)
            largest = std::max(largest, span.nominal);
        for (Span& span : result) {
            span.minimum = span.nominal = largest;
            span.maximum = std::max(span.maximum, largest);
        }
    }
    return result;
}

int32_t frameAlong(const Insets& frame, bool vertical)
{
    return vertical ? frame.top + frame.bottom : frame.left + frame.right;
}

int32_t spacing(const LayoutSpec& spec)
{
    // The empty case is tested first because size() is unsigned and subtracting 1 from 0 would
    // wrap. Three children with 4 pixels between them need 8.
    return spec.children.empty() ? 0 : spec.spaceInner * static_cast<int32_t>(spec.children.size() - 1);
}

// Sums are built in 64 bits and cut here, so many children at the unlimited size still give 32767
// at most.
int32_t cap(int64_t size)
{
    return static_cast<int32_t>(std::min<int64_t>(size, UNLIMITED_SIZE));
}

// Gives extra pixels to the weighted spans by weight, each up to its maximum, the remainder of
// each division one pixel each to the first of them; returns what is left over.
int32_t distribute(const std::vector<Span>& spans, std::vector<int32_t>& sizes, int32_t extra)
{
    // Each pass either hands out everything or fills at least one span to its maximum, which then
    // drops out of the next pass, so the loop ends. With 10 pixels, equal weights and only 2
    // pixels of growth left in the first span, the shares are 5 and 5, 7 pixels are taken, and the
    // second pass gives the other 3 to the second span.
    while (extra > 0) {
        std::vector<size_t> open;
        uint64_t weights = 0;
        for (size_t i = 0; i < spans.size(); ++i) {
            if (spans[i].weight > 0 && sizes[i] < spans[i].maximum) {
                open.push_back(i);
                weights += spans[i].weight;
            }
        }
        if (open.empty())
            break;
        std::vector<int64_t> shares;
        int64_t shared = 0;
        for (size_t i : open) {
            // Rounds down: 10 pixels over weights 100, 50 and 50 give 5, 2 and 2, and the pixel
            // left over makes the first share 6.
            shares.push_back(int64_t{extra} * spans[i].weight / static_cast<int64_t>(weights));
            shared += shares.back();
        }
        for (int64_t k = 0; k < extra - shared; ++k)
            ++shares[static_cast<size_t>(k) % shares.size()];
        int32_t given = 0;
        for (size_t k = 0; k < open.size(); ++k) {
            const size_t i = open[k];
            const int32_t add = static_cast<int32_t>(std::min<int64_t>(shares[k], spans[i].maximum - sizes[i]));
            sizes[i] += add;
            given += add;
        }
        extra -= given;
    }
    return extra;
}

int32_t alignedOffset(Alignment alignment, int32_t room)
{
    switch (alignment) {
    case Alignment::End:
        return room;
    case Alignment::Center:
        return room / 2;
    case Alignment::Start:
        break;
    }
    return 0;
}

int32_t sum(const std::vector<int32_t>& values)
{
    return std::accumulate(values.begin(), values.end(), 0);
}

// The main axis: sizes at their natural length, or at their minimum when that does not fit,
// then the rest by weight; returns the pixels nobody took.
int32_t mainSizes(const std::vector<Span>& spans, int32_t room, std::vector<int32_t>& sizes)
{
    sizes.clear();
    for (const Span& span : spans)
        sizes.push_back(span.weight > 0 ? span.minimum : span.nominal);
    // Only unweighted spans shrink here, as weighted ones already start at their minimum. In a
    // room of 100, a weighted minimum of 40 beside a nominal 70 with minimum 30 is too much; the
    // second drops to 30 and the first then grows to 70.
    if (sum(sizes) > room) {
        for (size_t i = 0; i < spans.size(); ++i)
            sizes[i] = spans[i].minimum;
    }
    return distribute(spans, sizes, std::max(0, room - sum(sizes)));
}

// The cross axis: a weighted child fills the room up to its maximum, another keeps its natural
// size; either is placed by the alignment.
void crossBox(const Span& span, int32_t room, Alignment alignment, int32_t& offset, int32_t& size)
{
    size = span.weight > 0 ? std::min(span.maximum, room) : std::min(span.nominal, room);
    // The minimum wins over the room, so the size can exceed it; computeLayout detects this and
    // reports that the layout does not fit.
    size = std::max(size, span.minimum);
    offset = alignedOffset(alignment, std::max(0, room - size));
}

} // namespace

SizeLimits measureLayout(const LayoutSpec& spec)
{
    SizeLimits limits;
    for (const bool vertical : {false, true}) {
        const std::vector<Span> list = spans(spec, vertical);
        int64_t minimum = 0;
        int64_t nominal = 0;
        for (const Span& span : list) {
            // Along the main axis the children add up; across it the largest one decides.
            if (vertical == spec.vertical) {
                minimum += span.minimum;
                nominal += span.nominal;
            } else {
                minimum = std::max<int64_t>(minimum, span.minimum);
                nominal = std::max<int64_t>(nominal, span.nominal);
            }
        }
        const int64_t around = frameAlong(spec.frame, vertical) + (vertical == spec.vertical ? spacing(spec) : 0);
        const bool fixed = vertical ? spec.fixedHeight : spec.fixedWidth;
        const int32_t least = cap(minimum + around);
        // The children's maximums do not limit the layout; only the fixed flags do, and they pull
        // the nominal size down to the minimum as well. A fixed-width row with minimums 20 and 30,
        // spacing 4 and a frame of 2 on each side is exactly 58 wide.
        const int32_t most = fixed ? least : UNLIMITED_SIZE;
        (vertical ? limits.minimum.height : limits.minimum.width) = least;
        (vertical ? limits.nominal.height : limits.nominal.width) = std::min(cap(nominal + around), most);
        (vertical ? limits.maximum.height : limits.maximum.width) = most;
    }
    return limits;
}

LayoutResult computeLayout(const LayoutSpec& spec, Box available)
{
    const bool vertical = spec.vertical;
    const std::vector<Span> mainSpans = spans(spec, vertical);
    const std::vector<Span> crossSpans = spans(spec, !vertical);
    const int32_t mainRoom = (vertical ? available.height : available.width) - frameAlong(spec.frame, vertical) -
                             spacing(spec);
    const int32_t crossRoom = (vertical ? available.width : available.height) - frameAlong(spec.frame, !vertical);

    LayoutResult result;
    std::vector<int32_t> sizes;
    // Pixels are left over only when no weighted child can take more, so the main alignment has an
    // effect only then.
    const int32_t left = mainSizes(mainSpans, std::max(0, mainRoom), sizes);
    // Compared with the unclamped room, so a box smaller than its own frame and spacing does not
    // fit even when the children need nothing.
    result.fits = sum(sizes) <= mainRoom;
    const Alignment mainAlignment = vertical ? spec.verticalAlignment : spec.horizontalAlignment;
    const Alignment crossAlignment = vertical ? spec.horizontalAlignment : spec.verticalAlignment;
    int32_t position = alignedOffset(mainAlignment, left) + (vertical ? spec.frame.top : spec.frame.left);
    const int32_t crossStart = vertical ? spec.frame.left : spec.frame.top;
    for (size_t i = 0; i < sizes.size(); ++i) {
        int32_t crossOffset = 0;
        int32_t crossSize = 0;
        crossBox(crossSpans[i], std::max(0, crossRoom), crossAlignment, crossOffset, crossSize);
        result.fits = result.fits && crossSize <= crossRoom;
        Box box;
        (vertical ? box.top : box.left) = (vertical ? available.top : available.left) + position;
        (vertical ? box.height : box.width) = sizes[i];
        (vertical ? box.left : box.top) = (vertical ? available.left : available.top) + crossStart + crossOffset;
        (vertical ? box.width : box.height) = crossSize;
        result.boxes.push_back(box);
        position += sizes[i] + spec.spaceInner;
    }
    return result;
}

} // namespace ui
