/*
 * Implements an image class that shows text over one or more lines. The dispatcher first offers
 * each message to the shared object handling, which works from the attribute table, then answers
 * drawing and size questions itself and passes the rest to the superclass. Measuring and drawing
 * split the text with the same function, so the size reported matches the lines drawn. Both work
 * from the current text and font on each call, with no cached size to refresh.
 */
#include "LabelImage.h"

#include "Domain.h"
#include "Look.h"

#include "platform/display/RastPort.h"
#include "platform/display/TextFont.h"
#include "platform/ui/boopsi/BuiltinLevel.h"
#include "platform/ui/boopsi/Gadget.h"
#include "platform/ui/boopsi/Image.h"
#include "platform/ui/intuition/DrawInfo.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace ui {
namespace {

struct LabelState {
    std::string text;
    LookFont font;
};

// The views point into the given string and hold only while it is unchanged. There is always at
// least one line: empty text gives one empty line, and a line feed at the end adds another.
std::vector<std::string_view> lines(const std::string& text)
{
    std::vector<std::string_view> result;
    std::string_view rest = text;
    while (true) {
        const size_t end = rest.find('\n');
        result.push_back(rest.substr(0, end));
        if (end == std::string_view::npos)
            return result;
        rest.remove_prefix(end + 1);
    }
}

Extent textExtent(LabelState& state)
{
    display::TextFont* font = state.font.font();
    Extent extent;
    for (std::string_view line : lines(state.text))
        extent.width = std::max(extent.width, textWidth(font, line.data(), static_cast<uint32_t>(line.size())));
    // Empty lines count in full, so empty text is still one font line high; without a font the
    // height is 0.
    extent.height = static_cast<int32_t>(lines(state.text).size()) * (font ? font->ySize() : 0);
    return extent;
}

// Text and font change the size, so setting either asks for a new layout. Null text is stored as
// empty, since a string cannot be built from a null pointer. The text pointer handed out belongs
// to the object and may become invalid at the next set. GA_DumpText has no setter.
const std::array<Attribute<LabelState>, 3> ATTRIBUTES{{
    {LABEL_Text, [](LabelState& s, uintptr_t v) { s.text = v ? reinterpret_cast<const char*>(v) : ""; },
     [](const LabelState& s) { return reinterpret_cast<uintptr_t>(s.text.c_str()); }, Invalidates::Relayout},
    {IA_Font, [](LabelState& s, uintptr_t v) { s.font.set(reinterpret_cast<const display::TextAttr*>(v)); },
     [](const LabelState& s) { return reinterpret_cast<uintptr_t>(s.font.attr()); }, Invalidates::Relayout},
    {GA_DumpText, nullptr, [](const LabelState& s) { return reinterpret_cast<uintptr_t>(s.text.c_str()); },
     Invalidates::Nothing},
}};

void draw(LabelState& state, Object* object, const impDraw& message)
{
    const Image* image = imageOf(object);
    display::TextFont* font = state.font.font();
    if (!image || !message.imp_RPort || !font)
        return;
    const Extent extent = textExtent(state);
    const int32_t left = image->LeftEdge + message.imp_Offset.X;
    // Text taller than the box starts at its top edge rather than above it. A box 40 high with 28
    // pixels of text starts 6 down.
    int32_t top = image->TopEdge + message.imp_Offset.Y + std::max(0, (image->Height - extent.height) / 2);
    const uint16_t pen = lookPen(message.imp_DrInfo, TEXTPEN);
    for (std::string_view line : lines(state.text)) {
        drawText(*message.imp_RPort, font, pen, left, top, line.data(), static_cast<uint32_t>(line.size()));
        top += font->ySize();
    }
}

uintptr_t dispatchLabel(Hook* hook, void* address, void* raw)
{
    IClass* cls = dispatcherClass(hook);
    auto* object = static_cast<Object*>(address);
    auto* message = static_cast<Msg*>(raw);
    if (auto result = detail::dispatchObjectMethod<LabelState>(ATTRIBUTES, cls, object, message))
        return *result;
    LabelState& state = detail::levelState<LabelState>(cls, object);
    switch (message->MethodID) {
    case IM_DRAW:
        draw(state, object, *static_cast<impDraw*>(message));
        return 0;
    case IM_DOMAINFRAME: {
        auto* domain = static_cast<impDomainFrame*>(message);
        const Extent extent = textExtent(state);
        // Minimum and nominal are both the text's extent, so a layout has no reason to make the
        // label smaller than its text.
        answerDomain(domain->imp_Domain, domain->imp_Which, {extent, extent, {UNLIMITED_SIZE, UNLIMITED_SIZE}});
        return 1;
    }
    default:
        return detail::dispatch(cls->cl_Super, object, message);
    }
}

} // namespace

const detail::BuiltinClass& detail::labelImageClassInfo() noexcept
{
    // Built on the first call and kept until the program ends, so the reference stays valid for
    // callers.
    static const BuiltinClass s_info{LABEL_CLASS_NAME, "imageclass", sizeof(LabelState), dispatchLabel};
    return s_info;
}

} // namespace ui
