#pragma once

#include <memory>
#include <optional>
#include <string>

class SystemSignal;

// One connection of the probe to a server: documents go out one at a time, and what the server
// sends raises the signal the link was made with.
class ProbeLink {
public:
    virtual ~ProbeLink() = default;
    // False when the document could not be sent (the connection is then lost or refused it).
    virtual bool send(const std::string& document) = 0;
    // The next document that has arrived, without waiting; none when nothing has.
    virtual std::optional<std::string> receive() = 0;
    // False once the server has ended the connection or it failed.
    virtual bool isOpen() const = 0;
};
