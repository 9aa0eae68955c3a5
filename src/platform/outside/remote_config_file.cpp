#include "platform/outside/remote_config_file.hpp"

#include <cmath>
#include <limits>

#include "platform/engine/bounded_file.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/time.hpp"

namespace quill {

RemoteConfigFile::~RemoteConfigFile() {
  CancelPending();
  OutsideServices::Withdraw(this);
}

bool RemoteConfigFile::LoadFile(const std::filesystem::path& path) {
  std::string text, why;
  if (!ReadBoundedFile(path, MaxFileBytes, text, why)) {
    Log::Error("Remote configuration " + path.string() + " cannot be read (" + why +
               "): nothing will be announced");
    return false;
  }
  return LoadText(text, path.string());
}

bool RemoteConfigFile::LoadText(const std::string& text, const std::string& origin) {
  nlohmann::json parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false,
                                                /*ignore_comments=*/false);
  if (parsed.is_discarded()) {
    Log::Error("Remote configuration " + origin + " is not valid JSON: nothing will be announced");
    return false;
  }
  if (!parsed.is_object()) {
    Log::Error("Remote configuration " + origin +
               " is not a JSON object of keys and values: nothing will be announced");
    return false;
  }
  values_ = std::move(parsed);
  loaded_ = true;
  Log::Message("Remote configuration " + origin + ": " + std::to_string(values_.size()) +
               " values");
  return true;
}

void RemoteConfigFile::Fetch() {
  if (!loaded_) return;
  Engine* engine = Engine::Current();
  if (!engine) return;
  CancelPending();
  // The values are already here; announcing them on the next frame keeps the promise that the
  // event never arrives inside Fetch, as with a service that answers over the network.
  const int64_t requested = Time::frameCount();
  pendingEngine_ = engine;
  pendingSystem_ = engine->AddSystem(FramePhase::AfterInput, [this, requested] {
    if (Time::frameCount() <= requested) return;
    CancelPending();
    UpdatedEvent.Invoke();
  });
}

void RemoteConfigFile::CancelPending() {
  if (pendingEngine_ && pendingEngine_ == Engine::Current()) {
    pendingEngine_->RemoveSystem(pendingSystem_);
  }
  pendingEngine_ = nullptr;
  pendingSystem_ = 0;
}

bool RemoteConfigFile::HasKey(const std::string& key) const {
  return values_.contains(key);
}

int RemoteConfigFile::GetInt(const std::string& key, int defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end() || !it->is_number()) return defaultValue;
  // Read as signed, a number above the signed range would wrap round into a small negative one.
  if (it->is_number_unsigned()) {
    const auto value = it->get<uint64_t>();
    return value > static_cast<uint64_t>(std::numeric_limits<int>::max()) ? defaultValue
                                                                          : static_cast<int>(value);
  }
  if (it->is_number_integer()) {
    const auto value = it->get<int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
      return defaultValue;
    }
    return static_cast<int>(value);
  }
  // A whole number written as 5.0 is still an integer value; 5.5 is not.
  const double value = it->get<double>();
  if (value != std::floor(value) || value < std::numeric_limits<int>::min() ||
      value > std::numeric_limits<int>::max()) {
    return defaultValue;
  }
  return static_cast<int>(value);
}

float RemoteConfigFile::GetFloat(const std::string& key, float defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end() || !it->is_number()) return defaultValue;
  return static_cast<float>(it->get<double>());
}

std::string RemoteConfigFile::GetString(const std::string& key,
                                        const std::string& defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end() || !it->is_string()) return defaultValue;
  return it->get<std::string>();
}

}  // namespace quill
