#pragma once

#include <memory>

class GuiServices;
class PurchasingPart;
class ResearchPart;
class SummaryPart;

namespace client {
class StartResearchRequest;
class StopResearchRequest;
} // namespace client

// The dialogs as the core holds and runs them.
namespace dialogs {

std::unique_ptr<PurchasingPart> makePurchasingDialog(GuiServices& gui);
std::unique_ptr<SummaryPart> makeNationalSummaryDialog(GuiServices& gui);
std::unique_ptr<ResearchPart> makeResearchDialog(GuiServices& gui, const client::StartResearchRequest& view);
void runDiscovery(GuiServices& gui, const client::StopResearchRequest& view);
// The purchased units, modally; a failure to build or show them shows nothing.
void showPurchased(GuiServices& gui);

} // namespace dialogs
