#pragma once

// Display modes and their ids. An id says what it shows: kind << 28 | width << 14 | height, kind 1
// a window on the desktop and kind 2 the whole desktop, width 640 and height 480 to 8191. An id of
// any other form is no mode at all. A window mode can be shown when it fits the desktop, a
// full-screen mode when it is not larger than the desktop.

#include <cstdint>
#include <optional>
#include <vector>

namespace display {

constexpr uint32_t INVALID_ID = 0xFFFFFFFF;

constexpr int MIN_MODE_WIDTH = 640;
constexpr int MIN_MODE_HEIGHT = 480;
constexpr int MAX_MODE_SIZE = 8191;

enum class ModeKind : uint32_t { Window = 1, FullScreen = 2 };

struct DesktopSize {
    int width = 0;
    int height = 0;
};

struct ModeInfo {
    uint32_t displayId = INVALID_ID;
    ModeKind kind = ModeKind::Window;
    int width = 0;
    int height = 0;

    bool operator==(const ModeInfo&) const = default;
};

// The id of that mode; INVALID_ID for a size out of range.
uint32_t makeDisplayId(ModeKind kind, int width, int height) noexcept;
// The mode an id stands for; none for an id of another form.
std::optional<ModeInfo> decodeDisplayId(uint32_t displayId) noexcept;
// Whether the desktop can show the mode.
bool fitsDesktop(const ModeInfo& mode, DesktopSize desktop) noexcept;

// The modes offered on that desktop: the usual sizes from 800 x 600 up and the desktop's own
// size, each as a window and as full screen, those the desktop can show; windows first, each kind
// by width, then height.
std::vector<ModeInfo> modeTable(DesktopSize desktop);

} // namespace display
