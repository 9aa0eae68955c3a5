/*
 * Runs the visual effects frame by frame, at 60 frames a second, and checks when they start, how
 * much they show and when they go. Many tests pass an object to FramesToLive and compare the
 * frames it survived with the length of its clip or particles. Effects built by hand are often
 * assembled while inactive and then activated, so that their settings and children are in place
 * when they start. The UI emitter tests count visible particles and running sequences instead, and
 * the last test follows a hint grant from the profile to the coins' arrival.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/input/ui_manager.hpp"
#include "app/profile/profile.hpp"
#include "differences/found_manager.hpp"
#include "effects/autodestroy_particle_system_component.hpp"
#include "effects/effect_templates.hpp"
#include "effects/flying_animation_component.hpp"
#include "effects/hint_reward_flight.hpp"
#include "effects/image_animation_component.hpp"
#include "effects/particle_animation_component.hpp"
#include "effects/ui_particle_system.hpp"
#include "effects/win_celebration.hpp"
#include "platform/engine/anim/animation.hpp"
#include "platform/engine/particles/particle_system.hpp"
#include "platform/engine/ui/canvas.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/rect_transform.hpp"
#include "support/app_fixture.hpp"
#include "support/hog_fixture.hpp"

namespace quill {
namespace {

using test::AppFixture;
using test::PictureRig;

// A one-shot system that throws count particles living lifetime seconds.
ParticleSystem* Burst(SceneObject* object, float lifetime, bool playOnAwake = true) {
  auto* ps = object->AddComponent<ParticleSystem>();
  ps->looping = false;
  // The emission window is kept much shorter than the lifetimes used, so the particles' lifetime
  // decides when the system is over.
  ps->duration = 0.05f;
  ps->emissionRate = 0;
  // Five particles leave at time zero and, with a zero emission rate, none follow.
  ps->bursts = {{0, 5}};
  ps->startLifetime = lifetime;
  ps->playOnAwake = playOnAwake;
  return ps;
}

// Frames until the object is gone; -1 if it outlives limit frames.
int FramesToLive(AppFixture& app, SceneObject* object, int limit = 600) {
  // The token is taken before any frame runs, because it can still be asked once the object is
  // gone, when the pointer must no longer be used.
  const auto life = object->lifetime();
  for (int f = 0; f < limit; ++f) {
    // Checking ahead of the frame gives 0 for an object that is already gone.
    if (life.expired()) return f;
    app.Frames(1);
  }
  // The last frame has not been checked yet: an object that went in it returns limit, and only one
  // still there returns -1.
  return life.expired() ? limit : -1;
}

TEST(ParticleEffectTest, AnEffectStaysUntilItsLongestChildSystemHasFinished) {
  struct Case {
    float own, child;
  };
  // A child time of 0 means no child at all. The other two cases let the child outlast the parent
  // and the parent outlast the child.
  for (const Case c : {Case{0.5f, 0}, Case{0.5f, 1.5f}, Case{1, 0.25f}}) {
    AppFixture app;
    SceneObject* root = SceneObject::Create("Effect");
    // Held inactive until the child and the component have been added, so nothing plays on a
    // half-built effect.
    root->SetActive(false);
    Burst(root, c.own);
    if (c.child > 0) Burst(SceneObject::Create("Child", root), c.child);
    root->AddComponent<AutodestroyParticleSystemComponent>();
    root->SetActive(true);
    const float longest = std::max(c.own, c.child);
    const int frames = FramesToLive(app, root);
    // For 0.5 s with a 1.5 s child the object should last about 90 frames, give or take three.
    EXPECT_NEAR(frames / 60.0f, longest, 3 / 60.0f) << c.own << " / " << c.child;
  }
}

TEST(ParticleEffectTest, AParticleAnimationNotPlayingByTheFirstFrameGoesInIt) {
  struct Case {
    const char* name;
    bool playOnAwake, playBeforeFirstFrame;
    int minimumFrames;
  };
  // A minimum of 0 marks the effect that must be gone after at most one frame. The others carry a
  // one-second burst, about 60 frames, and must last between 50 and 64.
  const Case cases[] = {{"idle", false, false, 0},
                        {"playing from creation", true, false, 50},
                        {"started by Play", false, true, 50}};
  for (const Case& c : cases) {
    AppFixture app;
    SceneObject* root = SceneObject::Create("Effect");
    auto* fx = root->AddComponent<ParticleAnimationComponent>();
    fx->ParticleSystem = Burst(root, 1, c.playOnAwake);
    // Called before any frame has run, so the effect is already playing when the first-frame check
    // comes.
    if (c.playBeforeFirstFrame) fx->Play();
    const int frames = FramesToLive(app, root);
    EXPECT_GE(frames, c.minimumFrames) << c.name;
    EXPECT_LE(frames, c.minimumFrames == 0 ? 1 : 64) << c.name;
  }
}

TEST(ImageAnimationTest, AClipWithTheEndEventRemovesItsObjectAndOneWithoutLeavesIt) {
  for (const bool withEvent : {true, false}) {
    AppFixture app;
    SceneObject* root = SceneObject::Create("Mark");
    root->SetActive(false);
    root->SetLocalPosition({12, 34, 56});
    auto clip = std::make_shared<AnimationClip>("pop", 0.5f);
    clip->SetCurve("", AnimatedProperty::Scale, AnimationCurve::Linear(0, 0, 0.5f, 1));
    // The event sits at the very end of the clip, 0.5 s or 30 frames in.
    if (withEvent) clip->AddEvent(0.5f, ImageAnimationComponent::EndEventName);
    auto* player = root->AddComponent<Animation>();
    player->AddClip(clip, "pop");
    player->playAutomatically = true;
    root->AddComponent<ImageAnimationComponent>();
    root->SetActive(true);
    app.Frames(1);
    // Only z is reset; x and y must keep the values set before activation.
    EXPECT_EQ(root->localPosition(), (Vector3{12, 34, 0})) << "flattened onto its parent";
    const int frames = FramesToLive(app, root, 120);
    if (withEvent) {
      // One frame has already run before the count starts, which the tolerance of two absorbs.
      EXPECT_NEAR(frames, 30, 2);
    } else {
      // 120 frames is four times the clip's length, so -1 means that the end of the clip alone
      // does not remove the object.
      EXPECT_EQ(frames, -1);
    }
  }
}

TEST(GameEffectsTest, TheMissCrossPopsFadesAndGoes) {
  PictureRig rig;
  SceneObject* miss = rig.hub->MissClickedTemplate.Instantiate(nullptr, {});
  ASSERT_NE(miss->FindChild("Cross"), nullptr);
  rig.Frames(1);
  EXPECT_TRUE(miss->GetComponent<Animation>()->isPlaying());
  const int frames = FramesToLive(rig.app, miss, 120);
  // 0.9 s at 60 frames a second is 54 frames, and the one run above falls within the tolerance.
  EXPECT_NEAR(frames, 54, 2) << "0.9 s of clip";
}

TEST(GameEffectsTest, AFoundMarksBurstThrowsSparksThatRemoveThemselves) {
  PictureRig rig;
  SceneObject* mark = rig.hub->FoundTemplate.Instantiate(nullptr, {30, 40, 0});
  mark->GetComponent<FoundManager>()->OnStart();
  rig.Frames(2);
  // Starting the mark does not throw sparks by itself; they appear only after DelayBeforeWin
  // below.
  EXPECT_EQ(mark->FindChild("SparkBurst(Clone)"), nullptr);
  mark->GetComponent<FoundManager>()->DelayBeforeWin(0.1f, 0);
  // Eight frames reach a little past the 0.1 s passed above, which is six frames.
  rig.Frames(8);
  SceneObject* sparks = mark->FindChild("SparkBurst(Clone)");
  ASSERT_NE(sparks, nullptr);
  EXPECT_GT(sparks->GetComponent<ParticleSystem>()->particleCount(), 0);
  const int frames = FramesToLive(rig.app, sparks, 120);
  // Also rules out -1, the answer for sparks that never go.
  EXPECT_GT(frames, 30);
  EXPECT_FALSE(mark->IsDestroyed()) << "the mark itself stays for the result screen";
}

TEST(GameEffectsTest, TheWinConfettiFallsAndRemovesItself) {
  PictureRig rig;
  RectTransform* layer = RectTransform::Create("Celebration", &rig.hub->gameObject());
  layer->StretchToParent();
  auto* celebration = layer->gameObject().AddComponent<WinCelebration>();
  rig.Frames(1);
  // The layer creates no confetti on its own; the hub's win event brings it.
  EXPECT_EQ(celebration->Confetti(), nullptr);
  rig.hub->BeforeWin();
  // Read with no frame in between, so the confetti has to be created while the event is being
  // raised.
  SceneObject* confetti = celebration->Confetti();
  ASSERT_NE(confetti, nullptr);
  rig.Frames(30);
  EXPECT_GT(confetti->GetComponent<UIParticleSystem>()->VisibleParticleCount(), 10);
  const int frames = FramesToLive(rig.app, confetti, 600);
  // Counted after the 30 frames above, so the confetti lasts more than 2.5 s in all, yet goes
  // within the limit.
  EXPECT_GT(frames, 120);
  // The accessor must give null once the object has removed itself, not a stale pointer.
  EXPECT_EQ(celebration->Confetti(), nullptr);
}

// A UI emitter on a 200-unit-wide element; the pool builds when the object is activated.
UIParticleSystem* MakeEmitter(const std::function<void(UIParticleSystem&)>& settings = {}) {
  SceneObject* canvas = SceneObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  RectTransform* rt = RectTransform::Create("Emitter", canvas);
  rt->sizeDelta = {200, 20};
  rt->gameObject().SetActive(false);
  auto* fx = rt->gameObject().AddComponent<UIParticleSystem>();
  // Settings are applied while the object is inactive because the pool is sized on activation; a
  // later change to Lifetime leaves the pool as it was.
  if (settings) settings(*fx);
  rt->gameObject().SetActive(true);
  return fx;
}

TEST(UIParticleSystemTest, WithTheDefaultsTenAParticleSecondComeFromAPoolOf56AndKeepComing) {
  AppFixture app;
  UIParticleSystem* fx = MakeEmitter();
  // Five seconds of life x 10 a second x 1.1, plus 1, is 56 slots.
  EXPECT_EQ(fx->ParticlePool.size(), 56u);
  // Half of the element's 200-unit width, so the range reaches equally far to both sides of the
  // centre.
  EXPECT_FLOAT_EQ(fx->XRange, 100);
  for (const Image* p : fx->ParticlePool)
    EXPECT_FALSE(p->gameObject().activeSelf());
  app.Frames(60);
  EXPECT_NEAR(fx->VisibleParticleCount(), 10, 1);
  app.Frames(240);
  // After 300 frames the first particles reach the end of their life, so the number in view levels
  // off at 5 x 10 = 50.
  EXPECT_NEAR(fx->VisibleParticleCount(), 50, 1) << "five seconds of life at ten a second";
  app.Frames(120);
  EXPECT_TRUE(fx->IsPlaying) << "looping goes on past its duration";
  EXPECT_NEAR(fx->VisibleParticleCount(), 50, 1);
}

TEST(UIParticleSystemTest, NoGenerationEmitsNothingAndAShortCycleStops) {
  AppFixture app;
  UIParticleSystem* none = MakeEmitter(
      [](UIParticleSystem& fx) { fx.GenerationOverDuration = AnimationCurve::Constant(0); });
  UIParticleSystem* once = MakeEmitter([](UIParticleSystem& fx) {
    fx.Looping = false;
    fx.Duration = 1;
    fx.Lifetime = 0.5f;
  });
  // Half a second in, the short emitter is still inside its one-second cycle.
  app.Frames(30);
  EXPECT_EQ(none->VisibleParticleCount(), 0);
  EXPECT_GT(once->VisibleParticleCount(), 0);
  // Frame 92 is past the 60-frame cycle, so emission must have ended.
  app.Frames(62);
  EXPECT_FALSE(once->IsPlaying);
  // The last particles leave by about frame 60 and live 30 frames, so by frame 132 nothing is left
  // and the emitter is no longer alive.
  app.Frames(40);
  EXPECT_EQ(once->VisibleParticleCount(), 0);
  EXPECT_FALSE(once->IsAlive());
  EXPECT_EQ(none->VisibleParticleCount(), 0);
}

TEST(UIParticleSystemTest, ASlotStillFlyingIsNotRestartedAndASecondPlayRunsBeside) {
  AppFixture app;
  // A pool of 3 (0.5 s x 4 a second x 1.1 + 1) whose particles live longer than a round of it.
  UIParticleSystem* fx = MakeEmitter([](UIParticleSystem& f) {
    f.Lifetime = 0.5f;
    f.EmissionsPerSecond = 4;
    // Kept from starting on activation, so that Lifetime can be raised between the building of the
    // pool and the first particle.
    f.PlayOnAwake = false;
  });
  ASSERT_EQ(fx->ParticlePool.size(), 3u);
  // The pool stays at three slots, while particles now live 2 s. At four a second the slots come
  // round again after 0.75 s, with the first particle still flying.
  fx->Lifetime = 2;
  fx->Play();
  app.Frames(70);
  // Four slots came up in the first second, one of them a particle still in flight.
  EXPECT_EQ(fx->VisibleParticleCount(), 3);
  EXPECT_EQ(fx->RunningSequenceCount(), 4u) << "one emission and three flights, none doubled";

  fx->Play();
  EXPECT_EQ(fx->RunningSequenceCount(), 5u) << "a second emission beside the first";
}

TEST(HintRewardFlightTest, GrantedHintsFlyAsCoinsToTheButtonBehindAnInputBlock) {
  struct Case {
    int granted, coins;
  };
  // 25 hints are shown as only ten coins, and a change of -1, a hint spent, sends none and never
  // blocks input.
  for (const Case c : {Case{3, 3}, Case{25, 10}, Case{-1, 0}}) {
    AppFixture app;
    Device::SetAssetDirectory(QUILLMERE_ASSET_DIR);
    Profile::Initialize();
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    auto* ui = canvas->AddComponent<UIManager>();
    RectTransform* flyingLayer = RectTransform::Create("Flying", canvas);
    flyingLayer->StretchToParent();
    auto* flying = flyingLayer->gameObject().AddComponent<FlyingAnimationComponent>();
    FlyingAnimationComponentInfo coin;
    coin.Template = EffectTemplates::FlyingCoin();
    flying->Objects.push_back(coin);
    RectTransform* button =
        RectTransform::Create("HintButton", canvas, {1, 0}, {100, 100}, {-80, 80});
    RectTransform* rewardLayer = RectTransform::Create("Reward", canvas);
    rewardLayer->StretchToParent();
    auto* reward = rewardLayer->gameObject().AddComponent<HintRewardFlight>();
    reward->Flying = flying;
    reward->Target.Reset(button);
    std::vector<int> arrivals;
    reward->CoinArrivedEvent.Add([&](int n) { arrivals.push_back(n); });

    // The flight is not called directly: the change of the resource in the profile sets it off,
    // and the block must be up before this call returns.
    Profile::ChangeResourceAmount(DifferenceResourceName::Hint, c.granted);
    EXPECT_EQ(ui->Blocked(), c.coins > 0) << c.granted;
    if (c.coins > 0) {
      // The first coin leaves from the middle of the screen.
      const SceneObject* first = flying->SpawnedObjects().front().Get();
      ASSERT_NE(first, nullptr);
      EXPECT_NEAR(first->localPosition().x, 0, 0.5f);
      EXPECT_NEAR(first->localPosition().y, 0, 0.5f);
    }
    // 150 frames, 2.5 s, is enough for ten coins to land, for the block to lift and for the
    // button's pulse to end.
    app.Frames(150);
    // One event per coin is expected, so 25 hints still give ten arrivals.
    EXPECT_EQ(static_cast<int>(arrivals.size()), c.coins) << c.granted;
    EXPECT_FALSE(ui->Blocked()) << c.granted;
    EXPECT_EQ(button->gameObject().localScale(), (Vector3{1, 1, 1})) << "the pulse settles";
  }
}

}  // namespace
}  // namespace quill
