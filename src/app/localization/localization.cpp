/*
 * Loads the string table and answers text lookups from it by row position and language column.
 * Awake claims the single instance, fills Strings if they are empty and then builds the ID map.
 * Get works on that instance's Strings and asks LanguageSource_ for the column on each call, so a
 * changed language shows at the next lookup. LoadTable wraps ParseTable and turns a failed read or
 * parse into an empty table.
 */
#include "app/localization/localization.hpp"

#include <fstream>
#include <sstream>

#include "platform/engine/device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/xml/xml.hpp"

namespace quill {

void Localization::Awake() {
  if (Instance() && Instance() != this) {
    Log::Error("Localization::Instance is not null");
    return;
  }
  ClaimInstance();
  if (Strings.empty()) Strings = LoadTable(TablePath());
  // The map points into Strings, so it is built only once the rows are in place; resizing Strings
  // afterwards would leave it dangling.
  Strings_ = LocalizedString::CreateDictionary(Strings);
}

void Localization::OnDestroy() {
  ReleaseInstance();
}

std::string Localization::Get(StringName name) {
  if (!Instance()) {
    // Only a game scene started on its own gets here; the start-up scene rebuilds the flow.
    Engine* engine = Engine::Current();
    if (engine) engine->LoadScene("Loader", LoadSceneMode::Single);
    return {};
  }
  const int row = static_cast<int>(name);
  const std::vector<LocalizedString>& strings = Instance()->Strings;
  // After a failed load the table is empty, so each lookup ends here with an error and an empty
  // text.
  if (row < 0 || row >= static_cast<int>(strings.size())) {
    Log::Error("No string row <" + std::string(ToString(name)) + "> in a table of " +
               std::to_string(strings.size()));
    return {};
  }
  const std::vector<std::string>& names = strings[row].Names;
  // The enum value is the column: Fr is 2, so a row with only two names falls back to names[0].
  const size_t language = LanguageSource_ ? static_cast<size_t>(LanguageSource_()) : 0;
  if (language < names.size() && !names[language].empty()) return names[language];
  return names.empty() ? std::string{} : names.front();
}

std::filesystem::path Localization::TablePath() {
  return Device::assetDirectory() / "config" / "strings.xml";
}

std::vector<LocalizedString> Localization::ParseTable(std::string_view text) {
  return XML::DeserializeFromString<std::vector<LocalizedString>>(text);
}

std::vector<LocalizedString> Localization::LoadTable(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("String table " + path.string() + " cannot be read");
    return {};
  }
  std::ostringstream text;
  text << in.rdbuf();
  try {
    return ParseTable(text.str());
  } catch (const XmlError& e) {
    Log::Error("String table " + path.string() + ": " + e.what());
    return {};
  }
}

bool Localization::Validate(const std::vector<LocalizedString>& strings) {
  bool valid = true;
  for (size_t i = 0; i < strings.size(); ++i) {
    const std::string_view expected = ToString(static_cast<StringName>(i));
    if (strings[i].ID != expected) {
      Log::Error("Wrong ID <" + strings[i].ID + "> expected <" + std::string(expected) + ">");
      valid = false;
    }
  }
  // The loop alone would pass a table that is too short, or one with an extra last row named
  // "Count".
  if (strings.size() != static_cast<size_t>(RowCount)) {
    Log::Error("String Name is not match: <" + std::to_string(strings.size()) + "> expected <" +
               std::to_string(RowCount) + ">");
    valid = false;
  }
  return valid;
}

}  // namespace quill
