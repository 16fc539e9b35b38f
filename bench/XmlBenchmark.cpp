// The XML layer on a document the size of a saved standard game, beside a bare expat parse of the
// same bytes, so the cost of the tree and the reader can be read off against expat's own.

#include "foundation/containers/ByteBuffer.h"
#include "foundation/ids/NationId.h"
#include "foundation/ids/TechnologyId.h"
#include "foundation/ids/TerritoryId.h"
#include "foundation/ids/TerritoryType.h"
#include "foundation/ids/UnitType.h"
#include "foundation/xml/XmlElement.h"
#include "foundation/xml/XmlFormatter.h"
#include "foundation/xml/XmlParser.h"
#include "foundation/xml/XmlReader.h"
#include "foundation/xml/XmlWriter.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <expat.h>
#include <vector>

namespace {

struct Cargo {
    UnitType type;
    NationId nation;
    uint32_t count = 0;
};

struct Unit {
    UnitType type;
    NationId nation;
    uint32_t count = 0;
    uint32_t movesLeft = 0;
    // Stays empty for units other than transports, yet its list element is written all the same.
    std::vector<Cargo> cargo;
};

struct Territory {
    TerritoryId id;
    TerritoryType type;
    NationId owner;
    std::string name;
    uint32_t production = 0;
    std::vector<Unit> units;
};

struct Nation {
    NationId id;
    uint32_t treasury = 0;
    uint32_t production = 0;
    std::vector<TechnologyId> technologies;
};

// A stand-in for a saved game: five nations and 130 territories with their stacks.
struct Game {
    uint32_t round = 0;
    std::vector<Nation> nations;
    std::vector<Territory> territories;

    // Builds the same game on every call, with nothing random in it, so the document and the
    // timings of separate benchmarks can be compared.
    static Game standard();
    void write(XmlWriter& writer) const;
    void read(XmlReader& reader);
};

Game Game::standard()
{
    Game game;
    game.round = 3;
    // The ids skip 3. Nation 5, for example, gets treasury 25, production 35 and technology 5 % 6
    // + 1 = 6, while nation 6 wraps round to technology 1.
    for (uint32_t n : {1u, 2u, 4u, 5u, 6u})
        game.nations.push_back({NationId(n), 20 + n, 30 + n, {TechnologyId(n % 6 + 1)}});
    // Territories 1 to 70 are land and 71 to 130 are sea, which is neutral and produces nothing.
    // Land production cycles through 0 to 4.
    for (uint32_t t = 1; t <= 130; ++t) {
        const bool land = t <= 70;
        Territory territory{TerritoryId(t), land ? TerritoryType::LAND : TerritoryType::SEA,
                            land ? NationId(t % 6 + 1) : NationId::NEUTRAL, "Territory " + std::to_string(t),
                            land ? t % 5 : 0, {}};
        // Three stacks in each territory make 390 in all. Land takes unit types 1 to 3 and sea 8
        // to 10. Territory 71 with u = 2 gives type 10, nation 73 % 5 + 1 = 4 and count 3.
        for (uint32_t u = 0; u < 3; ++u) {
            Unit unit{UnitType(land ? u + 1 : u + 8), NationId((t + u) % 5 + 1), u + 1, 1, {}};
            // Cargo takes the carrier's nation, and gives the document its deepest level of
            // nesting.
            if (!land && unit.type == UnitType::TRANSPORT)
                unit.cargo = {{UnitType::INFANTRY, unit.nation, 1}, {UnitType::ARMOR, unit.nation, 1}};
            territory.units.push_back(unit);
        }
        game.territories.push_back(territory);
    }
    return game;
}

// The order of the elements here is the format: read() asks for them in the same sequence, so a
// change in one needs the same change in the other. Each beginElement has its endElement, and a
// list is written even when empty, because read() enters it without asking whether it is there.
void Game::write(XmlWriter& writer) const
{
    writer.write("Type", "SavedGame");
    writer.write("Version", 27u);
    writer.write("Round", round);
    writer.beginElement("NationList");
    for (const Nation& nation : nations) {
        writer.beginElement("Nation");
        writer.write(nation.id);
        writer.write("Treasury", nation.treasury);
        writer.write("Production", nation.production);
        writer.beginElement("TechnologyList");
        for (const TechnologyId& technology : nation.technologies)
            writer.write(technology);
        writer.endElement();
        writer.endElement();
    }
    writer.endElement();
    writer.beginElement("TerritoryList");
    for (const Territory& territory : territories) {
        writer.beginElement("Territory");
        writer.write(territory.id);
        writer.write(territory.type);
        writer.write(territory.owner);
        writer.write("Name", territory.name);
        writer.write("Production", territory.production);
        writer.beginElement("UnitList");
        for (const Unit& unit : territory.units) {
            writer.beginElement("CombatUnit");
            writer.write(unit.type);
            writer.write(unit.nation);
            writer.write("Count", unit.count);
            writer.write("MovesLeft", unit.movesLeft);
            // Opened for every unit, with or without cargo, so that read() can enter it and count
            // zero children.
            writer.beginElement("CargoUnitList");
            for (const Cargo& cargo : unit.cargo) {
                writer.beginElement("CargoUnit");
                writer.write(cargo.type);
                writer.write(cargo.nation);
                writer.write("Count", cargo.count);
                writer.endElement();
            }
            writer.endElement();
            writer.endElement();
        }
        writer.endElement();
        writer.endElement();
    }
    writer.endElement();
}

// Fills the game in the order write() laid down. Unlike write(), it closes nothing: it counts on
// the reader to move out of an element that has been read to its end, even out of an empty
// CargoUnitList.
void Game::read(XmlReader& reader)
{
    // The root's name must match the one given to XmlWriter wherever a document is built.
    reader.enter("Zel");
    // Type and version are read to take their place in the sequence, but are neither checked nor
    // kept.
    std::string type;
    uint32_t version = 0;
    reader.read("Type", type);
    reader.read("Version", version);
    reader.read("Round", round);
    reader.enter("NationList");
    // The count has to be taken right after entering the list, while the list is the current
    // element. The vector then gets its full size at once and the loop fills the entries in place:
    // 5 nations here, 130 territories below and 3 units in each of those.
    nations.resize(reader.countChildren());
    for (Nation& nation : nations) {
        reader.enter("Nation");
        reader.read(nation.id);
        reader.read("Treasury", nation.treasury);
        reader.read("Production", nation.production);
        reader.enter("TechnologyList");
        nation.technologies.resize(reader.countChildren());
        for (TechnologyId& technology : nation.technologies)
            reader.read(technology);
    }
    reader.enter("TerritoryList");
    territories.resize(reader.countChildren());
    for (Territory& territory : territories) {
        reader.enter("Territory");
        reader.read(territory.id);
        reader.read(territory.type);
        reader.read(territory.owner);
        reader.read("Name", territory.name);
        reader.read("Production", territory.production);
        reader.enter("UnitList");
        territory.units.resize(reader.countChildren());
        for (Unit& unit : territory.units) {
            reader.enter("CombatUnit");
            reader.read(unit.type);
            reader.read(unit.nation);
            reader.read("Count", unit.count);
            reader.read("MovesLeft", unit.movesLeft);
            reader.enter("CargoUnitList");
            unit.cargo.resize(reader.countChildren());
            for (Cargo& cargo : unit.cargo) {
                reader.enter("CargoUnit");
                reader.read(cargo.type);
                reader.read(cargo.nation);
                reader.read("Count", cargo.count);
            }
        }
    }
}

// The caller owns the tree, which outlives the writer that built it.
std::unique_ptr<XmlElement> writtenTree()
{
    XmlWriter writer("Zel");
    Game::standard().write(writer);
    return writer.release();
}

// The text is formatted on the first call and kept for the life of the program, so all parsing
// benchmarks work on the same bytes and the reference stays valid.
const ByteBuffer& document()
{
    static const auto buffer = XmlFormatter::format(*writtenTree());
    return *buffer;
}

// Call it after the timing loop, when the iteration count is final. The rate is always based on
// the size of the formatted text, even for write(), which produces only a tree, so the rates share
// one scale.
void report(benchmark::State& state)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * document().getLimit());
    state.counters["document_bytes"] = document().getLimit();
}

void bareParse(const ByteBuffer& bytes)
{
    // The encoding named here overrides whatever the document itself declares. No handlers are
    // set, so expat scans and checks the text but delivers nothing, which makes this the baseline.
    XML_Parser parser = XML_ParserCreate("ISO-8859-1");
    // The closing 1 marks this as the last piece, so the whole document goes through in a single
    // call.
    const auto status = XML_Parse(parser, reinterpret_cast<const char*>(bytes.getData()),
                                  static_cast<int>(bytes.getLimit()), 1);
    benchmark::DoNotOptimize(status);
    XML_ParserFree(parser);
}

void parseAndReadOnce(const ByteBuffer& bytes)
{
    // The tree is held in a local declared before the reader, so it lives until the reader is
    // gone.
    const auto root = XmlParser::parse(bytes);
    XmlReader reader(*root);
    Game game;
    game.read(reader);
    // Makes the result count as used, so the compiler cannot drop the work that led to it.
    benchmark::DoNotOptimize(game.territories.data());
}

void expatParse(benchmark::State& state)
{
    for (auto _ : state)
        bareParse(document());
    report(state);
}

void parse(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(XmlParser::parse(document()));
    report(state);
}

void parseAndRead(benchmark::State& state)
{
    for (auto _ : state)
        parseAndReadOnce(document());
    report(state);
}

// Each iteration times a bare expat parse and a parse + read back to back; the median of their
// ratios is the tree's cost against expat's, with the machine's load cancelled pair by pair.
void parseAndReadAgainstExpat(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    std::vector<double> ratios;
    for (auto _ : state) {
        const auto start = Clock::now();
        bareParse(document());
        const auto bare = Clock::now();
        parseAndReadOnce(document());
        const std::chrono::duration<double> expat = bare - start;
        // The second clock reading comes after parseAndReadOnce has returned, so freeing the tree
        // and the game is part of the measured time, as freeing the parser is for expat.
        const std::chrono::duration<double> tree = Clock::now() - bare;
        ratios.push_back(tree / expat);
    }
    // Only the middle element has to be in its sorted place, so a full sort is not needed. With an
    // even count this is the upper of the two middle values: of 4 ratios, index 2 is the third
    // smallest.
    std::nth_element(ratios.begin(), ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2), ratios.end());
    state.counters["ratio"] = ratios[ratios.size() / 2];
    report(state);
}

void write(benchmark::State& state)
{
    // Built outside the loop, so that only the writing is timed.
    const Game game = Game::standard();
    for (auto _ : state) {
        XmlWriter writer("Zel");
        game.write(writer);
        // The writer keeps the tree, so destroying it at the end of each iteration is timed as
        // well.
        benchmark::DoNotOptimize(writer.getRoot());
    }
    report(state);
}

void format(benchmark::State& state)
{
    // One tree serves all iterations, which leaves the formatting alone to be timed.
    const auto tree = writtenTree();
    for (auto _ : state)
        benchmark::DoNotOptimize(XmlFormatter::format(*tree));
    report(state);
}

// Times the whole path of a save, from the game to its text, with a new tree in each iteration.
void writeAndFormat(benchmark::State& state)
{
    const Game game = Game::standard();
    for (auto _ : state) {
        XmlWriter writer("Zel");
        game.write(writer);
        benchmark::DoNotOptimize(XmlFormatter::format(*writer.getRoot()));
    }
    report(state);
}

} // namespace

BENCHMARK(expatParse);
BENCHMARK(parse);
BENCHMARK(parseAndRead);
BENCHMARK(parseAndReadAgainstExpat);
BENCHMARK(write);
BENCHMARK(format);
BENCHMARK(writeAndFormat);
