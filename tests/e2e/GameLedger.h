#pragma once

// The books of a robots-only game, kept from the server's echo of views, requests and responses,
// and checked against the games saved as the rounds begin: what was bought, which battles were
// fought, who won, and whether every saved game read back and added up. Units change only by
// purchases placed and by casualties of the battles their nation fought; treasuries only by
// purchases, income, raids and captures.

#include "tests/e2e/RobotsGame.h"

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace test {

struct BattleCounts {
    int land = 0;
    int sea = 0;
    int raids = 0;
    // Transports that went into the combat movement with land units aboard.
    int landings = 0;
};

class GameLedger {
public:
    // The books of the standard new game.
    GameLedger();

    // One document of the echo, in the server's order.
    void record(const std::string& document);
    // The game saved into that file, accepted. The server takes the game to save as it handles
    // the SaveGame request, which the echo shows among the views, so the save is checked against
    // the books of that moment once the echo has shown its request and its accepted response.
    void saved(const std::string& path);
    // Fails every save the echo did not show accepted; called once the echo has been read to
    // its end.
    void close();

    const BattleCounts& battles() const { return m_battles; }
    // Units bought over the game: unit type number to count.
    const std::map<uint32_t, uint32_t>& bought() const { return m_bought; }
    // The winning team and the kind of victory; 0 while the game has not been won.
    uint32_t winner() const { return m_winner; }
    uint32_t verdict() const { return m_verdict; }
    // What did not add up, a text each; empty when everything did.
    const std::vector<std::string>& failures() const { return m_failures; }

private:
    using Key = std::pair<uint32_t, uint32_t>; // nation, unit type
    using Units = std::map<Key, uint32_t>;

    // The books as the server handled a SaveGame request.
    struct Moment {
        int turn = 0;
        uint32_t nation = 0;
        uint32_t action = 0;
        bool won = false;
        std::map<uint32_t, uint32_t> treasuries;
        Units placed;
        std::map<uint32_t, int> fought;
    };
    // A saved game as its file holds it.
    struct Save {
        std::string path;
        uint32_t nation = 0;
        uint32_t action = 0;
        std::map<uint32_t, uint32_t> treasuries;
        Units units;
    };

    void viewed(uint32_t kind, const std::string& view);
    void saveAsked(const std::string& request);
    void saveAnswered(const std::string& response);
    void turnChanged(uint32_t action, uint32_t nation);
    void nationChanged(uint32_t nation, uint32_t treasury, uint32_t income);
    bool explains(uint32_t nation, int64_t change, uint32_t income);
    void fail(const std::string& text) { fail(m_turns, text); }
    void fail(int turn, const std::string& text);
    // Checks the saves whose moments the echo has shown, in the order they were made.
    void settle();
    void check(const Save& save, const Moment& moment);

    std::string m_lastView;
    uint32_t m_action = 0;
    uint32_t m_nation = 0;
    int m_turns = 0;
    std::map<uint32_t, uint32_t> m_treasury;
    // The order of the turn being played: its cost, and its units by type.
    uint32_t m_orderCost = 0;
    std::map<uint32_t, uint32_t> m_order;
    bool m_orderPaid = false;
    // A capital's treasury on its way to the conqueror.
    int64_t m_captured = 0;
    int m_raidsThisTurn = 0;

    // Units of each nation's orders, booked as the placement puts them on the board (what is
    // not placed is lost), and battles fought by each nation over the game.
    Units m_placed;
    std::map<uint32_t, int> m_fought;
    // SaveGame requests waiting for their responses, with their file names; only the host saves,
    // so the responses come in the order of the requests.
    std::deque<std::pair<std::string, Moment>> m_asked;
    // The moments of the accepted saves not yet checked, by file name.
    std::map<std::string, Moment> m_moments;
    // Saved files waiting for their moments, in the order they were saved.
    std::deque<Save> m_saves;
    // The units of the last save checked, and its moment.
    std::optional<std::pair<Units, Moment>> m_checked;

    std::map<std::string, bool> m_landingMoves;
    BattleCounts m_battles;
    std::map<uint32_t, uint32_t> m_bought;
    uint32_t m_winner = 0;
    uint32_t m_verdict = 0;
    std::vector<std::string> m_failures;
};

// A robots' game played with its books kept.
struct BookedGame {
    GameWatch watch;
    // Whether the host's QuitGame was accepted.
    bool quit = false;
    // The rounds whose save had no response.
    std::vector<int> unanswered;
    // The server's whole echo.
    std::vector<std::string> echo;
};

// Plays the game as RobotsGame::play does, saves it into the folder as each round begins
// ("round-N.zel") and quits it; the ledger keeps the books from the whole echo and checks every
// save the server accepted. The server must echo requests and responses.
BookedGame playBooked(RobotsGame& robots, int rounds, const std::string& folder, GameLedger& ledger);

} // namespace test
