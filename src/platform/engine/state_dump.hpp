#pragma once

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace quill {

// The `dump FILE` command's JSON: the engine's scenes plus whatever sections the game registers
// (level, countdown, dialogs, ...). Sections are written in name order.
class StateDump {
 public:
  using Section = std::function<nlohmann::json()>;
  static void Register(const std::string& name, Section section);
  static void Unregister(const std::string& name);
  static nlohmann::json Build();
  static bool WriteTo(const std::filesystem::path& path);
};

}  // namespace quill
