#pragma once

#include <filesystem>
#include <string>

#include "app/config/metagame_config.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/single_instance.hpp"

namespace quill {

// The holder of the configuration record for the whole run; a component of the start-up scene.
// When it wakes it loads the authored record and becomes the instance. A second holder logs an
// error and stays out of the way.
class DataBase : public Component, public SingleInstance<DataBase> {
 public:
  // The live record. The holder exists before anything reads configuration; should it not,
  // the answer is a record of defaults and an error is logged once.
  static quill::MetagameConfig& MetagameConfig();

  // Reads a configuration file. A missing or malformed file is logged and answers the record's
  // defaults with no levels and no products, so the game can still start.
  static quill::MetagameConfig LoadFromFile(const std::filesystem::path& path);
  static quill::MetagameConfig LoadFromString(const std::string& text, const std::string& origin);
  // Where the authored configuration lives among the assets.
  static std::filesystem::path DefaultPath();

  quill::MetagameConfig MetagameConfig_;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
};

}  // namespace quill
