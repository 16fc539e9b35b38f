#pragma once

#include "foundation/ids/NationId.h"
#include "server/views/TechnologyList.h"
#include "server/views/ViewElementNames.h"
#include "server/views/ViewFields.h"

#include <cstdint>

namespace summary_views {
// One nation's treasury, production and technologies (the list left out while it has none).
class Summary : public ViewItem<view_names::SUMMARY, NationId, uint32_t, uint32_t, TechnologyList> {
public:
    Summary(const NationId& nation, uint32_t treasury, uint32_t production)
        : ViewItem(nation, treasury, production, TechnologyList())
    {
    }
    void addTechnology(const TechnologyId& technology) { field<TechnologyList>().add(technology); }
};
using SummaryList = AlwaysWrittenList<view_names::SUMMARY_LIST, Summary>;
} // namespace summary_views

// The summary of all nations that one player asked for.
class NotifySummaryRequest : public ViewKind<ViewRequestId::NOTIFY_SUMMARY, summary_views::SummaryList> {
public:
    using Summary = summary_views::Summary;

    NotifySummaryRequest() : ViewKind(summary_views::SummaryList()) {}
    // The appended item, for its technologies; valid until the next item is added.
    Summary& addSummary(const NationId& nation, uint32_t treasury, uint32_t production)
    {
        auto& summaries = field<summary_views::SummaryList>();
        summaries.add(Summary(nation, treasury, production));
        return summaries.last();
    }
};
