// The client core's handlers of the views of the purchase, research and national summary windows.
// Each handler tests its condition before it reads anything.

#include "gui/app/GuiInterface.h"

#include "client/views/NotifySummaryRequest.h"
#include "client/views/StartPurchasingRequest.h"
#include "client/views/StartResearchRequest.h"
#include "client/views/StopResearchRequest.h"
#include "client/views/UpdateNationRequest.h"
#include "client/views/UpdatePurchasedRequest.h"
#include "client/views/UpdateResearchRequest.h"
#include "client/views/ViewReading.h"
#include "foundation/xml/XmlReader.h"
#include "gui/dialogs/PurchasingPart.h"
#include "gui/dialogs/ResearchPart.h"
#include "gui/dialogs/SummaryPart.h"

// Turns views read from XML into the opening, updating and closing of three windows, each held in
// a field of its own that doubles as the state. A start or summary view is dropped when its window
// is already held, an update when it is not, and all of them when no game view is open. Records
// are read before a window is made or changed, so a failed read leaves the windows as they were.
// The end of research can lead on to a further window that shows the discoveries.
void GuiInterface::handleStartPurchasing(XmlReader& reader)
{
    if (!m_viewOpen || m_purchasingDialog)
        return;
    client::StartPurchasingRequest view;
    client::readViewRecord(reader, view);
    m_purchasingDialog = m_parts->makePurchasingDialog(*this);
    if (m_purchasingDialog)
        m_purchasingDialog->setPurchasable(view);
}

void GuiInterface::handleUpdatePurchased(XmlReader& reader)
{
    if (!m_viewOpen || !m_purchasingDialog)
        return;
    client::UpdatePurchasedRequest view;
    client::readViewRecord(reader, view);
    m_purchasingDialog->updatePurchased(view);
}

void GuiInterface::handleStopPurchasing(XmlReader&)
{
    // The view's content is not needed, so the reader is ignored. The field is not tested here:
    // endPart is called even when no purchase window is held.
    if (m_viewOpen)
        endPart(m_purchasingDialog);
}

void GuiInterface::handleStartResearch(XmlReader& reader)
{
    if (!m_viewOpen || m_researchDialog)
        return;
    client::StartResearchRequest view;
    client::readViewRecord(reader, view);
    // The research window gets its first view through the factory, while the purchase and summary
    // windows are made first and filled afterwards; so no test for a missing window is needed
    // here.
    m_researchDialog = m_parts->makeResearchDialog(*this, view);
}

void GuiInterface::handleUpdateResearch(XmlReader& reader)
{
    if (!m_viewOpen || !m_researchDialog)
        return;
    client::UpdateResearchRequest view;
    client::readViewRecord(reader, view);
    m_researchDialog->update(view);
}

// As the end of the game: the discovery window runs while views go on arriving.
void GuiInterface::handleStopResearch(XmlReader& reader)
{
    if (!m_viewOpen || !m_researchDialog)
        return;
    client::StopResearchRequest view;
    client::readViewRecord(reader, view);
    // The research window ends before the discovery window runs, and it ends whether or not
    // anything was discovered.
    endPart(m_researchDialog);
    // With a count of 0 there is nothing to show, and the handler is done once the research window
    // has ended.
    if (view.getTechnologyCount() == 0)
        return;
    // The local copy keeps the factory usable for the whole call, whatever the views arriving
    // meanwhile do to m_parts.
    const auto parts = m_parts;
    parts->runDiscovery(*this, view);
}

// There is no separate start view: the first summary both opens the window and fills it. Further
// ones are dropped while it is held; later changes come in through handleUpdateNation.
void GuiInterface::handleNotifySummary(XmlReader& reader)
{
    if (!m_viewOpen || m_nationalSummaryDialog)
        return;
    client::NotifySummaryRequest view;
    client::readViewRecord(reader, view);
    m_nationalSummaryDialog = m_parts->makeNationalSummaryDialog(*this);
    if (m_nationalSummaryDialog)
        m_nationalSummaryDialog->update(view);
}

void GuiInterface::handleUpdateNation(XmlReader& reader)
{
    if (!m_viewOpen || !m_nationalSummaryDialog)
        return;
    client::UpdateNationRequest view;
    client::readViewRecord(reader, view);
    m_nationalSummaryDialog->updateNation(view);
}
