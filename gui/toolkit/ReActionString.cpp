/*
 * Wraps the platform's string gadget: setters turn into attribute changes, and the text is read
 * back from the gadget, as no copy is kept here. When an edit ends, gadgetUp passes a change event
 * to the listener.
 */
#include "gui/toolkit/ReActionString.h"

#include "gui/toolkit/ChangeEvent.h"
#include "gui/toolkit/ChangeListener.h"
#include "gui/toolkit/Font.h"
#include "platform/ui/boopsi/Gadget.h"
#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/classes/StringGadget.h"

#include <new>

ReActionString::ReActionString(const std::string& text, const Font& font)
{
    TagList tags;
    // The tag holds an untyped word, so the pointer is converted to the base class first; a reader
    // must take it back as that same type.
    tags.add(ui::GA_UserData, static_cast<ReActionGadget*>(this));
    tags.add(ui::GA_RelVerify, 1);
    tags.add(ui::STRINGA_Option, 1);
    tags.add(ui::STRINGA_Font, font.getTextFont());
    tags.add(ui::STRINGA_TextVal, text.c_str());
    ui::Object* object = ui::newObject(nullptr, ui::STRING_CLASS_NAME, tags.getTags());
    if (!object)
        throw std::bad_alloc();
    setObject(object);
}

std::shared_ptr<ReActionString> ReActionString::create(const std::string& text, const Font& font)
{
    return std::make_shared<ReActionString>(text, font);
}

std::string ReActionString::getText() const
{
    uintptr_t text = 0;
    // A failed query and a null text both give an empty string.
    if (!ui::getAttr(ui::STRINGA_TextVal, getObject(), &text) || !text)
        return {};
    return reinterpret_cast<const char*>(text);
}

void ReActionString::clear()
{
    setAttrs({{ui::STRINGA_TextVal, ""}});
}

void ReActionString::setEnabled(bool enabled)
{
    // The attribute has the opposite sense: setEnabled(false) sends 1.
    setAttrs({{ui::GA_Disabled, !enabled}});
}

void ReActionString::setMinVisible(int32_t characters)
{
    setAttrs({{ui::STRINGA_MinVisible, characters}});
}

void ReActionString::setMaxChars(uint32_t characters)
{
    setAttrs({{ui::STRINGA_MaxChars, characters}});
}

void ReActionString::setHookType(int32_t type)
{
    if (type == IP_ADDRESS)
        setAttrs({{ui::STRINGA_HookType, ui::SHK_IPADDRESS}});
}

void ReActionString::gadgetUp(const ButtonState&, const Location&)
{
    if (!m_changeListener)
        return;
    // The event lives on the stack, so the listener may use it only during the call.
    ChangeEvent event(this);
    m_changeListener->stateChanged(event);
}
