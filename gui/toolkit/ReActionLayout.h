#pragma once

#include "gui/toolkit/ReActionGadget.h"
#include "gui/toolkit/Size.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Color;
class TiledBackFill;
class VideoScreen;

// A row or a column of children: gadgets, nested layouts and images. It keeps the toolkit's tree,
// the platform's tree and the window's bookkeeping in step: it holds a reference to each child,
// hands each child's object to its own (which never disposes it), and tells the window whose tree
// holds it whenever its children change, so that the window's next attach lays out again the
// layouts that changed while it was open and numbers the gadgets they gained; outside a window's
// tree a change invalidates the owner.
class ReActionLayout : public ReActionGadget {
public:
    enum Orientation : int32_t { HORIZONTAL = 1, VERTICAL = 2 };
    enum Alignment : int32_t { TOP = 1, LEFT = 2, CENTRE = 3, RIGHT = 4, BOTTOM = 5 };
    // Any other value is no frame.
    enum BevelStyle : int32_t { NO_FRAME = 0, THIN_FRAME = 1, BUTTON_FRAME = 2, GROUP_FRAME = 3, FIELD_FRAME = 4, PANEL = 5 };

    // Each throws std::bad_alloc when the layout's object cannot be made.
    ReActionLayout();
    // The ground is the tile of the backfill, which must outlive the layout.
    explicit ReActionLayout(TiledBackFill& backFill);
    // The ground is the pattern (two 16-bit rows, kept alive by the caller) in the colour.
    ReActionLayout(Color& color, const uint16_t* pattern);
    ~ReActionLayout() override;

    static std::shared_ptr<ReActionLayout> create();
    static std::shared_ptr<ReActionLayout> create(TiledBackFill& backFill);
    static std::shared_ptr<ReActionLayout> create(Color& color, const uint16_t* pattern);

    // Lays the layout out again first when its children changed since the last attach, then
    // registers it and attaches its children in order, each given this layout's window.
    void attach() override;
    // The attach of a window after changes: lays out again the outermost layout around this one
    // whose children changed, or, where its children stay where they are, those further in.
    void relayoutChanges();
    // Attaches the children not attached in this layout's window, each given the window.
    void attachNewChildren();

    // Values outside the enumerations set nothing (the bevel: no frame).
    void setOrientation(Orientation orientation);
    void setHorizontalAlignment(Alignment alignment);
    void setVerticalAlignment(Alignment alignment);
    void setFixedHoriz(bool fixed);
    void setFixedVert(bool fixed);
    void setShrinkWrap(bool shrinkWrap);
    void setEvenSize(bool evenSize);
    void setSpaceInner(bool space);
    void setSpaceOuter(bool space);
    void setLayoutOption(bool option);
    void setBevelStyle(BevelStyle style);
    // A caption centred in the top edge of the frame of that style.
    void setLabel(const std::string& text, BevelStyle style);

    void setChildNominalSize(const std::shared_ptr<ReActionObject>& child, bool nominal);
    void setChildWeightedWidth(const std::shared_ptr<ReActionObject>& child, int32_t weight);
    void setChildWeightedHeight(const std::shared_ptr<ReActionObject>& child, int32_t weight);
    void setChildMinWidth(const std::shared_ptr<ReActionObject>& child, int32_t width);
    void setChildMinHeight(const std::shared_ptr<ReActionObject>& child, int32_t height);
    void setChildMinSize(const std::shared_ptr<ReActionObject>& child, const Size& size);
    // A label image left of the child, owned by the layout's object; throws std::bad_alloc when
    // it cannot be made, and then changes nothing.
    void setChildLabel(const std::shared_ptr<ReActionObject>& child, const std::string& text);

    // Adds a gadget (a layout included) or an image as the last child; throws
    // std::invalid_argument for anything else, null included, and then changes nothing.
    void add(const std::shared_ptr<ReActionObject>& child);
    // Nothing when it is not a child.
    void remove(const std::shared_ptr<ReActionObject>& child);
    void clear();

    const std::vector<std::shared_ptr<ReActionObject>>& getChildren() const noexcept { return m_children; }
    // The smallest size the layout takes, as measured for the screen.
    Size getMinimumSize(const VideoScreen& screen) const;

protected:
    // A top layout drawn with the screen's draw info, laid out only when it is asked to.
    explicit ReActionLayout(const VideoScreen& screen);
    ReActionLayout(const VideoScreen& screen, TiledBackFill& backFill);
    ReActionLayout(const VideoScreen& screen, Color& color, const uint16_t* pattern);

    bool isRelayoutPending() const noexcept { return m_relayoutPending; }

private:
    void make(std::initializer_list<TagPair> pairs);
    void setChild(const std::shared_ptr<ReActionObject>& child, std::initializer_list<TagPair> pairs);
    void detachChild(ReActionObject& child);
    void childrenChanged() noexcept;
    // Tells the window whose tree holds the layout, or else invalidates.
    void treeChanged();
    // The layout and those in it that wait for it, laid out again.
    void settleChanges();
    // False when it was not laid out: it has no open window, or its children stay where they are.
    bool relayout();
    // The layouts in this one were laid out and drawn with it.
    void settleNested() noexcept;

    std::vector<std::shared_ptr<ReActionObject>> m_children;
    bool m_relayoutPending = false;
};

// The top layout of a window: the window object that shows it disposes its object (a layout
// never given to a window disposes its own).
class ReActionRootLayout : public ReActionLayout {
public:
    explicit ReActionRootLayout(const VideoScreen& screen);
    ReActionRootLayout(const VideoScreen& screen, TiledBackFill& backFill);
    ReActionRootLayout(const VideoScreen& screen, Color& color, const uint16_t* pattern);
    ~ReActionRootLayout() override;

    static std::shared_ptr<ReActionRootLayout> create(const VideoScreen& screen);
    static std::shared_ptr<ReActionRootLayout> create(const VideoScreen& screen, TiledBackFill& backFill);
    static std::shared_ptr<ReActionRootLayout> create(const VideoScreen& screen, Color& color, const uint16_t* pattern);

    // Forgets the sizes measured so far (before each opening of the window), then tells the window.
    void flushLayoutCache();
};
