#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "flow/loader.hpp"
#include "platform/engine/audio/silent_audio_device.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/random.hpp"
#include "platform/engine/render/asset_cache.hpp"
#include "platform/engine/render/image_codec.hpp"
#include "platform/engine/storage.hpp"
#include "platform/headless/software_renderer.hpp"
#include "platform/outside/ads_service_local.hpp"
#include "platform/outside/outside_services.hpp"
#include "platform/outside/remote_config_file.hpp"
#include "platform/outside/store_service_sandbox.hpp"
#include "scenes/game_scenes.hpp"
#include "session/game_differences_dialog.hpp"

namespace quill::bench {

// Times and records every picture decode on its way to the shared codec: which files, how
// long, and the decoded bytes of a level's pictures (under levels/) apart from the rest.
class RecordingCodec : public ImageCodec {
 public:
  explicit RecordingCodec(ImageCodec* inner) : inner_(inner) {}
  std::shared_ptr<Texture> DecodePng(const std::filesystem::path& file) override {
    const auto start = std::chrono::steady_clock::now();
    auto t = inner_->DecodePng(file);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    files.push_back(file.string());
    if (t) {
      const double bytes = double(t->width()) * t->height() * 4;
      if (file.parent_path().parent_path().filename() == "levels") {
        levelBytes[file.parent_path().filename().string()] += bytes;
      } else {
        otherBytes += bytes;
      }
    }
    return t;
  }
  bool EncodePng(const std::filesystem::path& file, const std::vector<uint8_t>& rgba, int w,
                 int h) override {
    return inner_->EncodePng(file, rgba, w, h);
  }
  double seconds = 0;
  std::vector<std::string> files;
  std::map<std::string, double> levelBytes;  // by level
  double otherBytes = 0;                     // the UI's pictures

 private:
  ImageCodec* inner_;
};

// The game's start-up in-process, as main does it without a backend: storage in the given
// data folder, the stand-in ads and store, the game's scenes, the Loader first, every frame
// drawn in software at the given screen size, a fixed seed.
struct RunningGame {
  RunningGame(const std::filesystem::path& data, int width, int height, bool draw = true) {
    Device::Reset();
    Device::SetAssetDirectory(QUILLMERE_ASSET_DIR);
    Device::SetDataDirectory(data);
    Device::SetScreenSize(width, height);
    Storage::Open(data / "storage.xml");
    Random::InitState(1);
    Loader::SeedFromClock = false;
    OutsideServices::Install({.ads = &ads, .store = &store, .remoteConfig = &remoteConfig});
    AudioDevice::SetCurrent(&audio);
    engine = std::make_unique<Engine>();
    renderer = std::make_unique<SoftwareRenderer>();
    rendererOk = renderer->Init(std::filesystem::path(QUILLMERE_ASSET_DIR) / "fonts");
    // Every picture decoded anew, as in a fresh process.
    AssetCache::Clear();
    previousCodec = ImageCodec::Current();
    codec = std::make_unique<RecordingCodec>(previousCodec);
    ImageCodec::Install(codec.get());
    RegisterGameScenes(*engine);
    engine->LoadScene("Loader", LoadSceneMode::Single);
    // Drawn on the way, as the binary draws every headless frame.
    if (draw) renderer->Attach(*engine);
  }
  ~RunningGame() {
    engine->Shutdown();
    ImageCodec::Install(previousCodec);
    renderer.reset();
    engine.reset();
    AudioDevice::SetCurrent(nullptr);
    Device::Reset();
  }
  RunningGame(const RunningGame&) = delete;
  RunningGame& operator=(const RunningGame&) = delete;

  void Tick() {
    engine->Tick(1.0f / 60);
    ++frames;
  }
  // Frames until the first level is in play (at most a minute of them).
  void RunUntilPlay() {
    while (frames < 60 * 60 && !InPlay())
      Tick();
  }
  static bool InPlay() {
    const GameDifferencesDialog* screen = GameDifferencesDialog::Instance();
    return screen && screen->IsPlay();
  }

  RemoteConfigFile remoteConfig;
  LocalAdsService ads;
  SandboxStore store;
  SilentAudioDevice audio;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<SoftwareRenderer> renderer;
  std::unique_ptr<RecordingCodec> codec;
  ImageCodec* previousCodec = nullptr;
  bool rendererOk = false;
  int frames = 0;
};

}  // namespace quill::bench
