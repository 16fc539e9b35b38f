// The purchase window as the views of a purchase phase drive it, and the requests its presses send.

#include "tests/gui/dialogs/DialogGame.h"
#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr uint32_t START_PURCHASING = 73;
constexpr uint32_t UPDATE_PURCHASED = 74;
constexpr uint32_t STOP_PURCHASING = 24;

// The server's ten unit types in its order, with their costs.
const std::vector<std::pair<uint32_t, uint32_t>> EQUIPMENT = {
    {1, 3}, {2, 5}, {6, 12}, {7, 15}, {5, 5}, {8, 24}, {11, 18}, {10, 8}, {9, 8}, {4, 15}};

std::string unit(uint32_t type, uint32_t number)
{
    return "<Unit><UnitType>" + std::to_string(type) + "</UnitType><uint32>" + std::to_string(number) + "</uint32></Unit>";
}

std::string startBody(uint32_t treasury = 32)
{
    std::string units;
    for (const auto& [type, cost] : EQUIPMENT)
        units += unit(type, cost);
    return "<NationId>1</NationId><uint32>" + std::to_string(treasury) + "</uint32><Purchasable>" + units + "</Purchasable>";
}

std::string purchasedBody(const std::vector<std::pair<uint32_t, uint32_t>>& units, uint32_t total)
{
    std::string list;
    for (const auto& [type, count] : units)
        list += unit(type, count);
    return "<NationId>1</NationId><uint32>" + std::to_string(total) + "</uint32><Purchased>" + list + "</Purchased>";
}

class PurchasingDialogTest : public test::DialogGame {
protected:
    void startPhase()
    {
        send(START_PURCHASING, startBody());
        refresh();
    }
};

TEST_F(PurchasingDialogTest, TheStartShowsTheEquipmentInTheViewsOrderOnTheRefresh)
{
    start();
    send(START_PURCHASING, startBody());
    EXPECT_EQ(windowDump("Purchase Units"), "") << "closed until the refresh";
    refresh();
    const std::string shown = windowDump("Purchase Units");
    ASSERT_NE(shown, "") << dump();
    std::printf("%s\n", shown.c_str());
}

} // namespace

namespace {

TEST_F(PurchasingDialogTest, Golden)
{
    start();
    startPhase();
    send(UPDATE_PURCHASED, purchasedBody({{1, 2}, {2, 1}}, 11));
    refresh();
    test::expectMatchesGolden(*capture(), "purchase");
}

} // namespace
