/*
 * Keeps each surface's pixels in a 32-bit bitmap in memory, so that what was presented can be read
 * back. Presenting copies the damaged areas of a frame into that bitmap and records them, while
 * capture hands out a separate copy. Events pass through two queues: inject fills the first, pump
 * moves its events to the second and nextEvent takes them from there, so an injected event stays
 * out of nextEvent's reach until a pump.
 */
#include "HeadlessBackend.h"

#include "BitMap.h"
#include "Blit.h"

namespace display {

namespace {

class HeadlessSurface : public Surface {
public:
    HeadlessSurface(const ModeInfo& mode, const std::string& title, std::unique_ptr<BitMap> shown)
        : Surface(mode, title)
        , m_shown(std::move(shown))
    {
    }

    BitMap& shown() noexcept { return *m_shown; }
    const BitMap& shown() const noexcept { return *m_shown; }
    uint64_t presents = 0;
    std::vector<Bounds> lastDamage;

private:
    std::unique_ptr<BitMap> m_shown;
};

const HeadlessSurface* headless(const Surface& surface) noexcept
{
    // The pointer form of the cast gives null for a surface of another class, which the callers
    // test for; the reference form would throw, and that would end the program in a noexcept
    // function.
    return dynamic_cast<const HeadlessSurface*>(&surface);
}

HeadlessSurface* headless(Surface& surface) noexcept
{
    return dynamic_cast<HeadlessSurface*>(&surface);
}

void copyArea(const BitMap& from, BitMap& to, const Bounds& area)
{
    BlitArgs copy;
    copy.source = &from;
    copy.dest = &to;
    copy.srcX = copy.destX = area.minX;
    copy.srcY = copy.destY = area.minY;
    // Both corners are inclusive, hence the 1: minX 10 to maxX 19 is 10 pixels.
    copy.width = area.maxX - area.minX + 1;
    copy.height = area.maxY - area.minY + 1;
    bltBitMap(copy);
}

} // namespace

std::unique_ptr<Surface> HeadlessBackend::openSurface(const ModeInfo& mode, const std::string& title)
{
    auto shown = p96AllocBitMap(mode.width, mode.height, 32, nullptr, RGBFB_A8R8G8B8);
    if (!shown)
        return nullptr;
    return std::make_unique<HeadlessSurface>(mode, title, std::move(shown));
}

void HeadlessBackend::pump()
{
    while (!m_sent.empty()) {
        // Appended behind events not yet taken, so the order of injection holds across pumps.
        m_queued.push_back(m_sent.front());
        m_sent.pop_front();
    }
}

bool HeadlessBackend::nextEvent(RawEvent& event)
{
    if (m_queued.empty())
        return false;
    event = m_queued.front();
    m_queued.pop_front();
    return true;
}

BitMap* HeadlessBackend::surfacePixels(Surface& surface)
{
    HeadlessSurface* target = headless(surface);
    return target ? &target->shown() : nullptr;
}

void HeadlessBackend::present(Surface& surface, const BitMap& frame, std::span<const Bounds> damage)
{
    HeadlessSurface* target = headless(surface);
    if (!target)
        return;
    // A frame composed in the bitmap from surfacePixels is already in place; its damage and the
    // present still count.
    if (&frame != &target->shown())
        for (const Bounds& area : damage)
            copyArea(frame, target->shown(), area);
    target->lastDamage.assign(damage.begin(), damage.end());
    ++target->presents;
}

std::unique_ptr<BitMap> HeadlessBackend::capture(const Surface& surface) const
{
    const HeadlessSurface* source = headless(surface);
    if (!source)
        return nullptr;
    const BitMap& shown = source->shown();
    auto copy = p96AllocBitMap(shown.width(), shown.height(), 32, nullptr, RGBFB_A8R8G8B8);
    if (copy)
        copyArea(shown, *copy, {0, 0, shown.width() - 1, shown.height() - 1});
    return copy;
}

void HeadlessBackend::inject(const RawEvent& event)
{
    // Queued before the wake-up, so that a pump made from within it finds the event.
    m_sent.push_back(event);
    if (m_wakeUp)
        m_wakeUp();
}

uint64_t HeadlessBackend::presentCount(const Surface& surface) noexcept
{
    const HeadlessSurface* source = headless(surface);
    return source ? source->presents : 0;
}

const std::vector<Bounds>& HeadlessBackend::lastDamage(const Surface& surface) noexcept
{
    // Static, because the caller gets a reference that must outlive the call.
    static const std::vector<Bounds> none;
    const HeadlessSurface* source = headless(surface);
    return source ? source->lastDamage : none;
}

} // namespace display
