/*
 * Puts a label and an integer field side by side in a layout and makes the pair act as one
 * control. Number and limits pass straight to the field, which holds the only copy of them. Edits
 * come back through stateChanged(), for which the object registers itself as the field's listener.
 */
#include "gui/toolkit/ReActionNumber.h"

#include "gui/toolkit/ChangeEvent.h"
#include "gui/toolkit/ReActionInteger.h"
#include "gui/toolkit/ReActionLabel.h"

ReActionNumber::ReActionNumber(const std::string& caption, int32_t number, int32_t minimum, int32_t maximum)
{
    build(caption, nullptr, number, minimum, maximum);
}

ReActionNumber::ReActionNumber(
    const std::string& caption, const Font& font, int32_t number, int32_t minimum, int32_t maximum)
{
    build(caption, &font, number, minimum, maximum);
}

// The field outlives this body, because the base layout's child list holds a reference too and is
// cleared only later.
ReActionNumber::~ReActionNumber()
{
    // The field must not report to a number half gone.
    if (m_integerField)
        m_integerField->setChangeListener(nullptr);
}

std::shared_ptr<ReActionNumber> ReActionNumber::create(
    const std::string& caption, int32_t number, int32_t minimum, int32_t maximum)
{
    return std::make_shared<ReActionNumber>(caption, number, minimum, maximum);
}

std::shared_ptr<ReActionNumber> ReActionNumber::create(
    const std::string& caption, const Font& font, int32_t number, int32_t minimum, int32_t maximum)
{
    return std::make_shared<ReActionNumber>(caption, font, number, minimum, maximum);
}

// Each child is added before its weight is set, since a weight can be set only on a child the
// layout already has. Weight 0 gives the label no share of spare height and the field no share of
// spare width.
void ReActionNumber::build(
    const std::string& caption, const Font* font, int32_t number, int32_t minimum, int32_t maximum)
{
    setVerticalAlignment(CENTRE);

    std::shared_ptr<ReActionObject> label = font ? ReActionLabel::create(caption, *font) : ReActionLabel::create(caption);
    add(label);
    setChildWeightedHeight(label, 0);

    m_integerField = font ? ReActionInteger::create(*font, number, minimum, maximum)
                          : ReActionInteger::create(number, minimum, maximum);
    m_integerField->setChangeListener(this);
    add(m_integerField);
    setChildWeightedWidth(m_integerField, 0);
}

int32_t ReActionNumber::getNumber() const
{
    // No null test is needed: build() runs in every constructor, so a finished object has its
    // field.
    return m_integerField->getNumber();
}

void ReActionNumber::setNumber(int32_t number)
{
    m_integerField->setNumber(number);
}

void ReActionNumber::setMinimum(int32_t minimum)
{
    m_integerField->setMinimum(minimum);
}

void ReActionNumber::setMaximum(int32_t maximum)
{
    m_integerField->setMaximum(maximum);
}

void ReActionNumber::stateChanged(ChangeEvent&)
{
    if (!m_changeListener)
        return;
    // The field's event is not passed on, as its source is the field. The new one lives only for
    // this call, so a listener must not keep a reference to it.
    ChangeEvent event(this);
    m_changeListener->stateChanged(event);
}
