#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/analytics/custom_analytics.hpp"
#include "app/input/ui_manager.hpp"
#include "app/localization/localization.hpp"
#include "dialogs/dialog_rig.hpp"
#include "differences/play_controller.hpp"
#include "flow/cleanup_loader.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/scene.hpp"
#include "support/app_fixture.hpp"
#include "support/string_table_fixture.hpp"

namespace quill::test {

// The play controller as the result and time-up panels see it.
class FakeSession : public Component, public PlayController {
 public:
  float gameTime = 0;
  std::vector<float> addedTimes;
  int continued = 0;

  void AddTime(float seconds) override { addedTimes.push_back(seconds); }
  void ContinueGame() override { ++continued; }
  float GameTime() const override { return gameTime; }

 protected:
  void Awake() override { ClaimInstance(); }
  void OnDestroy() override { ReleaseInstance(); }
};

// The application frame of a level: configuration with `levels` levels, a fresh profile, the
// game's assets and clips, a UIManager over a fake receiver, a string table whose rows read
// "<row>/<language>" except the formatted ones, every analytics event recorded, and a stand-in
// cleanup scene that counts how often it was loaded.
struct ResultRig {
  using Event = std::pair<std::string, CustomAnalytics::Arguments>;

  explicit ResultRig(int levels) {
    Device::SetAssetDirectory(QUILLMERE_ASSET_DIR);
    Device::SetBackend(&device);
    CleanupLoader::Reset();
    auto& config = DataBase::MetagameConfig();
    config.Levels.assign(levels, LevelConfig{});
    for (int i = 0; i < levels; ++i)
      config.Levels[i].LocationID = "Level" + std::to_string(i + 1);
    Profile::Initialize();
    app.engine.RegisterScene(SceneName(), [this](Scene&) { ++cleanupLoads; });
    token = CustomAnalytics::LogEvent.Add(
        [this](const std::string& name, const CustomAnalytics::Arguments& args) {
          events.emplace_back(name, args);
        });

    app.engine.BeginAwakeBatch();
    canvas = SceneObject::Create("Canvas");
    receiver = canvas->AddComponent<FakeReceiver>();
    ui = canvas->AddComponent<UIManager>();
    ui->Raycaster = receiver;
    auto* strings = canvas->AddComponent<Localization>();
    strings->Strings = Table();
    session = canvas->AddComponent<FakeSession>();
    app.engine.EndAwakeBatch();
  }
  ~ResultRig() {
    CustomAnalytics::LogEvent.Remove(token);
    app.engine.Shutdown();
    CleanupLoader::Reset();
    Device::SetBackend(nullptr);
  }
  ResultRig(const ResultRig&) = delete;
  ResultRig& operator=(const ResultRig&) = delete;

  static const char* SceneName() { return "CleanupLoader"; }

  static std::vector<LocalizedString> Table() {
    std::vector<LocalizedString> rows = FullStringTable();
    for (LocalizedString& row : rows) {
      for (std::string& text : row.Names) {
        if (row.ID == "Level") text = "Level {0}";
        if (row.ID == "AddExtraTime") text = "+{0} s";
      }
    }
    return rows;
  }

  // Builds under the canvas in an awake batch, then lets the panels take their first frame.
  template <typename F>
  auto Build(F build) {
    app.engine.BeginAwakeBatch();
    auto* dialog = build(canvas);
    app.engine.EndAwakeBatch();
    Frames(1);
    return dialog;
  }

  void Frames(int n) { app.Frames(n); }
  void BackKeyAndFrame() {
    app.engine.QueueInput({InputEvent::Kind::BackKey});
    Frames(1);
  }
  // Frames until the driver's play has stopped and its end was told.
  void Settle(SimpleAnimationComponent& driver) {
    for (int i = 0; i < 300 && driver.IsPlaying(); ++i)
      Frames(1);
    Frames(1);
  }

  std::vector<std::string> EventNames() const {
    std::vector<std::string> names;
    for (const auto& [name, args] : events)
      names.push_back(name);
    return names;
  }
  static std::string Param(const Event& e, const std::string& key) {
    for (size_t i = 0; i + 1 < e.second.size(); i += 2) {
      if (e.second[i] == key) return e.second[i + 1];
    }
    return "<none>";
  }

  RecordingDeviceBackend device;
  AppFixture app;
  SceneObject* canvas = nullptr;
  FakeReceiver* receiver = nullptr;
  UIManager* ui = nullptr;
  FakeSession* session = nullptr;
  std::vector<Event> events;
  int cleanupLoads = 0;
  quill::Event<const std::string&, const CustomAnalytics::Arguments&>::Token token = 0;
};

}  // namespace quill::test
