#pragma once

#include <filesystem>
#include <string>

#include "app/config/added_levels.hpp"
#include "app/config/data_base.hpp"
#include "app/level/game_options.hpp"
#include "app/level/playable_levels.hpp"
#include "app/profile/profile.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/storage.hpp"
#include "platform/outside/outside_services.hpp"

namespace quill::test {

inline std::filesystem::path AppFixtureDir() {
  return std::filesystem::path(QUILLMERE_SOURCE_DIR) / "tests/support/fixtures";
}

// One run of the application frame: an engine, the configuration holder on the fixture
// configuration, an in-memory store and no profile yet. Everything process-wide is put back
// when it ends, so tests do not leak into each other.
class AppFixture {
 private:
  std::filesystem::path savedAssets_;

 public:
  explicit AppFixture(bool withDataBase = true) : savedAssets_(Device::assetDirectory()) {
    Device::Reset();
    Device::SetAssetDirectory(AppFixtureDir());
    Device::SetLocalNow(DateTime::FromCivil(2026, 12, 23, 10, 0, 0));
    // A test that opened a store file runs on it; the others get an empty store in memory.
    if (!Storage::IsOpen()) Storage::DeleteAll();
    Profile::Destroy();
    GameOptions::Reset();
    PlayableLevels::Reset();
    if (withDataBase) {
      dataBase = SceneObject::Create("DataBase")->AddComponent<DataBase>();
    }
  }
  ~AppFixture() {
    engine.Shutdown();
    Profile::Destroy();
    GameOptions::Reset();
    PlayableLevels::Reset();
    AddedLevels::Reset();
    if (!Storage::IsOpen()) Storage::DeleteAll();
    OutsideServices::Install({});
    Device::Reset();
    Device::SetAssetDirectory(savedAssets_);
  }
  AppFixture(const AppFixture&) = delete;
  AppFixture& operator=(const AppFixture&) = delete;

  void Frames(int n) {
    for (int i = 0; i < n; ++i)
      engine.Tick(1.0f / 60);
  }

  Engine engine;
  DataBase* dataBase = nullptr;
};

}  // namespace quill::test
