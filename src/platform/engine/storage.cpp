#include "platform/engine/storage.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>

#include "platform/engine/log.hpp"

namespace quill {
namespace fs = std::filesystem;

std::string Storage::Serialize(const std::map<std::string, std::string>& entries) {
  pugi::xml_document doc;
  auto decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "utf-8";
  auto root = doc.append_child("storage");
  for (const auto& [key, value] : entries) {
    auto e = root.append_child("entry");
    e.append_attribute("key") = key.c_str();
    e.append_child(pugi::node_pcdata).set_value(value.c_str());
  }
  std::ostringstream out;
  doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}

bool Storage::Parse(const std::string& text, std::map<std::string, std::string>& entries,
                    std::string& error) {
  entries.clear();
  pugi::xml_document doc;
  // Whitespace inside values is data: keep it exactly, carriage returns included (the writer
  // leaves them as they are, so line-end folding would change the value).
  auto res = doc.load_buffer(
      text.data(), text.size(),
      (pugi::parse_default | pugi::parse_ws_pcdata_single) & ~pugi::parse_eol, pugi::encoding_utf8);
  if (!res) {
    error = std::string(res.description()) + " at offset " + std::to_string(res.offset);
    return false;
  }
  auto root = doc.child("storage");
  if (!root) {
    error = "no <storage> element";
    return false;
  }
  for (auto e : root.children("entry")) {
    auto key = e.attribute("key");
    if (!key) continue;
    entries[key.value()] = e.text().get();
  }
  return true;
}

bool Storage::WriteFileAtomically(const fs::path& path, const std::string& text) {
  const fs::path tmp = path.string() + ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::Error("cannot write " + tmp.string() + ": " + std::strerror(errno));
    return false;
  }
  size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      Log::Error("cannot write " + tmp.string() + ": " + std::strerror(errno));
      ::close(fd);
      return false;
    }
    written += static_cast<size_t>(n);
  }
  // The data must be on disk before the rename makes it the current file.
  const bool synced = ::fsync(fd) == 0;
  const int syncError = errno;
  const bool closed = ::close(fd) == 0;
  if (!synced || !closed) {
    Log::Error("cannot flush " + tmp.string() + ": " + std::strerror(synced ? errno : syncError));
    return false;
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    Log::Error("cannot replace " + path.string() + ": " + std::strerror(errno));
    return false;
  }
  const fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

void Storage::Open(const fs::path& path) {
  path_ = path;
  entries_.clear();
  dirty_ = false;
  std::error_code ec;
  if (!fs::exists(path, ec)) return;
  std::ifstream in(path, std::ios::binary);
  std::stringstream buf;
  buf << in.rdbuf();
  std::string error;
  if (!Parse(buf.str(), entries_, error)) {
    const fs::path aside = path.string() + ".unreadable";
    Log::Error("Storage: " + path.string() + " is unreadable (" + error + "); kept as " +
               aside.string() + ", starting empty");
    if (!fs::exists(aside, ec)) fs::copy_file(path, aside, ec);
    entries_.clear();
  }
}

void Storage::Close() {
  Flush();
  path_.clear();
  entries_.clear();
  dirty_ = false;
}

std::string Storage::GetString(const std::string& key, const std::string& defaultValue) {
  auto it = entries_.find(key);
  return it == entries_.end() ? defaultValue : it->second;
}

void Storage::SetString(const std::string& key, const std::string& value) {
  auto [it, inserted] = entries_.try_emplace(key, value);
  if (!inserted) {
    if (it->second == value) return;
    it->second = value;
  }
  dirty_ = true;
}

bool Storage::HasKey(const std::string& key) {
  return entries_.count(key) > 0;
}

void Storage::DeleteKey(const std::string& key) {
  if (entries_.erase(key) > 0) dirty_ = true;
}

void Storage::DeleteAll() {
  if (!entries_.empty()) dirty_ = true;
  entries_.clear();
}

bool Storage::Flush() {
  if (!dirty_ || path_.empty()) return true;
  std::error_code ec;
  if (path_.has_parent_path()) fs::create_directories(path_.parent_path(), ec);
  if (!WriteFileAtomically(path_, Serialize(entries_))) return false;
  dirty_ = false;
  return true;
}

}  // namespace quill
