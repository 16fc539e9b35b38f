/*
 * Makes push-button objects and sends later changes to them as attribute tags. Each constructor
 * gives make the tag for its content; make adds the tags common to all buttons and registers the
 * object with the base class. The setters go through the inherited setAttrsAtPresent, and a
 * release reaches the listener through gadgetUp.
 */
#include "gui/toolkit/ReActionButton.h"

#include "gui/toolkit/ActionEvent.h"
#include "gui/toolkit/ActionListener.h"
#include "gui/toolkit/Font.h"
#include "gui/toolkit/ReActionImage.h"
#include "platform/ui/boopsi/Gadget.h"
#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/classes/ButtonGadget.h"
#include "platform/ui/classes/Look.h"

#include <new>
#include <optional>

namespace {

// An empty result, not 0, marks a value outside the enumeration, since 0 could be a real attribute
// value. The setter then sends no tag and the button keeps what it had.
std::optional<uintptr_t> justificationOf(ReActionButton::Justification justification) noexcept
{
    switch (justification) {
    case ReActionButton::LEFT:
        return ui::BCJ_LEFT;
    case ReActionButton::CENTRE:
        return ui::BCJ_CENTER;
    case ReActionButton::RIGHT:
        return ui::BCJ_RIGHT;
    }
    return std::nullopt;
}

std::optional<uintptr_t> bevelOf(ReActionButton::BevelStyle style) noexcept
{
    switch (style) {
    case ReActionButton::NO_FRAME:
        return ui::BVS_NONE;
    case ReActionButton::THIN_FRAME:
        return ui::BVS_THIN;
    case ReActionButton::BUTTON_FRAME:
        return ui::BVS_BUTTON;
    case ReActionButton::GROUP_FRAME:
        return ui::BVS_GROUP;
    }
    return std::nullopt;
}

uintptr_t glyphOf(ReActionButton::Glyph glyph) noexcept
{
    // The order must follow the numbers of the Glyph enumeration: CHECK_BOX is 6 and picks
    // glyphs[6]. A new glyph needs its entry at the matching place.
    constexpr uintptr_t glyphs[] = {0, ui::BAG_POPFILE, ui::BAG_POPDRAWER, ui::BAG_POPFONT, ui::BAG_POPTIME,
        ui::BAG_POPSCREEN, ui::BAG_CHECKBOX, ui::BAG_UPARROW, ui::BAG_DNARROW, ui::BAG_RTARROW, ui::BAG_LFARROW};
    // The unsigned cast lets one comparison guard both ends: -1 becomes 4294967295 and fails just
    // as 11 does.
    const auto index = static_cast<uint32_t>(glyph);
    return index < std::size(glyphs) ? glyphs[index] : 0;
}

} // namespace

ReActionButton::ReActionButton()
{
    make({});
}

ReActionButton::ReActionButton(const std::string& text)
{
    make({{ui::GA_Text, text.c_str()}});
}

ReActionButton::ReActionButton(int32_t number)
{
    make({{ui::BUTTON_Integer, number}});
}

// The argument's type picks this constructor: CHECK_BOX shows a check box, while a plain int of 6
// takes the number constructor and shows 6.
ReActionButton::ReActionButton(Glyph glyph)
{
    make({{ui::BUTTON_AutoButton, glyphOf(glyph)}});
}

// The image is held before make passes its object on, so it is alive when the button first refers
// to it. A null image gives a null GA_Image.
ReActionButton::ReActionButton(const std::shared_ptr<ReActionImage>& image)
    : m_image(image)
{
    make({{ui::GA_Image, image ? image->getObject() : nullptr}});
}

std::shared_ptr<ReActionButton> ReActionButton::create()
{
    return std::make_shared<ReActionButton>();
}

std::shared_ptr<ReActionButton> ReActionButton::create(const std::string& text)
{
    return std::make_shared<ReActionButton>(text);
}

std::shared_ptr<ReActionButton> ReActionButton::create(int32_t number)
{
    return std::make_shared<ReActionButton>(number);
}

std::shared_ptr<ReActionButton> ReActionButton::create(Glyph glyph)
{
    return std::make_shared<ReActionButton>(glyph);
}

std::shared_ptr<ReActionButton> ReActionButton::create(const std::shared_ptr<ReActionImage>& image)
{
    return std::make_shared<ReActionButton>(image);
}

void ReActionButton::make(std::initializer_list<TagPair> pairs)
{
    TagList tags;
    for (const TagPair& pair : pairs)
        tags.add(pair.tag, pair.data);
    // Cast to ReActionGadget* first, because the address then travels as a bare number. Whoever
    // reads GA_UserData has to cast it back to that same type, not to ReActionButton.
    tags.add(ui::GA_UserData, reinterpret_cast<uintptr_t>(static_cast<ReActionGadget*>(this)));
    // Asks Intuition to report a release over the button; gadgetUp depends on that report.
    tags.add(ui::GA_RelVerify, 1);
    ui::Object* object = ui::newObject(nullptr, ui::BUTTON_CLASS_NAME, tags.getTags());
    if (!object)
        throw std::bad_alloc();
    setObject(object);
}

void ReActionButton::setText(const std::string& text)
{
    setAttrsAtPresent({{ui::GA_Text, text.c_str()}});
}

void ReActionButton::clearText()
{
    setAttrsAtPresent({{ui::GA_Text, ""}});
}

void ReActionButton::setInteger(int32_t number)
{
    setAttrsAtPresent({{ui::BUTTON_Integer, number}});
}

void ReActionButton::setInteger(long number)
{
    // Keeps 32 bits only: where long has 64 bits, 4294967297 is shown as 1.
    setInteger(static_cast<int32_t>(number));
}

void ReActionButton::setDomainString(const std::string& text)
{
    setAttrsAtPresent({{ui::BUTTON_DomainString, text.c_str()}});
}

void ReActionButton::setReadOnly(bool readOnly)
{
    setAttrsAtPresent({{ui::GA_ReadOnly, readOnly}});
}

void ReActionButton::setEnabled(bool enabled)
{
    // The attribute has the opposite sense, so the flag is inverted.
    setAttrsAtPresent({{ui::GA_Disabled, !enabled}});
}

void ReActionButton::setJustification(Justification justification)
{
    if (std::optional<uintptr_t> value = justificationOf(justification))
        setAttrsAtPresent({{ui::BUTTON_Justification, *value}});
}

void ReActionButton::setBevelStyle(BevelStyle style)
{
    if (std::optional<uintptr_t> value = bevelOf(style))
        setAttrsAtPresent({{ui::BUTTON_BevelStyle, *value}});
}

void ReActionButton::setFont(const Font& font)
{
    setAttrsAtPresent({{ui::GA_TextAttr, &font.getTextAttr()}});
}

void ReActionButton::setImage(const std::shared_ptr<ReActionImage>& image)
{
    m_image = image;
    setAttrsAtPresent({{ui::GA_Image, image ? image->getObject() : nullptr}, {ui::BUTTON_ImageOption, 1}});
}

void ReActionButton::gadgetUp(const ButtonState&, const Location&)
{
    // The listener is not owned, so it has to outlive the button or be reset to null before it
    // goes.
    if (!m_listener)
        return;
    // The event lives only for this call; a listener must not keep its address.
    ActionEvent event(this);
    m_listener->actionPerformed(event);
}
