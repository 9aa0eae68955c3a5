/*
 * Loads the game's configuration and hands out one shared, changeable record of it. LoadFromFile
 * reads the text and LoadFromString parses it and clamps its values; both turn failure into a
 * default record. Waking claims the instance, loads, appends the added levels and initializes, in
 * that order.
 */
#include "app/config/data_base.hpp"

#include <fstream>
#include <sstream>

#include "app/config/added_levels.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/xml/xml.hpp"

namespace quill {

// The type is written with its namespace because inside the class the bare name means this method.
quill::MetagameConfig& DataBase::MetagameConfig() {
  if (Instance()) return Instance()->MetagameConfig_;
  // One static record serves every early caller, so changes made through it are shared but never
  // reach the real configuration.
  static quill::MetagameConfig fallback;
  static bool reported = false;
  if (!reported) {
    reported = true;
    Log::Error("DataBase::Instance is null: configuration read before its holder exists");
  }
  return fallback;
}

std::filesystem::path DataBase::DefaultPath() {
  return Device::assetDirectory() / "config" / "metagame.xml";
}

quill::MetagameConfig DataBase::LoadFromFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("Configuration " + path.string() +
               " cannot be read: playing with the default values and no levels");
    return {};
  }
  std::ostringstream text;
  text << in.rdbuf();
  return LoadFromString(text.str(), path.string());
}

quill::MetagameConfig DataBase::LoadFromString(const std::string& text, const std::string& origin) {
  try {
    quill::MetagameConfig config = XML::DeserializeFromString<quill::MetagameConfig>(text);
    config.ClampToValidRanges(origin);
    return config;
  } catch (const XmlError& e) {
    Log::Error("Configuration " + origin + " is unreadable (" + e.what() +
               "): playing with the default values and no levels");
    return {};
  }
}

void DataBase::Awake() {
  if (Instance()) {
    Log::Error("DataBase::Instance is not null");
    return;
  }
  ClaimInstance();
  MetagameConfig_ = LoadFromFile(DefaultPath());
  // Taken before the append, so the log can tell shipped levels from added ones.
  const size_t shipped = MetagameConfig_.Levels.size();
  // The player's own levels come after the shipped ones, so saved progress keeps its meaning.
  AddedLevels::AppendTo(MetagameConfig_.Levels);
  const size_t added = MetagameConfig_.Levels.size() - shipped;
  Log::Message("Configuration: " + std::to_string(shipped) + " levels" +
               (added ? " and " + std::to_string(added) + " added" : std::string()) + ", " +
               std::to_string(MetagameConfig_.Products.size()) + " products");
  // Runs last so that it sees the complete level list, added levels included.
  MetagameConfig_.Initialize();
}

void DataBase::OnDestroy() {
  // A second holder never became the instance, so its destruction must not release the live one.
  if (Instance() != this) return;
  MetagameConfig_.ShutdownRemoteSettings();
  ReleaseInstance();
}

}  // namespace quill
