/*
 * Maps a unit type and a nation to a slot of the one shared picture set. The nation becomes a
 * column, the picture wanted becomes a kind, from a table or as a fixed number, and both are
 * combined into the slot, so that a bad id throws before the set is read. The set and the handle
 * count are static and change without a lock.
 */
#include "gui/render/UnitImages.h"

#include "foundation/ids/NationId.h"
#include "foundation/ids/UnitType.h"
#include "foundation/ids/bad_id.h"
#include "gui/render/UnitImageSet.h"
#include "gui/toolkit/ImageBitMap.h"
#include "gui/toolkit/PrivateImage.h"

#include <array>
#include <cstdint>

std::unique_ptr<UnitImageSet> UnitImages::s_set;
unsigned UnitImages::s_count = 0;

namespace {

constexpr int NO_KIND = -1;
// This and CAPITAL_KIND are positions in KIND_WORDS of UnitImageSet.cpp and must move with it.
constexpr int SMALL_FLAG_KIND = 15;
constexpr int CAPITAL_KIND = 16;

// The kind of each unit type, by its value 1 to 11.
constexpr std::array<int, 12> UNIT_KINDS{NO_KIND, 0, 2, 6, 7, 4, 8, 10, 11, 12, 13, 14};
// Indexed like UNIT_KINDS; type 2 has kind 2 there and kind 3 here.
constexpr std::array<int, 12> LADED_KINDS{NO_KIND, 1, 3, NO_KIND, NO_KIND, 5, 9, NO_KIND, NO_KIND, NO_KIND,
    NO_KIND, NO_KIND};

int column(const NationId& nation)
{
    // The values 1, 2, 4, 5 and 6 close up to the columns 0 to 4; 3 throws like every other value.
    switch (nation.value()) {
    case 1: return 0;
    case 2: return 1;
    case 4: return 2;
    case 5: return 3;
    case 6: return 4;
    default: throw bad_id(NationId::NAME);
    }
}

int kind(const std::array<int, 12>& kinds, const UnitType& type)
{
    // The range is tested first, so that a value above 11 never indexes the table.
    if (type.value() >= kinds.size() || kinds[type.value()] == NO_KIND)
        throw bad_id(UnitType::NAME);
    return kinds[type.value()];
}

int slot(int kind, int column) noexcept
{
    return kind * UnitImageSet::NATION_COUNT + column;
}

} // namespace

UnitImages::UnitImages()
{
    if (!s_set)
        s_set = std::make_unique<UnitImageSet>();
    ++s_count;
}

UnitImages::~UnitImages()
{
    release();
}

void UnitImages::release() noexcept
{
    if (s_count > 0)
        --s_count;
    else
        s_set.reset();
}

std::shared_ptr<PrivateImage> UnitImages::getUnitImage(const UnitType& type, const NationId& nation) const
{
    // Has a statement of its own because the evaluation order of arguments is unspecified, and a
    // bad nation must be reported before a bad type.
    const int nationColumn = column(nation);
    return s_set->getImage(slot(kind(UNIT_KINDS, type), nationColumn));
}

std::shared_ptr<PrivateImage> UnitImages::getLadedUnitImage(const UnitType& type, const NationId& nation) const
{
    const int nationColumn = column(nation);
    // Type 5 of nation 4 has kind 5 and column 2: slot 5 * 5 + 2 = 27, "UK-Laded-AAGun.png".
    return s_set->getImage(slot(kind(LADED_KINDS, type), nationColumn));
}

std::shared_ptr<PrivateImage> UnitImages::getCapitalImage(const NationId& nation) const
{
    return s_set->getImage(slot(CAPITAL_KIND, column(nation)));
}

std::shared_ptr<PrivateImage> UnitImages::getSmallFlagImage(const NationId& nation) const
{
    return s_set->getImage(slot(SMALL_FLAG_KIND, column(nation)));
}

Size UnitImages::getUnitImageSize() const
{
    return s_set->getImage(0)->getBitMap()->getSize();
}
