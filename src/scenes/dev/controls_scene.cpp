/*
 * Builds a hand-testing scene in which controls and message boxes report through one shared
 * component. Build makes that component before the panels, because the event handlers attached to
 * the controls capture its pointer and later call it with a line of text. The text goes to the log
 * and, once the status label exists, to the screen. The same component polls the back key each
 * frame and asks the engine to quit when no message box or other blocking interface is in the way.
 */
#include "scenes/dev/controls_scene.hpp"

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "app/audio/sound.hpp"
#include "app/input/ui_manager.hpp"
#include "app/localization/localization.hpp"
#include "controls/control_templates.hpp"
#include "controls/ui_factory.hpp"
#include "dialogs/dialog_panels.hpp"
#include "dialogs/message_box_dialog.hpp"
#include "platform/engine/camera.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/numbers.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/ui/canvas.hpp"
#include "platform/engine/ui/canvas_scaler.hpp"
#include "platform/engine/ui/event_system.hpp"
#include "platform/engine/ui/graphic_raycaster.hpp"

namespace quill {

namespace {

using namespace controls;

constexpr Color kBackground{0.99f, 0.94f, 0.84f, 1};
// Third tint of the switch and check box rows, beside two taken from the control templates.
constexpr Color kPurple{0.55f, 0.42f, 0.78f, 1};

// Reports what the controls and message boxes say, in the log and in the status line, and
// leaves the scene on the back key when nothing is open over it.
class ControlsDemo : public Component {
 public:
  // Assigned near the end of Build, after the handlers are attached, so it is empty while the
  // controls are being made.
  Ref<Text> status;
  // Both counts are raised before they are printed, so the first click reports 1.
  int fabClicks = 0;
  int buttonClicks = 0;

  // The log line is written whether or not the label exists; the label holds just the latest
  // message.
  void Tell(const std::string& what) {
    Log::Message("Controls: " + what);
    if (Text* t = status.Get()) t->text = what;
  }
  // The callback runs long after this call returns, so it keeps its own copy of box. It also holds
  // this, so the component must still be alive when the answer arrives.
  std::function<void(bool)> Answer(const std::string& box) {
    return [this, box](bool yes) { Tell(box + " answered " + (yes ? "yes" : "no")); };
  }

 protected:
  void Update() override {
    if (!Input::BackKeyDown()) return;
    MessageBoxDialog* box = MessageBoxDialog::Instance();
    // Either condition alone keeps the scene open: a visible message box, or a UIManager that says
    // it is blocked. Each instance is tested for null first, so a missing one counts as not busy.
    const bool busy =
        (box && box->IsVisible()) || (UIManager::Instance() && UIManager::Instance()->Blocked());
    if (busy) return;
    Log::Message("Controls: back key, quitting");
    Engine::Current()->RequestQuit();
  }
};

// The text serves as both the object's name and its shown string, so the seek bar's number sits on
// an object named "40" even after the number changes.
Text* Label(SceneObject* parent, const std::string& text, Vector2 anchor, Vector2 size,
            Vector2 position, float fontSize, Color color,
            TextAlignment alignment = TextAlignment::MiddleLeft) {
  RectTransform* rt = UiFactory::Rect(text, parent, anchor, size, position);
  return UiFactory::AddText(rt, text, fontSize, color, alignment);
}

std::string OnOff(bool v) {
  return v ? "on" : "off";
}

// Places every control from the panel's top-left corner, one kind to a row. Handlers are added
// after a control is made, so anything a control raises while being made goes unreported, except
// by the radio group, which is listened to before its buttons exist.
void BuildControls(SceneObject* canvas, ControlsDemo* demo) {
  const Color ink = ControlTemplates::Ink;
  RectTransform* panel = UiFactory::Rect("ControlsPanel", canvas, {0.5f, 1}, {500, 560}, {0, -364});
  UiFactory::AddImage(panel, "panel", Image::Type::Sliced)->raycastTarget = false;
  SceneObject* p = &panel->gameObject();
  const Vector2 left{0, 1};
  // Offsets run downwards from the top edge, hence negative: row 0 is at -52 and row 5 at -502,
  // inside the panel's height of 560. A seventh row would be at -592 and need a taller panel.
  auto rowY = [](int i) { return -52 - 90.0f * float(i); };
  const char* names[] = {"Switch", "Check box", "Radio", "Rating", "Seek bar", "Buttons"};
  for (int i = 0; i < 6; ++i)
    Label(p, names[i], left, {140, 40}, {100, rowY(i)}, 24, ink)->bold = true;

  const Color tints[] = {ControlTemplates::Teal, ControlTemplates::Coral, kPurple};
  for (int i = 0; i < 3; ++i) {
    // The three sit at x 215, 315 and 415. The middle one is made with true and its neighbours
    // with false; the check boxes below do the reverse, so both states show in each row.
    Switch* s =
        ControlTemplates::MakeSwitch(p, left, {215 + 100.0f * float(i), rowY(0)}, tints[i], i == 1);
    s->gameObject().SetName("Switch" + std::to_string(i + 1));
    // i is captured by value because the loop variable is gone by the time the switch changes. The
    // reported number counts from 1, matching the object's name.
    s->valueChangedEvent.Add(
        [demo, i](bool v) { demo->Tell("switch " + std::to_string(i + 1) + " " + OnOff(v)); });
  }
  for (int i = 0; i < 3; ++i) {
    Checkbox* c = ControlTemplates::MakeCheckbox(p, left, {220 + 100.0f * float(i), rowY(1)},
                                                 tints[i], i != 1);
    c->gameObject().SetName("Checkbox" + std::to_string(i + 1));
    c->valueChangedEvent.Add(
        [demo, i](bool v) { demo->Tell("check box " + std::to_string(i + 1) + " " + OnOff(v)); });
  }
  // The group comes first because each radio button is handed it when made. A selection raised
  // during that time would reach Tell before there is a status label, which Tell allows for.
  auto* group = SceneObject::Create("RadioGroup", p)->AddComponent<RadioButtonGroup>();
  group->optionSelectedEvent.Add(
      [demo](SceneObject* o) { demo->Tell("radio " + (o ? o->name() : std::string("?"))); });
  for (int i = 0; i < 3; ++i) {
    RadioButton* r = ControlTemplates::MakeRadioButton(p, left, {220 + 100.0f * float(i), rowY(2)},
                                                       ControlTemplates::Teal, group, i == 1);
    r->gameObject().SetName("Radio" + std::to_string(i + 1));
  }
  RatingBar* rating =
      ControlTemplates::MakeRatingBar(p, left, {150, rowY(3)}, ControlTemplates::Gold, 3.5f);
  rating->valueChangedEvent.Add([demo](float v) { demo->Tell("rating " + FormatShortest(v)); });

  // The label is made before the bar because the bar's handler captures it. Its "40" has to match
  // the start value given to the bar, since no handler is attached yet to correct it.
  Text* seekValue =
      Label(p, "40", left, {60, 40}, {455, rowY(4)}, 24, ink, TextAlignment::MiddleCenter);
  Seekbar* seek = ControlTemplates::MakeSeekbar(p, left, {295, rowY(4)}, 240,
                                                ControlTemplates::Teal, 0, 100, 40, true);
  // The number follows every change, while the log hears of the value on release, so one drag does
  // not fill the log.
  seek->valueChangedEvent.Add([seekValue](float v) { seekValue->text = FormatShortest(v); });
  seek->releasedEvent.Add([demo](float v) { demo->Tell("seek bar " + FormatShortest(v)); });

  FAB* fab =
      ControlTemplates::MakeFab(p, left, {230, rowY(5)}, ControlTemplates::Coral, "icon_hint");
  fab->clickedEvent.Add(
      [demo] { demo->Tell("floating button " + std::to_string(++demo->fabClicks)); });
  Button* button = ControlTemplates::MakeButton(p, left, {380, rowY(5)}, {180, 64},
                                                ControlTemplates::Teal, "Button");
  button->clickedEvent.Add(
      [demo] { demo->Tell("button " + std::to_string(++demo->buttonClicks)); });
}

// Makes six buttons from a table, so adding a variant means adding an entry, though the placing
// below allows for two rows of three.
void BuildMessageBoxButtons(SceneObject* canvas, ControlsDemo* demo) {
  RectTransform* panel =
      UiFactory::Rect("MessageBoxPanel", canvas, {0.5f, 1}, {500, 230}, {0, -771});
  UiFactory::AddImage(panel, "panel", Image::Type::Sliced)->raycastTarget = false;
  SceneObject* p = &panel->gameObject();
  Label(p, "Message box", {0.5f, 1}, {300, 40}, {0, -36}, 24, ControlTemplates::Ink,
        TextAlignment::MiddleCenter)
      ->bold = true;
  // The caption is a bare pointer, so it must outlive the table; string literals do.
  struct Opener {
    const char* caption;
    std::function<void()> open;
  };
  // Order matters: the first three entries form the upper, teal row and the rest the lower, coral
  // one.
  const std::vector<Opener> openers = {
      {"No video", [demo] { MessageBoxDialog::ShowNoVideo(demo->Answer("no video")); }},
      {"Skip video", [demo] { MessageBoxDialog::ShowSkipVideo(demo->Answer("skip video")); }},
      {"Yes / No",
       [demo] {
         // The instance is looked up on the click and not while the table is filled, because Build
         // makes the message box after these buttons.
         MessageBoxDialog::Instance()->Show(Localization::Get(StringName::RateAppTitle), "",
                                            Localization::Get(StringName::RateAppMessage),
                                            demo->Answer("yes/no"), true);
       }},
      {"Update", [demo] { MessageBoxDialog::Instance()->ShowUpdate(demo->Answer("update")); }},
      {"Force update",
       [demo] { MessageBoxDialog::Instance()->ShowForceUpdate(demo->Answer("force update")); }},
      {"Link",
       [] {
         // This variant passes no answer callback, so the status line reports its opening but not
         // how it was closed.
         MessageBoxDialog::Instance()->Show(StringName::PrivacyPolicy, StringName::Ok,
                                            StringName::PrivacyPolicyLink);
       }},
  };
  for (size_t i = 0; i < openers.size(); ++i) {
    // The columns fall at -156, 0 and 156, which leaves 8 units between buttons 148 wide. Entry 4,
    // for example, lands at x 0, y 70, and entry 1 right above it at y 142.
    const float x = -156 + 156.0f * float(i % 3);
    const float y = 70 + (i < 3 ? 72.0f : 0.0f);
    Button* b = ControlTemplates::MakeButton(
        p, {0.5f, 0}, {x, y}, {148, 60}, i < 3 ? ControlTemplates::Teal : ControlTemplates::Coral,
        openers[i].caption);
    // Keeps letters and digits only, so "Yes / No" gives the object name "OpenYesNo". The cast is
    // needed because isalnum is undefined for negative char values.
    std::string name = "Open";
    for (const char* c = openers[i].caption; *c; ++c)
      if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    b->gameObject().SetName(name);
    // Relies on the button template having a child named "Caption" that carries a Text; renaming
    // it there would break this line.
    b->gameObject().FindChild("Caption")->GetComponent<Text>()->fontSize = 19;
    const std::string caption = openers[i].caption;
    // The handler takes copies of the caption and the function because the table is destroyed when
    // this function returns. Tell runs before open, so the opening is logged ahead of any answer.
    b->clickedEvent.Add([demo, caption, open = openers[i].open] {
      demo->Tell("open " + caption);
      open();
    });
  }
}

void Build(Scene& scene) {
  SceneObject* cameraObject = scene.CreateRoot("Camera");
  auto* camera = cameraObject->AddComponent<Camera>();
  // With no layer selected the camera draws no objects and just supplies the background colour.
  camera->cullingMask = 0;
  camera->backgroundColor = kBackground;

  scene.CreateRoot("Strings")->AddComponent<Localization>();
  scene.CreateRoot("Sound")->AddComponent<Sound>();

  SceneObject* canvas = scene.CreateRoot("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  auto* scaler = canvas->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  // Positions and sizes in this scene are given in units of this 540 by 960 layout.
  scaler->referenceResolution = {540, 960};
  scaler->matchWidthOrHeight = 1;
  auto* raycaster = canvas->AddComponent<GraphicRaycaster>();
  canvas->AddComponent<UIManager>()->Raycaster = raycaster;
  SceneObject* events = scene.CreateRoot("EventSystem");
  events->AddComponent<EventSystem>();
  auto* demo = events->AddComponent<ControlsDemo>();

  RectTransform* title = UiFactory::Rect("Title", canvas, {0.5f, 1}, {380, 64}, {0, -44});
  UiFactory::AddImage(title, "panel_title", Image::Type::Sliced);
  RectTransform* titleText = UiFactory::Stretch("Label", &title->gameObject());
  titleText->anchoredPosition = {0, 4};
  UiFactory::AddText(titleText, "Quillmere control kit", 26, Color::White())->bold = true;

  BuildControls(canvas, demo);
  BuildMessageBoxButtons(canvas, demo);

  RectTransform* statusRect = UiFactory::Rect("Status", canvas, {0.5f, 0}, {500, 40}, {0, 34});
  // From here on messages reach the screen as well as the log.
  demo->status =
      UiFactory::AddText(statusRect, "Tap, drag, or open a message box", 20, ControlTemplates::Ink);

  DialogPanels::BuildMessageBox(canvas);
}

}  // namespace

// Build runs when the scene is loaded under this name, not at registration.
void RegisterControlsScene(Engine& engine) {
  engine.RegisterScene("Controls", Build);
}

}  // namespace quill
