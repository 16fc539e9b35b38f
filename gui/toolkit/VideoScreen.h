#pragma once

#include <cstdint>
#include <string>

namespace ui {
struct DrawInfo;
struct Screen;
} // namespace ui

class ColorTable;
class Font;
class ScreenMode;

// The program's own public screen, open from construction to destruction. Nothing it is made
// from is kept: what it shows is read back from the screen.
class VideoScreen {
public:
    // Opens the screen in the mode with the colours, the font and the title, public under the
    // first free name of base.1 to base.5. Throws bad_screen_mode (the mode is not usable or
    // cannot be shown), bad_screen_name (no name free) or std::bad_alloc.
    VideoScreen(const ScreenMode& mode, const ColorTable& colors, const Font& font,
        const std::string& title, const std::string& baseName);
    // Closes the screen, waiting while windows of others are still on it.
    virtual ~VideoScreen();
    VideoScreen(const VideoScreen&) = delete;
    VideoScreen& operator=(const VideoScreen&) = delete;

    ui::Screen* getScreen() const noexcept { return m_screen; }
    ui::DrawInfo* getDrawInfo() const noexcept { return m_drawInfo; }
    uint32_t getDisplayId() const noexcept;
    int16_t getWidth() const noexcept;
    int16_t getHeight() const noexcept;
    // Where windows start: just below the title bar.
    int32_t getTitleBarHeight() const noexcept;
    uint32_t getDepth() const noexcept;
    bool isAutoScroll() const noexcept;
    const std::string& getPublicName() const noexcept { return m_publicName; }

    // Replaces the base name in name by base.N, the first N of 1 to 5 that no public screen has;
    // false, leaving name alone, when all are taken. Throws std::bad_alloc when the list of
    // public screens cannot be locked.
    static bool findPublicName(std::string& name);

private:
    void open(const ScreenMode& mode, const ColorTable& colors, const Font& font, const std::string& title);
    // Closes the screen once nothing is left on it; gives up only when the program ends.
    void close() noexcept;

    ui::Screen* m_screen = nullptr;
    ui::DrawInfo* m_drawInfo = nullptr;
    std::string m_publicName;
};
