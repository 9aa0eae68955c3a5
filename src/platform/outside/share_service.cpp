/*
 * Hands out the installed share service, or a local one built on the first call to Instance.
 */
#include "platform/outside/share_service.hpp"

#include "platform/outside/share_service_local.hpp"

namespace quill {
namespace {

ShareService* installed = nullptr;

}  // namespace

ShareService& ShareService::Instance() {
  static LocalShareService local;
  return installed ? *installed : local;
}

void ShareService::SetInstance(ShareService* service) {
  installed = service;
}

}  // namespace quill
