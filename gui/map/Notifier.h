#pragma once

#include <string>

// Where the client's notices go: the modal notice, or the system requester while no screen is
// open. The client core is one.
class Notifier {
public:
    virtual ~Notifier() = default;
    // Returns once the user has dismissed the notice or the process ends.
    virtual void showNotice(const std::string& text) = 0;
};
