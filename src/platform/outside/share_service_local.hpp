#pragma once

#include "platform/outside/share_service.hpp"

namespace quill {

// The share sheet of a desktop or headless run: the picture stays where the request names it
// (the game writes it into the cache folder of the data directory), the subject and text go on
// the clipboard, and the share is logged, so a player can paste it wherever they like. As a
// phone's sheet does, it sends the game to the background (a window is minimised); the game
// coming back is the sheet closing.
class LocalShareService : public ShareService {
 public:
  void Share(const ShareRequest& request) override;

  // What goes on the clipboard: the subject, a blank line and the text; the text alone when
  // there is no subject.
  static std::string ClipboardText(const ShareRequest& request);
};

}  // namespace quill
