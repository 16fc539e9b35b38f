// Opening saved games of growing size, from the size of a standard game up to the largest file
// a peer may have the server open (4 MiB): parsing the bytes and reading them into a model.
// The time should grow with the size of the file, not with its square.

#include "foundation/containers/ByteBuffer.h"
#include "foundation/xml/XmlElement.h"
#include "foundation/xml/XmlParser.h"
#include "server/model/GameModel.h"
#include "server/model/SavedGame.h"
#include "tests/support/LargeSavedGame.h"

#include <benchmark/benchmark.h>

namespace {

void openSavedGame(benchmark::State& state)
{
    const auto document = test::largeSavedGame(static_cast<uint32_t>(state.range(0)));
    for (auto _ : state) {
        const auto root = XmlParser::parse(*document);
        GameModel model;
        if (!SavedGame::read(*root, model))
            state.SkipWithError("the saved game did not open");
    }
    state.counters["bytes"] = static_cast<double>(document->getLimit());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * document->getLimit());
}

} // namespace

// 130 territories is the standard board; 7,680 make a file just under 4 MiB.
BENCHMARK(openSavedGame)->Arg(130)->Arg(512)->Arg(2048)->Arg(7680)->Unit(benchmark::kMillisecond);
