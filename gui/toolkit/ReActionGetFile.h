#pragma once

#include "gui/toolkit/ReActionGadget.h"

#include <memory>
#include <string>

// A file name and a button that opens a file requester showing only the files of one pattern;
// the name chosen there is the gadget's file.
class ReActionGetFile : public ReActionGadget {
public:
    // Throws std::bad_alloc when the object cannot be made.
    explicit ReActionGetFile(const std::string& pattern);

    static std::shared_ptr<ReActionGetFile> create(const std::string& pattern);

    // The full name of the file chosen, empty before any choice.
    std::string getFile() const;
    // False greys the gadget out.
    void setDisabled(bool enabled);

    // Runs the file requester in the gadget's window; no listener is told.
    void gadgetUp(const ButtonState& buttons, const Location& location) override;

private:
    // The gadget points into it.
    const std::string m_pattern;
};
