#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/particles/particle_system.hpp"
#include "platform/engine/random.hpp"
#include "platform/engine/scene_object.hpp"

namespace quill {
namespace {

constexpr float kStep = 0.125f;

struct ParticleSystemTest : ::testing::Test {
  Engine engine;
  void Ticks(int n) {
    for (int i = 0; i < n; ++i)
      engine.Tick(kStep);
  }
  ParticleSystem* Make(const char* name, SceneObject* parent = nullptr) {
    auto* p = SceneObject::Create(name, parent)->AddComponent<ParticleSystem>();
    p->playOnAwake = false;
    return p;
  }
};

TEST_F(ParticleSystemTest, EmitsByRateAndBurstsUpToTheCap) {
  struct Case {
    float rate;
    std::vector<ParticleSystem::Burst> bursts;
    int maxParticles;
    int frames;
    int expected;
  };
  const Case cases[] = {
      {8, {}, 1000, 8, 8},  // one second at 8 per second
      {8, {}, 1000, 3, 3},  // whole particles only: 3 of 3.0
      {0, {{0, 5}, {0.5f, 2}}, 1000, 3, 5},
      {0, {{0, 5}, {0.5f, 2}}, 1000, 4, 7},
      {100, {}, 20, 8, 20},
  };
  for (const auto& c : cases) {
    ParticleSystem* p = Make("fx");
    p->emissionRate = c.rate;
    p->bursts = c.bursts;
    p->maxParticles = c.maxParticles;
    p->Play();
    Ticks(c.frames);
    EXPECT_EQ(p->particleCount(), c.expected) << c.rate << " per s, " << c.frames << " frames";
    SceneObject::Destroy(p->owner());
  }
}

TEST_F(ParticleSystemTest, SameSeedSameParticles) {
  auto run = [this] {
    Random::InitState(1234);
    ParticleSystem* p = Make("fx");
    p->emissionRate = 16;
    p->coneAngle = 90;
    p->startRadius = 3;
    p->gravity = {0, -9.8f};
    p->Play();
    Ticks(6);
    std::vector<Vector2> at;
    for (const auto& q : p->particles())
      at.push_back(q.position);
    // Gone before the next run draws from the generator.
    SceneObject::Destroy(p->owner());
    engine.Tick(kStep);
    return at;
  };
  const auto first = run();
  const auto second = run();
  ASSERT_EQ(first.size(), 12u);
  EXPECT_EQ(first, second);
  EXPECT_NE(first[0], first[1]) << "the cone and radius spread them";
}

TEST_F(ParticleSystemTest, ParticlesFlyFallAndFadeOverTheirLife) {
  ParticleSystem* p = Make("fx");
  p->emissionRate = 0;
  p->bursts = {{0, 1}};
  p->coneAngle = 0;
  p->direction = {1, 0};
  p->startSpeed = 8;
  p->startLifetime = 1;
  p->gravity = {0, -8};
  p->colorOverLifetime = {{0, Color{1, 1, 1, 1}}, {1, Color{1, 1, 1, 0}}};
  p->sizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 3);
  p->Play();
  Ticks(5);  // emitted in frame 1, then four steps: half its life
  ASSERT_EQ(p->particleCount(), 1);
  const auto& q = p->particles()[0];
  EXPECT_FLOAT_EQ(q.position.x, 4);
  EXPECT_LT(q.position.y, 0);
  EXPECT_FLOAT_EQ(q.color.a, 0.5f);
  EXPECT_FLOAT_EQ(q.size, 2);
  Ticks(4);
  EXPECT_EQ(p->particleCount(), 0);
}

// A particle is drawn in the frame it is born, so it must already wear the colour and size its
// curves give at the start of its life (here a ring that grows and fades in from nothing).
TEST_F(ParticleSystemTest, ANewbornParticleHasItsStartOfLifeColourAndSize) {
  ParticleSystem* p = Make("fx");
  p->startSize = 2;
  p->startColor = {1, 0.5f, 1, 1};
  p->colorOverLifetime = {{0, Color{1, 1, 1, 0}}, {1, Color{1, 1, 1, 1}}};
  p->sizeOverLifetime = AnimationCurve::Linear(0, 0.25f, 1, 1);
  p->Emit(1);
  ASSERT_EQ(p->particleCount(), 1);
  EXPECT_FLOAT_EQ(p->particles()[0].size, 0.5f);
  EXPECT_FLOAT_EQ(p->particles()[0].color.a, 0);
  EXPECT_FLOAT_EQ(p->particles()[0].color.g, 0.5f);
}

// A short burst with a long-lived child: the effect stays alive until the child has finished.
TEST_F(ParticleSystemTest, AliveTestCountsChildSystems) {
  ParticleSystem* parent = Make("fx");
  parent->looping = false;
  parent->duration = 0.25f;
  parent->emissionRate = 0;
  parent->bursts = {{0, 3}};
  parent->startLifetime = 0.5f;
  ParticleSystem* child = Make("sparks", &parent->gameObject());
  child->looping = false;
  child->duration = 0.25f;
  child->emissionRate = 0;
  child->bursts = {{0, 2}};
  child->startLifetime = 1.5f;
  parent->Play();  // plays the child too
  EXPECT_TRUE(child->isEmitting());
  Ticks(6);
  EXPECT_FALSE(parent->IsAlive(false));
  EXPECT_TRUE(parent->IsAlive());
  Ticks(8);
  EXPECT_FALSE(parent->IsAlive());
}

TEST_F(ParticleSystemTest, SubEmitterFiresWhereEachParticleDies) {
  ParticleSystem* parent = Make("fx");
  parent->emissionRate = 0;
  parent->bursts = {{0, 3}};
  parent->looping = false;
  parent->startLifetime = 0.25f;
  parent->startSpeed = 0;
  parent->gameObject().SetLocalPosition({10, 20, 0});
  ParticleSystem* child = Make("pop", &parent->gameObject());
  child->emissionRate = 0;
  child->looping = false;
  child->startSpeed = 0;
  child->startLifetime = 2;
  child->worldSpace = true;
  parent->AddSubEmitterOnDeath(child, 4);
  parent->Play(false);
  Ticks(3);
  ASSERT_EQ(child->particleCount(), 12);
  EXPECT_EQ(child->particles()[0].position, (Vector2{10, 20}));
}

// Particles leave the emitter's object wherever it stands; in world space they then stay where
// they were born when the object moves on, in local space they go with it.
TEST_F(ParticleSystemTest, ParticlesAreBornAtTheEmitterInEitherSpace) {
  struct Case {
    bool worldSpace;
    Vector2 firstAfterMove;  // in the system's own space
  };
  for (const Case c : {Case{false, {0, 0}}, Case{true, {10, 20}}}) {
    SCOPED_TRACE(c.worldSpace ? "world space" : "local space");
    ParticleSystem* p = Make("fx");
    p->startSpeed = 0;
    p->worldSpace = c.worldSpace;
    p->gameObject().SetLocalPosition({10, 20, 0});
    p->Emit(1);
    p->gameObject().SetLocalPosition({50, 20, 0});
    p->Emit(1);
    ASSERT_EQ(p->particleCount(), 2);
    EXPECT_EQ(p->particles()[0].position, c.firstAfterMove);
    EXPECT_EQ(p->particles()[1].position, (c.worldSpace ? Vector2{50, 20} : Vector2{0, 0}));
  }
}

TEST_F(ParticleSystemTest, StopKeepsLivingParticlesAndClearRemovesThem) {
  ParticleSystem* p = Make("fx");
  p->emissionRate = 8;
  p->Play();
  Ticks(4);
  p->Stop();
  Ticks(4);
  EXPECT_EQ(p->particleCount(), 4);
  EXPECT_TRUE(p->IsAlive());
  p->Clear();
  EXPECT_FALSE(p->IsAlive());
}

}  // namespace
}  // namespace quill
