#pragma once

#include "server/requests/GameMasterRequestId.h"

#include <functional>
#include <map>

class GameMasterOperations;
class GamePlayer;
class XmlReader;
class XmlWriter;

// Turns one request into one call of the GameMaster operation of its kind and writes the
// response of that kind. It knows nothing of the game: whether a request is acted upon is
// decided behind the GameMaster operations.
class RequestDispatcher {
public:
    // Every kind's handler is in the table from here on.
    explicit RequestDispatcher(GameMasterOperations& gameMaster);
    RequestDispatcher(const RequestDispatcher&) = delete;
    RequestDispatcher& operator=(const RequestDispatcher&) = delete;

    // The reader stands on the element after "Id"; the writer holds the root and "Type". A
    // number without a kind writes nothing. A body that cannot be read, or an id the game does
    // not know, refuses the request and leaves the game alone; any other failure inside the game
    // closes it and refuses the request. What writing the response throws passes on.
    void dispatch(const GameMasterRequestId& id, GamePlayer* sender, XmlReader& reader, XmlWriter& writer);

private:
    using Handler = void (RequestDispatcher::*)(GamePlayer*, XmlReader&, XmlWriter&);

    // Who may have a request read: only a connected player, or also one that is still to connect.
    enum class Sender { CONNECTED, ANYONE };

    // Keeps the entry already there.
    template <auto OPERATION, Sender SENDER = Sender::CONNECTED>
    void addHandler(const GameMasterRequestId& id);

    template <auto OPERATION, Sender SENDER = Sender::CONNECTED>
    void handle(GamePlayer* sender, XmlReader& reader, XmlWriter& writer);

    // Reads the body when there is one, then carries the request out; false when either failed.
    bool carryOut(XmlReader& reader, const std::function<void()>& read, const std::function<void()>& operation);

    GameMasterOperations& m_gameMaster;
    std::map<GameMasterRequestId, Handler> m_handlers;
};
