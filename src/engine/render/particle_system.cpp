/*
 * Simulates particles on the CPU and draws them as view-facing quads in one draw. OnFrame calls
 * Simulate, which ages and moves the live particles, drops the dead, lets out new ones through
 * Emit and Spawn, and refits the bounds. Gather rebuilds one mesh from the particle list for the
 * view it is given. Positions are in world or object space according to worldSpace; Spawn,
 * Simulate and Gather must agree on which, so changing it while particles live misplaces them.
 */
#include "engine/render/particle_system.h"

#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace tipper {

namespace {

constexpr float kGravity = 9.81f;  // m/s²
constexpr int kSpriteSize = 64;    // pixels a side of the default round sprite

// Scales by a random factor around 1: a value of 2 with variation 0.2 lands between 1.6 and 2.4.
float Vary(float value, float variation) {
  return value * (1 + Runtime::Get().random().Range(-variation, variation));
}

std::shared_ptr<Texture> RoundSprite() {
  static AppStatic<std::shared_ptr<Texture>> sprite;
  if (!*sprite) {
    Image image{kSpriteSize, kSpriteSize,
                std::vector<uint8_t>(static_cast<size_t>(kSpriteSize) * kSpriteSize * 4)};
    for (int y = 0; y < kSpriteSize; ++y) {
      for (int x = 0; x < kSpriteSize; ++x) {
        // Pixel centres map to the range -1 to 1. Alpha falls from the middle to 0 at the
        // inscribed circle, eased by a smoothstep: at r = 0.25 the linear 0.75 becomes 0.84.
        const float dx = (x + 0.5f) / kSpriteSize * 2 - 1, dy = (y + 0.5f) / kSpriteSize * 2 - 1;
        const float r = std::sqrt(dx * dx + dy * dy);
        const float alpha = Maths::Clamp01(1 - r);
        image.SetPixel(x, y, {1, 1, 1, alpha * alpha * (3 - 2 * alpha)});
      }
    }
    *sprite = Texture::FromImage(std::move(image), {.filter = TextureFilter::kLinear});
  }
  return *sprite;
}

}  // namespace

void ParticleBurst::Describe(Struct<ParticleBurst>& s) {
  s.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count);
}

void ParticleSystem::Describe(Type<ParticleSystem>& type) {
  type.Field("duration", &ParticleSystem::duration)
      .Field("looping", &ParticleSystem::looping)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("variation", &ParticleSystem::variation)
      .Field("gravityModifier", &ParticleSystem::gravityModifier)
      .Field("emissionRate", &ParticleSystem::emissionRate)
      .Field("bursts", &ParticleSystem::bursts)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("coneAngle", &ParticleSystem::coneAngle)
      .Field("shapeRadius", &ParticleSystem::shapeRadius)
      .Field("worldSpace", &ParticleSystem::worldSpace)
      .Field("endColor", &ParticleSystem::endColor)
      .Field("endSize", &ParticleSystem::endSize)
      .Field("velocityStretch", &ParticleSystem::velocityStretch)
      .Field("material", &ParticleSystem::material)
      .Operation("Play", &ParticleSystem::Play)
      .Operation("Stop", &ParticleSystem::Stop)
      .Operation("Clear", &ParticleSystem::Clear)
      .Operation("Emit", &ParticleSystem::Emit);
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleSystem::OnFrame() { Simulate(Time::deltaTime()); }

void ParticleSystem::Play() {
  // Calling Play while already playing changes nothing; after a stop it starts the cycle afresh,
  // so a burst at time 0 fires again.
  if (!playing_) {
    cycleTime_ = 0;
    emitDebt_ = 0;
  }
  playing_ = true;
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() {
  particles_.clear();
  bounds_ = {};
}

void ParticleSystem::Emit(int count) {
  // At the limit the rest of the count is dropped, not kept for later. Works whether or not the
  // system is playing.
  for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) Spawn();
}

void ParticleSystem::Spawn() {
  Random& random = Runtime::Get().random();
  Particle p;
  // A direction inside the cone around +z, spread evenly over its cap.
  const float cosMax = std::cos(Maths::Clamp(coneAngle, 0.0f, 180.0f) * Maths::kDegToRad);
  // Equal steps in z cut equal areas from a sphere, so a uniform z fills the cap evenly, where a
  // uniform angle would crowd the axis. At 25 degrees z runs from about 0.906 to 1.
  const float z = random.Range(cosMax, 1.0f);
  const float turn = random.Range(0.0f, 2 * Maths::kPi);
  const float s = std::sqrt(std::max(0.0f, 1 - z * z));
  Vec3 local{s * std::cos(turn), s * std::sin(turn), z};
  // The square root evens out starts over the disc: a draw of 0.25 gives half the radius, which
  // encloses a quarter of the area. Sharing the turn with the direction sends particles outwards
  // from the axis.
  const float radius = shapeRadius * std::sqrt(random.Value());
  Vec3 offset{radius * std::cos(turn), radius * std::sin(turn), 0};
  const Transform& t = transform();
  if (worldSpace) {
    p.position = t.TransformPoint(offset);
    p.velocity = t.TransformDirection(local) * Vary(startSpeed, variation);
  } else {
    p.position = offset;
    p.velocity = local * Vary(startSpeed, variation);
  }
  // The floor keeps Gather's age / lifetime from dividing by zero.
  p.lifetime = std::max(0.01f, Vary(startLifetime, variation));
  p.size = Vary(startSize, variation);
  p.color = startColor;
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float seconds) {
  if (seconds < 0) return;
  // Object-space particles need gravity turned into that space, so they still fall down the world
  // when the object is tilted.
  const Vec3 gravity =
      worldSpace ? Vec3(0, -kGravity * gravityModifier, 0)
                 : transform().InverseTransformDirection(Vec3(0, -kGravity * gravityModifier, 0));
  for (Particle& p : particles_) {
    p.age += seconds;
    p.velocity += gravity * seconds;
    p.position += p.velocity * seconds;
  }
  // Removal comes before emission, so the dead free room under maxParticles, and new particles
  // start at age 0, unmoved until the next step.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (playing_ && seconds > 0) {
    const float before = cycleTime_;
    cycleTime_ += seconds;
    for (const ParticleBurst& burst : bursts) {
      // Half-open window: a burst exactly at the end of one step fires in the next, not in both.
      if (burst.time >= before && burst.time < cycleTime_) Emit(burst.count);
    }
    // Carries the fraction over: at 10 a second and steps of 0.016 s, each adds 0.16, so the
    // seventh reaches 1.12, lets out one and keeps 0.12.
    emitDebt_ += emissionRate * seconds;
    const int due = static_cast<int>(emitDebt_);
    emitDebt_ -= due;
    Emit(due);
    if (cycleTime_ >= duration) {
      if (looping) {
        // With a 5 s cycle, 5.02 wraps to 0.02; bursts before 0.02 fire now because the next
        // window opens there. The epsilon avoids fmod by zero, which gives NaN.
        cycleTime_ = std::fmod(cycleTime_, std::max(duration, Maths::kEpsilon));
        for (const ParticleBurst& burst : bursts) {
          if (burst.time < cycleTime_) Emit(burst.count);
        }
      } else {
        playing_ = false;
      }
    }
  }

  bounds_ = {};
  const Mat4& world = transform().localToWorld();
  for (const Particle& p : particles_) {
    const Vec3 at = worldSpace ? p.position : Vec3(world * Vec4(p.position, 1));
    const float half = p.size * std::max(1.0f, endSize) * 0.5f;
    bounds_.Add(at - Vec3(half));
    bounds_.Add(at + Vec3(half));
  }
}

const Material& ParticleSystem::DrawMaterial() {
  if (material) return *material;
  static AppStatic<MaterialRef> fallback;
  if (!*fallback) {
    auto soft = std::make_shared<Material>(Shader::kParticle);
    soft->blend = BlendMode::kAlpha;
    soft->doubleSided = true;
    soft->SetMainTexture(RoundSprite());
    *fallback = soft;
  }
  return **fallback;
}

void ParticleSystem::Gather(const ViewInfo& view, std::vector<DrawItem>& out) {
  if (particles_.empty()) return;
  // The mesh is reused and the draw item points to it: another Gather, say for a second camera,
  // replaces the geometry of the first.
  Mesh& mesh = *mesh_;
  mesh.Clear();
  mesh.dynamic = true;
  const Mat4& world = transform().localToWorld();
  // Back to front, so blended particles cover each other properly. The keys
  // sit beside their indices: sorting thousands of snowflakes a frame is then
  // a walk through one array.
  order_.resize(particles_.size());
  for (size_t i = 0; i < particles_.size(); ++i) {
    const Vec3 at =
        worldSpace ? particles_[i].position : Vec3(world * Vec4(particles_[i].position, 1));
    order_[i] = {glm::dot(at - view.position, view.forward), static_cast<uint32_t>(i)};
  }
  std::sort(order_.begin(), order_.end(),
            [](const auto& a, const auto& b) { return a.first > b.first; });
  constexpr size_t kCorners = 4, kIndices = 6;
  mesh.positions.reserve(particles_.size() * kCorners);
  mesh.normals.reserve(particles_.size() * kCorners);
  mesh.colors.reserve(particles_.size() * kCorners);
  mesh.uvs.reserve(particles_.size() * kCorners);
  mesh.indices.reserve(particles_.size() * kIndices);
  for (const auto& [depth, i] : order_) {
    const Particle& p = particles_[i];
    const float life = Maths::Clamp01(p.age / p.lifetime);
    const Vec3 at = worldSpace ? p.position : Vec3(world * Vec4(p.position, 1));
    const float half = p.size * Maths::LerpUnclamped(1.0f, endSize, life) * 0.5f;
    // From white to the end colour; written out, as this runs for every particle.
    const Color tint{
        p.color.r * (1 + (endColor.r - 1) * life), p.color.g * (1 + (endColor.g - 1) * life),
        p.color.b * (1 + (endColor.b - 1) * life), p.color.a * (1 + (endColor.a - 1) * life)};
    Vec3 r = view.right * half, u = view.up * half;
    if (velocityStretch > 0) {
      // Long along the motion as seen on screen, as wide as the particle across it.
      Vec3 v = worldSpace ? p.velocity : Vec3(world * Vec4(p.velocity, 0));
      Vec3 onScreen = v - view.forward * glm::dot(v, view.forward);
      float length = glm::length(onScreen);
      // Motion straight along the view leaves no direction to normalise; such a particle stays an
      // unstretched quad.
      if (length > 1e-4f) {
        Vec3 along = onScreen / length;
        // At 10 m/s and a stretch of 0.1 s the streak gains 1 m, half of it at each end.
        u = along * (half + length * velocityStretch * 0.5f);
        r = glm::cross(view.forward, along) * half;
      }
    }
    const auto base = static_cast<uint32_t>(mesh.positions.size());
    const Vec3 corners[4] = {at - r - u, at - r + u, at + r + u, at + r - u};
    const Vec2 uvs[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    for (int k = 0; k < 4; ++k) {
      mesh.positions.push_back(corners[k]);
      mesh.normals.push_back(-view.forward);
      mesh.colors.push_back(tint);
      mesh.uvs.push_back(uvs[k]);
    }
    // Both triangles share corners 0 and 2; the second particle, with base 4, gets 4, 5, 6, 4, 6,
    // 7.
    for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(base + k);
  }
  mesh.bounds = bounds_;
  // The item's model matrix stays the identity, since the corners are already in world space.
  DrawItem item;
  item.mesh = &mesh;
  item.range = {0, static_cast<uint32_t>(mesh.indices.size())};
  item.material = &DrawMaterial();
  item.bounds = bounds_;
  item.layer = object().layer();
  item.castShadows = false;
  item.receiveShadows = false;
  out.push_back(item);
}

Renderable::DrawCount ParticleSystem::CountDraws(const ViewInfo&) {
  // One quad of two triangles a particle, all in one draw.
  if (particles_.empty()) return {};
  // Must match Gather: 100 particles make 600 indices, so 200 triangles.
  return {1, 2 * particleCount()};
}

}  // namespace tipper
