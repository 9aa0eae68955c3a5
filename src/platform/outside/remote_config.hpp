#pragma once

#include <string>

#include "platform/engine/event.hpp"
#include "platform/outside/outside_services.hpp"

namespace quill {

// Remote configuration: values by key that arrive some time after start-up.
//
// Contract:
// - Fetch() asks for fresh values. It never raises UpdatedEvent itself: the event follows on a
//   later frame, on the main thread, once values are there (a service with nothing to deliver
//   never raises it).
// - The getters answer the value last delivered under key, converted to the asked type, or
//   defaultValue when the key is absent or its value is of another kind. They never fail.
// - Values stay until the next delivery replaces them; nothing is saved on the device.
class RemoteConfig {
 public:
  virtual ~RemoteConfig() = default;

  virtual void Fetch() = 0;
  virtual bool HasKey(const std::string& key) const = 0;
  virtual int GetInt(const std::string& key, int defaultValue) const = 0;
  virtual float GetFloat(const std::string& key, float defaultValue) const = 0;
  virtual std::string GetString(const std::string& key, const std::string& defaultValue) const = 0;

  // Raised each time fresh values have arrived.
  Event<> UpdatedEvent;

  // The service the game talks to (OutsideServices); null when none is installed.
  static RemoteConfig* Instance() { return OutsideServices::Installed().remoteConfig; }
};

}  // namespace quill
