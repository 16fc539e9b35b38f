/*
 * Makes one chooser node for each text, strings the nodes on a list and hands that list to a
 * pop-up chooser object. The object is given the address of m_labels, so the object must go before
 * the nodes do. A release reaches gadgetUp, which passes it to the listener, and getSelected asks
 * the object itself for the index.
 */
#include "gui/toolkit/ReActionChooser.h"

#include "gui/toolkit/ActionEvent.h"
#include "gui/toolkit/ActionListener.h"
#include "platform/ui/boopsi/Gadget.h"
#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/classes/ChooserGadget.h"

#include <new>

ReActionChooser::ReActionChooser(const std::vector<std::string>& texts)
    : m_texts(texts)
{
    // Walks the member and not the parameter, so the pointers given to the nodes lead into strings
    // that last as long as the chooser.
    for (const std::string& text : m_texts) {
        const TagItem tags[] = {{ui::CNA_Text, reinterpret_cast<uintptr_t>(text.c_str())}, {TAG_DONE, 0}};
        ui::Node* node = ui::allocChooserNode(tags);
        if (!node) {
            // A constructor that throws gets no destructor call, so the nodes already listed are
            // freed here: if the third text fails, two go.
            freeLabels();
            throw std::bad_alloc();
        }
        ui::addTail(&m_labels, node);
    }
    TagList tags;
    tags.add(ui::GA_UserData, static_cast<ReActionGadget*>(this));
    tags.add(ui::GA_RelVerify, 1);
    tags.add(ui::CHOOSER_PopUp, 1);
    tags.add(ui::CHOOSER_Labels, &m_labels);
    tags.add(ui::CHOOSER_Justification, ui::CHJ_CENTER);
    ui::Object* object = ui::newObject(nullptr, ui::CHOOSER_CLASS_NAME, tags.getTags());
    if (!object) {
        freeLabels();
        throw std::bad_alloc();
    }
    setObject(object);
}

ReActionChooser::~ReActionChooser()
{
    // The gadget shows the entries until it goes.
    if (ui::Object* object = getObject()) {
        ui::disposeObject(object);
        setObject(nullptr);
    }
    freeLabels();
}

std::shared_ptr<ReActionChooser> ReActionChooser::create(const std::vector<std::string>& texts)
{
    return std::make_shared<ReActionChooser>(texts);
}

uint32_t ReActionChooser::getSelected() const
{
    uintptr_t selected = 0;
    if (!ui::getAttr(ui::CHOOSER_Selected, getObject(), &selected))
        return 0;
    return static_cast<uint32_t>(selected);
}

void ReActionChooser::gadgetUp(const ButtonState&, const Location&)
{
    if (!m_listener)
        return;
    ActionEvent event(this);
    m_listener->actionPerformed(event);
}

void ReActionChooser::freeLabels() noexcept
{
    // Each node is unlinked before it is freed, so a second call finds an empty list and does
    // nothing.
    while (ui::Node* node = ui::remHead(&m_labels))
        ui::freeChooserNode(node);
}
