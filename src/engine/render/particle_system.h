#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/render/renderable.h"

namespace tipper {

/// A number of particles let out at once, `time` seconds into each cycle.
struct ParticleBurst {
  static void Describe(Struct<ParticleBurst>& s);
  float time = 0;  ///< seconds
  int count = 10;
  bool operator==(const ParticleBurst&) const = default;
};

/// Billboards simulated on the CPU in game time: exhaust, spray, dust, streams
/// of material. They leave from the object along its +z within a cone.
class ParticleSystem : public Renderable {
 public:
  static void Describe(Type<ParticleSystem>& type);

  float duration = 5;  ///< seconds of one cycle
  bool looping = true;
  bool playOnAwake = true;
  float startLifetime = 2;  ///< seconds
  float startSpeed = 5;     ///< metres a second
  float startSize = 1;      ///< metres
  Color startColor = Color::White();
  /// Each start value varies by up to this fraction, either way.
  float variation = 0.2f;
  /// Times the pull of gravity, 9.81 m/s² down.
  float gravityModifier = 0;
  float emissionRate = 10;  ///< particles a second while playing
  std::vector<ParticleBurst> bursts;
  int maxParticles = 1000;
  float coneAngle = 25;   ///< half-angle, degrees
  float shapeRadius = 0;  ///< metres around the object where they start
  /// Particles stay where they were let out rather than moving with the object.
  bool worldSpace = true;
  /// Colour and size at the end of a life, as factors of the start ones.
  Color endColor{1, 1, 1, 0};
  float endSize = 1;
  /// Seconds of travel a particle's length spans along its motion, as rain streaks; 0 keeps it
  /// round.
  float velocityStretch = 0;
  /// Null: a soft round sprite, blended.
  MaterialRef material;

  void Play();
  /// Stops letting out particles; those alive live on.
  void Stop();
  /// Removes every live particle.
  void Clear();
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }

  void OnEnable() override;
  void OnFrame() override;
  /// Advances by `seconds` of game time; the frame hook calls it.
  void Simulate(float seconds);

  Bounds worldBounds() const override { return bounds_; }
  void Gather(const ViewInfo& view, std::vector<DrawItem>& out) override;
  DrawCount CountDraws(const ViewInfo& view) override;
  /// Blended billboards never reach the shadow map.
  bool CastsShadows() const override { return false; }

 private:
  struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    Color color;
  };
  void Spawn();
  const Material& DrawMaterial();

  std::vector<Particle> particles_;
  bool playing_ = false;
  float cycleTime_ = 0;
  float emitDebt_ = 0;
  Bounds bounds_;
  std::shared_ptr<Mesh> mesh_ = std::make_shared<Mesh>();
  /// Depth along the view and index of each particle, sorted back to front.
  std::vector<std::pair<float, uint32_t>> order_;
};

}  // namespace tipper
