#pragma once

#include "client/views/ViewRequestId.h"

#include <map>

class XmlElement;
class XmlReader;

namespace client {

class ClientApplication;

// The one table from view number to the application's handler of that kind.
class ViewRequestDispatcher {
public:
    using Handler = void (ClientApplication::*)(XmlReader&);
    // Where a view document comes from: the server, or the client itself (posted to its own
    // queue). The views only the client may send (the change of screen mode) are dropped when
    // they come from the server.
    enum class Origin { SERVER, CLIENT };

    explicit ViewRequestDispatcher(ClientApplication& application);

    // Calls the handler of the number with the reader, which stands just after "Id". A number
    // without a handler is ignored; the handler's failures pass on.
    void dispatch(const ViewRequestId& id, XmlReader& reader) const;
    // Reads the envelope of a whole view document, then dispatches it; a document of another
    // family is ignored. xml_read_error for a broken envelope; the handler's failures pass on.
    void dispatchDocument(const XmlElement& document, Origin origin = Origin::SERVER) const;

private:
    // A number already registered keeps its first handler.
    void addHandler(const ViewRequestId& id, Handler handler);

    ClientApplication& m_application;
    std::map<ViewRequestId, Handler> m_handlers;
};

} // namespace client
