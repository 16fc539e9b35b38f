/*
 * Builds a caption object from a tag list: each constructor puts the text, and the font when one
 * is given, into tags that make() turns into a label.image object for the base to hold.
 */
#include "gui/toolkit/ReActionLabel.h"

#include "gui/toolkit/Font.h"
#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/classes/LabelImage.h"

#include <new>

ReActionLabel::ReActionLabel(const std::string& text)
{
    const TagItem tags[] = {
        {ui::LABEL_Text, reinterpret_cast<uintptr_t>(text.c_str())},
        {TAG_DONE, 0},
    };
    make(tags);
}

ReActionLabel::ReActionLabel(const std::string& text, const Font& font)
{
    const TagItem tags[] = {
        {ui::IA_Font, reinterpret_cast<uintptr_t>(&font.getTextAttr())},
        {ui::LABEL_Text, reinterpret_cast<uintptr_t>(text.c_str())},
        {TAG_DONE, 0},
    };
    make(tags);
}

std::shared_ptr<ReActionLabel> ReActionLabel::create(const std::string& text)
{
    return std::make_shared<ReActionLabel>(text);
}

std::shared_ptr<ReActionLabel> ReActionLabel::create(const std::string& text, const Font& font)
{
    return std::make_shared<ReActionLabel>(text, font);
}

// The null class pointer makes newObject look the class up by its public name. The tags live in
// the calling constructor, so they need to last only for this call.
void ReActionLabel::make(const TagItem* tags)
{
    ui::Object* object = ui::newObject(nullptr, ui::LABEL_CLASS_NAME, tags);
    if (!object)
        throw std::bad_alloc();
    setObject(object);
}
