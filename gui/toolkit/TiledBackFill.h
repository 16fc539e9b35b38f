#pragma once

#include <memory>

class ReActionBitMap;
class VideoScreen;

namespace ui {
struct Hook;
} // namespace ui

// The background of layouts as a picture repeated like wallpaper, fixed to each layer's origin:
// its hook (for GA_BackFill) copies the tile over just the rectangle the layer asks for. The
// owner keeps it for as long as any layout uses the hook.
class TiledBackFill {
public:
    // Loads the tile for the screen; throws what loading throws, std::bad_alloc without a hook.
    TiledBackFill(const char* fileName, const VideoScreen& screen);
    ~TiledBackFill();
    TiledBackFill(const TiledBackFill&) = delete;
    TiledBackFill& operator=(const TiledBackFill&) = delete;

    ui::Hook* getHook() const noexcept { return m_hook; }

private:
    static uintptr_t fill(ui::Hook* hook, void* rastPort, void* message);

    std::shared_ptr<ReActionBitMap> m_tile;
    ui::Hook* m_hook = nullptr;
};
