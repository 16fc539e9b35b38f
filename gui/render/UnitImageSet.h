#pragma once

#include <array>
#include <memory>
#include <string>

class PrivateImage;

// Every picture of a unit, of a nation's small flag and of a nation's capital mark, read from
// "Data/Images" below the program's directory. A slot is kind * 5 + nation column; the columns are
// Germany, Japan, United Kingdom, United States and Soviet Union.
class UnitImageSet {
public:
    static constexpr int NATION_COUNT = 5;
    static constexpr int KIND_COUNT = 17;
    static constexpr int SLOT_COUNT = KIND_COUNT * NATION_COUNT;

    // Loads the slots from 0 to 84 in order; without a "Data/Images" directory the pictures are
    // sought in the program's directory. Throws picture_not_found naming the bare file name, or
    // std::bad_alloc; the pictures loaded before are released again. The program's directory is
    // current again afterwards.
    UnitImageSet();
    ~UnitImageSet();
    UnitImageSet(const UnitImageSet&) = delete;
    UnitImageSet& operator=(const UnitImageSet&) = delete;

    // One more reference to the picture of the slot, 0 to 84 (not checked).
    std::shared_ptr<PrivateImage> getImage(int slot) const noexcept { return m_slots[slot]; }

    // The file name of the slot: "DE-Infantry.png" for slot 0, "SU-Capital.png" for slot 84.
    static std::string fileName(int slot);

private:
    void releaseSlots() noexcept;

    std::array<std::shared_ptr<PrivateImage>, SLOT_COUNT> m_slots;
};
