/*
 * Draws the string table as one striped column of rows, number and ID on the left and text on the
 * right. The builder detects the language from the device, loads the table itself, and divides the
 * screen height among the rows, so the page fits without scrolling whatever the row count. It is
 * built once from top to bottom and has no component of its own to update it later.
 */
#include "scenes/dev/strings_page_scene.hpp"

#include <string>

#include "app/localization/language_type.hpp"
#include "app/localization/localization.hpp"
#include "app/profile/profile.hpp"
#include "platform/engine/camera.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/ui/canvas.hpp"
#include "platform/engine/ui/canvas_scaler.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/rect_transform.hpp"
#include "platform/engine/ui/text.hpp"

namespace quill {
namespace {

constexpr float kTitleHeight = 34;

// Finds the language's name in the enum's XML member list, giving "?" for a value the list lacks.
std::string LanguageCode(LanguageType language) {
  for (const auto& m : XmlEnumMembers(LanguageType{})) {
    if (m.Value == language) return m.Name;
  }
  return "?";
}

void BuildPage(Scene& scene) {
  const LanguageType language = Profile::DetectLanguage(Device::systemLanguage());
  // The language's enum value serves as the index into a row's Names, so the enum order and the
  // table's column order must agree.
  const size_t column = static_cast<size_t>(language);
  const auto rows = Localization::LoadTable(Localization::TablePath());

  SceneObject* camObj = scene.CreateRoot("Camera");
  auto* cam = camObj->AddComponent<Camera>();
  cam->backgroundColor = {0.98f, 0.96f, 0.9f, 1};

  SceneObject* canvasObj = scene.CreateRoot("Canvas");
  canvasObj->AddComponent<RectTransform>();
  canvasObj->AddComponent<Canvas>();
  // Sizes here are worked out from the device's pixel height, so the canvas must not rescale them
  // to a reference resolution.
  canvasObj->AddComponent<CanvasScaler>()->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;

  const float height = static_cast<float>(Device::screenHeight());
  // An empty table gives 0 and avoids a division by zero. With a height of 960 and 40 rows, each
  // gets (960 - 34 - 8) / 40 = 22.95.
  const float rowHeight =
      rows.empty() ? 0 : (height - kTitleHeight - 8) / static_cast<float>(rows.size());
  const Color ink{0.15f, 0.14f, 0.2f, 1};
  const Color idInk{0.1f, 0.45f, 0.45f, 1};

  RectTransform* title = RectTransform::Create("Title", canvasObj);
  title->anchorMin = {0, 1};
  title->anchorMax = {1, 1};
  title->pivot = {0.5f, 1};
  title->sizeDelta = {-16, kTitleHeight};
  title->anchoredPosition = {0, -4};
  auto* titleText = title->gameObject().AddComponent<Text>();
  titleText->text = "strings.xml, column " + LanguageCode(language) + " (" +
                    Device::systemLanguage() + "), " + std::to_string(rows.size()) + " rows";
  titleText->fontSize = 20;
  titleText->bold = true;
  titleText->color = ink;
  titleText->alignment = TextAlignment::MiddleLeft;

  for (size_t i = 0; i < rows.size(); ++i) {
    const auto& row = rows[i];
    // Negative because the rows hang from the top anchor with y pointing up. Row 0 starts 40 down;
    // at a row height of 22.95, row 2 starts 85.9 down.
    const float top = -(kTitleHeight + 6 + rowHeight * static_cast<float>(i));
    RectTransform* line = RectTransform::Create(row.ID, canvasObj);
    line->anchorMin = {0, 1};
    line->anchorMax = {1, 1};
    line->pivot = {0, 1};
    line->sizeDelta = {-16, rowHeight};
    line->anchoredPosition = {8, top};
    // Odd rows get a tinted background so the eye can follow a line across.
    if (i % 2 == 1) {
      line->gameObject().AddComponent<Image>()->color = {0.93f, 0.9f, 0.82f, 1};
    }
    RectTransform* id = RectTransform::Create("ID", &line->gameObject());
    id->anchorMin = {0, 0};
    id->anchorMax = {0, 1};
    id->pivot = {0, 0.5f};
    id->sizeDelta = {230, 0};
    id->anchoredPosition = {4, 0};
    auto* idText = id->gameObject().AddComponent<Text>();
    idText->text = std::to_string(i) + " " + row.ID;
    idText->fontSize = 13;
    idText->color = idInk;
    idText->alignment = TextAlignment::MiddleLeft;
    idText->wrap = false;

    RectTransform* body = RectTransform::Create("Text", &line->gameObject());
    body->anchorMin = {0, 0};
    body->anchorMax = {1, 1};
    body->pivot = {0, 0.5f};
    // The ID column covers 4 to 234, so the text starts at 236; being 240 narrower than the line,
    // it ends 4 short of the right edge.
    body->sizeDelta = {-240, 0};
    body->anchoredPosition = {236, 0};
    auto* bodyText = body->gameObject().AddComponent<Text>();
    // A row with fewer columns than the language needs is treated like an empty text, and both
    // show as "(empty)".
    bodyText->text = column < row.Names.size() ? row.Names[column] : std::string();
    if (bodyText->text.empty()) bodyText->text = "(empty)";
    bodyText->fontSize = 14;
    bodyText->color = ink;
    bodyText->alignment = TextAlignment::MiddleLeft;
    bodyText->wrap = true;
  }
  // The page still opens in this case, with a title that says 0 rows.
  if (rows.empty()) Log::Error("StringsPage: the string table is empty or unreadable");
}

}  // namespace

void RegisterStringsPageScene(Engine& engine) {
  engine.RegisterScene("StringsPage", BuildPage);
}

}  // namespace quill
