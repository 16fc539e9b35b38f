#include "SdlBackend.h"

#include "SdlDescriptor.h"
#include "SdlKeys.h"

#include "platform/display/BitMap.h"
#include "platform/display/Latin1Text.h"
#include "platform/Posix.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <vector>

namespace display {

namespace {

constexpr int MAX_SCALE = 4;

class SdlBackend;

struct SdlSurface : Surface {
    SdlSurface(const ModeInfo& mode, const std::string& title, SdlBackend& shownBy)
        : Surface(mode, title), backend(shownBy) { }
    ~SdlSurface() override;
    SDL_Window* window = nullptr;
    // The window's own pixels, in the X server's shared memory, where the window shows the
    // screen at its size: the layer composes its frame there, and a present shows the damage
    // without a copy. Null where it is scaled.
    SDL_Surface* pixels = nullptr;
    std::unique_ptr<BitMap> frame; // over pixels
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    SDL_Cursor* cursor = nullptr; // the pointer over this window; null: SDL's own
    SdlBackend& backend;

    // How many window pixels show one of the screen's, along each side.
    int scale() const
    {
        if (pixels)
            return 1;
        int outputWidth = 0, outputHeight = 0;
        if (SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight) != 0)
            return 1;
        return std::max(1, std::min(outputWidth / mode().width, outputHeight / mode().height));
    }

    // The frame to the window: the texture at whole factors only, black around it.
    void show() const
    {
        if (pixels) {
            SDL_UpdateWindowSurface(window);
            return;
        }
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    }
};

class SdlBackend : public DisplayBackend {
public:
    ~SdlBackend() override { SDL_Quit(); }

    DesktopSize desktopSize() const override
    {
        SDL_DisplayMode desktop{};
        if (SDL_GetDesktopDisplayMode(0, &desktop) != 0)
            return {};
        return {desktop.w, desktop.h};
    }

    std::unique_ptr<Surface> openSurface(const ModeInfo& mode, const std::string& title) override
    {
        m_spoke = true;
        auto surface = std::make_unique<SdlSurface>(mode, title, *this);
        const bool full = mode.kind == ModeKind::FullScreen;
        const int scale = full ? 1 : windowScale();
        surface->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
            mode.width * scale, mode.height * scale, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        if (!surface->window)
            return nullptr;
        if (!full && scale == 1 && (surface->pixels = windowPixels(surface->window, mode))) {
            surface->frame = std::make_unique<BitMap>(surface->pixels->w, surface->pixels->h,
                static_cast<uint8_t*>(surface->pixels->pixels), surface->pixels->pitch);
            learnDescriptor(surface->window);
            m_surfaces.push_back(surface.get());
            return surface;
        }
        surface->renderer = SDL_CreateRenderer(surface->window, -1, 0);
        if (!surface->renderer)
            return nullptr;
        SDL_RenderSetLogicalSize(surface->renderer, mode.width, mode.height);
        SDL_RenderSetIntegerScale(surface->renderer, SDL_TRUE);
        surface->texture = SDL_CreateTexture(surface->renderer, SDL_PIXELFORMAT_ARGB8888,
            SDL_TEXTUREACCESS_STREAMING, mode.width, mode.height);
        if (!surface->texture)
            return nullptr;
        SDL_SetTextureBlendMode(surface->texture, SDL_BLENDMODE_NONE);
        learnDescriptor(surface->window);
        m_surfaces.push_back(surface.get());
        return surface;
    }

    // A window closed talks to the display, and SDL may queue events of its end.
    void closed(SdlSurface& surface)
    {
        std::erase(m_surfaces, &surface);
        m_spoke = true;
    }

    int eventDescriptor() const override { return m_descriptor; }
    void setWakeUp(std::function<void()> wakeUp) override { m_wakeUp = std::move(wakeUp); }

    // What the display sent lies behind the descriptor or, read by a call that waited for the
    // display, in Xlib's queue: with neither, the pump's reads would all find nothing. Events
    // bring more (the desktop's input method answers apart), so a pump that found some is not
    // the last.
    void pump() override
    {
        if (!m_spoke && m_descriptor >= 0 && !platform::isReadable(m_descriptor))
            return;
        m_spoke = false;
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            m_spoke = true;
            translate(event);
        }
    }

    bool nextEvent(RawEvent& event) override
    {
        if (m_queued.empty())
            return false;
        event = m_queued.front();
        m_queued.pop_front();
        return true;
    }

    // A present costs the X server a copy of the damage, and a scaled window's one a draw of the
    // whole window, which a software GL pays for in full: drawing that goes on back to back is
    // shown at most once a 60 Hz frame.
    std::chrono::microseconds presentInterval() const override { return std::chrono::microseconds(16667); }

    bool hasQueuedEvents() const override { return !m_queued.empty() || SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }

    BitMap* surfacePixels(Surface& surface) override
    {
        SdlSurface* shown = sdl(surface);
        return shown ? shown->frame.get() : nullptr;
    }

    void present(Surface& surface, const BitMap& frame, std::span<const Bounds> damage) override
    {
        SdlSurface* shown = sdl(surface);
        if (!shown)
            return;
        m_spoke = true;
        if (shown->pixels) {
            presentPixels(*shown, frame, damage);
            return;
        }
        for (const Bounds& area : damage) {
            const SDL_Rect rect{area.minX, area.minY, area.maxX - area.minX + 1, area.maxY - area.minY + 1};
            SDL_UpdateTexture(shown->texture, &rect, frame.pixelRow(area.minY) + area.minX, frame.bytesPerRow());
        }
        shown->show();
    }

    std::unique_ptr<BitMap> capture(const Surface& surface) const override
    {
        const SdlSurface* shown = sdl(surface);
        if (!shown)
            return nullptr;
        if (shown->pixels)
            return copyOfPixels(*shown->pixels);
        m_spoke = true;
        // What the texture shows, drawn as the window shows it and read back at the window's
        // pixels, one pixel per scaled one.
        const int width = surface.mode().width, height = surface.mode().height;
        int outputWidth = 0, outputHeight = 0;
        if (SDL_GetRendererOutputSize(shown->renderer, &outputWidth, &outputHeight) != 0)
            return nullptr;
        const int scale = shown->scale();
        const SDL_Rect area{(outputWidth - width * scale) / 2, (outputHeight - height * scale) / 2, width * scale, height * scale};
        auto read = p96AllocBitMap(area.w, area.h, 32, nullptr, RGBFB_A8R8G8B8);
        auto copy = p96AllocBitMap(width, height, 32, nullptr, RGBFB_A8R8G8B8);
        if (!read || !copy)
            return nullptr;
        SDL_RenderSetLogicalSize(shown->renderer, 0, 0);
        SDL_SetRenderDrawColor(shown->renderer, 0, 0, 0, 255);
        SDL_RenderClear(shown->renderer);
        SDL_RenderCopy(shown->renderer, shown->texture, nullptr, &area);
        const int failed = SDL_RenderReadPixels(shown->renderer, &area, SDL_PIXELFORMAT_ARGB8888,
            read->pixelRow(0), read->bytesPerRow());
        SDL_RenderSetLogicalSize(shown->renderer, width, height);
        shown->show();
        if (failed != 0)
            return nullptr;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                copy->pixelRow(y)[x] = read->pixelRow(y * scale)[x * scale];
        return copy;
    }

    void showPointer(Surface& surface, const BitMap& picture, int hotX, int hotY) override
    {
        SdlSurface* shown = sdl(surface);
        if (!shown)
            return;
        m_spoke = true;
        SDL_Cursor* cursor = colorCursor(picture, hotX, hotY, shown->scale());
        if (!cursor)
            return;
        // SDL has one pointer for all its windows: the one of the window the mouse is in.
        if (SDL_GetMouseFocus() == shown->window || m_surfaces.size() == 1)
            SDL_SetCursor(cursor);
        if (shown->cursor)
            SDL_FreeCursor(shown->cursor);
        shown->cursor = cursor;
    }

    std::string clipboardText() const override
    {
        m_spoke = true;
        char* text = SDL_GetClipboardText();
        if (!text)
            return {};
        std::string latin1 = latin1FromUtf8(text);
        SDL_free(text);
        return latin1;
    }

    bool setClipboardText(const std::string& latin1) override
    {
        m_spoke = true;
        return SDL_SetClipboardText(utf8FromLatin1(latin1).c_str()) == 0;
    }

private:
    // The window's pixels when they are the mode's size in 32 bits of the frame's order; null
    // otherwise.
    static SDL_Surface* windowPixels(SDL_Window* window, const ModeInfo& mode)
    {
        SDL_Surface* pixels = SDL_GetWindowSurface(window);
        if (!pixels || (pixels->format->format != SDL_PIXELFORMAT_RGB888 && pixels->format->format != SDL_PIXELFORMAT_ARGB8888)
            || pixels->w != mode.width || pixels->h != mode.height)
            return nullptr;
        return pixels;
    }

    static void presentPixels(SdlSurface& shown, const BitMap& frame, std::span<const Bounds> damage)
    {
        std::vector<SDL_Rect> rects;
        rects.reserve(damage.size());
        auto* base = static_cast<uint8_t*>(shown.pixels->pixels);
        const bool copied = &frame != shown.frame.get();
        for (const Bounds& area : damage) {
            const int width = area.maxX - area.minX + 1;
            for (int y = area.minY; copied && y <= area.maxY; ++y)
                std::memcpy(base + static_cast<ptrdiff_t>(y) * shown.pixels->pitch + area.minX * 4,
                            frame.pixelRow(y) + area.minX, static_cast<size_t>(width) * 4);
            rects.push_back({area.minX, area.minY, width, area.maxY - area.minY + 1});
        }
        SDL_UpdateWindowSurfaceRects(shown.window, rects.data(), static_cast<int>(rects.size()));
    }

    static std::unique_ptr<BitMap> copyOfPixels(const SDL_Surface& pixels)
    {
        auto copy = p96AllocBitMap(pixels.w, pixels.h, 32, nullptr, RGBFB_A8R8G8B8);
        if (!copy)
            return nullptr;
        for (int y = 0; y < pixels.h; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels.pixels) + y * pixels.pitch);
            for (int x = 0; x < pixels.w; ++x)
                copy->pixelRow(y)[x] = row[x] | 0xFF000000u;
        }
        return copy;
    }

    static SdlSurface* sdl(Surface& surface) noexcept
    {
        return dynamic_cast<SdlSurface*>(&surface);
    }
    static const SdlSurface* sdl(const Surface& surface) noexcept { return sdl(const_cast<Surface&>(surface)); }

    // The picture as a colour cursor, each pixel scale times as wide and high; null on a failure.
    static SDL_Cursor* colorCursor(const BitMap& picture, int hotX, int hotY, int scale)
    {
        SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, picture.width() * scale, picture.height() * scale, 32,
            SDL_PIXELFORMAT_ARGB8888);
        if (!pixels)
            return nullptr;
        for (int y = 0; y < pixels->h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels->pixels) + y * pixels->pitch);
            for (int x = 0; x < pixels->w; ++x) {
                const uint32_t argb = picture.pixelRow(y / scale)[x / scale];
                // Clear pixels carry no colour: X adds a cursor's colours as if premultiplied.
                row[x] = (argb >> 24) == 0 ? 0 : argb;
            }
        }
        SDL_Cursor* cursor = SDL_CreateColorCursor(pixels, hotX * scale, hotY * scale);
        SDL_FreeSurface(pixels);
        return cursor;
    }

    void learnDescriptor(SDL_Window* window)
    {
        if (m_descriptor >= 0)
            return;
        m_descriptor = x11Descriptor(window);
    }

    void queue(const RawEvent& event) { m_queued.push_back(event); }

    SdlSurface* surfaceOf(uint32_t windowId) const noexcept
    {
        for (SdlSurface* surface : m_surfaces)
            if (SDL_GetWindowID(surface->window) == windowId)
                return surface;
        return nullptr;
    }

    void translate(const SDL_Event& event)
    {
        const uint16_t qualifier = qualifierOf(SDL_GetModState(), SDL_GetMouseState(nullptr, nullptr));
        RawEvent raw;
        raw.qualifier = qualifier;
        switch (event.type) {
        case SDL_MOUSEMOTION:
            raw.kind = RawEvent::Kind::Move;
            raw.x = event.motion.x;
            raw.y = event.motion.y;
            queue(raw);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            raw.kind = event.type == SDL_MOUSEBUTTONDOWN ? RawEvent::Kind::ButtonDown : RawEvent::Kind::ButtonUp;
            raw.x = event.button.x;
            raw.y = event.button.y;
            raw.button = event.button.button;
            if (raw.button >= 1 && raw.button <= 3)
                queue(raw);
            break;
        case SDL_MOUSEWHEEL:
            raw.kind = RawEvent::Kind::Wheel;
            SDL_GetMouseState(&raw.x, &raw.y);
            raw.wheelX = event.wheel.x;
            raw.wheelY = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
            queue(raw);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (const auto code = rawKeyOf(event.key.keysym.sym)) {
                raw.kind = event.type == SDL_KEYDOWN ? RawEvent::Kind::KeyDown : RawEvent::Kind::KeyUp;
                raw.rawKey = *code;
                raw.qualifier = qualifierOf(event.key.keysym.mod, SDL_GetMouseState(nullptr, nullptr));
                // A command key (Ctrl or Super) brings the character its key types.
                if (event.type == SDL_KEYDOWN && (event.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0)
                    raw.latin1 = commandCharacterOf(event.key.keysym.sym, event.key.keysym.mod).value_or(0);
                queue(raw);
            }
            break;
        case SDL_TEXTINPUT:
            for (const char latin1 : latin1FromUtf8(event.text.text)) {
                raw.kind = RawEvent::Kind::Text;
                raw.latin1 = static_cast<uint8_t>(latin1);
                queue(raw);
            }
            break;
        case SDL_WINDOWEVENT:
            windowEvent(event.window);
            break;
        default:
            break;
        }
    }

    void windowEvent(const SDL_WindowEvent& event)
    {
        RawEvent raw;
        switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            raw.kind = RawEvent::Kind::CloseRequest;
            break;
        case SDL_WINDOWEVENT_ENTER:
            raw.kind = RawEvent::Kind::Enter;
            if (SdlSurface* entered = surfaceOf(event.windowID); entered && entered->cursor)
                SDL_SetCursor(entered->cursor);
            break;
        case SDL_WINDOWEVENT_LEAVE:
            raw.kind = RawEvent::Kind::Leave;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            raw.kind = RawEvent::Kind::FocusIn;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            raw.kind = RawEvent::Kind::FocusOut;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            // The texture still holds the whole frame: shown again without the layer.
            if (SdlSurface* exposed = surfaceOf(event.windowID))
                exposed->show();
            return;
        default:
            return;
        }
        queue(raw);
    }

    std::vector<SdlSurface*> m_surfaces;
    std::deque<RawEvent> m_queued;
    std::function<void()> m_wakeUp;
    int m_descriptor = -1;
    // Whether a call since the last pump spoke to the display or a pump found events.
    mutable bool m_spoke = true;
};

SdlSurface::~SdlSurface()
{
    backend.closed(*this);
    if (cursor)
        SDL_FreeCursor(cursor);
    if (texture)
        SDL_DestroyTexture(texture);
    if (renderer)
        SDL_DestroyRenderer(renderer);
    if (window)
        SDL_DestroyWindow(window);
}

} // namespace

int windowScale() noexcept
{
    const char* value = std::getenv("ZEL_SCALE");
    if (!value || value[0] < '1' || value[0] > '0' + MAX_SCALE || value[1] != '\0')
        return 1;
    return value[0] - '0';
}

std::unique_ptr<DisplayBackend> openSdlBackend(std::string& error)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        error = "no display: DISPLAY is not set";
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    // The program handles Ctrl-C itself; only the desktop's close button comes through SDL.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // A window's pixels lie in X's shared memory, not in a texture of GL, which a software GL
    // would draw whole for every present.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    return std::make_unique<SdlBackend>();
}

} // namespace display
