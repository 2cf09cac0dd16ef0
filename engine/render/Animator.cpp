/*
 * Plays keyframes from a JSON clip onto the object's transform and mesh colour. The first enable
 * validates the clip and turns it into keys sorted by time; each update then advances a clock,
 * maps it into the clip's length and samples the four channels independently. The parsed keys are
 * kept for later enables, so changing the clip field after the first enable has no effect on
 * playback.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Clock.h"

namespace zk {

namespace {
template <int N>
std::optional<glm::vec<N, float, glm::defaultp>> readVec(const nlohmann::json& k, const char* name) {
  // An absent channel stays empty instead of becoming zero, so sample() can skip this key for that
  // channel. A present one must hold at least N numbers, which checkClip() has made sure of before
  // parse() gets here.
  if (!k.contains(name)) return std::nullopt;
  glm::vec<N, float, glm::defaultp> v;
  for (int i = 0; i < N; ++i) v[i] = k[name][static_cast<size_t>(i)].get<float>();
  return v;
}

// Linear interpolation of one channel between the keys that carry it.
template <class V, class Get>
std::optional<V> sample(const auto& keys, float t, Get get) {
  const typename std::decay_t<decltype(keys)>::value_type* before = nullptr;
  const typename std::decay_t<decltype(keys)>::value_type* after = nullptr;
  // Relies on the keys being sorted by time: before ends as the last carrying key at or before t,
  // after as the first at or after it. With keys at 0, 1 and 2 and t = 1.5 they are the keys at 1
  // and 2, and f is 0.5.
  for (auto& k : keys) {
    if (!get(k)) continue;
    if (k.t <= t) before = &k;
    if (k.t >= t && !after) after = &k;
  }
  if (!before && !after) return std::nullopt;
  // Outside the keyed range the nearest carrying key's value holds; nothing is extrapolated.
  if (!before) return *get(*after);
  // Keys at the same time would make the division below divide by zero, so they act as a step
  // instead.
  if (!after || after == before || after->t <= before->t) return *get(*before);
  float f = (t - before->t) / (after->t - before->t);
  return glm::mix(*get(*before), *get(*after), f);
}
}  // namespace

std::optional<std::string> Animator::checkClip(const nlohmann::json& clip) {
  if (!clip.is_object()) return "clip must be an object";
  if (clip.contains("length"))
    if (auto e = checkFloatNumber(clip["length"])) return "clip.length: " + *e;
  if (clip.contains("loop") && !clip["loop"].is_boolean()) return "clip.loop: expected true or false";
  if (!clip.contains("keys")) return std::nullopt;
  if (!clip["keys"].is_array()) return "clip.keys must be an array";
  for (size_t i = 0; i < clip["keys"].size(); ++i) {
    auto& k = clip["keys"][i];
    if (!k.is_object() || !k.contains("t") || !k["t"].is_number())
      return "key " + std::to_string(i) + " needs a time 't'";
    if (auto e = checkFloatNumber(k["t"])) return "key " + std::to_string(i) + ": t: " + *e;
    // Sizes must match exactly, since parse() reads the arrays by fixed index without checking
    // again.
    for (auto [name, n] : {std::pair{"position", 3}, {"rotation", 3}, {"scale", 3}, {"color", 4}}) {
      if (!k.contains(name)) continue;
      auto& v = k[name];
      if (!v.is_array() || static_cast<int>(v.size()) != n)
        return "key " + std::to_string(i) + ": " + name + " needs " + std::to_string(n) + " numbers";
      for (auto& e : v)
        if (auto bad = checkFloatNumber(e)) return "key " + std::to_string(i) + ": " + name + ": " + *bad;
    }
  }
  return std::nullopt;
}

void Animator::parse() {
  parsed_ = true;
  keys_.clear();
  // parsed_ is already set, so a rejected clip is not checked again; it leaves no keys, and
  // update() and apply() then change nothing.
  if (checkClip(clip)) return;
  loop_ = clip.value("loop", false);
  if (clip.contains("keys"))
    for (auto& k : clip["keys"])
      keys_.push_back({k["t"].get<float>(), readVec<3>(k, "position"), readVec<3>(k, "rotation"),
                       readVec<3>(k, "scale"), readVec<4>(k, "color")});
  std::sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.t < b.t; });
  // Without an explicit length the clip ends at its last key. With the last key at 1 and a length
  // of 2, the final pose holds for the second half.
  length_ = keys_.empty() ? 0 : keys_.back().t;
  if (clip.contains("length")) length_ = clip["length"].get<float>();
}

void Animator::onEnable() {
  if (!parsed_) parse();
  time_ = 0;
  // Shows the starting pose at once instead of waiting for the next update.
  apply(0);
}

void Animator::update() {
  if (keys_.empty()) return;
  time_ += Time::deltaTime() * speed;
  float t = time_;
  if (loop_ && length_ > 0) {
    // Only the sampling time wraps: with a length of 2, a time_ of 5 samples at 1. time_ itself
    // keeps growing, so playTime() counts across loops.
    t = std::fmod(time_, length_);
  } else if (t > length_) {
    t = length_;
  }
  apply(t);
}

void Animator::apply(float t) {
  Transform& tr = transform();
  if (auto p = sample<Vec3>(keys_, t, [](const Key& k) { return k.position; })) tr.setLocalPosition(*p);
  if (auto r = sample<Vec3>(keys_, t, [](const Key& k) { return k.rotation; })) tr.setLocalEulerAngles(*r);
  if (auto s = sample<Vec3>(keys_, t, [](const Key& k) { return k.scale; })) tr.setLocalScale(*s);
  // The renderer is looked up only when some key carries a colour; an object without one still
  // gets its transform channels.
  if (auto c = sample<Color>(keys_, t, [](const Key& k) { return k.color; }))
    if (auto* mr = gameObject().getComponent<MeshRenderer>()) mr->color = *c;
}

}  // namespace zk

using zk::Animator;

ZK_REGISTER_COMPONENT(Animator) { schema.field("clip", &Animator::clip, &Animator::checkClip).field("speed", &Animator::speed); }
