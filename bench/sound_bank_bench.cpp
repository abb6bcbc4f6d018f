// Cost of making every sound of the game at start-up, and of each song alone (the two songs are
// most of it).
#include <benchmark/benchmark.h>

#include <cstddef>

#include "content/sound_bank.hpp"
#include "flow/sound_controller.hpp"
#include "platform/game_object.hpp"
#include "platform/settings_store.hpp"
#include "platform/world.hpp"

namespace tt {
namespace {

void SynthesizeSteps(benchmark::State& state, std::size_t first, std::size_t count) {
    SettingsStore store;
    SettingsStore::SetActive(&store);
    World world;
    auto& sound = world.CreateObject("SoundController").AddComponent<SoundController>();
    const auto steps = SoundBankSteps();
    for (auto _ : state)
        for (std::size_t i = first; i < first + count && i < steps.size(); ++i) steps[i](sound);
    SettingsStore::SetActive(nullptr);
}

// The bank makes the two songs first, then the effects.
void BM_WholeBank(benchmark::State& state) { SynthesizeSteps(state, 0, SoundBankSteps().size()); }
void BM_MenuSong(benchmark::State& state) { SynthesizeSteps(state, 0, 1); }
void BM_GamePlaySong(benchmark::State& state) { SynthesizeSteps(state, 1, 1); }
void BM_Effects(benchmark::State& state) { SynthesizeSteps(state, 2, SoundBankSteps().size() - 2); }

BENCHMARK(BM_WholeBank)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuSong)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GamePlaySong)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Effects)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tt
