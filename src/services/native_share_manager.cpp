/*
 * Starts a share as a sequence on the single instance, which waits for its moment, builds a
 * request from Subject and ShareMessage and hands it to ShareService. The texts are read after the
 * wait, so a change made before then still reaches the request.
 */
#include "services/native_share_manager.hpp"

#include <system_error>

#include "platform/engine/device.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/renderer.hpp"
#include "platform/outside/share_service.hpp"

namespace quill {

void NativeShareManager::Awake() {
  if (!ClaimSoleInstance("NativeShareManager")) return;
}

void NativeShareManager::OnDestroy() {
  ReleaseInstance();
}

void NativeShareManager::TakeSSAndShare() {
  NativeShareManager* self = Instance();
  if (!self) {
    Log::Error("NativeShareManager: no instance to share with");
    return;
  }
  self->StartSequence(self->ScreenshotAndShare());
}

void NativeShareManager::ShareMessageOnly() {
  NativeShareManager* self = Instance();
  if (!self) {
    Log::Error("NativeShareManager: no instance to share with");
    return;
  }
  self->StartSequence(self->MessageOnly());
}

Sequence NativeShareManager::ScreenshotAndShare() {
  co_await EndOfFrame();
  ShareRequest request{Subject, ShareMessage, {}};
  const std::filesystem::path dir = Device::cacheDirectory();
  const std::filesystem::path file = dir / ScreenshotFileName;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // The request starts without an image, and a missing renderer, an uncreated folder or a failed
  // write leaves it so; the text is shared in each case.
  Renderer* renderer = Renderer::Current();
  if (!renderer) {
    Log::Warning("Share: no screen to capture; sharing the text alone");
  } else if (ec || !renderer->SaveScreenshot(file)) {
    Log::Warning("Share: the screenshot could not be written to " + file.string() +
                 "; sharing the text alone");
  } else {
    // Set only after a successful write, so the request does not point at a stale picture.
    request.ImageFile = file;
  }
  ShareService::Instance().Share(request);
}

Sequence NativeShareManager::MessageOnly() {
  co_await NextFrame();
  ShareService::Instance().Share({Subject, ShareMessage, {}});
}

}  // namespace quill
