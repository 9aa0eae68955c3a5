// The stored profile text is read at every start. Whatever it holds, loading must either take it
// or fall back to a fresh record, and a loaded record must save to text that loads back the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/profile.hpp"
#include "app/xml/xml.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/storage.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quill;
  static const bool quiet = (Log::SetEchoMessages(false), true);
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  Storage::DeleteAll();
  Storage::SetString(Profile::Key, text);
  Profile::Destroy();
  LogCapture log;
  Profile::Initialize();
  Profile::LoadProfile();
  Profile::Save(false);
  const std::string saved = Storage::GetString(Profile::Key);
  if (Storage::HasKey(Profile::UnreadableKey) &&
      Storage::GetString(Profile::UnreadableKey) != text) {
    __builtin_trap();
  }
  const std::string again = XML::SerializeToString(XML::DeserializeFromString<ProfileData>(saved));
  if (again != saved) __builtin_trap();
  return 0;
}
