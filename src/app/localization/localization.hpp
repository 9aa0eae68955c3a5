#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/localization/language_type.hpp"
#include "app/localization/localized_string.hpp"
#include "app/localization/string_name.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/single_instance.hpp"

namespace quill {

// The string table of the run. One lives on the start-up scene's kept object; every screen text
// is read from it in the profile's language, at the moment the screen fills it.
class Localization : public Component, public SingleInstance<Localization> {
 public:
  static constexpr int RowCount = StringNameCount;

  // The rows in StringName order. Left empty before the component wakes, they are read from
  // TablePath() when it does.
  std::vector<LocalizedString> Strings;

  // Row `name` in the player's language (English without a language source), or its English
  // text when that cell is empty or missing. Without a table the game was started past the start-up
  // scene: the "Loader" scene is loaded to restart the flow, and the answer is empty.
  static std::string Get(StringName name);

  // Where the player's language comes from. The profile puts its own reader in place while it
  // exists: it lives beside the table on the same floor and knows the table, not the other way.
  using LanguageSource = LanguageType (*)();
  static void SetLanguageSource(LanguageSource source) { LanguageSource_ = source; }

  // Row ID to texts, built when the table wakes. Lookups by StringName go by position instead.
  const LocalizedString::Dictionary& IdMap() const { return Strings_; }

  static std::filesystem::path TablePath();
  // Reads a table in the game's XML form; an unreadable file is logged and gives no rows.
  static std::vector<LocalizedString> LoadTable(const std::filesystem::path& path);
  static std::vector<LocalizedString> ParseTable(std::string_view text);
  // The authoring check: each row's ID is the StringName member of its position and the table
  // has one row per member. Every problem is logged; the answer is whether there were none.
  static bool Validate(const std::vector<LocalizedString>& strings);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  LocalizedString::Dictionary Strings_;
  static inline LanguageSource LanguageSource_ = nullptr;
};

}  // namespace quill
