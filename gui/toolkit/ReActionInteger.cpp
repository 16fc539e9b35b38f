/*
 * Wraps a number field whose value and limits live in the platform object. Both constructors go
 * through make, which passes the starting number and the limits in one tag list; later changes and
 * reads go to the object, so no copy here can fall out of step. A release is turned into a change
 * event for the listener.
 */
#include "gui/toolkit/ReActionInteger.h"

#include "gui/toolkit/ChangeEvent.h"
#include "gui/toolkit/ChangeListener.h"
#include "gui/toolkit/Font.h"
#include "platform/ui/boopsi/Gadget.h"
#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/classes/ButtonGadget.h"
#include "platform/ui/classes/IntegerGadget.h"

#include <new>

namespace {

// The field shows at least this many digits.
constexpr uintptr_t MIN_VISIBLE = 3;

} // namespace

ReActionInteger::ReActionInteger(int32_t number, int32_t minimum, int32_t maximum)
{
    make(nullptr, number, minimum, maximum);
}

ReActionInteger::ReActionInteger(const Font& font, int32_t number, int32_t minimum, int32_t maximum)
{
    make(&font, number, minimum, maximum);
}

std::shared_ptr<ReActionInteger> ReActionInteger::create(int32_t number, int32_t minimum, int32_t maximum)
{
    return std::make_shared<ReActionInteger>(number, minimum, maximum);
}

std::shared_ptr<ReActionInteger> ReActionInteger::create(
    const Font& font, int32_t number, int32_t minimum, int32_t maximum)
{
    return std::make_shared<ReActionInteger>(font, number, minimum, maximum);
}

void ReActionInteger::make(const Font* font, int32_t number, int32_t minimum, int32_t maximum)
{
    TagList tags;
    tags.add(ui::GA_UserData, static_cast<ReActionGadget*>(this));
    tags.add(ui::GA_RelVerify, 1);
    // Without a font the tag is left out altogether, so the gadget keeps its own default.
    if (font)
        tags.add(ui::GA_TextAttr, &font->getTextAttr());
    // A negative number survives the unsigned tag word: -1 becomes a word of all ones, and
    // getNumber's cast back to int32_t takes the low 32 bits, giving -1 again.
    tags.add(ui::INTEGER_Number, static_cast<uintptr_t>(number));
    tags.add(ui::INTEGER_Minimum, static_cast<uintptr_t>(minimum));
    tags.add(ui::INTEGER_Maximum, static_cast<uintptr_t>(maximum));
    tags.add(ui::INTEGER_MinVisible, MIN_VISIBLE);
    ui::Object* object = ui::newObject(nullptr, ui::INTEGER_CLASS_NAME, tags.getTags());
    if (!object)
        throw std::bad_alloc();
    setObject(object);
}

void ReActionInteger::setNumber(int32_t number)
{
    setAttrs({{ui::INTEGER_Number, number}});
}

void ReActionInteger::setMinimum(int32_t minimum)
{
    setAttrs({{ui::INTEGER_Minimum, minimum}});
}

void ReActionInteger::setMaximum(int32_t maximum)
{
    setAttrs({{ui::INTEGER_Maximum, maximum}});
}

int32_t ReActionInteger::getNumber() const
{
    uintptr_t number = 0;
    // A failed read gives 0, which a caller cannot tell from a field that holds 0.
    if (!ui::getAttr(ui::INTEGER_Number, getObject(), &number))
        return 0;
    return static_cast<int32_t>(number);
}

void ReActionInteger::gadgetUp(const ButtonState&, const Location&)
{
    if (!m_changeListener)
        return;
    // The event lives on the stack, so the listener may use it only during the call.
    ChangeEvent event(this);
    m_changeListener->stateChanged(event);
}
