/*
 * Checks how a chooser of battle unit rows adds, finds, walks and removes its rows, what it posts
 * while doing so, and how a row draws its picture and keeps its count. Posts go through the shared
 * Messenger under the chooser's address, so a recorder subscribed to that address sees one
 * chooser's traffic as a list of short texts in posting order. Only posts made while a recorder
 * lives are seen, so whether a test fills the chooser before or after making one decides what it
 * counts. The picture test paints its images in flat colours and reads single pixels back. One
 * further test checks the phase names of the battle board.
 */
#include "foundation/ids/BattlePhase.h"
#include "foundation/ids/NationId.h"
#include "foundation/ids/UnitId.h"
#include "foundation/ids/UnitType.h"
#include "foundation/texts/Messenger.h"
#include "gui/battle/BattleBoard.h"
#include "gui/battle/BattleUnit.h"
#include "gui/battle/BattleUnitChooser.h"
#include "gui/battle/UnmarkBattleUnitsMessage.h"
#include "gui/map/BattleUnitChosenMessage.h"
#include "gui/map/BattleUnitMarkedMessage.h"
#include "gui/render/UnitImages.h"
#include "gui/toolkit/ImageBitMap.h"
#include "gui/toolkit/PrivateImage.h"
#include "tests/support/GuiCore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const NationId SOVIET{6};
const UnitType INFANTRY{1};

// What one chooser posts, in order: "unmark", "chosen <unit>", "marked <unit>".
class ChooserRecorder {
public:
    explicit ChooserRecorder(const void* key)
        : m_key(key)
    {
        // The key is the chooser's address, and each handler's parameter type tells which message
        // it takes.
        Messenger::instance().subscribe(m_key, {this, &ChooserRecorder::unmarked});
        Messenger::instance().subscribe(m_key, {this, &ChooserRecorder::chosen});
        Messenger::instance().subscribe(m_key, {this, &ChooserRecorder::marked});
    }
    // Undoes the same three key and handler pairs, since the Messenger outlives the recorder and
    // would otherwise keep a pointer to a dead object. Tests declare the recorder after its
    // chooser, so it goes first and records nothing of the chooser's own end.
    ~ChooserRecorder()
    {
        Messenger::instance().unsubscribe(m_key, {this, &ChooserRecorder::unmarked});
        Messenger::instance().unsubscribe(m_key, {this, &ChooserRecorder::chosen});
        Messenger::instance().unsubscribe(m_key, {this, &ChooserRecorder::marked});
    }
    void unmarked(const UnmarkBattleUnitsMessage&, PublisherKey) { posts.push_back("unmark"); }
    void chosen(const BattleUnitChosenMessage& message, PublisherKey)
    {
        posts.push_back("chosen " + std::to_string(message.getBattleUnit()->getUnitId().value()));
    }
    void marked(const BattleUnitMarkedMessage& message, PublisherKey)
    {
        posts.push_back("marked " + std::to_string(message.getBattleUnit()->getUnitId().value()));
    }

    std::vector<std::string> posts;

private:
    const void* m_key;
};

class BattleUnitChooserTest : public ::testing::Test {
protected:
    void SetUp() override { core.start(); }
    // Rows of infantry with the ids, one unit more each.
    void fill(BattleUnitChooser& chooser, const std::vector<uint32_t>& ids)
    {
        // The id serves as the stack size too: ids 1, 2, 3 give rows of 1, 2 and 3 units.
        for (const uint32_t id : ids)
            chooser.addUnits(UnitId(id), INFANTRY, SOVIET, id);
    }
    static std::vector<uint32_t> idsOf(BattleUnitChooser& chooser)
    {
        std::vector<uint32_t> ids;
        for (auto rows = chooser.iterator(); rows.hasNext();)
            ids.push_back(rows.next()->getUnitId().value());
        return ids;
    }

    // A member, so it outlives the choosers and recorders, which are locals of the test bodies.
    test::GuiCore core;
};

TEST(BattleBoardPhaseName, NamesEachPhaseByItsText)
{
    // Outside the fixture, so this test makes and starts a core of its own.
    test::GuiCore core;
    core.start();
    const std::vector<std::pair<uint32_t, std::string>> cases = {
        {2, "Att. Subs. Fire"}, {7, "Attacker Fires"}, {9, "Defender Fires"}, {5, "Antiaircraft Fire"},
        {4, "Remove Casualties"}, {6, "Remove Casualties"}, {8, "Remove Casualties"}, {10, "Remove Casualties"},
        {14, "Stop"}, {11, "Remove Withdrawals"}, {12, "Att. Subs. Withdraw"}, {13, "Def. Subs. Withdraw"},
        {1, "*NULL*"}, {3, "*NULL*"}, {15, "*NULL*"},
    };
    // Phases 4, 6, 8 and 10 share one text, and 1, 3 and 15 have none and give "*NULL*", so the
    // message adds the number to tell which case failed.
    for (const auto& [phase, name] : cases)
        EXPECT_EQ(BattleBoard::getPhaseName(BattlePhase(phase)), name) << "phase " << phase;
}

TEST_F(BattleUnitChooserTest, AnEmptyChooserFindsNothingAndRemovesWithoutAWord)
{
    auto chooser = BattleUnitChooser::create(nullptr);
    ChooserRecorder recorder(chooser.get());
    EXPECT_FALSE(chooser->find(UnitId(1)));
    EXPECT_FALSE(chooser->iterator().hasNext());
    chooser->removeAll();
    EXPECT_TRUE(recorder.posts.empty());
}

TEST_F(BattleUnitChooserTest, EachAddedOrRemovedRowUnmarksOnce)
{
    auto chooser = BattleUnitChooser::create(nullptr);
    ChooserRecorder recorder(chooser.get());
    fill(*chooser, {1, 2, 3, 4, 5});
    EXPECT_EQ(recorder.posts, std::vector<std::string>(5, "unmark"));
    auto other = BattleUnitChooser::create(nullptr);
    fill(*other, {1, 2, 3});
    // Subscribed after the fill, so the three posts come from the removals alone: one for each
    // row, not one for the whole call.
    ChooserRecorder otherRecorder(other.get());
    other->removeAll();
    EXPECT_EQ(otherRecorder.posts, std::vector<std::string>(3, "unmark"));
    EXPECT_EQ(other->getRowCount(), 0u);
}

TEST_F(BattleUnitChooserTest, RemovingWhileIteratingKeepsTheOthersInOrder)
{
    auto chooser = BattleUnitChooser::create(nullptr);
    fill(*chooser, {1, 2, 3, 4, 5, 6});
    ChooserRecorder recorder(chooser.get());
    // Removal goes through the iterator, which drops the row that next() gave last and can still
    // go on. From 1 to 6 the rows 2, 4 and 6 go, which leaves 1, 3, 5 and posts three times.
    for (auto rows = chooser->iterator(); rows.hasNext();)
        if (rows.next()->getUnitId().value() % 2 == 0)
            rows.remove();
    EXPECT_EQ(idsOf(*chooser), (std::vector<uint32_t>{1, 3, 5}));
    EXPECT_EQ(recorder.posts.size(), 3u);
}

TEST_F(BattleUnitChooserTest, FindGivesTheFirstRowOfAStack)
{
    auto chooser = BattleUnitChooser::create(nullptr);
    BattleUnit* first = chooser->addUnits(UnitId(7), INFANTRY, SOVIET, 1);
    chooser->addUnits(UnitId(7), INFANTRY, SOVIET, 2);
    // Two rows may carry the same unit id; the pointers are compared because the id alone could
    // not tell them apart.
    EXPECT_EQ(chooser->find(UnitId(7)).get(), first);
}

TEST_F(BattleUnitChooserTest, APressReachesOnlyTheSubscriberOfItsOwnChooser)
{
    auto upper = BattleUnitChooser::create(nullptr);
    auto lower = BattleUnitChooser::create(nullptr);
    upper->addUnits(UnitId(1), INFANTRY, SOVIET, 1);
    BattleUnit* row = lower->addUnits(UnitId(2), INFANTRY, SOVIET, 1);
    ChooserRecorder upperRecorder(upper.get());
    ChooserRecorder lowerRecorder(lower.get());
    // Calls the gadget handlers directly, without a window or input. The four calls on the two
    // buttons give just two posts, and none reaches the other chooser's key.
    row->getPictureButton()->gadgetUp(ButtonState(), Location());
    row->getPictureButton()->gadgetHelp();
    row->getCountButton()->gadgetUp(ButtonState(), Location());
    row->getCountButton()->gadgetHelp();
    EXPECT_TRUE(upperRecorder.posts.empty());
    EXPECT_EQ(lowerRecorder.posts, (std::vector<std::string>{"chosen 2", "marked 2"}));
}

TEST_F(BattleUnitChooserTest, AChooserInNoWindowIsNotConnectedToHelp)
{
    auto chooser = BattleUnitChooser::create(nullptr);
    fill(*chooser, {1});
    ChooserRecorder recorder(chooser.get());
    chooser->attach();
    EXPECT_TRUE(recorder.posts.empty());
}

uint32_t pixel(const PrivateImage& image, int x, int y)
{
    const ImageBitMap& bitMap = *image.getBitMap();
    // The row offset is in bytes, so it is added before the cast; after it x counts whole pixels
    // of four bytes. Nothing checks the range: x and y must lie inside the image.
    return reinterpret_cast<const uint32_t*>(bitMap.getMemory() + y * bitMap.getBytesPerRow())[x];
}

// A copy of the picture in one opaque colour.
std::shared_ptr<PrivateImage> filled(const PrivateImage& shape, uint32_t argb)
{
    auto image = PrivateImage::create(shape);
    const ImageBitMap& bitMap = *image->getBitMap();
    for (uint32_t y = 0; y < bitMap.getSize().getHeight(); ++y)
        for (uint32_t x = 0; x < bitMap.getSize().getWidth(); ++x)
            reinterpret_cast<uint32_t*>(bitMap.getMemory() + y * bitMap.getBytesPerRow())[x] = argb;
    return image;
}

Size sizeOf(const PrivateImage& image)
{
    return image.getBitMap()->getSize();
}

TEST_F(BattleUnitChooserTest, CarriedPicturesSitInTheBottomCornersOfACopy)
{
    // Three distinct opaque colours, so one exact comparison tells which picture covers a pixel.
    constexpr uint32_t UNIT = 0xFF0000FF, FIRST = 0xFFFF0000, SECOND = 0xFF00FF00;
    const UnitImages images;
    const auto unitShape = images.getUnitImage(INFANTRY, SOVIET);
    const auto ladedShape = images.getLadedUnitImage(INFANTRY, SOVIET);
    const auto unit = filled(*unitShape, UNIT);
    const auto first = filled(*ladedShape, FIRST);
    const auto second = filled(*ladedShape, SECOND);
    const int W = sizeOf(*unit).getWidth(), H = sizeOf(*unit).getHeight();
    const int w = sizeOf(*first).getWidth(), h = sizeOf(*first).getHeight();
    // Two carried pictures must fit side by side, and a row of the unit must stay free above them,
    // or the pixels read below would overlap or fall outside.
    ASSERT_LE(w * 2, W);
    ASSERT_LT(h, H);
    const auto one = BattleUnit::create(unit, UnitId(1), 1, first);
    // The carried picture fills columns 0 to w - 1 and rows H - h to H - 1. With H = 30 and h =
    // 10, row 20 is its first and row 19 still shows the unit.
    EXPECT_EQ(pixel(*one->getPicture(), 0, H - h), FIRST);
    EXPECT_EQ(pixel(*one->getPicture(), w - 1, H - 1), FIRST);
    EXPECT_EQ(pixel(*one->getPicture(), 0, H - h - 1), UNIT);
    EXPECT_EQ(pixel(*one->getPicture(), w, H - 1), UNIT);
    EXPECT_EQ(pixel(*one->getPicture(), W - 1, H - 1), UNIT);
    // The second picture goes to the right corner, starting at column W - w.
    const auto two = BattleUnit::create(unit, UnitId(2), 1, first, second);
    EXPECT_EQ(pixel(*two->getPicture(), 0, H - h), FIRST);
    EXPECT_EQ(pixel(*two->getPicture(), W - w, H - h), SECOND);
    EXPECT_EQ(pixel(*two->getPicture(), W - 1, H - 1), SECOND);
    EXPECT_EQ(pixel(*two->getPicture(), W - 1, H - h - 1), UNIT);
    // the unit picture carried by the smaller one: clipped to it
    const auto large = BattleUnit::create(first, UnitId(3), 1, unit);
    // The row's picture keeps the size of the unit's own image, however large the carried one is.
    EXPECT_EQ(sizeOf(*large->getPicture()).getWidth(), w);
    EXPECT_EQ(pixel(*large->getPicture(), w - 1, h - 1), UNIT);
    // Both sources still have their own colour where the rows drew over them, so create() paints a
    // copy and the same image can serve several rows.
    EXPECT_EQ(pixel(*unit, 0, H - 1), UNIT);
    EXPECT_EQ(pixel(*first, 0, 0), FIRST);
    EXPECT_FALSE(one->hasTerritoryId());
    one->setTerritoryId(TerritoryId(5));
    EXPECT_TRUE(one->hasTerritoryId());
}

TEST_F(BattleUnitChooserTest, SettingTheShownCountLeavesTheRowAlone)
{
    auto chooser = BattleUnitChooser::create(nullptr);
    BattleUnit* row = chooser->addUnits(UnitId(1), INFANTRY, SOVIET, 3);
    // Setting the count the row already has is a case of its own: it must stay 3.
    row->setCount(3);
    EXPECT_EQ(row->getCount(), 3u);
    row->setCount(2);
    EXPECT_EQ(row->getCount(), 2u);
}

} // namespace
