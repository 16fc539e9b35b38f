#pragma once

#include "gui/toolkit/ReActionImage.h"
#include "gui/toolkit/Size.h"

#include <cstdint>
#include <memory>

class PrivateImage;

namespace display {
class BitMap;
}

namespace ui {
struct Hook;
struct IClass;
struct Object;
struct impDraw;
} // namespace ui

class VideoScreen;

// A picture in a layout or on a button: a picture file loaded by bitmap.image for a screen, or a
// picture the program holds. One with an alpha channel is blended by it over the image's
// background pen (through the toolkit's private class on bitmap.image, which must exist);
// one without is drawn through its one-bit mask.
class ReActionBitMap : public ReActionImage {
public:
    // The private class's data in every object of it.
    struct Instance {
        display::BitMap* bitMap;
        uint32_t width;
        uint32_t height;
    };

    // Loads the file (relative to the layer's current directory) for the screen at the
    // precision given (1 exact, 2 image, 4 GUI, any other icon). Throws std::bad_alloc when the
    // object cannot be made, the file unreadable included.
    ReActionBitMap(const char* fileName, const VideoScreen& screen, int32_t precision);
    // Shows the picture's own pixels and keeps the picture alive. Throws std::bad_alloc.
    explicit ReActionBitMap(const std::shared_ptr<PrivateImage>& image);

    static std::shared_ptr<ReActionBitMap> create(const char* fileName, const VideoScreen& screen, int32_t precision);
    static std::shared_ptr<ReActionBitMap> create(const std::shared_ptr<PrivateImage>& image);

    display::BitMap* getBitMap() const noexcept { return m_bitMap; }
    Size getSize() const noexcept { return m_size; }

    // The value of BITMAP_Precision for a precision argument.
    static int32_t precisionOf(int32_t precision) noexcept;

    // Makes the private class that pictures with an alpha channel are made of from now on;
    // throws std::bad_alloc when it cannot be made.
    static ui::IClass* createClass();
    // Frees the class (nothing for null).
    static void freeClass(ui::IClass* cls);

private:
    static uintptr_t dispatch(ui::Hook* classHook, void* object, void* message);
    static uintptr_t draw(ui::IClass* cls, ui::Object* object, const ui::impDraw& message);

    static ui::IClass* s_class;

    display::BitMap* m_bitMap = nullptr;
    Size m_size;
    std::shared_ptr<PrivateImage> m_image;
};
