#pragma once

#include <string>

#include "platform/engine/component.hpp"
#include "platform/engine/single_instance.hpp"

namespace quill {

// Hands a text, optionally with a screenshot of the screen, to the device's share sheet.
// Callers set Subject and ShareMessage right before each share, then start it; the share runs
// as a sequence of the one instance and nothing reports back.
class NativeShareManager : public Component, public SingleInstance<NativeShareManager> {
 public:
  // In the cache folder of the data directory; each screenshot share replaces it.
  static constexpr const char* ScreenshotFileName = "shared img.png";

  std::string Subject;
  std::string ShareMessage;

  // At the end of this frame, once the screen is drawn: the screen to the screenshot file, then
  // the sheet with it.
  static void TakeSSAndShare();
  // One frame later: the sheet with the text alone.
  static void ShareMessageOnly();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Sequence ScreenshotAndShare();
  Sequence MessageOnly();
};

}  // namespace quill
