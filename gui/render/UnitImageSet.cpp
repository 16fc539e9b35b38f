/*
 * Turns a slot number into a file name and fills the slots from those files while the process
 * stands in the picture directory. A load that fails half way and the destructor use the same
 * release routine.
 */
#include "gui/render/UnitImageSet.h"

#include "foundation/system/SystemProcess.h"
#include "gui/toolkit/PrivateImage.h"

#include <string>

namespace {

// Indexed by slot % 5, so the order must match the columns that UnitImages.cpp gives the nations.
constexpr std::array<const char*, UnitImageSet::NATION_COUNT> NATION_CODES{"DE", "JP", "UK", "US", "SU"};

constexpr std::array<const char*, UnitImageSet::KIND_COUNT> KIND_WORDS{"Infantry", "Laded-Infantry", "Armor",
    "Laded-Armor", "AAGun", "Laded-AAGun", "Complex", "New-Complex", "Fighter", "Laded-Fighter", "Bomber",
    "Battleship", "Submarine", "Transport", "Carrier", "Small-Flag", "Capital"};

} // namespace

std::string UnitImageSet::fileName(int slot)
{
    // Slot 37 has kind 37 / 5 = 7 and column 37 % 5 = 2, which gives "UK-New-Complex.png".
    return std::string(NATION_CODES[slot % NATION_COUNT]) + "-" + KIND_WORDS[slot / NATION_COUNT] + ".png";
}

UnitImageSet::UnitImageSet()
{
    SystemProcess& process = SystemProcess::instance();
    process.changeDirectory("Data/Images");
    try {
        for (int slot = 0; slot < SLOT_COUNT; ++slot)
            m_slots[slot] = PrivateImage::create(fileName(slot));
    } catch (...) {
        releaseSlots();
        process.restoreDirectory();
        throw;
    }
    process.restoreDirectory();
}

UnitImageSet::~UnitImageSet()
{
    releaseSlots();
}

void UnitImageSet::releaseSlots() noexcept
{
    // The last loaded goes first; resetting a slot that was never filled does nothing.
    for (int slot = SLOT_COUNT - 1; slot >= 0; --slot)
        m_slots[slot].reset();
}
