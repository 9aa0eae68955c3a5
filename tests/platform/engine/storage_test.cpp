#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <pugixml.hpp>
#include <random>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/engine/log.hpp"
#include "platform/engine/storage.hpp"
#include "platform/engine/storage_io.hpp"

namespace quill {
namespace {
namespace fs = std::filesystem;

// The folders the tests made, removed when the test program ends.
struct MadeDirs {
  std::vector<fs::path> dirs;
  ~MadeDirs() {
    std::error_code ec;
    for (const fs::path& dir : dirs)
      fs::remove_all(dir, ec);
  }
};

fs::path FreshDir(const std::string& name) {
  static MadeDirs made;
  fs::path dir =
      fs::temp_directory_path() / ("quill_storage_" + name + "_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  made.dirs.push_back(dir);
  return dir;
}

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

int ErrorCount(const LogCapture& log) {
  int n = 0;
  for (const LogLine& line : log.Lines())
    n += line.level == LogLevel::Error ? 1 : 0;
  return n;
}

// The first error line, or nothing.
std::string FirstError(const LogCapture& log) {
  for (const LogLine& line : log.Lines())
    if (line.level == LogLevel::Error) return line.text;
  return {};
}

// The names in dir that start with prefix, sorted.
std::vector<std::string> NamesStartingWith(const fs::path& dir, const std::string& prefix) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name.rfind(prefix, 0) == 0) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The file calls of the store, with one chosen call on one kind of file failing as a full disk
// or a failing card would; everything else goes through for real.
enum class Call { Open, Read, Write, Fsync, Close, Rename };
enum class Target { Store, StoreTemp, CopyTemp, Directory, Other };

struct Fault {
  Call call;
  Target target;
  int error;             // errno of the failing call
  bool corrupt = false;  // Read only: the call succeeds but hands back altered bytes
};

class FaultyIo : public StorageIo {
 public:
  explicit FaultyIo(Fault fault) : fault_(fault) { Storage::SetIo(this); }
  ~FaultyIo() override { Storage::SetIo(nullptr); }

  bool armed = true;
  int fired = 0;
  std::map<Call, int> calls;

  int Open(const char* path, int flags, mode_t mode) override {
    const Target target = (flags & O_DIRECTORY) ? Target::Directory : TargetOf(path);
    if (Fires(Call::Open, target)) return -1;
    const int fd = StorageIo::Open(path, flags, mode);
    if (fd >= 0) targets_[fd] = target;
    return fd;
  }
  ssize_t Read(int fd, void* buffer, size_t size) override {
    if (!Fires(Call::Read, targets_[fd])) return StorageIo::Read(fd, buffer, size);
    if (!fault_.corrupt) return -1;
    const ssize_t n = StorageIo::Read(fd, buffer, size);
    if (n > 0) static_cast<char*>(buffer)[0] ^= 0x20;
    return n;
  }
  ssize_t Write(int fd, const void* data, size_t size) override {
    if (!Fires(Call::Write, targets_[fd])) return StorageIo::Write(fd, data, size);
    // The disk fills up halfway through.
    StorageIo::Write(fd, data, size / 2);
    errno = fault_.error;
    return -1;
  }
  int Fsync(int fd) override {
    return Fires(Call::Fsync, targets_[fd]) ? -1 : StorageIo::Fsync(fd);
  }
  int Close(int fd) override {
    const Target target = targets_[fd];
    targets_.erase(fd);
    const int result = StorageIo::Close(fd);
    return Fires(Call::Close, target) ? -1 : result;
  }
  int Rename(const char* from, const char* to) override {
    return Fires(Call::Rename, TargetOf(from)) ? -1 : StorageIo::Rename(from, to);
  }

 private:
  static bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
  }
  static Target TargetOf(const std::string& path) {
    if (EndsWith(path, "storage.xml")) return Target::Store;
    if (EndsWith(path, "storage.xml.tmp")) return Target::StoreTemp;
    if (EndsWith(path, ".unreadable.tmp")) return Target::CopyTemp;
    return Target::Other;
  }
  bool Fires(Call call, Target target) {
    ++calls[call];
    if (!armed || call != fault_.call || target != fault_.target) return false;
    ++fired;
    armed = false;  // one failure; the call after it goes through
    errno = fault_.error;
    return true;
  }

  Fault fault_;
  std::map<int, Target> targets_;
};

// Why a document would be refused by a strict XML 1.0 reader on character grounds (pugixml
// itself accepts both): a byte sequence that is not UTF-8, or a character, raw or written as a
// reference, outside XML's Char production. Empty when the text is clean.
bool IsXmlChar(uint32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
         (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

std::string StrictXmlProblem(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    const size_t length = b < 0x80           ? 1
                          : (b >> 5) == 0x6  ? 2
                          : (b >> 4) == 0xE  ? 3
                          : (b >> 3) == 0x1E ? 4
                                             : 0;
    if (length == 0 || i + length > text.size()) return "bad UTF-8 at " + std::to_string(i);
    uint32_t c = length == 1 ? b : b & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return "bad UTF-8 at " + std::to_string(i);
      c = (c << 6) | (next & 0x3F);
    }
    const uint32_t shortest = length == 1 ? 0 : length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (c < shortest || (c >= 0xD800 && c <= 0xDFFF)) return "bad UTF-8 at " + std::to_string(i);
    if (!IsXmlChar(c)) return "character " + std::to_string(c) + " at " + std::to_string(i);
    i += length;
  }
  for (size_t at = text.find("&#"); at != std::string::npos; at = text.find("&#", at + 2)) {
    const bool hex = at + 2 < text.size() && text[at + 2] == 'x';
    const uint32_t c = static_cast<uint32_t>(
        std::strtoul(text.c_str() + at + (hex ? 3 : 2), nullptr, hex ? 16 : 10));
    if (!IsXmlChar(c))
      return "reference to character " + std::to_string(c) + " at " + std::to_string(at);
  }
  pugi::xml_document doc;
  if (!doc.load_buffer(text.data(), text.size())) return "does not parse";
  return {};
}

TEST(Storage, KeepsValuesExactlyAcrossReopen) {
  const fs::path dir = FreshDir("roundtrip");
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"plain", "hello"},
      {"xml", "<ProfileData a=\"1\">&amp;</ProfileData>"},
      {"unicode", "Привет, 世界, çğış"},
      {"spaces", "  leading and trailing  \n second line\n"},
      {"returns", "typed on windows\r\nold mac\rend"},
      {"empty", ""},
  };
  Storage::Open(dir / "storage.xml");
  for (const auto& [k, v] : cases)
    Storage::SetString(k, v);
  ASSERT_TRUE(Storage::Flush());
  Storage::Close();
  Storage::Open(dir / "storage.xml");
  for (const auto& [k, v] : cases) {
    EXPECT_TRUE(Storage::HasKey(k)) << k;
    EXPECT_EQ(Storage::GetString(k, "default"), v) << k;
  }
  EXPECT_EQ(Storage::GetString("missing", "default"), "default");
  Storage::Close();
  EXPECT_NE(ReadFile(dir / "storage.xml").find("<entry key=\"plain\">hello</entry>"),
            std::string::npos);
}

// A store that is there but cannot be read might hold everything the player has: it is never
// written in that run, the changes live in memory, and one error says which file and why.
TEST(Storage, StoreThatCannotBeReadIsNeverWritten) {
  const std::string good = "<storage><entry key=\"level\">41</entry></storage>";
  struct Case {
    const char* name;
    bool directoryInPlace;  // else a good store file, with the fault below
    std::optional<Fault> fault;
    int error;  // the errno the reason must name
  };
  const std::vector<Case> cases = {
      {"a directory in its place", true, std::nullopt, EISDIR},
      {"open refused", false, Fault{Call::Open, Target::Store, EACCES}, EACCES},
      {"read fails", false, Fault{Call::Read, Target::Store, EIO}, EIO},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = FreshDir("cannot_read");
    const fs::path file = dir / "storage.xml";
    if (c.directoryInPlace) {
      fs::create_directories(file);
      WriteFile(file / "inside", "kept");
    } else {
      WriteFile(file, good);
    }
    std::optional<FaultyIo> io;
    if (c.fault) io.emplace(*c.fault);
    LogCapture log;
    Storage::Open(file);
    if (io) io->armed = false;

    EXPECT_TRUE(Storage::IsReadOnly());
    EXPECT_NE(Storage::ReadOnlyReason().find("storage.xml"), std::string::npos);
    EXPECT_NE(Storage::ReadOnlyReason().find(std::strerror(c.error)), std::string::npos);
    Storage::SetString("level", "0");
    EXPECT_FALSE(Storage::Flush()) << "a store that was not read must not be written";
    EXPECT_EQ(Storage::GetString("level"), "0") << "the run plays on in memory";
    Storage::Close();

    EXPECT_EQ(ErrorCount(log), 1);
    const std::string error = FirstError(log);
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_NE(error.find(std::strerror(c.error)), std::string::npos) << error;
    if (c.directoryInPlace) {
      EXPECT_TRUE(fs::is_directory(file));
      EXPECT_EQ(ReadFile(file / "inside"), "kept");
    } else {
      EXPECT_EQ(ReadFile(file), good);
    }
    EXPECT_EQ(NamesStartingWith(dir, "storage.xml"), std::vector<std::string>{"storage.xml"});

    // Once the file reads again, so does the store, and saving resumes.
    if (!c.directoryInPlace) {
      Storage::Open(file);
      EXPECT_FALSE(Storage::IsReadOnly());
      EXPECT_EQ(Storage::GetString("level"), "41");
      Storage::Close();
    }
  }
}

// The copy of a damaged store is the only thing left of it once the store is written again: if
// any step of making it fails, no copy (and no part of one) is left, and the store stays as it is.
TEST(Storage, DamagedStoreWhoseCopyFailsStaysAsItIs) {
  const std::string damaged = "<storage><entry key='level'>41</entr";
  struct Case {
    const char* name;
    Fault fault;
    bool completeCopyStays;  // the step after the rename failed: the copy is whole but may not last
  };
  const std::vector<Case> cases = {
      {"disk full opening the copy", {Call::Open, Target::CopyTemp, ENOSPC}, false},
      {"disk full writing the copy", {Call::Write, Target::CopyTemp, ENOSPC}, false},
      {"flush of the copy fails", {Call::Fsync, Target::CopyTemp, EIO}, false},
      {"close of the copy fails", {Call::Close, Target::CopyTemp, EIO}, false},
      {"copy reads back different", {Call::Read, Target::CopyTemp, 0, true}, false},
      {"copy cannot be read back", {Call::Read, Target::CopyTemp, EIO}, false},
      {"copy cannot take its name", {Call::Rename, Target::CopyTemp, EACCES}, false},
      {"directory flush fails", {Call::Fsync, Target::Directory, EIO}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = FreshDir("copy_fails");
    const fs::path file = dir / "storage.xml";
    WriteFile(file, damaged);
    {
      FaultyIo io(c.fault);
      LogCapture log;
      Storage::Open(file);
      io.armed = false;
      EXPECT_EQ(io.fired, 1);
      EXPECT_TRUE(Storage::IsReadOnly());
      Storage::SetString("level", "0");
      EXPECT_FALSE(Storage::Flush());
      Storage::Close();
      EXPECT_EQ(ErrorCount(log), 1);
      EXPECT_NE(FirstError(log).find(file.string()), std::string::npos) << FirstError(log);
    }
    EXPECT_EQ(ReadFile(file), damaged);
    const std::vector<std::string> expected =
        c.completeCopyStays ? std::vector<std::string>{"storage.xml", "storage.xml.unreadable"}
                            : std::vector<std::string>{"storage.xml"};
    EXPECT_EQ(NamesStartingWith(dir, "storage.xml"), expected);
    if (c.completeCopyStays) {
      EXPECT_EQ(ReadFile(dir / "storage.xml.unreadable"), damaged);
    }

    // With room on the disk again, the next run keeps the copy and saves.
    Storage::Open(file);
    EXPECT_FALSE(Storage::IsReadOnly());
    Storage::SetString("level", "0");
    EXPECT_TRUE(Storage::Flush());
    Storage::Close();
    EXPECT_EQ(ReadFile(dir / "storage.xml.unreadable"), damaged);
  }
}

// A damaged store is copied aside before it is replaced. A copy already there is never touched;
// unless it holds these very bytes, the new copy takes the next free numbered name.
TEST(Storage, DamagedStoreIsCopiedAsideWithoutTouchingEarlierCopies) {
  const std::string damaged = "<storage><entry key='level'>41</entr";
  struct Case {
    const char* name;
    std::map<std::string, std::string> existing;  // earlier copies, by name
    bool existingDirectory;                       // "storage.xml.unreadable" is a directory
    std::string copy;                             // the name the damaged bytes end up under
  };
  const std::vector<Case> cases = {
      {"no copy yet", {}, false, "storage.xml.unreadable"},
      {"an empty copy", {{"storage.xml.unreadable", ""}}, false, "storage.xml.unreadable.1"},
      {"a copy cut short",
       {{"storage.xml.unreadable", damaged.substr(0, 10)}},
       false,
       "storage.xml.unreadable.1"},
      {"a copy of an older store",
       {{"storage.xml.unreadable", "<storage><entry"}},
       false,
       "storage.xml.unreadable.1"},
      {"these bytes already kept",
       {{"storage.xml.unreadable", damaged}},
       false,
       "storage.xml.unreadable"},
      {"kept under a number",
       {{"storage.xml.unreadable", ""}, {"storage.xml.unreadable.1", damaged}},
       false,
       "storage.xml.unreadable.1"},
      {"two names taken",
       {{"storage.xml.unreadable", ""}, {"storage.xml.unreadable.1", "x"}},
       false,
       "storage.xml.unreadable.2"},
      {"a directory holds the name", {}, true, "storage.xml.unreadable.1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = FreshDir("aside");
    const fs::path file = dir / "storage.xml";
    WriteFile(file, damaged);
    for (const auto& [name, text] : c.existing)
      WriteFile(dir / name, text);
    if (c.existingDirectory) fs::create_directories(dir / "storage.xml.unreadable");

    LogCapture log;
    Storage::Open(file);
    EXPECT_FALSE(Storage::IsReadOnly());
    EXPECT_FALSE(Storage::HasKey("level"));
    EXPECT_TRUE(log.ContainsSubstring("is unreadable"));
    EXPECT_TRUE(log.ContainsSubstring("kept as " + (dir / c.copy).string()));
    Storage::SetString("level", "0");
    EXPECT_TRUE(Storage::Flush());
    Storage::Close();

    EXPECT_EQ(ReadFile(dir / c.copy), damaged);
    for (const auto& [name, text] : c.existing)
      EXPECT_EQ(ReadFile(dir / name), text) << name;
    std::vector<std::string> names = {"storage.xml", c.copy};
    for (const auto& [name, text] : c.existing)
      names.push_back(name);
    if (c.existingDirectory) names.push_back("storage.xml.unreadable");
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    EXPECT_EQ(NamesStartingWith(dir, "storage.xml"), names);
    std::map<std::string, std::string> entries;
    std::string error;
    ASSERT_TRUE(Storage::Parse(ReadFile(file), entries, error)) << error;
    EXPECT_EQ(entries["level"], "0");
  }
}

// A save replaces the file with a new one, which takes the old one's permissions exactly, whatever
// the umask: a player's read-only store stays read-only, a shared one stays shared. A new store
// gets a new file's.
TEST(Storage, SavingKeepsTheStoreFilesPermissions) {
  const mode_t umaskWas = ::umask(022);
  for (const mode_t mode : {mode_t(0444), mode_t(0600), mode_t(0664), mode_t(0640)}) {
    SCOPED_TRACE(std::to_string(mode));
    const fs::path dir = FreshDir("mode");
    const fs::path file = dir / "storage.xml";
    WriteFile(file, "<storage><entry key=\"level\">1</entry></storage>");
    ASSERT_EQ(::chmod(file.c_str(), mode), 0);
    Storage::Open(file);
    Storage::SetString("level", "2");
    EXPECT_TRUE(Storage::Flush());
    Storage::Close();
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, mode);
    EXPECT_NE(ReadFile(file).find(">2</entry>"), std::string::npos) << "the save went through";
  }
  const fs::path dir = FreshDir("mode_new");
  Storage::Open(dir / "storage.xml");
  Storage::SetString("level", "1");
  EXPECT_TRUE(Storage::Flush());
  Storage::Close();
  struct stat info {};
  ASSERT_EQ(::stat((dir / "storage.xml").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, mode_t(0644));
  ::umask(umaskWas);
}

// Opened to read, a damaged store is left exactly as it is (no copy aside) and nothing is ever
// written, whatever is set; a sound store reads as ever.
TEST(Storage, OpenedToReadNothingIsWritten) {
  const struct {
    const char* what;
    std::string text;
    bool reads;
  } cases[] = {
      {"damaged", "<storage><entry key='level'>41</entr", false},
      {"sound", "<storage><entry key=\"level\">41</entry></storage>", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path dir = FreshDir("toread");
    const fs::path file = dir / "storage.xml";
    WriteFile(file, c.text);
    LogCapture log;
    Storage::OpenToRead(file);
    EXPECT_EQ(Storage::GetString("level"), c.reads ? "41" : "");
    EXPECT_EQ(log.ContainsSubstring("left as it is"), !c.reads);
    Storage::SetString("level", "0");
    EXPECT_FALSE(Storage::Flush());
    Storage::Close();
    EXPECT_EQ(ReadFile(file), c.text);
    EXPECT_EQ(NamesStartingWith(dir, ""), std::vector<std::string>{"storage.xml"});
  }
}

// In memory only, the store keeps what it holds and takes changes, and the file stays as it was.
TEST(Storage, KeptInMemoryTheFileStaysAsItWas) {
  const fs::path dir = FreshDir("memory");
  const fs::path file = dir / "storage.xml";
  const std::string text = "<storage><entry key=\"level\">41</entry></storage>";
  WriteFile(file, text);
  Storage::Open(file);
  Storage::KeepInMemory();
  EXPECT_EQ(Storage::GetString("level"), "41");
  Storage::SetString("level", "42");
  EXPECT_TRUE(Storage::Flush());
  EXPECT_EQ(Storage::GetString("level"), "42");
  Storage::Close();
  EXPECT_EQ(ReadFile(file), text);
  EXPECT_EQ(NamesStartingWith(dir, ""), std::vector<std::string>{"storage.xml"});
}

// Where the disk keeps a write only later (a browser's IndexedDB), a flush that wrote the file
// is not yet a kept save: listeners hear of it, and IsKept says so, only once the io reports
// that everything written is kept; a failed write is told at once.
class LaterKeepingIo : public StorageIo {
 public:
  bool KeepsAtOnce() const override { return false; }
};

struct FlushListener {
  std::vector<bool> heard;
  void Flushed(bool written) { heard.push_back(written); }
};

TEST(Storage, SaveKeptLaterIsToldOnlyOnceKept) {
  const fs::path dir = FreshDir("kept_later");
  LaterKeepingIo io;
  Storage::SetIo(&io);
  FlushListener listener;
  Storage::FlushedEvent.Add(&listener, &FlushListener::Flushed);
  Storage::Open(dir / "storage.xml");
  Storage::SetString("level", "2");
  EXPECT_TRUE(Storage::Flush());
  EXPECT_NE(ReadFile(dir / "storage.xml").find("level"), std::string::npos);
  EXPECT_TRUE(listener.heard.empty());
  EXPECT_FALSE(Storage::IsKept());
  Storage::Kept();
  EXPECT_EQ(listener.heard, std::vector<bool>{true});
  EXPECT_TRUE(Storage::IsKept());
  // Told once: a second report with nothing new written raises nothing.
  Storage::Kept();
  EXPECT_EQ(listener.heard, std::vector<bool>{true});
  Storage::FlushedEvent.Remove(&listener, &FlushListener::Flushed);
  Storage::Close();
  Storage::SetIo(nullptr);
}

// A file with no bytes holds nothing to keep: the store starts empty and saves.
TEST(Storage, EmptyStoreFileStartsEmptyAndSaves) {
  const fs::path dir = FreshDir("empty");
  WriteFile(dir / "storage.xml", "");
  LogCapture log;
  Storage::Open(dir / "storage.xml");
  EXPECT_FALSE(Storage::IsReadOnly());
  EXPECT_TRUE(log.ContainsSubstring("is empty"));
  Storage::SetString("level", "3");
  EXPECT_TRUE(Storage::Flush());
  Storage::Close();
  EXPECT_EQ(NamesStartingWith(dir, "storage.xml"), std::vector<std::string>{"storage.xml"});
}

// What the store writes must be read by any strict XML reader: text XML cannot hold is
// replaced with U+FFFD as it comes in, in keys and values; every other text is kept exactly.
TEST(Storage, TextXmlCannotHoldIsReplacedAndTheFileIsWellFormed) {
  const std::string r = "\xEF\xBF\xBD";  // U+FFFD
  struct Case {
    const char* name;
    std::string in;
    std::string out;
  };
  const std::vector<Case> cases = {
      {"ascii", "hello", "hello"},
      {"two to four bytes", "\xD0\x9F\xD1\x80\xD0\xB8 \xE4\xB8\x96 \xF0\x9F\x98\x80",
       "\xD0\x9F\xD1\x80\xD0\xB8 \xE4\xB8\x96 \xF0\x9F\x98\x80"},
      {"highest code point", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
      {"replacement itself", r, r},
      {"tab line feed return", "a\tb\nc\rd", "a\tb\nc\rd"},
      {"delete and C1 controls", "\x7F\xC2\x85", "\x7F\xC2\x85"},
      {"lone continuation",
       "a\x80"
       "b",
       "a" + r + "b"},
      {"bytes never in UTF-8", "\xFF\xFE", r + r},
      {"overlong slash", "\xC0\xAF", r + r},
      {"overlong three bytes", "\xE0\x80\xAF", r + r + r},
      {"cut short at the end", "x\xE2\x82", "x" + r},
      {"cut short by a letter",
       "\xE2\x82"
       "x",
       r + "x"},
      {"four bytes cut short",
       "\xF0\x9F\x98"
       "!",
       r + "!"},
      {"surrogate", "\xED\xA0\x80", r + r + r},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r},
      {"control characters",
       "a\x01"
       "b\x1F"
       "c\x0B",
       "a" + r + "b" + r + "c" + r},
      {"nul", std::string("a\0b", 3), "a" + r + "b"},
      {"noncharacters FFFE FFFF", "\xEF\xBF\xBE\xEF\xBF\xBF", r + r},
  };
  const fs::path dir = FreshDir("wellformed");
  const fs::path file = dir / "storage.xml";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Storage::WellFormedText(c.in), c.out);

    fs::remove(file);
    LogCapture log;
    Storage::Open(file);
    Storage::SetString("value", c.in);
    Storage::SetString("key " + c.in, "k");
    EXPECT_EQ(log.ContainsSubstring("replaced with U+FFFD"), c.in != c.out);
    EXPECT_EQ(Storage::GetString("value"), c.out);
    ASSERT_TRUE(Storage::Flush());
    Storage::Close();

    const std::string written = ReadFile(file);
    EXPECT_EQ(StrictXmlProblem(written), "") << written;
    Storage::Open(file);
    EXPECT_EQ(Storage::GetString("value", "missing"), c.out);
    EXPECT_EQ(Storage::GetString("key " + c.out, "missing"), "k");
    Storage::Close();
  }
}

// A file written before, holding such text raw or as references, is read with the text
// replaced (and a warning), and the next flush writes it clean.
TEST(Storage, StoredTextXmlCannotHoldIsReplacedOnReading) {
  const std::string r = "\xEF\xBF\xBD";
  struct Case {
    const char* name;
    std::string stored;  // the entry's text as it sits in the file
    std::string read;
  };
  const std::vector<Case> cases = {
      {"raw invalid byte",
       "a\x80"
       "b",
       "a" + r + "b"},
      {"control as a reference", "a&#1;b", "a" + r + "b"},
      {"surrogate raw", "\xED\xA0\x80", r + r + r},
      {"clean text", "caf\xC3\xA9 &amp; tea", "caf\xC3\xA9 & tea"},
  };
  const fs::path dir = FreshDir("stored_text");
  const fs::path file = dir / "storage.xml";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string original = "<storage><entry key=\"v\">" + c.stored + "</entry></storage>";
    WriteFile(file, original);
    LogCapture log;
    Storage::Open(file);
    EXPECT_EQ(Storage::GetString("v"), c.read);
    EXPECT_EQ(log.ContainsSubstring("replaced with U+FFFD"), c.read.find(r) != std::string::npos);
    // Nothing else changes: the file is made well-formed all the same.
    ASSERT_TRUE(Storage::Flush());
    Storage::Close();
    EXPECT_EQ(StrictXmlProblem(ReadFile(file)), "");
    EXPECT_EQ(ReadFile(file) != original, c.read.find(r) != std::string::npos)
        << "rewritten exactly when something was replaced";
  }
}

// Every step of a save can fail (a full disk, a card pulled out): the failure is logged, the
// save reports it, and the next flush writes again. The file on disk is always whole.
TEST(Storage, EveryFailingStepOfASaveIsLoggedAndRetried) {
  struct Case {
    const char* name;
    Fault fault;
    const char* logged;
    bool renamed;  // the step failed after the new file took its name
  };
  const std::vector<Case> cases = {
      {"open temporary", {Call::Open, Target::StoreTemp, ENOSPC}, "cannot write", false},
      {"write temporary", {Call::Write, Target::StoreTemp, ENOSPC}, "cannot write", false},
      {"flush temporary", {Call::Fsync, Target::StoreTemp, EIO}, "cannot flush", false},
      {"close temporary", {Call::Close, Target::StoreTemp, EIO}, "cannot flush", false},
      {"rename", {Call::Rename, Target::StoreTemp, EACCES}, "cannot replace", false},
      {"open directory",
       {Call::Open, Target::Directory, EACCES},
       "cannot open the directory",
       true},
      {"flush directory",
       {Call::Fsync, Target::Directory, EIO},
       "cannot flush the directory",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = FreshDir("save_step");
    const fs::path file = dir / "storage.xml";
    Storage::Open(file);
    Storage::SetString("level", "old");
    ASSERT_TRUE(Storage::Flush());

    FaultyIo io(c.fault);
    Storage::SetString("level", "new");
    LogCapture log;
    EXPECT_FALSE(Storage::Flush());
    EXPECT_EQ(io.fired, 1);
    EXPECT_EQ(ErrorCount(log), 1);
    EXPECT_NE(FirstError(log).find(c.logged), std::string::npos) << FirstError(log);
    EXPECT_NE(FirstError(log).find(std::strerror(c.fault.error)), std::string::npos)
        << FirstError(log);
    std::map<std::string, std::string> entries;
    std::string error;
    ASSERT_TRUE(Storage::Parse(ReadFile(file), entries, error)) << error;
    EXPECT_EQ(entries["level"], c.renamed ? "new" : "old");
    EXPECT_EQ(NamesStartingWith(dir, "storage.xml"), std::vector<std::string>{"storage.xml"});

    io.armed = false;
    const int renames = io.calls[Call::Rename];
    EXPECT_TRUE(Storage::Flush()) << "the failed save is tried again";
    EXPECT_EQ(io.calls[Call::Rename], renames + 1);
    ASSERT_TRUE(Storage::Parse(ReadFile(file), entries, error)) << error;
    EXPECT_EQ(entries["level"], "new");
    EXPECT_TRUE(Storage::Flush());
    EXPECT_EQ(io.calls[Call::Rename], renames + 1) << "nothing left to write";
    Storage::Close();
  }
}

// A child process saves in a loop while the parent kills it at random moments; whatever moment
// the kill lands on, the file on disk must parse and hold one of the values written.
TEST(Storage, KilledWhileSavingLeavesOldOrNewValue) {
  const fs::path dir = FreshDir("crash");
  const fs::path file = dir / "storage.xml";
  // A large value makes each write take long enough for kills to land mid-write.
  const std::string padding(64 * 1024, 'x');
  // Kills land anywhere up to a few saves in. How long a save takes depends on the disk and on
  // how busy the machine is, so one is timed first (as a child would: open, set, flush).
  const auto start = std::chrono::steady_clock::now();
  Storage::Open(file);
  Storage::SetString("counter", "0");
  Storage::SetString("check", "0" + padding);
  ASSERT_TRUE(Storage::Flush());
  Storage::Close();
  const auto saveUs = std::chrono::duration_cast<std::chrono::microseconds>(
                          std::chrono::steady_clock::now() - start)
                          .count();
  std::mt19937 rng(1234);
  std::uniform_int_distribution<int> delayUs(0, std::max(3000, static_cast<int>(3 * saveUs)));
  constexpr int kKills = 300;
  long long lastSeen = -1;
  for (int round = 0; round < kKills; ++round) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      Storage::Open(file);
      long long n = std::stoll(Storage::GetString("counter", "0"));
      for (;;) {
        ++n;
        Storage::SetString("counter", std::to_string(n));
        Storage::SetString("check", std::to_string(n) + padding);
        Storage::Flush();
      }
    }
    ::usleep(static_cast<useconds_t>(delayUs(rng)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(fs::exists(file)) << "round " << round << ": the store is gone";
    std::map<std::string, std::string> entries;
    std::string error;
    ASSERT_TRUE(Storage::Parse(ReadFile(file), entries, error))
        << "round " << round << ": " << error;
    const long long counter = std::stoll(entries.at("counter"));
    EXPECT_EQ(entries.at("check"), std::to_string(counter) + padding) << "torn entry set";
    EXPECT_GE(counter, lastSeen) << "a save went backwards";
    lastSeen = counter;
  }
  EXPECT_GT(lastSeen, 0) << "the child never saved";
}

}  // namespace
}  // namespace quill
