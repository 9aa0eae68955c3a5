#include "app/input/ui_manager.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"

namespace quill {
namespace {

// Stands for the canvas's touch receiver: only its enabled switch matters here.
class FakeReceiver : public Component {};

// Counts the calls instead of drawing, so a test can tell hidden once from hidden again.
class FakeIndicator : public LoadingIndicator {
 public:
  void ShowIndicator() override { ++shown; }
  void HideIndicator() override { ++hidden; }
  int shown = 0;
  int hidden = 0;
};

// The engine is a member, so it exists before the constructor body creates the canvas. The manager
// switches the receiver it is given through Raycaster, which is why the two are tied together
// here.
struct UIManagerRig {
  UIManagerRig() {
    SceneObject* canvas = SceneObject::Create("Canvas");
    receiver = canvas->AddComponent<FakeReceiver>();
    manager = canvas->AddComponent<UIManager>();
    manager->Raycaster = receiver;
  }
  ~UIManagerRig() {
    engine.Shutdown();
    LoadingIndicator::SetInstance(nullptr);
  }
  Engine engine;
  FakeReceiver* receiver = nullptr;
  UIManager* manager = nullptr;
};

// 'B' blocks, 'U' unblocks; after each step the receiver's state and Blocked are checked.
struct BlockCase {
  const char* label;
  std::string calls;
  // One character for each call. For "BBUU" the open blocks number 1, 2, 1, 0, so input comes back
  // with the last call: "0001".
  std::string inputOnAfterEach;  // '1' on, '0' off
  int warnings;
};

class UIManagerBlockTest : public testing::TestWithParam<BlockCase> {};

TEST_P(UIManagerBlockTest, InputIsOffWhileAnyBlockIsOpen) {
  const BlockCase& c = GetParam();
  UIManagerRig rig;
  LogCapture log;
  for (size_t i = 0; i < c.calls.size(); ++i) {
    if (c.calls[i] == 'B') {
      rig.manager->Block(false);
    } else {
      rig.manager->Unblock();
    }
    const bool on = c.inputOnAfterEach[i] == '1';
    EXPECT_EQ(rig.receiver->enabled(), on) << "after call " << i;
    EXPECT_EQ(rig.manager->Blocked(), !on) << "after call " << i;
  }
  // An Unblock() with nothing open is warned about and otherwise ignored. In "BUU" the second U
  // gives the one warning, and input stays on.
  EXPECT_EQ(log.Count(LogLevel::Warning, "Unblock() does not match Block()"), c.warnings);
  // A count below zero would let a later Block() bring it just to zero and leave input on; "UBU"
  // checks that case with its "101".
  EXPECT_GE(rig.manager->BlockCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Sequences, UIManagerBlockTest,
                         testing::Values(BlockCase{"Nested", "BBUU", "0001", 0},
                                         BlockCase{"Balanced", "BUBU", "0101", 0},
                                         BlockCase{"UnmatchedUnblock", "U", "1", 1},
                                         BlockCase{"UnmatchedThenBlock", "UBU", "101", 1},
                                         BlockCase{"OneUnblockTooMany", "BUU", "011", 1}),
                         [](const auto& info) { return info.param.label; });

// The open blocks go 1, 2, 1, 0. The inner Unblock() must leave the indicator up, and the one that
// reaches zero hides it. The last pair of calls asked for no indicator, so hidden stays at 1.
TEST(UIManagerTest, LoaderShownByABlockIsHiddenWhenAllBlocksEnd) {
  UIManagerRig rig;
  FakeIndicator indicator;
  LoadingIndicator::SetInstance(&indicator);
  rig.manager->Block(true);
  rig.manager->Block(false);
  rig.manager->Unblock();
  EXPECT_EQ(indicator.shown, 1);
  EXPECT_EQ(indicator.hidden, 0);
  rig.manager->Unblock();
  EXPECT_EQ(indicator.hidden, 1);
  rig.manager->Block(false);
  rig.manager->Unblock();
  EXPECT_EQ(indicator.hidden, 1);
}

TEST(UIManagerTest, SecondManagerIsReportedAndTakesOver) {
  UIManagerRig rig;
  LogCapture log;
  rig.manager->Block(false);
  UIManager* second = SceneObject::Create("Canvas2")->AddComponent<UIManager>();
  EXPECT_EQ(log.Count(LogLevel::Error, "UIManager::Instance already created"), 1);
  EXPECT_EQ(UIManager::Instance(), second);
  // The new manager starts with its own count: the block still open on the first one does not
  // carry over.
  EXPECT_FALSE(second->Blocked());
}

}  // namespace
}  // namespace quill
