/*
 * Looks the service up on every call; nothing is cached here.
 */
#include "platform/outside/ads_service.hpp"

#include "platform/outside/outside_services.hpp"

namespace quill {

AdsService* AdsService::Instance() {
  return OutsideServices::Installed().ads;
}

}  // namespace quill
