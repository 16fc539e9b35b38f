#pragma once

#include <memory>

class ReActionLayout;

// A tool of the tool bar: the gadgets of the current move or battle, held in one layout that
// the bar puts into its slot and takes out again.
class ToolBarTool {
public:
    virtual ~ToolBarTool() = default;
    // The same layout for the whole life of the tool.
    virtual std::shared_ptr<ReActionLayout> getLayout() = 0;
};
