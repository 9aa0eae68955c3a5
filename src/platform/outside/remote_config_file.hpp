#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/engine.hpp"
#include "platform/outside/remote_config.hpp"

namespace quill {

// The local remote configuration: the values of one JSON object read from a file (the
// --remote-config option), announced as "updated" on the first frame after Fetch. A missing
// or malformed file is logged and announces nothing, so the game keeps its authored values.
class RemoteConfigFile : public RemoteConfig {
 public:
  RemoteConfigFile() = default;
  ~RemoteConfigFile() override;
  RemoteConfigFile(const RemoteConfigFile&) = delete;
  RemoteConfigFile& operator=(const RemoteConfigFile&) = delete;

  // A few dozen keys; anything near this size is not a configuration.
  static constexpr size_t MaxFileBytes = size_t{1} << 20;

  // False (logged) when the file cannot be read, is larger than MaxFileBytes or is not a JSON
  // object.
  bool LoadFile(const std::filesystem::path& path);
  // Takes the values from JSON text; origin names the source in log lines.
  bool LoadText(const std::string& text, const std::string& origin);
  bool HasValues() const { return loaded_; }

  void Fetch() override;
  bool HasKey(const std::string& key) const override;
  int GetInt(const std::string& key, int defaultValue) const override;
  float GetFloat(const std::string& key, float defaultValue) const override;
  std::string GetString(const std::string& key, const std::string& defaultValue) const override;

 private:
  void CancelPending();

  nlohmann::json values_ = nlohmann::json::object();
  bool loaded_ = false;
  Engine* pendingEngine_ = nullptr;
  Engine::SystemId pendingSystem_ = 0;
};

}  // namespace quill
