// zel-x-probe close WINDOW | cursor FILE: what the SDL backend's test asks of the X server that
// xdotool cannot. close: asks the window to close as a window manager's close button does
// (WM_DELETE_WINDOW). cursor: writes the pointer's picture as the server shows it now to a PNG
// file, premultiplied colours made plain, and prints "WIDTH HEIGHT HOT_X HOT_Y". Exit code 0 when
// done, 1 on a failure.

#include "platform/display/BitMap.h"
#include "platform/display/PngWriter.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

bool closeWindow(Display* display, const char* id)
{
    char* end = nullptr;
    const Window window = std::strtoul(id, &end, 0);
    if (!end || *end || !window)
        return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    if (!XSendEvent(display, window, False, NoEventMask, &event))
        return false;
    XSync(display, False);
    return true;
}

// One channel of a premultiplied pixel, made plain again.
uint32_t unpremultiplied(unsigned long pixel, int shift, uint32_t alpha)
{
    const uint32_t channel = (pixel >> shift) & 0xFF;
    return alpha == 0 ? 0 : std::min<uint32_t>(255, (channel * 255 + alpha / 2) / alpha);
}

bool writeCursor(Display* display, const std::string& file)
{
    int eventBase = 0, errorBase = 0;
    if (!XFixesQueryExtension(display, &eventBase, &errorBase))
        return false;
    XFixesCursorImage* image = XFixesGetCursorImage(display);
    if (!image)
        return false;
    auto picture = display::p96AllocBitMap(image->width, image->height, 32, nullptr, display::RGBFB_A8R8G8B8);
    if (picture)
        for (int y = 0; y < image->height; ++y)
            for (int x = 0; x < image->width; ++x) {
                const unsigned long pixel = image->pixels[y * image->width + x];
                const uint32_t alpha = (pixel >> 24) & 0xFF;
                picture->pixelRow(y)[x] = alpha << 24 | unpremultiplied(pixel, 16, alpha) << 16
                    | unpremultiplied(pixel, 8, alpha) << 8 | unpremultiplied(pixel, 0, alpha);
            }
    std::printf("%d %d %d %d\n", image->width, image->height, image->xhot, image->yhot);
    XFree(image);
    return picture && display::writePng(*picture, file);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: zel-x-probe close WINDOW | cursor FILE\n", stderr);
        return EXIT_FAILURE;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("zel-x-probe: no display\n", stderr);
        return EXIT_FAILURE;
    }
    const std::string_view command = argv[1];
    const bool done = command == "close" ? closeWindow(display, argv[2])
        : command == "cursor"            ? writeCursor(display, argv[2])
                                         : false;
    XCloseDisplay(display);
    if (!done)
        std::fprintf(stderr, "zel-x-probe: %s %s failed\n", argv[1], argv[2]);
    return done ? EXIT_SUCCESS : EXIT_FAILURE;
}
