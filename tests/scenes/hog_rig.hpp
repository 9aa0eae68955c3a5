#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/audio/sound.hpp"
#include "app/config/data_base.hpp"
#include "app/level/game_options.hpp"
#include "app/localization/localization.hpp"
#include "app/profile/profile.hpp"
#include "differences/hog_scene.hpp"
#include "differences/hog_world.hpp"
#include "flow/game_api.hpp"
#include "monetisation/ads_manager.hpp"
#include "platform/engine/audio/audio_device.hpp"
#include "platform/engine/audio/silent_audio_device.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/outside/ads_service.hpp"
#include "platform/outside/ads_settings.hpp"
#include "scenes/hog_screen_scene.hpp"
#include "scenes/picture_scene.hpp"
#include "session/game_differences_dialog.hpp"
#include "support/app_fixture.hpp"
#include "support/fake_ads.hpp"

namespace quill::test {

// The game scene "Hog" with the first configured level's picture scene beside it, loaded as the
// flow loads them, over the game's own configuration and assets: a profile of a player past the
// tutorials, the string table, the find sounds on a silent device and an ads manager on a
// scripted network. Construction runs frames until play has started.
struct HogRig {
  explicit HogRig(int width = 1080, int height = 1920, int playerLevel = 3, int levelIndex = 0,
                  const std::function<void()>& beforeLoad = {})
      : app(false) {
    AdsSettings::ResetCurrent();
    Device::SetAssetDirectory(QUILLMERE_ASSET_DIR);
    Device::SetScreenSize(width, height);
    AudioDevice::SetCurrent(&audio);
    managers = SceneObject::Create("Managers");
    app.engine.DontDestroyOnLoad(managers);
    managers->AddComponent<DataBase>();
    managers->AddComponent<Localization>();
    managers->AddComponent<Sound>();
    managers->AddComponent<GameAPI>();
    ads = managers->AddComponent<AdsManager>();
    ads->service = &network;
    network.InitializedEvent.Add([this] {
      ads->InitializeInterstitialAds();
      ads->InitializeRewardedAds();
    });
    network.InitializedEvent.Invoke();
    Profile::Initialize();
    Profile::Data().Level = playerLevel;
    Profile::Sound(true);
    GameOptions::SetupLevel(levelIndex);
    if (beforeLoad) beforeLoad();
    RegisterHogScreenScene(app.engine);
    RegisterPictureScenes(app.engine, {GameOptions::LocationSceneName()});
    app.engine.LoadScene("Hog", LoadSceneMode::Single);
    app.engine.LoadScene(GameOptions::LocationSceneName(), LoadSceneMode::Additive);
    for (int i = 0; i < 30 && !(screen() && screen()->IsPlay()); ++i)
      Frames(1);
  }
  ~HogRig() {
    app.engine.Shutdown();
    AudioDevice::SetCurrent(nullptr);
    AdsSettings::ResetCurrent();
  }
  HogRig(const HogRig&) = delete;
  HogRig& operator=(const HogRig&) = delete;

  static GameDifferencesDialog* screen() { return GameDifferencesDialog::Instance(); }
  static HogScene* level() { return HogScene::Instance(); }

  void Frames(int n) { app.Frames(n); }
  // Runs frames of 1/60 s until that much game time has passed.
  void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
  // A press and release at a screen point, a frame apart, through the event system.
  void Tap(Vector2 at) {
    app.engine.QueueInput({InputEvent::Kind::PointerDown, 1, at});
    Frames(1);
    app.engine.QueueInput({InputEvent::Kind::PointerUp, 1, at});
    Frames(1);
  }
  // Plays of each find sound, "item1" to "item5".
  std::vector<int> ItemSounds() const {
    std::vector<int> plays;
    for (const char* clip : {"item1", "item2", "item3", "item4", "item5"})
      plays.push_back(audio.PlayCount(clip));
    return plays;
  }

  // Outlive the engine, as the game's network and audio device do.
  FakeAds network;
  SilentAudioDevice audio;
  AppFixture app;
  SceneObject* managers = nullptr;
  AdsManager* ads = nullptr;
};

}  // namespace quill::test
