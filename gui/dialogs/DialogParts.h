#pragma once

#include <memory>

class GuiInterface;
class PurchasingPart;
class ResearchPart;
class SummaryPart;

namespace client {
class StartResearchRequest;
class StopResearchRequest;
} // namespace client

// The dialogs as the core holds and runs them.
namespace dialogs {

std::unique_ptr<PurchasingPart> makePurchasingDialog(GuiInterface& gui);
std::unique_ptr<SummaryPart> makeNationalSummaryDialog(GuiInterface& gui);
std::unique_ptr<ResearchPart> makeResearchDialog(GuiInterface& gui, const client::StartResearchRequest& view);
void runDiscovery(GuiInterface& gui, const client::StopResearchRequest& view);
// The purchased units, modally; a failure to build or show them shows nothing.
void showPurchased(GuiInterface& gui);

} // namespace dialogs
