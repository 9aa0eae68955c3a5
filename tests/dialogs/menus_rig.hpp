#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/audio/music.hpp"
#include "app/audio/sound.hpp"
#include "app/input/ui_manager.hpp"
#include "app/localization/localization.hpp"
#include "app/profile/profile.hpp"
#include "controls/button.hpp"
#include "dialogs/dialog_panels.hpp"
#include "dialogs/exit_dialog.hpp"
#include "dialogs/invite_dialog.hpp"
#include "dialogs/menu_links.hpp"
#include "dialogs/menu_panels.hpp"
#include "dialogs/message_box_dialog.hpp"
#include "dialogs/pause_dialog.hpp"
#include "dialogs/rate_us_dialog.hpp"
#include "dialogs/record_dialog.hpp"
#include "dialogs/shop_dialog.hpp"
#include "platform/engine/audio/silent_audio_device.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/ui/canvas.hpp"
#include "platform/engine/ui/canvas_scaler.hpp"
#include "platform/engine/ui/rect_transform.hpp"
#include "services/analytics_rig.hpp"
#include "services/native_share_manager.hpp"
#include "support/app_fixture.hpp"
#include "support/string_table_fixture.hpp"

namespace quill::test {

// Stands for the canvas's touch receiver: only its enabled switch matters here.
class MenusReceiver : public Component {};

// The five menus and the record as the game builds them (art, clips, string table of
// "<row>/<language>" texts) over the fixture configuration, with the profile, sound, music, sharing
// and recorded analytics and device requests. Frames are 1/60 s.
struct MenusRig {
  explicit MenusRig(bool withStrings = true) {
    // The configuration came from the fixture; art, clips, links and the store's catalogue
    // are the game's own.
    Device::SetAssetDirectory(QUILLMERE_ASSET_DIR);
    Device::SetDataDirectory(std::filesystem::temp_directory_path() /
                             ("quill_menus_" + CaseName()));
    Device::SetBackend(&device);
    AudioDevice::SetCurrent(&audio);
    MenuLinks::ResetCurrent();
    Profile::Initialize();
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {540, 960};
    receiver = canvas->AddComponent<MenusReceiver>();
    ui = canvas->AddComponent<UIManager>();
    ui->Raycaster = receiver;
    app.engine.BeginAwakeBatch();
    if (withStrings) {
      SceneObject::Create("Strings")->AddComponent<Localization>()->Strings = FullStringTable();
    }
    SceneObject* audioObject = SceneObject::Create("Audio");
    sound = audioObject->AddComponent<Sound>();
    for (const char* name :
         {"click", "hint", "hog_end", "item1", "item2", "item3", "item4", "item5", "missclick"})
      sound->Clips.push_back(std::make_shared<AudioClip>(name, 0.1f, 44100, 1));
    music = audioObject->AddComponent<Music>();
    music->BackgroundAudioClips = {std::make_shared<AudioClip>("track0", 30, 44100, 2)};
    music->PauseTime = 0;
    audioObject->AddComponent<NativeShareManager>();
    shop = MenuPanels::BuildShop(canvas);
    pause = MenuPanels::BuildPause(canvas);
    record = MenuPanels::BuildRecord(canvas);
    invite = MenuPanels::BuildInvite(canvas);
    rate = MenuPanels::BuildRateUs(canvas);
    exit = MenuPanels::BuildExit(canvas);
    box = DialogPanels::BuildMessageBox(canvas);
    app.engine.EndAwakeBatch();
    Frames(1);
  }
  ~MenusRig() {
    app.engine.Shutdown();
    AudioDevice::SetCurrent(nullptr);
    MenuLinks::ResetCurrent();
    std::error_code ec;
    std::filesystem::remove_all(Device::dataDirectory(), ec);
  }
  MenusRig(const MenusRig&) = delete;
  MenusRig& operator=(const MenusRig&) = delete;

  static std::string CaseName() {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    return name;
  }

  void Frames(int n) { app.Frames(n); }
  // Frames until nothing moves on the panel any more.
  void Settle(ModalDialog& dialog) {
    for (int i = 0; i < 120 && dialog.Anim.Get() && dialog.Anim->IsPlaying(); ++i)
      Frames(1);
    Frames(1);
  }
  void Open(ModalDialog& dialog) {
    dialog.Show();
    Settle(dialog);
  }
  void BackKey() {
    app.engine.QueueInput({InputEvent::Kind::BackKey});
    Frames(1);
  }
  void Send(InputEvent::Kind kind) {
    app.engine.QueueInput({kind});
    Frames(1);
  }
  // Presses the kit button named path under the dialog, as its click would.
  static void Press(Dialog& dialog, const std::string& path) {
    SceneObject* o = dialog.gameObject().FindChild(path);
    ASSERT_NE(o, nullptr) << path;
    auto* button = o->GetComponent<controls::Button>();
    ASSERT_NE(button, nullptr) << path;
    ASSERT_TRUE(o->activeInHierarchy()) << path << " is hidden";
    button->clickedEvent.Invoke();
  }
  static bool Shown(const Ref<SceneObject>& o) { return o.Get() && o->activeSelf(); }
  int Clicks() const { return audio.PlayCount("click"); }
  // The analytics events of that name, each as its parameters.
  std::vector<AnalyticsSink::Params> Events(const std::string& name) const {
    std::vector<AnalyticsSink::Params> out;
    for (const auto& e : analytics.engine.Events())
      if (e.name == name) out.push_back(e.params);
    return out;
  }

  // The device and audio outlive the engine, as the game's do.
  RecordingDeviceBackend device;
  SilentAudioDevice audio;
  AppFixture app;
  AnalyticsRig analytics;
  MenusReceiver* receiver = nullptr;
  UIManager* ui = nullptr;
  Sound* sound = nullptr;
  Music* music = nullptr;
  ShopDialog* shop = nullptr;
  PauseDialog* pause = nullptr;
  RecordDialog* record = nullptr;
  InviteDialog* invite = nullptr;
  RateUsDialog* rate = nullptr;
  ExitDialog* exit = nullptr;
  MessageBoxDialog* box = nullptr;
};

}  // namespace quill::test
