/*
 * Assembles a row from a label and a button, both made in build, which the constructors call with
 * a font pointer that is null when no font was given. The setters then only forward to the button
 * kept in m_value, while the label is handed to the layout and not kept here.
 */
#include "gui/toolkit/ReActionField.h"

#include "gui/toolkit/ReActionButton.h"
#include "gui/toolkit/ReActionLabel.h"

ReActionField::ReActionField(const std::string& caption)
{
    build(caption, nullptr);
}

ReActionField::ReActionField(const std::string& caption, const Font& font)
{
    build(caption, &font);
}

ReActionField::~ReActionField()
{
    m_value.reset();
}

std::shared_ptr<ReActionField> ReActionField::create(const std::string& caption)
{
    return std::make_shared<ReActionField>(caption);
}

std::shared_ptr<ReActionField> ReActionField::create(const std::string& caption, const Font& font)
{
    return std::make_shared<ReActionField>(caption, font);
}

void ReActionField::build(const std::string& caption, const Font* font)
{
    setShrinkWrap(true);
    setHorizontalAlignment(CENTRE);
    setVerticalAlignment(CENTRE);

    std::shared_ptr<ReActionObject> label = font ? ReActionLabel::create(caption, *font) : ReActionLabel::create(caption);
    add(label);
    setChildWeightedHeight(label, 0);

    m_value = ReActionButton::create();
    if (font)
        m_value->setFont(*font);
    m_value->setReadOnly(true);
    m_value->setBevelStyle(ReActionButton::NO_FRAME);
    m_value->setJustification(ReActionButton::RIGHT);
    add(m_value);
    setChildWeightedHeight(m_value, 0);
}

void ReActionField::setText(const std::string& text)
{
    m_value->setText(text);
}

void ReActionField::setInteger(int32_t number)
{
    m_value->setInteger(number);
}

// Overloads the int32_t version, so the two must be distinct types; a long goes on to the button
// without being narrowed here.
void ReActionField::setInteger(long number)
{
    m_value->setInteger(number);
}

void ReActionField::setDomainString(const std::string& text)
{
    m_value->setDomainString(text);
}
