/*
 * Hands out the current ads service: the installed one, or else a local one built on first need.
 */
#include "platform/outside/ads_service.hpp"

#include "platform/outside/ads_service_local.hpp"

namespace quill {
namespace {

AdsService* installed = nullptr;

}  // namespace

AdsService* AdsService::Instance() {
  static LocalAdsService local;
  return installed ? installed : &local;
}

void AdsService::SetInstance(AdsService* service) {
  installed = service;
}

}  // namespace quill
