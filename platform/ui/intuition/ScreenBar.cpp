/*
 * Paints a screen's title bar once into a bitmap of its own, through a temporary RastPort in the
 * screen's pens.
 */
#include "ScreenBar.h"

#include "DrawInfo.h"

#include "platform/display/BitMap.h"
#include "platform/display/RastPort.h"
#include "platform/display/TextFont.h"

namespace ui::detail {

namespace {

constexpr int BAR_PADDING = 2;

} // namespace

int screenBarHeight(const display::TextFont& font) noexcept
{
    return font.ySize() + 2 * BAR_PADDING;
}

std::unique_ptr<display::BitMap> drawScreenBar(
    int width, const std::string& title, display::TextFont& font, display::ColorMap& colorMap)
{
    const int height = screenBarHeight(font);
    // The extra row holds the trim line: a font 16 pixels high gives ground in rows 0 to 19 and
    // the trim in row 20.
    auto bar = display::p96AllocBitMap(width, height + 1, 32, nullptr, display::RGBFB_A8R8G8B8);
    if (!bar)
        return nullptr;
    bar->setColorMap(&colorMap);
    display::RastPort rastPort;
    rastPort.bitMap = bar.get();
    rastPort.setAPen(drawInfoPen(BARBLOCKPEN));
    rastPort.rectFill(0, 0, static_cast<int16_t>(width - 1), static_cast<int16_t>(height - 1));
    rastPort.setAPen(drawInfoPen(BARTRIMPEN));
    rastPort.move(0, static_cast<int16_t>(height));
    rastPort.draw(static_cast<int16_t>(width - 1), static_cast<int16_t>(height));
    rastPort.setFont(&font);
    rastPort.setABPenDrMd(drawInfoPen(BARDETAILPEN), 0, display::JAM1);
    // Text is placed by its baseline, so the font's own baseline is added to the padding above the
    // letters.
    rastPort.move(BAR_TITLE_LEFT, static_cast<int16_t>(BAR_PADDING + font.baseline()));
    rastPort.text(title.data(), static_cast<uint32_t>(title.size()));
    return bar;
}

} // namespace ui::detail
