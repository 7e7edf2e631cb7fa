// The gold and HP header refreshes the hit points ten times a second while it is shown: each
// call reads the equipment table, deciphers and parses it, and writes G_hp. Goal: well under
// 50 us per call, and no disk write while the value stays the same.

#include <stdlib.h>

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "data/GameDataManager.h"
#include "store/FileUtils.h"
#include "store/KeyValueStore.h"

namespace {

void BM_UpdateHp(benchmark::State& state) {
    engine::FileUtils::instance().setAssetRoot(FLAK_ASSETS_OUT);
    std::string pattern = (std::filesystem::temp_directory_path() / "flak-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("cannot create a scratch profile directory");
        return;
    }
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    store.open(pattern + "/profile");

    GameDataManager* data = GameDataManager::shareInstance();
    data->addEquipForId(4);  // armour owned: the worst case reads two records
    data->updateHp();
    if (data->getHp() == 999) state.SkipWithError("no equipment table under FLAK_ASSETS_OUT/config");
    int writesBefore = store.writeCount();

    for (auto _ : state) {
        data->updateHp();
        benchmark::DoNotOptimize(data->getHp());
    }

    int writes = store.writeCount() - writesBefore;
    state.counters["disk_writes"] = writes;
    if (writes != 0) state.SkipWithError("an unchanged hit-point value was written to disk");

    store.reset();
    std::error_code ignored;
    std::filesystem::remove_all(pattern, ignored);
}

}  // namespace

BENCHMARK(BM_UpdateHp)->Unit(benchmark::kMicrosecond);
