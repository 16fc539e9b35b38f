/*
 * Checks a bare Widget with no display open. The bounds tests pin down inclusive edges, whichever
 * way the bounds are given; the event tests send a mouse event through the widget to the single
 * listener it holds; the redraw test lets a request climb the parent chain. Listeners and parents
 * are plain pointers to objects on the test's stack, which the widget does not own.
 */
#include "gui/toolkit/MouseEvent.h"
#include "gui/toolkit/MouseListener.h"
#include "gui/toolkit/Widget.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct Edges {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

void expectBounds(const Widget& widget, Edges expected)
{
    const Rectangle& b = widget.getBounds();
    EXPECT_EQ(b.left, expected.left);
    EXPECT_EQ(b.top, expected.top);
    EXPECT_EQ(b.right, expected.right);
    EXPECT_EQ(b.bottom, expected.bottom);
}

struct ContainsCase {
    const char* description;
    Edges bounds;
    Location location;
    bool inside;
};

// Both edges belong to the widget, so bounds of four zeros hold exactly one point, the origin, and
// are not empty.
const ContainsCase CONTAINS_CASES[] = {
    {"a new widget holds the origin", {0, 0, 0, 0}, {0, 0}, true},
    {"a new widget: one right of the origin", {0, 0, 0, 0}, {1, 0}, false},
    {"a new widget: one below the origin", {0, 0, 0, 0}, {0, 1}, false},
    {"a new widget: one left of the origin", {0, 0, 0, 0}, {-1, 0}, false},
    {"a new widget: one above the origin", {0, 0, 0, 0}, {0, -1}, false},
    {"the top left corner", {10, 20, 30, 40}, {10, 20}, true},
    {"the bottom right corner", {10, 20, 30, 40}, {30, 40}, true},
    {"the middle", {10, 20, 30, 40}, {20, 30}, true},
    {"left of the left edge", {10, 20, 30, 40}, {9, 20}, false},
    {"right of the right edge", {10, 20, 30, 40}, {31, 40}, false},
    {"above the top edge", {10, 20, 30, 40}, {10, 19}, false},
    {"below the bottom edge", {10, 20, 30, 40}, {10, 41}, false},
    {"negative bounds compare signed", {-30, -40, -10, -20}, {-20, -30}, true},
    {"a positive point beyond negative bounds", {-30, -40, -10, -20}, {5, -30}, false},
};

class RecordingListener : public MouseListener {
public:
    // Keeps the method and the event's kind in one string, so a wrong dispatch and a wrong event
    // both show in the comparison.
    void mousePressed(MouseEvent& event) override { heard.push_back("pressed " + std::to_string(event.getKind())); }
    void mouseClicked(MouseEvent& event) override { heard.push_back("clicked " + std::to_string(event.getKind())); }

    std::vector<std::string> heard;
};

// Counts the redraws that reach it from below.
class ContainerWidget : public Widget {
public:
    // Does not call the base method, so the climb ends here and the count is the number of
    // requests that arrived.
    void redraw() override { ++redraws; }

    int redraws = 0;
};

} // namespace

TEST(WidgetTest, ContainsTheLocationsInsideItsBoundsEdgesIncluded)
{
    for (const ContainsCase& c : CONTAINS_CASES) {
        SCOPED_TRACE(c.description);
        Widget widget;
        // Rows of four zeros skip the call, so they test the state left by the constructor.
        if (c.bounds.left || c.bounds.top || c.bounds.right || c.bounds.bottom)
            widget.setBounds(c.bounds.left, c.bounds.top, c.bounds.right, c.bounds.bottom);
        EXPECT_EQ(widget.contains(c.location), c.inside);
    }
}

TEST(WidgetTest, IsMadeEmptyWithoutParentOrValue)
{
    Widget widget;
    expectBounds(widget, {0, 0, 0, 0});
    EXPECT_EQ(widget.getParent(), nullptr);
    EXPECT_EQ(widget.getValue(), 0u);
    widget.setValue(0xDEADBEEF);
    EXPECT_EQ(widget.getValue(), 0xDEADBEEFu);
}

TEST(WidgetTest, BoundsFromCornerAndSize)
{
    Widget widget;
    // The far edges are left + width - 1 and top + height - 1: a 1 x 1 size at 5 ends at 5, and -3
    // with width 40 ends at 36.
    widget.setBounds(Location(5, 5), Size(1, 1));
    expectBounds(widget, {5, 5, 5, 5});
    widget.setBounds(Location(-3, 10), Size(40, 20));
    expectBounds(widget, {-3, 10, 36, 29});
}

TEST(WidgetTest, BoundsFromEdgesAndFromARectangle)
{
    Widget widget;
    widget.setBounds(10, 20, 30, 40);
    expectBounds(widget, {10, 20, 30, 40});
    Rectangle onlyTopDiffers = widget.getBounds();
    // One edge changes while three keep their values, so an update that compares too few edges
    // would be noticed.
    onlyTopDiffers.top = 25;
    widget.setBounds(onlyTopDiffers);
    expectBounds(widget, {10, 25, 30, 40});
}

TEST(WidgetTest, MouseEventsReachTheListenerByKind)
{
    struct Case {
        int32_t kind;
        std::vector<std::string> heard;
    };
    // 101 and 104 lie next to the two handled kinds and catch a range test that is too wide.
    const Case cases[] = {
        {MouseEvent::PRESSED, {"pressed 102"}},
        {MouseEvent::CLICKED, {"clicked 103"}},
        {101, {}},
        {104, {}},
        {0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Widget widget;
        RecordingListener listener;
        widget.setMouseListener(&listener);
        MouseEvent event(&widget, c.kind);
        widget.processMouseEvent(event);
        EXPECT_EQ(listener.heard, c.heard);
        EXPECT_FALSE(event.isConsumed()) << "the widget leaves consuming to the listener";
    }
}

TEST(WidgetTest, WithoutAListenerAClickReachesNobody)
{
    Widget widget;
    RecordingListener earlier;
    // A listener is set first, so that the null has something to remove.
    widget.setMouseListener(&earlier);
    widget.setMouseListener(nullptr);
    MouseEvent event(&widget, MouseEvent::CLICKED);
    widget.processMouseEvent(event);
    EXPECT_TRUE(earlier.heard.empty());
}

TEST(WidgetTest, ANewListenerReplacesTheEarlierOne)
{
    Widget widget;
    RecordingListener earlier;
    RecordingListener later;
    widget.setMouseListener(&earlier);
    widget.setMouseListener(&later);
    MouseEvent event(&widget, MouseEvent::CLICKED);
    widget.processMouseEvent(event);
    EXPECT_TRUE(earlier.heard.empty());
    EXPECT_EQ(later.heard, std::vector<std::string>{"clicked 103"});
}

TEST(WidgetTest, RedrawClimbsToTheParent)
{
    ContainerWidget top;
    Widget middle;
    Widget leaf;
    middle.setParent(&top);
    leaf.setParent(&middle);
    leaf.redraw();
    // The middle widget passes the request on, and the top gets it once.
    EXPECT_EQ(top.redraws, 1);
    EXPECT_EQ(leaf.getParent(), &middle);
    Widget alone;
    alone.redraw(); // nothing above it to tell
}

TEST(WidgetTest, TheWidgetAtAnyPointIsItself)
{
    Widget widget;
    EXPECT_EQ(widget.widgetAt(Location(0, 0)), &widget);
    // The new widget's bounds hold just the origin, yet a point far outside gives the same answer:
    // bounds are not consulted here.
    EXPECT_EQ(widget.widgetAt(Location(500, -2)), &widget);
}
