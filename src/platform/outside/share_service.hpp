#pragma once

#include <filesystem>
#include <string>

namespace quill {

// One thing to share: a subject line (for targets that have one, such as e-mail), a text and,
// optionally, a picture file to attach.
struct ShareRequest {
  std::string Subject;
  std::string Text;
  // Empty: the text alone.
  std::filesystem::path ImageFile;
};

// The device's share sheet: hands a text, and optionally a picture, to whatever the player
// picks to share with.
//
// Contract:
// - Share() opens the sheet at once, on the main thread, with the request as given; the request
//   is copied, so the caller may drop it after the call. A newer request replaces a sheet still
//   open.
// - Nothing comes back: neither whether the player shared nor to whom.
// - It never fails visibly: a sheet that cannot open, or a picture that cannot be attached, is
//   logged by the service and leaves the game as it was.
// - The app may be sent to the background while the sheet is up.
class ShareService {
 public:
  virtual ~ShareService() = default;
  virtual void Share(const ShareRequest& request) = 0;

  // The installed service (OutsideServices), or the local one.
  static ShareService& Instance();
};

}  // namespace quill
