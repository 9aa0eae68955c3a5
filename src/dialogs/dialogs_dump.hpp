#pragma once

#include <nlohmann/json.hpp>

namespace quill {

// The dump's "dialogs" section: every open dialog with the buttons and switches a player can
// see on it, each with its centre and size in screen pixels (origin at the lower left, as a
// script's tap takes them), so a script can find a button by name and press it.
class DialogsDump {
 public:
  static constexpr const char* Section = "dialogs";

  // Adds the section to the dump; calling it again changes nothing.
  static void Register();
  static nlohmann::json Build();
};

}  // namespace quill
