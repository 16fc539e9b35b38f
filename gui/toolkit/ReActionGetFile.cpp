/*
 * Makes a file gadget limited to one pattern, opens its requester when the gadget is released, and
 * reads the chosen name from the object when asked, keeping no copy.
 */
#include "gui/toolkit/ReActionGetFile.h"

#include "platform/ui/boopsi/Gadget.h"
#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/requesters/GetFileGadget.h"

#include <new>

ReActionGetFile::ReActionGetFile(const std::string& pattern)
    : m_pattern(pattern)
{
    TagList tags;
    tags.add(ui::GA_UserData, static_cast<ReActionGadget*>(this));
    tags.add(ui::GA_RelVerify, 1);
    tags.add(ui::GETFILE_Pattern, m_pattern.c_str());
    tags.add(ui::GETFILE_DoPatterns, 1);
    tags.add(ui::GETFILE_RejectIcons, 1);
    ui::Object* object = ui::newObject(ui::getFileGadgetClass(), nullptr, tags.getTags());
    if (!object)
        throw std::bad_alloc();
    setObject(object);
}

std::shared_ptr<ReActionGetFile> ReActionGetFile::create(const std::string& pattern)
{
    return std::make_shared<ReActionGetFile>(pattern);
}

std::string ReActionGetFile::getFile() const
{
    uintptr_t file = 0;
    // A failed read and a null name both give an empty string; building a std::string from null
    // would be undefined.
    if (!ui::getAttr(ui::GETFILE_FullFile, getObject(), &file) || !file)
        return {};
    return reinterpret_cast<const char*>(file);
}

void ReActionGetFile::setDisabled(bool enabled)
{
    // The flag is turned round on its way to the gadget: false sets GA_Disabled to 1, true sets it
    // to 0.
    setAttrs({{ui::GA_Disabled, !enabled}});
}

void ReActionGetFile::gadgetUp(const ButtonState&, const Location&)
{
    ui::gfileRequest message{{ui::GFILE_REQUEST}, getWindow()};
    ui::doMethod(getObject(), &message);
}
