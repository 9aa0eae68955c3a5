// The stored profile text is read at every start. Whatever it holds, loading must either take it
// or fall back to a fresh record, every loaded value must lie in its range, and a loaded record
// must save to text that loads back the same.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/config/globals.hpp"
#include "app/config/metagame_config.hpp"
#include "app/profile/profile.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/storage.hpp"
#include "platform/engine/xml/xml.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quill;
  static const bool quiet = (Log::SetEchoMessages(false), true);
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  Storage::DeleteAll();
  Storage::SetString(Profile::Key, text);
  // The store may mend a text on the way in (invalid UTF-8); the copy kept aside is of what it
  // holds.
  const std::string stored = Storage::GetString(Profile::Key);
  Profile::Destroy();
  LogCapture log;
  Profile::Initialize();
  Profile::LoadProfile();
  const ProfileData& loaded = Profile::Data();
  for (const int count :
       {loaded.interstitial_ads_watched, loaded.rewarded_ads_watched, loaded.Level,
        loaded.InviteCount, loaded.FreeHint, loaded.NextFreeHintTimer}) {
    if (count < 0) __builtin_trap();
  }
  // The counters are bounded above too: without a configuration the invitations stop one short
  // of the default MaxInvite, and the free hint is never further off than its period.
  if (loaded.InviteCount > MetagameConfig{}.MaxInvite - 1 ||
      loaded.NextFreeHintTimer > Globals::FreeHintSeconds) {
    __builtin_trap();
  }
  if (!std::isfinite(loaded.FirstLaunch) || !std::isfinite(loaded.LastTime) ||
      !std::isfinite(loaded.TimestampLocal) || !std::isfinite(loaded.PaidTotal) ||
      loaded.Language == LanguageType::Count) {
    __builtin_trap();
  }
  Profile::Save(false);
  const std::string saved = Storage::GetString(Profile::Key);
  if (Storage::HasKey(Profile::UnreadableKey) &&
      Storage::GetString(Profile::UnreadableKey) != stored) {
    __builtin_trap();
  }
  const std::string again = XML::SerializeToString(XML::DeserializeFromString<ProfileData>(saved));
  if (again != saved) __builtin_trap();
  return 0;
}
