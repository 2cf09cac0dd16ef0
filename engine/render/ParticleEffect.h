// ParticleEffect: pouring streams (milk, coffee, batter), steam over cups and pans, smoke.
// The particles are simulated in update on game time, so pause freezes them and headless
// runs hold the same state; the renderer draws them as camera-facing soft dots.
//   kind "pour": falls from the object along gravity in a thin stream;
//   kind "steam": rises slowly, widens and fades; "smoke": rises, greyer and larger.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace zk {

class ParticleEffect : public Component {
 public:
  std::string kind = "steam";  // "pour", "steam", "smoke"
  Color color{1, 1, 1, 0.6f};
  float rate = 20.0f;          // particles per second while emitting
  float lifetime = 1.5f;       // seconds
  float size = 0.05f;          // metres across at birth
  float speed = 0.3f;          // metres per second at birth
  float spread = 0.2f;         // sideways randomness, 0..1
  bool emitting = true;
  int maxParticles = 256;

  struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age;
    float life;
  };
  const std::vector<Particle>& particles() const { return particles_; }
  // Size and colour of a particle now (the kinds grow and fade differently).
  float sizeOf(const Particle& p) const;
  Color colorOf(const Particle& p) const;

  void play() { emitting = true; }
  void stop() { emitting = false; }
  void clear() { particles_.clear(); }

  void awake() override;
  void update() override;
  // One step of the simulation (update calls it with the frame's game time).
  void simulate(float dt);

 private:
  float random();
  std::vector<Particle> particles_;
  float owed_ = 0;  // fractional particles carried to the next frame
  uint32_t seed_ = 1;
};

}  // namespace zk
