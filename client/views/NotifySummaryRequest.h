#pragma once

#include "client/views/NationState.h"
#include "client/views/ViewRequestKind.h"

#include <vector>

namespace client {

// The national summary asked for: every nation of the turn order, in that order.
class NotifySummaryRequest final : public ViewRequestKind<ViewRequestId::NOTIFY_SUMMARY> {
public:
    // One nation, in an element "Summary".
    class Summary : public XmlReadable, public NationState {
    public:
        void read(XmlReader& reader) override;
    };

    size_t getSummaryCount() const { return m_summaries.size(); }
    const Summary& getSummary(size_t index) const { return m_summaries[index]; }

    // The required "SummaryList".
    void read(XmlReader& reader) override;

private:
    std::vector<Summary> m_summaries;
};

} // namespace client
