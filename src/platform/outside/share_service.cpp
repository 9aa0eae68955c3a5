#include "platform/outside/share_service.hpp"

#include "platform/outside/outside_services.hpp"

namespace quill {

ShareService& ShareService::Instance() {
  return *OutsideServices::Installed().share;
}

}  // namespace quill
