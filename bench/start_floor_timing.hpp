#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "run_process.hpp"

namespace quill::bench {

// Times start_floor (QUILLMERE_START_FLOOR) at the binary's default screen, 540 x 960,
// decoding the given pictures: the floor of a cold start that decodes them.
inline void TimeStartFloor(benchmark::State& state, const std::vector<std::string>& pictures) {
  std::vector<std::string> args = {QUILLMERE_START_FLOOR, "540", "960"};
  args.insert(args.end(), pictures.begin(), pictures.end());
  for (auto _ : state) {
    const double s = RunProcess(args);
    if (s < 0) state.SkipWithError("start_floor failed");
    state.SetIterationTime(s);
  }
}

}  // namespace quill::bench
