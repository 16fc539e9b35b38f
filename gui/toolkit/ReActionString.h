#pragma once

#include "gui/toolkit/ReActionGadget.h"

#include <cstdint>
#include <memory>
#include <string>

class ChangeListener;
class Font;

// A one-line text field. It reports to its listener when the user ends an edit with Return or
// Tab; a text set by the program reports nothing.
class ReActionString : public ReActionGadget {
public:
    enum HookType : int32_t { IP_ADDRESS = 1 };

    // Throws std::bad_alloc when the object cannot be made.
    ReActionString(const std::string& text, const Font& font);

    static std::shared_ptr<ReActionString> create(const std::string& text, const Font& font);

    // Empty when the field gives no text.
    std::string getText() const;
    void clear();
    // False greys the field out.
    void setEnabled(bool enabled);
    void setMinVisible(int32_t characters);
    // The most characters the field keeps; longer texts are cut.
    void setMaxChars(uint32_t characters);
    // IP_ADDRESS takes digits, dots and the colon before a port; any other type changes nothing.
    void setHookType(int32_t type);

    // Not owned; null tells nobody.
    void setChangeListener(ChangeListener* listener) noexcept { m_changeListener = listener; }

    // Tells the listener, if any, with the field as the source.
    void gadgetUp(const ButtonState& buttons, const Location& location) override;

private:
    ChangeListener* m_changeListener = nullptr;
};
