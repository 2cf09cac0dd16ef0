/*
 * Moves an effect's particles forward by one time step and works out how large and what colour a
 * particle is at its present age. A step ages and moves the live particles, drops the expired
 * ones, then spawns new ones from a fractional debt that carries over between frames. Random
 * numbers come from a private generator seeded in awake, so the order of the draws is part of the
 * result.
 */
#include "engine/render/ParticleEffect.h"

#include <algorithm>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/time/Clock.h"

namespace zk {

void ParticleEffect::awake() {
  // Seeded by the object id: the same scene gives the same particles every run.
  seed_ = static_cast<uint32_t>(std::hash<std::string>{}(gameObject().id)) | 1u;
}

// A xorshift step on seed_. Zero would map to zero for good, which the | 1u in awake prevents. The
// low 24 bits are scaled to 0..1, both ends included.
float ParticleEffect::random() {
  seed_ ^= seed_ << 13;
  seed_ ^= seed_ >> 17;
  seed_ ^= seed_ << 5;
  return static_cast<float>(seed_ & 0xffffff) / 16777215.0f;
}

void ParticleEffect::update() { simulate(Time::deltaTime()); }

void ParticleEffect::simulate(float dt) {
  if (dt <= 0) return;
  bool pour = kind == "pour";
  Vec3 gravity = pour ? Vec3(0, -9.81f, 0) : Vec3(0, kind == "smoke" ? 0.25f : 0.15f, 0);
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    if (!pour) p.velocity *= 1.0f - std::min(1.0f, 0.8f * dt);  // drag: steam and smoke drift
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
  if (!emitting) return;
  // At rate 20 and dt 0.016 each step adds 0.32, so the fourth reaches 1.28, spawns one particle
  // and carries 0.28 over.
  owed_ += rate * dt;
  Vec3 origin = transform().position();
  Vec3 down = pour ? transform().rotation() * Vec3(0, -1, 0) : transform().up();
  while (owed_ >= 1.0f && static_cast<int>(particles_.size()) < maxParticles) {
    owed_ -= 1.0f;
    Vec3 jitter{random() - 0.5f, random() - 0.5f, random() - 0.5f};
    Particle p;
    p.position = origin + jitter * size * (pour ? 0.5f : 2.0f);
    p.velocity = down * speed + jitter * spread * speed * 2.0f;
    p.age = 0;
    p.life = lifetime * (0.75f + 0.5f * random());
    particles_.push_back(p);
  }
  // While the effect is full the debt stops at one particle, so no burst follows when room
  // appears.
  owed_ = std::min(owed_, 1.0f);
}

float ParticleEffect::sizeOf(const Particle& p) const {
  float t = p.life > 0 ? p.age / p.life : 1;
  if (kind == "pour") return size;
  return size * (1.0f + t * (kind == "smoke" ? 3.0f : 2.0f));
}

Color ParticleEffect::colorOf(const Particle& p) const {
  // Alpha peaks at t = 1/6, where the factor is 5/6: a base alpha of 0.6 then shows as 0.5.
  float t = p.life > 0 ? p.age / p.life : 1;
  Color c = color;
  if (kind == "pour") return c;
  // Fade in quickly, out slowly.
  c.a *= std::min(1.0f, t * 6.0f) * (1.0f - t);
  return c;
}

}  // namespace zk

using zk::ParticleEffect;

static std::optional<std::string> checkKind(const std::string& k) {
  if (k == "pour" || k == "steam" || k == "smoke") return std::nullopt;
  return "particle kind '" + k + "' is not one of pour, steam, smoke";
}

ZK_REGISTER_COMPONENT(ParticleEffect) {
  schema.field("kind", &ParticleEffect::kind, &checkKind)
      .field("color", &ParticleEffect::color)
      .field("rate", &ParticleEffect::rate)
      .field("lifetime", &ParticleEffect::lifetime)
      .field("size", &ParticleEffect::size)
      .field("speed", &ParticleEffect::speed)
      .field("spread", &ParticleEffect::spread)
      .field("emitting", &ParticleEffect::emitting)
      .field("maxParticles", &ParticleEffect::maxParticles)
      .handler("Play", &ParticleEffect::play)
      .handler("Stop", &ParticleEffect::stop);
}
