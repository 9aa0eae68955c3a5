// Profile save and load: the XML text of the record, and the atomic write of the store that
// holds it. Compare the two to see what the disk costs next to the text.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/profile/profile.hpp"
#include "app/profile/profile_data.hpp"
#include "platform/engine/storage.hpp"
#include "platform/engine/xml/xml.hpp"

namespace {

quill::ProfileData SampleProfile() {
  quill::ProfileData data = quill::Profile::CreateFresh();
  data.Level = 17;
  data.FreeHint = 42;
  return data;
}

void BM_ProfileToText(benchmark::State& state) {
  const quill::ProfileData data = SampleProfile();
  for (auto _ : state)
    benchmark::DoNotOptimize(quill::XML::SerializeToString(data));
}
BENCHMARK(BM_ProfileToText);

void BM_ProfileFromText(benchmark::State& state) {
  const std::string text = quill::XML::SerializeToString(SampleProfile());
  for (auto _ : state) {
    benchmark::DoNotOptimize(quill::XML::DeserializeFromString<quill::ProfileData>(text));
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ProfileFromText);

void BM_StoreFlushToDisk(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "quill_profile_bench";
  std::filesystem::create_directories(dir);
  quill::Storage::Open(dir / "storage.xml");
  const std::string text = quill::XML::SerializeToString(SampleProfile());
  int n = 0;
  for (auto _ : state) {
    // A changed value each time, so every flush really writes.
    quill::Storage::SetString("ProfileData", text + std::to_string(++n));
    benchmark::DoNotOptimize(quill::Storage::Flush());
  }
  quill::Storage::Close();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreFlushToDisk)->Unit(benchmark::kMicrosecond);

}  // namespace
