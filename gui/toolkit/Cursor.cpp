/*
 * Builds a mouse pointer object from a picture file. The picture is loaded, blitted into a bitmap
 * that the cursor owns and then dropped; the bitmap is tied to the screen's colour map and handed
 * to the pointer class by address in a tag list. That address is why the bitmap has to live longer
 * than the pointer object.
 */
#include "gui/toolkit/Cursor.h"

#include "gui/toolkit/VideoScreen.h"
#include "gui/toolkit/cursor_not_found.h"

#include "platform/DosError.h"
#include "platform/display/BitMap.h"
#include "platform/display/Blit.h"
#include "platform/display/Picture.h"
#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/intuition/Screen.h"
#include "platform/ui/pointers/PointerClass.h"

#include <new>

namespace {

// The picture as the file has it, pens not remapped; throws as the cursor does.
std::unique_ptr<display::Picture> loadPens(const char* fileName)
{
    display::PictureLoad load = display::loadPicture(fileName);
    if (!load.picture) {
        // Leaves the cause where the caller can ask for it, since std::bad_alloc carries none.
        platform::setIoErr(load.error);
        if (load.error == display::DTERROR_COULDNT_OPEN)
            throw cursor_not_found(fileName);
        throw std::bad_alloc();
    }
    // The move is spelled out because a member of a local is not moved from implicitly on return.
    return std::move(load.picture);
}

// A copy the pointer keeps once the picture is gone.
std::unique_ptr<display::BitMap> copyOf(const display::Picture& picture, ui::Screen* screen)
{
    const display::BitMapHeader& header = picture.header;
    auto copy = display::allocBitMap(header.bmh_Width, header.bmh_Height, header.bmh_Depth);
    if (!copy)
        throw std::bad_alloc();
    display::BlitArgs args;
    args.source = picture.bitMap.get();
    args.dest = copy.get();
    args.width = header.bmh_Width;
    args.height = header.bmh_Height;
    if (display::bltBitMap(args) != display::BLIT_DONE)
        throw std::bad_alloc();
    // The blit may still be reading the picture, which the constructor frees as soon as this
    // function has returned.
    display::waitBlit();
    if (screen)
        copy->setColorMap(screen->ViewPort.ColorMap);
    return copy;
}

} // namespace

Cursor::Cursor(const char* fileName, const VideoScreen& screen, int16_t xOffset, int16_t yOffset)
{
    m_bitMap = copyOf(*loadPens(fileName), screen.getScreen());
    const auto width = static_cast<uintptr_t>(m_bitMap->width());
    // The offsets pass through intptr_t so that a negative one keeps its sign in the wider tag
    // word. The width is rounded up to whole 16-bit words: 17 pixels give (17 + 15) / 16 = 2.
    const TagItem tags[] = {
        {ui::POINTERA_BitMap, reinterpret_cast<uintptr_t>(m_bitMap.get())},
        {ui::POINTERA_XOffset, static_cast<uintptr_t>(static_cast<intptr_t>(xOffset))},
        {ui::POINTERA_YOffset, static_cast<uintptr_t>(static_cast<intptr_t>(yOffset))},
        {ui::POINTERA_WordWidth, (width + 15) / 16},
        {ui::POINTERA_XResolution, ui::POINTERXRESN_SCREENRES},
        {ui::POINTERA_YResolution, ui::POINTERYRESN_SCREENRES},
        {TAG_DONE, 0},
    };
    m_pointer = ui::newObject(nullptr, ui::POINTER_CLASS_NAME, tags);
    if (!m_pointer) {
        // The throw frees the bitmap, since members are destroyed even though the destructor does
        // not run; pending blits have to end before that.
        display::waitBlit();
        throw std::bad_alloc();
    }
}

// The pointer goes before the picture it shows.
Cursor::~Cursor()
{
    display::waitBlit();
    ui::disposeObject(m_pointer);
    m_bitMap.reset();
}
