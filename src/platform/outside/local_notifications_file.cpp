#include "platform/outside/local_notifications_file.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "platform/engine/device.hpp"
#include "platform/engine/log.hpp"

namespace quill {
namespace {

using Json = nlohmann::ordered_json;

// Each channel is clamped, then rounded to a byte: 0.5 becomes 127.5, then 128, so the default
// grey is "#808080ff". That takes ten characters with the terminator.
std::string ColorText(const Color& c) {
  auto byte = [](float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
  };
  char text[16];
  std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  return text;
}

// Three channels are enough, and alpha then stays 255: "#ff0000" is opaque red. Empty or
// unreadable text gives the default grey.
Color ParseColor(const std::string& text) {
  unsigned r = 0, g = 0, b = 0, a = 255;
  if (std::sscanf(text.c_str(), "#%2x%2x%2x%2x", &r, &g, &b, &a) < 3) return {0.5f, 0.5f, 0.5f, 1};
  return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

Json ToJson(const LocalNotificationsFile::Pending& p) {
  const LocalNotification& n = p.notification;
  return Json{{"id", n.Id},
              {"fire_at", p.fireAt.ToIso()},
              {"title", n.Title},
              {"message", n.Message},
              {"ticker", n.Ticker},
              {"sound", n.Sound},
              {"vibrate", n.Vibrate},
              {"light", n.Light},
              {"small_icon", n.SmallIcon},
              {"small_icon_color", ColorText(n.SmallIconColor)},
              {"large_icon", n.LargeIcon}};
}

// Only id and fire_at are required; other absent keys take defaults. A missing required key or a
// value of the wrong type throws, and PendingNotifications catches it.
LocalNotificationsFile::Pending FromJson(const Json& j) {
  LocalNotificationsFile::Pending p;
  LocalNotification& n = p.notification;
  n.Id = j.at("id").get<int>();
  const auto fireAt = DateTime::Parse(j.at("fire_at").get<std::string>());
  if (!fireAt) throw std::runtime_error("fire_at is not a date and time");
  p.fireAt = *fireAt;
  n.Title = j.value("title", "");
  n.Message = j.value("message", "");
  n.Ticker = j.value("ticker", "");
  n.Sound = j.value("sound", true);
  n.Vibrate = j.value("vibrate", true);
  n.Light = j.value("light", true);
  n.SmallIcon = j.value("small_icon", "");
  n.SmallIconColor = ParseColor(j.value("small_icon_color", ""));
  n.LargeIcon = j.value("large_icon", "");
  return p;
}

}  // namespace

std::filesystem::path LocalNotificationsFile::FilePath() {
  return Device::dataDirectory() / "notifications.json";
}

// All or nothing: one entry that cannot be read makes the result empty, with a warning. A file
// that cannot be opened counts as an empty schedule and is not logged.
std::vector<LocalNotificationsFile::Pending> LocalNotificationsFile::PendingNotifications() const {
  const std::filesystem::path path = FilePath();
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  std::vector<Pending> out;
  try {
    const Json document = Json::parse(text.str());
    for (const Json& entry : document.at("pending"))
      out.push_back(FromJson(entry));
  } catch (const std::exception& e) {
    Log::Warning("Notification schedule " + path.string() + " not read: " + e.what());
    return {};
  }
  return out;
}

void LocalNotificationsFile::CancelAll() {
  Write({});
}

void LocalNotificationsFile::Schedule(const LocalNotification& notification) {
  std::vector<Pending> pending = PendingNotifications();
  // The delay becomes an absolute local time here, so the stored entry does not depend on when it
  // is read back.
  pending.push_back({notification, Device::LocalNow().AddSeconds(notification.DelaySeconds)});
  Write(pending);
}

void LocalNotificationsFile::Write(const std::vector<Pending>& pending) {
  Json list = Json::array();
  for (const Pending& p : pending)
    list.push_back(ToJson(p));
  const std::string text =
      Json{{"pending", std::move(list)}}.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";

  const std::filesystem::path path = FilePath();
  const std::filesystem::path temp = path.string() + ".tmp";
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    if (!out) {
      Log::Error("Notification schedule " + temp.string() + " cannot be written");
      out.close();
      // Nothing half written (or empty) is left beside the schedule.
      std::filesystem::remove(temp, ec);
      return;
    }
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    Log::Error("Notification schedule " + path.string() + " not replaced: " + ec.message());
    std::filesystem::remove(temp, ec);
  }
}

}  // namespace quill
