#pragma once

// The books of a robots-only game, kept from the server's view echo and checked against the game
// saved as every round begins: what was bought, which battles were fought, who won, and whether
// every saved game read back and added up. Units change only by purchases placed and by
// casualties of the battles their nation fought; treasuries only by purchases, income, raids and
// captures.

#include <cstdint>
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
    void record(const std::string& view);
    // The game saved into that file as a round began, after the views recorded so far. The
    // server may have gone on before it saved, even into a turn the echo has not shown yet, so
    // the save is booked from the start of the turn its file names and checked once that turn
    // has ended, against the books of any moment of it.
    void saved(const std::string& path);
    // Checks the last save; called once the game is over.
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

    // A saved game waiting for the end of its turn, and the books as that turn began (or as the
    // save was made, when the echo was in its turn already).
    struct Save {
        std::string path;
        uint32_t nation = 0;
        std::map<uint32_t, uint32_t> treasuries;
        std::map<Key, uint32_t> units;
        // Empty until the echo comes to the save's turn.
        std::vector<std::map<uint32_t, uint32_t>> booked;
        std::map<Key, uint32_t> boughtBefore;
        std::map<uint32_t, int> foughtBefore;
    };

    void turnChanged(uint32_t action, uint32_t nation);
    void nationChanged(uint32_t nation, uint32_t treasury, uint32_t income);
    bool explains(uint32_t nation, int64_t change, uint32_t income);
    void fail(const std::string& text);
    void bookFrom(Save& save);

    std::string m_lastView;
    uint32_t m_action = 0;
    uint32_t m_nation = 0;
    int m_turns = 0;
    std::map<uint32_t, uint32_t> m_treasury;
    // The order of the purchase phase being played: its cost, and its units by type.
    uint32_t m_orderCost = 0;
    std::map<uint32_t, uint32_t> m_order;
    bool m_orderPaid = false;
    // A capital's treasury on its way to the conqueror.
    int64_t m_captured = 0;
    int m_raidsThisTurn = 0;
    void check(const Save& save);

    // Units bought and battles fought by each nation over the game.
    std::map<Key, uint32_t> m_boughtUnits;
    std::map<uint32_t, int> m_fought;
    std::optional<Save> m_pending;
    std::optional<Save> m_checked;
    std::map<std::string, bool> m_landingMoves;
    BattleCounts m_battles;
    std::map<uint32_t, uint32_t> m_bought;
    uint32_t m_winner = 0;
    uint32_t m_verdict = 0;
    std::vector<std::string> m_failures;
};

} // namespace test
