#pragma once

#include <memory>

class ReActionLayout;

// A report of the tool bar: what the current phase has to tell, held in one layout that the bar
// puts into its slot and takes out again.
class ToolBarReport {
public:
    virtual ~ToolBarReport() = default;
    // The same layout for the whole life of the report.
    virtual std::shared_ptr<ReActionLayout> getLayout() = 0;
};
