#pragma once

#include "gui/toolkit/ReActionGadget.h"

#include <cstdint>
#include <memory>
#include <string>

class ActionListener;
class Font;
class ReActionImage;

// A push button showing a text, a number, a built-in glyph or a picture, or a read-only one that
// only displays its text or number. A press is handed to its one listener as an action event
// whose source is the button; the command number tells the listener's buttons apart.
class ReActionButton : public ReActionGadget {
public:
    enum Justification : int32_t { LEFT = 1, CENTRE = 2, RIGHT = 3 };
    enum BevelStyle : int32_t { NO_FRAME = 1, THIN_FRAME = 2, BUTTON_FRAME = 3, GROUP_FRAME = 4 };
    enum Glyph : int32_t {
        NO_GLYPH = 0,
        FILE_REQUESTER = 1,
        DRAWER_REQUESTER = 2,
        FONT_REQUESTER = 3,
        TIME_REQUESTER = 4,
        SCREEN_MODE_REQUESTER = 5,
        CHECK_BOX = 6,
        UP_ARROW = 7,
        DOWN_ARROW = 8,
        RIGHT_ARROW = 9,
        LEFT_ARROW = 10,
    };

    // Each throws std::bad_alloc when the button's object cannot be made.
    ReActionButton();
    explicit ReActionButton(const std::string& text);
    explicit ReActionButton(int32_t number);
    // A glyph outside the enumeration gives a button without glyph.
    explicit ReActionButton(Glyph glyph);
    // Keeps the image alive while it shows it.
    explicit ReActionButton(const std::shared_ptr<ReActionImage>& image);

    static std::shared_ptr<ReActionButton> create();
    static std::shared_ptr<ReActionButton> create(const std::string& text);
    static std::shared_ptr<ReActionButton> create(int32_t number);
    static std::shared_ptr<ReActionButton> create(Glyph glyph);
    static std::shared_ptr<ReActionButton> create(const std::shared_ptr<ReActionImage>& image);

    void setText(const std::string& text);
    void clearText();
    void setInteger(int32_t number);
    void setInteger(long number);
    // The text the button is sized by, without showing it.
    void setDomainString(const std::string& text);
    void setReadOnly(bool readOnly);
    // False greys the button out.
    void setEnabled(bool enabled);
    // Values outside the enumerations set nothing.
    void setJustification(Justification justification);
    void setBevelStyle(BevelStyle style);
    void setFont(const Font& font);
    // Shows the new picture and lets go of the former one.
    void setImage(const std::shared_ptr<ReActionImage>& image);

    // Not owned; null tells nobody.
    void setActionListener(ActionListener* listener) noexcept { m_listener = listener; }
    void setCommand(int32_t command) noexcept { m_command = command; }
    int32_t getCommand() const noexcept { return m_command; }

    // Tells the listener, if any; the buttons and the location do not matter.
    void gadgetUp(const ButtonState& buttons, const Location& location) override;

private:
    void make(std::initializer_list<TagPair> pairs);

    std::shared_ptr<ReActionImage> m_image;
    ActionListener* m_listener = nullptr;
    int32_t m_command = 0;
};
