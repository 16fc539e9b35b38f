/*
 * Packs kind, width and height into a display id and takes them apart again, so modes need no
 * stored table. Both directions apply the same size limits, and modeTable passes each candidate
 * through both, which leaves out sizes no id can express.
 */
#include "DisplayMode.h"

#include <algorithm>
#include <array>

namespace display {

namespace {

constexpr int KIND_SHIFT = 28;
constexpr int WIDTH_SHIFT = 14;
// The low 14 bits, enough for 16383; sizes above MAX_MODE_SIZE fit the field and must be refused
// by sizeInRange.
constexpr uint32_t SIZE_MASK = (uint32_t{1} << WIDTH_SHIFT) - 1;

constexpr std::array<DesktopSize, 13> USUAL_SIZES{{
    {800, 600}, {1024, 768}, {1152, 864}, {1280, 720}, {1280, 800}, {1280, 1024}, {1366, 768},
    {1440, 900}, {1600, 900}, {1680, 1050}, {1920, 1080}, {1920, 1200}, {2560, 1440},
}};

bool sizeInRange(int width, int height) noexcept
{
    return width >= MIN_MODE_WIDTH && height >= MIN_MODE_HEIGHT && width <= MAX_MODE_SIZE && height <= MAX_MODE_SIZE;
}

} // namespace

uint32_t makeDisplayId(ModeKind kind, int width, int height) noexcept
{
    if (!sizeInRange(width, height))
        return INVALID_ID;
    // A window of 800 x 600 is 0x10000000 | 0xC80000 | 0x258 = 0x10C80258.
    return static_cast<uint32_t>(kind) << KIND_SHIFT | static_cast<uint32_t>(width) << WIDTH_SHIFT
        | static_cast<uint32_t>(height);
}

std::optional<ModeInfo> decodeDisplayId(uint32_t displayId) noexcept
{
    const uint32_t kind = displayId >> KIND_SHIFT;
    const int width = static_cast<int>(displayId >> WIDTH_SHIFT & SIZE_MASK);
    const int height = static_cast<int>(displayId & SIZE_MASK);
    // INVALID_ID fails here, as its top four bits give kind 15.
    if (kind != static_cast<uint32_t>(ModeKind::Window) && kind != static_cast<uint32_t>(ModeKind::FullScreen))
        return std::nullopt;
    if (!sizeInRange(width, height))
        return std::nullopt;
    return ModeInfo{displayId, static_cast<ModeKind>(kind), width, height};
}

bool fitsDesktop(const ModeInfo& mode, DesktopSize desktop) noexcept
{
    return mode.width <= desktop.width && mode.height <= desktop.height;
}

std::vector<ModeInfo> modeTable(DesktopSize desktop)
{
    std::vector<ModeInfo> table;
    for (ModeKind kind : {ModeKind::Window, ModeKind::FullScreen}) {
        std::vector<DesktopSize> sizes(USUAL_SIZES.begin(), USUAL_SIZES.end());
        // The desktop may itself be a usual size, such as 1920 x 1080; sorting puts the two side
        // by side, and the comparison with the last entry drops the second.
        sizes.push_back(desktop);
        std::sort(sizes.begin(), sizes.end(), [](DesktopSize a, DesktopSize b) {
            return a.width != b.width ? a.width < b.width : a.height < b.height;
        });
        for (DesktopSize size : sizes) {
            const auto mode = decodeDisplayId(makeDisplayId(kind, size.width, size.height));
            if (mode && fitsDesktop(*mode, desktop) && (table.empty() || !(table.back() == *mode)))
                table.push_back(*mode);
        }
    }
    return table;
}

} // namespace display
