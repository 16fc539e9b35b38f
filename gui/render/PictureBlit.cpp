/*
 * Draws a whole picture with a single blit: the picture's own bitmap is the source, its full width
 * and height the extent, and the location the top-left corner on the destination RastPort.
 */
#include "gui/render/PictureBlit.h"

#include "gui/toolkit/PrivateImage.h"
#include "platform/display/Blit.h"

void blitPicture(PrivateImage& picture, display::RastPort& rastPort, const Location& location)
{
    const Size& size = picture.getBitMap()->getSize();
    display::BlitArgs args;
    args.source = picture.getBitMap()->getBitMap();
    args.destRastPort = &rastPort;
    args.destX = location.x;
    args.destY = location.y;
    args.width = static_cast<int32_t>(size.width);
    args.height = static_cast<int32_t>(size.height);
    if (picture.hasMask())
        args.useSrcAlpha = true;
    else
        args.maskPlane = picture.getMask();
    display::bltBitMap(args);
}
