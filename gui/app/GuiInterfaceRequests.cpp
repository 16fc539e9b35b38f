// The client core's round trip to the server and its notices.

#include "gui/app/GuiInterface.h"

#include "gui/app/BusyPointer.h"

#include "client/connection/GameMasterClientPort.h"
#include "client/connection/GameMasterClientSocket.h"
#include "client/requests/GameMasterRequest.h"
#include "client/requests/BeginMoveResponse.h"
#include "client/requests/ConnectResponse.h"
#include "client/requests/GameResponses.h"
#include "client/requests/GetBattleStateResponse.h"
#include "client/requests/GetMoveableStateResponse.h"
#include "client/requests/GetPurchasedUnitsResponse.h"
#include "client/views/ViewRequest.h"
#include "foundation/system/SystemProcess.h"
#include "foundation/system/SystemSignal.h"
#include "gui/battle/BattleBoardPart.h"
#include "gui/dialogs/NotifyDialog.h"
#include "gui/map/GameScreen.h"
#include "gui/map/PenTable.h"
#include "gui/render/CursorSet.h"
#include "platform/ui/requesters/EasyRequest.h"

#include <cstdio>
#include <utility>

namespace {

// Catalog texts of the notice.
constexpr uint32_t TEXT_OK = 2;
constexpr uint32_t TEXT_IMPORTANT = 3;

} // namespace

// Hands the request to the port client if there is one, else to the socket client, and waits for
// the answer. The result is null for a null request and when neither client exists, so callers
// must test it before use.
std::unique_ptr<client::GameMasterResponse>
GuiInterface::doRequest(std::unique_ptr<client::GameMasterRequest> request)
{
    if (!request)
        return nullptr;
    // Requests can nest, as a handler run during one request's wait may send another. Sent inside
    // an outer request, the inner one raises the depth from 1 to 2 and its end brings it back to
    // 1, so the work kept for depth 0 waits for the outer one.
    ++m_requestDepth;
    std::unique_ptr<client::GameMasterResponse> response;
    try {
        if (m_portClient)
            response = m_portClient->doRequest(std::move(request));
        else if (m_socketClient)
            response = m_socketClient->doRequest(std::move(request));
    } catch (...) {
        // The depth has to come down on this way out too. Left at 1, it would never reach 0 again,
        // and neither the deletion signal nor the lost connection notice would come after later
        // requests.
        requestDone();
        throw;
    }
    // Must precede the test below, which looks for a depth of 0.
    requestDone();
    // A loss that this request met is the one notice the user gets: the caller's own notice of
    // the failed request would come in an ending client and is not shown. With views still to
    // handle, the main loop tells it after them.
    if (m_connectionLost && m_requestDepth == 0 && !isBusy())
        tellLostConnection();
    return response;
}

// Ends one level of doRequest, on its normal and its throwing way out. Just the outermost request
// raises the signal, and just when deletions are waiting.
void GuiInterface::requestDone() noexcept
{
    // What the request's wait left pending goes on the next pass of the outer wait.
    if (--m_requestDepth == 0 && !m_pendingDeletions.empty())
        m_deletionSignal->raise();
}

// Narrows a response to the type the caller expects. A null response and one of another type both
// give null, the latter being destroyed with the parameter, so the caller can't tell the two
// apart.
template <typename Response>
std::unique_ptr<Response> GuiInterface::expect(std::unique_ptr<client::GameMasterResponse> response)
{
    if (auto* typed = dynamic_cast<Response*>(response.get())) {
        // Ownership is given up only once the cast has succeeded; before that, the parameter still
        // has to delete a response of the wrong type.
        response.release();
        return std::unique_ptr<Response>(typed);
    }
    return nullptr;
}

// A non-null result says only that the answer has the right type. Whether the server accepted the
// request is left for the caller to ask, here and in the similar methods below.
std::unique_ptr<client::GetPurchasedUnitsResponse>
GuiInterface::doGetPurchasedUnitsRequest(std::unique_ptr<client::GameMasterRequest> request)
{
    return expect<client::GetPurchasedUnitsResponse>(doRequest(std::move(request)));
}

std::unique_ptr<client::GetBattleStateResponse>
GuiInterface::doGetBattleStateRequest(std::unique_ptr<client::GameMasterRequest> request)
{
    return expect<client::GetBattleStateResponse>(doRequest(std::move(request)));
}

std::unique_ptr<client::GetMoveableStateResponse>
GuiInterface::doGetMoveableStateRequest(std::unique_ptr<client::GameMasterRequest> request)
{
    return expect<client::GetMoveableStateResponse>(doRequest(std::move(request)));
}

std::unique_ptr<client::BeginMoveResponse>
GuiInterface::doBeginMoveRequest(std::unique_ptr<client::GameMasterRequest> request)
{
    return expect<client::BeginMoveResponse>(doRequest(std::move(request)));
}

// Returns the base type, yet lets nothing but a DisconnectResponse through.
std::unique_ptr<client::GameMasterResponse>
GuiInterface::doDisconnectRequest(std::unique_ptr<client::GameMasterRequest> request)
{
    return expect<client::DisconnectResponse>(doRequest(std::move(request)));
}

// Remembers the server's release, version and address from an accepted answer. A refusal leaves
// the earlier values as they were, and the response goes back to the caller either way.
std::unique_ptr<client::ConnectResponse>
GuiInterface::doConnectRequest(std::unique_ptr<client::GameMasterRequest> request)
{
    auto response = expect<client::ConnectResponse>(doRequest(std::move(request)));
    if (response && response->isAccepted()) {
        m_serverReleaseMajor = response->getReleaseMajor();
        m_serverReleaseMinor = response->getReleaseMinor();
        m_serverVersionMajor = response->getVersionMajor();
        m_serverVersionMinor = response->getVersionMinor();
        m_serverAddress = response->getAddress();
    }
    return response;
}

// Sets reason on each normal return, accepted or not, so the caller may pass it uninitialised.
// Without a response it is UNSPECIFIED and the result false.
bool GuiInterface::requestAccepted(std::unique_ptr<client::GameMasterRequest> request, ReasonId& reason)
{
    const auto response = doRequest(std::move(request));
    if (!response) {
        reason = ReasonId::UNSPECIFIED;
        return false;
    }
    reason = response->getReasonId();
    return response->isAccepted();
}

bool GuiInterface::requestAccepted(std::unique_ptr<client::GameMasterRequest> request)
{
    ReasonId ignored;
    return requestAccepted(std::move(request), ignored);
}

// Shows the text in the game's own dialog, in the system's requester while the screen or the pens
// are absent, or on stderr when either of these throws. No exception of the display reaches the
// caller.
void GuiInterface::showNotice(const std::string& text)
{
    // An ending client waits for nobody.
    if (m_process.isDone())
        return;
    try {
        // Both windows are given as lookups instead of pointers, and the board's yields null while
        // there is no battle board. The objects live until the try block is left, by return or by
        // exception, so they span the whole notice.
        BusyPointer window([this] { return getGameWindow(); });
        BusyPointer board([this] { return m_battleBoard ? m_battleBoard->getWindow() : nullptr; });
        const std::string title = m_catalog.getString(TEXT_IMPORTANT);
        const std::string button = m_catalog.getString(TEXT_OK);
        if (!m_gameScreen || !m_penTable) {
            // before the screen and after it: the system's requester, the text never a format
            const ui::EasyStruct easy{sizeof(ui::EasyStruct), 0, title.c_str(), "%s", button.c_str()};
            ui::easyRequestArgs(nullptr, &easy, nullptr, {text});
            return;
        }
        NotifyDialog dialog(*m_gameScreen, *m_penTable, title, text, button);
        if (m_cursorSet)
            dialog.setDefaultCursor(m_cursorSet->getCursor(CursorSet::Select));
        dialog.run();
    } catch (...) {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
}

// Picks the client in the same order as doRequest, but waits for no answer. With neither client
// the view is destroyed on return.
void GuiInterface::postViewRequest(std::unique_ptr<client::ViewRequest> view)
{
    if (m_portClient)
        m_portClient->postViewRequest(std::move(view));
    else if (m_socketClient)
        m_socketClient->postViewRequest(std::move(view));
}
