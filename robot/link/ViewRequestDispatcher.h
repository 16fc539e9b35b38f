#pragma once

#include "client/views/ViewRequestId.h"

#include <map>

class XmlReader;

namespace robot {

class ViewHost;

// The robot's table of the views it reacts to: reads the view a number names and hands it to
// the host. Views of every other number are ignored.
class ViewRequestDispatcher {
public:
    // The host is not owned and must outlive the table.
    explicit ViewRequestDispatcher(ViewHost* host);

    // The reader stands just behind the document's "Id". Reads the view's body (when the
    // document has one) and calls the host; an unknown number reads nothing and calls nothing.
    // What reading (xml_read_error, boost::bad_lexical_cast) or the host throws passes out, and
    // the host is not called when the reading failed.
    void dispatch(const client::ViewRequestId& id, XmlReader& reader);

private:
    using Invoker = void (ViewRequestDispatcher::*)(XmlReader& reader);

    // A number already taken keeps its first invoker.
    void addInvoker(const client::ViewRequestId& id, Invoker invoker);

    // Reads the view of its kind and hands it to the host's operation.
    template <typename View, void (ViewHost::*Operation)(const View&)>
    void invoke(XmlReader& reader);
    // Hands a default view of its kind to the host's operation, reading nothing.
    template <typename View, void (ViewHost::*Operation)(const View&)>
    void announce(XmlReader& reader);

    ViewHost* m_host;
    std::map<client::ViewRequestId, Invoker> m_invokers;
};

} // namespace robot
