#include <gtest/gtest.h>

#include "platform/sdl/shared/sdl_image_codec.hpp"

namespace quill::test {
namespace {

// Tests decode and write PNGs without starting a backend; they use the backends' codec.
class ImageCodecEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { SdlImageCodec::InstallShared(); }
};

const auto* const kImageCodec = ::testing::AddGlobalTestEnvironment(new ImageCodecEnvironment);

}  // namespace
}  // namespace quill::test
