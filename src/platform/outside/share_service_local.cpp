#include "platform/outside/share_service_local.hpp"

#include <system_error>

#include "platform/engine/device.hpp"
#include "platform/engine/log.hpp"

namespace quill {
std::string LocalShareService::ClipboardText(const ShareRequest& request) {
  if (request.Subject.empty()) return request.Text;
  return request.Subject + "\n\n" + request.Text;
}

void LocalShareService::Share(const ShareRequest& request) {
  std::string picture = "no picture";
  if (!request.ImageFile.empty()) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(request.ImageFile, ec)) {
      picture = "picture " + request.ImageFile.string();
    } else {
      Log::Warning("Share: the picture " + request.ImageFile.string() +
                   " is missing; sharing the text alone");
    }
  }
  if (!Device::SetClipboardText(ClipboardText(request)))
    Log::Warning("Share: the clipboard could not take the text");
  Log::Message("Share: subject \"" + request.Subject + "\", text \"" + request.Text + "\", " +
               picture);
  // A phone's sheet covers the game until the player comes back from it; here the game steps
  // aside so the text can be pasted elsewhere, and the player's return is the sheet closing.
  Device::MoveToBackground();
}

}  // namespace quill
