#include "game/core/Person.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Animator.h"
#include "engine/time/Clock.h"

namespace zk {

namespace {

using J = Person::Joint;

// ---- The body plan (height factor 1: Zoya, about 1.7 m to the top of her hair) ----------

struct Bone {
  const char* name;
  J parent;
  Vec3 offset;
};

constexpr float kShoulderX = 0.185f, kUpperArm = 0.27f, kForearm = 0.24f;
constexpr float kHipX = 0.09f, kThigh = 0.43f, kShin = 0.40f;
constexpr Vec3 kShoulderInSpine{kShoulderX, 0.40f, 0};

const Bone kBones[Person::kJointCount] = {
    {"Pelvis", J::Pelvis, {0, 0.90f, 0}},
    {"Spine", J::Pelvis, {0, 0.05f, 0}},
    {"Neck", J::Spine, {0, 0.44f, 0}},
    {"Head", J::Neck, {0, 0.06f, 0}},
    {"ShoulderL", J::Spine, {-kShoulderX, 0.40f, 0}},
    {"ElbowL", J::ShoulderL, {0, -kUpperArm, 0}},
    {"HandL", J::ElbowL, {0, -kForearm, 0}},
    {"ShoulderR", J::Spine, {kShoulderX, 0.40f, 0}},
    {"ElbowR", J::ShoulderR, {0, -kUpperArm, 0}},
    {"HandR", J::ElbowR, {0, -kForearm, 0}},
    {"HipL", J::Pelvis, {-kHipX, -0.03f, 0}},
    {"KneeL", J::HipL, {0, -kThigh, 0}},
    {"FootL", J::KneeL, {0, -kShin, 0}},
    {"HipR", J::Pelvis, {kHipX, -0.03f, 0}},
    {"KneeR", J::HipR, {0, -kThigh, 0}},
    {"FootR", J::KneeR, {0, -kShin, 0}},
};

// ---- Who is who: proportions, clothes, hair ----------------------------------------------

enum class Hair { Long, Bun, Short };

struct Look {
  float height = 1;
  float girth = 1;  // torso width and depth
  Color skin, hair, top, upperArm, forearm, hips, thigh, shin, shoes, lips, eyes;
  Hair style = Hair::Long;
  Color shirtFront{0, 0, 0, 0};  // a shirt showing under a jacket
  Color tie{0, 0, 0, 0};
  bool glasses = false;
  bool moustache = false;
  Color cap{0, 0, 0, 0};  // a peaked cap over short hair
};

const std::map<std::string, Look>& looks() {
  static const std::map<std::string, Look> m = [] {
    std::map<std::string, Look> l;
    const Color zoyaSkin{0.87f, 0.67f, 0.53f, 1}, zoyaHair{0.16f, 0.1f, 0.07f, 1};
    Look zoya;
    zoya.skin = zoyaSkin;
    zoya.hair = zoyaHair;
    zoya.top = zoya.upperArm = {0.88f, 0.4f, 0.5f, 1};  // a pink top with short sleeves
    zoya.forearm = zoyaSkin;
    zoya.hips = zoya.thigh = zoya.shin = {0.25f, 0.36f, 0.62f, 1};  // jeans
    zoya.shoes = {0.95f, 0.95f, 0.95f, 1};
    zoya.lips = {0.78f, 0.3f, 0.35f, 1};
    zoya.eyes = {0.2f, 0.12f, 0.08f, 1};
    l["zoya"] = zoya;

    Look formal = zoya;  // the interview: a navy blazer over a white shirt, grey trousers
    formal.top = formal.upperArm = formal.forearm = {0.17f, 0.24f, 0.45f, 1};
    formal.shirtFront = {0.97f, 0.97f, 0.97f, 1};
    formal.hips = formal.thigh = formal.shin = {0.3f, 0.3f, 0.34f, 1};
    formal.shoes = {0.1f, 0.08f, 0.08f, 1};
    formal.lips = {0.8f, 0.16f, 0.24f, 1};
    l["zoyaFormal"] = formal;

    Look granny;  // a lavender cardigan, a long plum skirt, grey hair in a bun, glasses
    granny.height = 0.95f;
    granny.girth = 1.08f;
    granny.skin = {0.9f, 0.74f, 0.63f, 1};
    granny.hair = {0.82f, 0.82f, 0.84f, 1};
    granny.top = granny.upperArm = granny.forearm = {0.62f, 0.52f, 0.74f, 1};
    granny.hips = granny.thigh = granny.shin = {0.45f, 0.22f, 0.36f, 1};
    granny.shoes = {0.36f, 0.24f, 0.16f, 1};
    granny.lips = {0.72f, 0.42f, 0.42f, 1};
    granny.eyes = {0.25f, 0.2f, 0.15f, 1};
    granny.style = Hair::Bun;
    granny.glasses = true;
    l["granny"] = granny;

    Look landlord;  // a brown suit, a red tie, short hair and a moustache
    landlord.height = 1.07f;
    landlord.girth = 1.15f;
    landlord.skin = {0.76f, 0.56f, 0.43f, 1};
    landlord.hair = {0.12f, 0.1f, 0.09f, 1};
    landlord.top = landlord.upperArm = landlord.forearm = {0.42f, 0.3f, 0.2f, 1};
    landlord.hips = landlord.thigh = landlord.shin = {0.36f, 0.26f, 0.18f, 1};
    landlord.shoes = {0.08f, 0.06f, 0.05f, 1};
    landlord.lips = {0.62f, 0.36f, 0.32f, 1};
    landlord.eyes = {0.15f, 0.1f, 0.08f, 1};
    landlord.shirtFront = {0.95f, 0.95f, 0.92f, 1};
    landlord.tie = {0.72f, 0.12f, 0.14f, 1};
    landlord.style = Hair::Short;
    landlord.moustache = true;
    l["landlord"] = landlord;

    // The customers who come to the serving window, one look each.
    Look student;  // a red hoodie, dark jeans, trainers, a blue cap
    student.height = 1.03f;
    student.skin = {0.62f, 0.44f, 0.32f, 1};
    student.hair = {0.08f, 0.07f, 0.06f, 1};
    student.top = student.upperArm = student.forearm = {0.78f, 0.16f, 0.15f, 1};
    student.hips = student.thigh = student.shin = {0.17f, 0.19f, 0.26f, 1};
    student.shoes = {0.92f, 0.92f, 0.9f, 1};
    student.lips = {0.52f, 0.3f, 0.27f, 1};
    student.eyes = {0.12f, 0.08f, 0.06f, 1};
    student.style = Hair::Short;
    student.cap = {0.16f, 0.36f, 0.72f, 1};
    l["student"] = student;

    Look office;  // a teal blouse, charcoal trousers, dark auburn hair in a bun
    office.height = 0.98f;
    office.skin = {0.94f, 0.79f, 0.68f, 1};
    office.hair = {0.36f, 0.15f, 0.08f, 1};
    office.top = office.upperArm = {0.12f, 0.55f, 0.55f, 1};
    office.forearm = office.skin;
    office.hips = office.thigh = office.shin = {0.22f, 0.22f, 0.25f, 1};
    office.shoes = {0.45f, 0.1f, 0.12f, 1};
    office.lips = {0.75f, 0.22f, 0.3f, 1};
    office.eyes = {0.2f, 0.35f, 0.25f, 1};
    office.style = Hair::Bun;
    l["officeWorker"] = office;

    Look retiree;  // a green cardigan, beige trousers, white hair, glasses and a moustache
    retiree.height = 1.02f;
    retiree.girth = 1.1f;
    retiree.skin = {0.85f, 0.68f, 0.58f, 1};
    retiree.hair = {0.9f, 0.9f, 0.88f, 1};
    retiree.top = retiree.upperArm = retiree.forearm = {0.3f, 0.45f, 0.28f, 1};
    retiree.hips = retiree.thigh = retiree.shin = {0.76f, 0.68f, 0.52f, 1};
    retiree.shoes = {0.3f, 0.2f, 0.12f, 1};
    retiree.lips = {0.62f, 0.42f, 0.4f, 1};
    retiree.eyes = {0.3f, 0.3f, 0.35f, 1};
    retiree.style = Hair::Short;
    retiree.glasses = true;
    retiree.moustache = true;
    l["retiree"] = retiree;

    Look artist;  // a mustard jumper, teal trousers, long black hair
    artist.skin = {0.45f, 0.3f, 0.22f, 1};
    artist.hair = {0.05f, 0.04f, 0.04f, 1};
    artist.top = artist.upperArm = artist.forearm = {0.9f, 0.7f, 0.15f, 1};
    artist.hips = artist.thigh = artist.shin = {0.1f, 0.4f, 0.42f, 1};
    artist.shoes = {0.15f, 0.12f, 0.1f, 1};
    artist.lips = {0.5f, 0.22f, 0.24f, 1};
    artist.eyes = {0.1f, 0.07f, 0.05f, 1};
    l["artist"] = artist;
    return l;
  }();
  return m;
}

// ---- Poses: keys on joints, and where the hands go -----------------------------------------

struct Key {
  float t;
  Vec3 v;
};
using Track = std::vector<Key>;

struct PoseDef {
  float length = 3.2f;  // one loop, in seconds
  Vec3 pelvis{0, 0.90f, 0};
  Track pelvisMove;  // pelvis positions, when it moves (walking)
  std::array<Track, Person::kJointCount> rot;  // Euler degrees, local to the parent joint
  // Hand targets in the spine's frame (metres, height factor 1), with the way each elbow
  // points; an arm with no targets hangs (or follows its own rotation keys).
  Track handL, handR;
  Vec3 poleL{-1, -0.6f, -1}, poleR{1, -0.6f, -1};
};

Vec3 mirror(Vec3 v) { return {-v.x, v.y, v.z}; }
Track mirror(const Track& t) {
  Track out;
  for (auto& k : t) out.push_back({k.t, mirror(k.v)});
  return out;
}
// The same value at the start and end of a loop, with `mid` half-way.
Track swing(float length, Vec3 a, Vec3 mid) { return {{0, a}, {length / 2, mid}, {length, a}}; }
Track still(Vec3 v) { return {{0, v}}; }

void breathe(PoseDef& p, Vec3 lean = {0, 0, 0}) { p.rot[J::Spine] = swing(p.length, lean, lean + Vec3(1.2f, 0, 0)); }
void seated(PoseDef& p) {
  p.pelvis = {0, 0.5f, -0.1f};
  p.rot[J::HipL] = still({-86, -4, 0});
  p.rot[J::HipR] = still({-86, 4, 0});
  p.rot[J::KneeL] = p.rot[J::KneeR] = still({84, 0, 0});
}
// Sitting up with the legs out straight (in bed), or lying on the back.
void legsOut(PoseDef& p) {
  p.pelvis = {0, 0.12f, 0};
  p.rot[J::HipL] = p.rot[J::HipR] = still({-88, 0, 0});
  p.rot[J::FootL] = p.rot[J::FootR] = still({-10, 0, 0});
}
void handsInLap(PoseDef& p) {
  p.handR = still({0.13f, -0.03f, 0.3f});
  p.handL = mirror(p.handR);
}

const std::map<std::string, PoseDef>& poseTable() {
  static const std::map<std::string, PoseDef> m = [] {
    std::map<std::string, PoseDef> t;
    {  // standing, breathing, looking about a little
      PoseDef p;
      breathe(p);
      p.rot[J::Head] = {{0, {0, 0, 0}}, {1.6f, {2, 6, 0}}, {3.2f, {0, 0, 0}}};
      t["idle"] = p;
    }
    {  // walking on the spot: legs and arms swing in opposition, the body bobs
      PoseDef p;
      p.length = 1.0f;
      p.rot[J::HipL] = {{0, {-24, 0, 0}}, {0.5f, {22, 0, 0}}, {1, {-24, 0, 0}}};
      p.rot[J::HipR] = {{0, {22, 0, 0}}, {0.5f, {-24, 0, 0}}, {1, {22, 0, 0}}};
      p.rot[J::KneeL] = {{0, {6, 0, 0}}, {0.5f, {8, 0, 0}}, {0.72f, {48, 0, 0}}, {1, {6, 0, 0}}};
      p.rot[J::KneeR] = {{0, {8, 0, 0}}, {0.22f, {48, 0, 0}}, {0.5f, {6, 0, 0}}, {1, {8, 0, 0}}};
      p.rot[J::ShoulderL] = {{0, {18, 0, -4}}, {0.5f, {-18, 0, -4}}, {1, {18, 0, -4}}};
      p.rot[J::ShoulderR] = {{0, {-18, 0, 4}}, {0.5f, {18, 0, 4}}, {1, {-18, 0, 4}}};
      p.rot[J::ElbowL] = p.rot[J::ElbowR] = still({-16, 0, 0});
      p.pelvisMove = {{0, {0, 0.89f, 0}}, {0.25f, {0, 0.915f, 0}}, {0.5f, {0, 0.89f, 0}}, {0.75f, {0, 0.915f, 0}}, {1, {0, 0.89f, 0}}};
      p.rot[J::Spine] = still({3, 0, 0});
      t["walk"] = p;
    }
    {  // sitting on a chair, hands in the lap
      PoseDef p;
      seated(p);
      breathe(p);
      handsInLap(p);
      p.rot[J::Head] = swing(p.length, {4, 0, 0}, {2, -5, 0});
      t["sit"] = p;
    }
    {  // leaning back in the rocking chair
      PoseDef p;
      seated(p);
      breathe(p, {-8, 0, 0});
      handsInLap(p);
      p.rot[J::Head] = swing(p.length, {6, 0, 0}, {4, 4, 0});
      t["rock"] = p;
    }
    {  // sitting and talking: a hand lifts as the words come
      PoseDef p;
      seated(p);
      p.length = 2.4f;
      breathe(p);
      p.handL = mirror(still({0.13f, -0.03f, 0.3f}));
      p.handR = {{0, {0.13f, -0.03f, 0.3f}}, {0.8f, {0.2f, 0.16f, 0.36f}}, {1.4f, {0.16f, 0.2f, 0.34f}}, {2.4f, {0.13f, -0.03f, 0.3f}}};
      p.rot[J::Head] = {{0, {0, 0, 0}}, {0.6f, {6, 0, 0}}, {1.2f, {0, 4, 0}}, {1.8f, {5, 0, 0}}, {2.4f, {0, 0, 0}}};
      t["sitTalk"] = p;
    }
    {  // eating at the table: the right hand brings the spoon up to the mouth
      PoseDef p;
      seated(p);
      p.length = 1.3f;
      breathe(p, {6, 0, 0});
      p.handL = still({-0.16f, 0.22f, 0.36f});
      p.handR = {{0, {0.12f, 0.2f, 0.4f}}, {0.55f, {0.05f, 0.5f, 0.21f}}, {0.75f, {0.05f, 0.5f, 0.21f}}, {1.3f, {0.12f, 0.2f, 0.4f}}};
      p.rot[J::Head] = swing(p.length, {14, 0, 0}, {4, 0, 0});
      t["eat"] = p;
    }
    {  // reading the paper held open in both hands
      PoseDef p;
      seated(p);
      p.length = 4;
      breathe(p, {-6, 0, 0});
      p.handR = swing(p.length, {0.2f, 0.3f, 0.34f}, {0.2f, 0.32f, 0.33f});
      p.handL = mirror(p.handR);
      p.rot[J::Head] = swing(p.length, {14, -4, 0}, {14, 4, 0});
      t["read"] = p;
    }
    {  // lying on the back, breathing slowly
      PoseDef p;
      legsOut(p);
      p.length = 4;
      p.rot[J::Pelvis] = still({-90, 0, 0});
      p.rot[J::HipL] = p.rot[J::HipR] = still({0, 0, 0});
      p.rot[J::FootL] = p.rot[J::FootR] = still({50, 0, 0});  // toes relaxed toward the foot of the bed
      breathe(p);
      // The head raised on the pillow, the face turned a little down the bed.
      p.rot[J::Neck] = still({16, 0, 0});
      p.rot[J::Head] = still({8, 0, 0});
      p.handR = still({0.24f, 0.1f, -0.01f});
      p.handL = mirror(p.handR);
      t["lie"] = p;
    }
    {  // sitting up in bed, reaching out to the left for the alarm clock
      PoseDef p;
      legsOut(p);
      p.length = 1;
      p.rot[J::Spine] = still({8, -12, 0});
      p.handL = mirror(Track{{0, {0.3f, 0.28f, 0.22f}}, {0.5f, {0.5f, 0.08f, 0.2f}}, {1, {0.3f, 0.28f, 0.22f}}});
      p.poleL = {-1, -0.2f, -1};
      p.handR = still({0.22f, 0.02f, 0.2f});
      p.rot[J::Head] = still({10, -20, 0});
      t["reach"] = p;
    }
    {  // the morning stretch: both arms up over the head and down again
      PoseDef p;
      p.length = 2.4f;
      p.rot[J::Spine] = swing(p.length, {0, 0, 0}, {-6, 0, 0});
      p.handR = {{0, {0.26f, 0.02f, 0.06f}}, {1, {0.13f, 0.88f, 0.02f}}, {1.4f, {0.13f, 0.88f, 0.02f}}, {2.4f, {0.26f, 0.02f, 0.06f}}};
      p.handL = mirror(p.handR);
      p.poleR = {1, 0, -0.3f};
      p.poleL = mirror(p.poleR);
      p.rot[J::Head] = swing(p.length, {0, 0, 0}, {-14, 0, 0});
      t["stretch"] = p;
    }
    {  // pulling a top on over the head
      PoseDef p;
      p.length = 2.5f;
      breathe(p);
      p.handR = {{0, {0.14f, 0.8f, 0.08f}}, {1.2f, {0.2f, 0.45f, 0.2f}}, {1.6f, {0.22f, 0.2f, 0.16f}}, {2.5f, {0.14f, 0.8f, 0.08f}}};
      p.handL = mirror(p.handR);
      p.poleR = {1, 0, -0.3f};
      p.poleL = mirror(p.poleR);
      t["dress"] = p;
    }
    {  // brushing the teeth: the right hand scrubs side to side at the mouth
      PoseDef p;
      p.length = 0.4f;
      p.rot[J::Spine] = still({4, 0, 0});
      p.handR = {{0, {0.07f, 0.45f, 0.2f}}, {0.2f, {0.02f, 0.45f, 0.2f}}, {0.4f, {0.07f, 0.45f, 0.2f}}};
      p.poleR = {1, -1, -0.2f};
      p.handL = still({-0.2f, 0.02f, 0.22f});
      t["brush"] = p;
    }
    {  // washing the face with both hands
      PoseDef p;
      p.length = 0.7f;
      p.rot[J::Spine] = still({14, 0, 0});
      p.rot[J::Head] = still({10, 0, 0});
      p.handR = {{0, {0.07f, 0.52f, 0.22f}}, {0.35f, {0.07f, 0.4f, 0.26f}}, {0.7f, {0.07f, 0.52f, 0.22f}}};
      p.handL = mirror(p.handR);
      p.poleR = {1, -1, 0};
      p.poleL = mirror(p.poleR);
      t["washFace"] = p;
    }
    {  // combing: the right hand draws the brush over the side of the head
      PoseDef p;
      p.length = 0.3f;
      p.handR = {{0, {0.13f, 0.74f, 0.1f}}, {0.15f, {0.14f, 0.7f, -0.06f}}, {0.3f, {0.13f, 0.74f, 0.1f}}};
      p.poleR = {1, 0.2f, 0};
      t["comb"] = p;
    }
    {  // make-up: small strokes on the cheek
      PoseDef p;
      p.length = 0.8f;
      p.handR = {{0, {0.1f, 0.56f, 0.22f}}, {0.4f, {0.07f, 0.5f, 0.23f}}, {0.8f, {0.1f, 0.56f, 0.22f}}};
      p.poleR = {1, -1, -0.2f};
      p.rot[J::Head] = still({0, -8, 0});
      t["makeup"] = p;
    }
    {  // lipstick along the lips
      PoseDef p;
      p.length = 1;
      p.handR = {{0, {0.06f, 0.45f, 0.22f}}, {0.5f, {-0.01f, 0.45f, 0.22f}}, {1, {0.06f, 0.45f, 0.22f}}};
      p.poleR = {1, -1, -0.2f};
      t["lipstick"] = p;
    }
    {  // a spray of perfume at the neck
      PoseDef p;
      p.length = 1.2f;
      p.handR = {{0, {0.2f, 0.42f, 0.26f}}, {0.6f, {0.18f, 0.48f, 0.24f}}, {1.2f, {0.2f, 0.42f, 0.26f}}};
      p.poleR = {1, -1, -0.3f};
      p.rot[J::Head] = still({-6, -14, 0});
      t["perfume"] = p;
    }
    {  // cooking at the counter: the left hand holds, the right one cuts
      PoseDef p;
      p.length = 0.3f;
      p.rot[J::Spine] = still({12, 0, 0});
      p.rot[J::Head] = still({18, 0, 0});
      p.handL = still({-0.12f, 0.12f, 0.36f});
      p.handR = {{0, {0.1f, 0.16f, 0.38f}}, {0.15f, {0.1f, 0.07f, 0.4f}}, {0.3f, {0.1f, 0.16f, 0.38f}}};
      t["cook"] = p;
    }
    {  // washing the hands at the basin
      PoseDef p;
      p.length = 0.5f;
      p.rot[J::Spine] = still({12, 0, 0});
      p.rot[J::Head] = still({16, 0, 0});
      p.handR = {{0, {0.06f, 0.1f, 0.36f}}, {0.25f, {0.02f, 0.13f, 0.38f}}, {0.5f, {0.06f, 0.1f, 0.36f}}};
      p.handL = {{0, {-0.02f, 0.13f, 0.38f}}, {0.25f, {-0.06f, 0.1f, 0.36f}}, {0.5f, {-0.02f, 0.13f, 0.38f}}};
      t["washHands"] = p;
    }
    {  // under the shower, hands in the hair
      PoseDef p;
      p.length = 0.8f;
      p.handR = {{0, {0.13f, 0.74f, 0.06f}}, {0.4f, {0.12f, 0.7f, -0.06f}}, {0.8f, {0.13f, 0.74f, 0.06f}}};
      p.handL = {{0, {-0.12f, 0.7f, -0.06f}}, {0.4f, {-0.13f, 0.74f, 0.06f}}, {0.8f, {-0.12f, 0.7f, -0.06f}}};
      p.poleR = {1, 0.2f, 0};
      p.poleL = mirror(p.poleR);
      p.rot[J::Head] = still({-8, 0, 0});
      t["shower"] = p;
    }
    {  // talking while standing: a hand opens out, the head nods
      PoseDef p;
      p.length = 1.6f;
      breathe(p);
      p.handR = {{0, {0.2f, 0.08f, 0.3f}}, {0.8f, {0.26f, 0.18f, 0.3f}}, {1.6f, {0.2f, 0.08f, 0.3f}}};
      p.rot[J::Head] = {{0, {0, 0, 0}}, {0.4f, {5, 0, 0}}, {0.8f, {0, 3, 0}}, {1.2f, {4, 0, 0}}, {1.6f, {0, 0, 0}}};
      t["talk"] = p;
    }
    {  // waving good night
      PoseDef p;
      p.length = 0.8f;
      breathe(p);
      p.handR = {{0, {0.36f, 0.76f, 0.14f}}, {0.4f, {0.46f, 0.71f, 0.1f}}, {0.8f, {0.36f, 0.76f, 0.14f}}};
      p.poleR = {1, -1, 0};
      t["wave"] = p;
    }
    {  // handing something over, held out in front
      PoseDef p;
      p.length = 2;
      breathe(p);
      p.handR = swing(p.length, {0.12f, 0.2f, 0.44f}, {0.12f, 0.22f, 0.46f});
      p.rot[J::Head] = still({8, 0, 0});
      t["handOver"] = p;
    }
    return t;
  }();
  return m;
}

// ---- Arms: hands put where a pose wants them ---------------------------------------------

// The local rotations of shoulder and elbow that put the wrist at `target` (in the spine's
// frame, from the shoulder), the elbow bending toward `pole`.
std::pair<Quat, Quat> solveArm(Vec3 target, Vec3 pole) {
  const float a = kUpperArm, b = kForearm;
  float d = std::clamp(glm::length(target), std::fabs(a - b) + 1e-3f, a + b - 1e-3f);
  Vec3 dir = glm::normalize(target);
  float shoulderAngle = std::acos(std::clamp((a * a + d * d - b * b) / (2 * a * d), -1.0f, 1.0f));
  Vec3 side = pole - dir * glm::dot(pole, dir);
  if (glm::length(side) < 1e-4f) side = glm::cross(dir, kRight);
  side = glm::normalize(side);
  Vec3 upper = dir * std::cos(shoulderAngle) + side * std::sin(shoulderAngle);
  Vec3 fore = glm::normalize(dir * d - upper * a);
  // The shoulder's frame: the arm runs down its -Y; its +Z is the side the forearm bends to.
  Vec3 y = -upper;
  Vec3 z = fore - upper * glm::dot(fore, upper);
  z = glm::length(z) < 1e-4f ? -side : glm::normalize(z);
  Vec3 x = glm::cross(y, z);
  Quat shoulder = glm::quat_cast(glm::mat3(x, y, z));
  float bend = std::acos(std::clamp(glm::dot(upper, fore), -1.0f, 1.0f));
  return {shoulder, angleAxis(-glm::degrees(bend), kRight)};
}

Vec3 sampleTrack(const Track& t, float time) {
  if (time <= t.front().t) return t.front().v;
  for (size_t i = 1; i < t.size(); ++i)
    if (time <= t[i].t) {
      float f = (time - t[i - 1].t) / std::max(1e-6f, t[i].t - t[i - 1].t);
      return glm::mix(t[i - 1].v, t[i].v, f);
    }
  return t.back().v;
}

// Euler angles nearest to the previous key's, so a clip never turns the long way round.
Vec3 unwrapNear(Vec3 e, Vec3 prev) {
  for (int i = 0; i < 3; ++i) {
    while (e[i] - prev[i] > 180) e[i] -= 360;
    while (e[i] - prev[i] < -180) e[i] += 360;
  }
  return e;
}

// Shoulder and elbow keys of an arm with hand targets: solved at the targets' keys and at
// points between them, so the linear steps of the clip follow the solved path.
std::pair<Track, Track> armKeys(const Track& targets, Vec3 shoulderAt, Vec3 pole, float length) {
  std::vector<float> times;
  for (size_t i = 0; i < targets.size(); ++i) {
    times.push_back(targets[i].t);
    if (i + 1 < targets.size())
      for (int s = 1; s < 4; ++s) times.push_back(targets[i].t + (targets[i + 1].t - targets[i].t) * s / 4.0f);
  }
  Track shoulder, elbow;
  for (float t : times) {
    auto [sq, eq] = solveArm(sampleTrack(targets, t) - shoulderAt, pole);
    Vec3 se = quatToEuler(sq), ee = quatToEuler(eq);
    if (!shoulder.empty()) {
      se = unwrapNear(se, shoulder.back().v);
      ee = unwrapNear(ee, elbow.back().v);
    } else {
      se = unwrapNear(se, {0, 0, 0});
      ee = unwrapNear(ee, {0, 0, 0});
    }
    shoulder.push_back({t, se});
    elbow.push_back({t, ee});
  }
  if (targets.size() > 1 && length > 0) {  // a loop closes on exactly its first key
    shoulder.back().v = shoulder.front().v;
    elbow.back().v = elbow.front().v;
  }
  return {shoulder, elbow};
}

// A clip whose keys all sit at its start: it sets its joint and has nothing more to play.
bool keepsStill(const nlohmann::json& clip) {
  for (const auto& k : clip["keys"])
    if (k["t"].get<float>() != 0) return false;
  return true;
}

nlohmann::json clipOf(const Track& t, float length, const char* channel, float scale = 1) {
  nlohmann::json keys = nlohmann::json::array();
  for (auto& k : t) keys.push_back({{"t", k.t}, {channel, {k.v.x * scale, k.v.y * scale, k.v.z * scale}}});
  return {{"loop", true}, {"length", length}, {"keys", keys}};
}

bool moves(const Track& t) {
  for (auto& k : t)
    if (glm::length(k.v - t.front().v) > 1e-4f) return true;
  return false;
}

// The clips of a pose on the joints: the pose's own rotation keys, the arms' solved from
// their hand targets, the rest hanging at ease; the pelvis's bob shares its clip. A joint
// that keeps still has a clip of one key; one with no keys of its own has none unless
// `everyJoint` (so that switching from another pose puts it back at rest).
std::array<nlohmann::json, Person::kJointCount> poseClips(const PoseDef& p, float height, bool everyJoint) {
  std::array<Track, Person::kJointCount> rot = p.rot;
  auto arm = [&](const Track& targets, J shoulder, Vec3 shoulderAt, Vec3 pole, Vec3 rest) {
    if (!targets.empty()) {
      auto [s, e] = armKeys(targets, shoulderAt, pole, p.length);
      rot[shoulder] = s;
      rot[shoulder + 1] = e;
    } else if (rot[shoulder].empty()) {
      rot[shoulder] = still(rest);
      rot[shoulder + 1] = still({-10, 0, 0});
    }
  };
  arm(p.handR, J::ShoulderR, kShoulderInSpine, p.poleR, {0, 0, 5});
  arm(p.handL, J::ShoulderL, mirror(kShoulderInSpine), p.poleL, {0, 0, -5});
  std::array<nlohmann::json, Person::kJointCount> clips;
  for (int i = 0; i < Person::kJointCount; ++i) {
    if (rot[i].empty() && !everyJoint) continue;
    Track t = rot[i].empty() ? still({0, 0, 0}) : rot[i];
    clips[i] = clipOf(moves(t) ? t : still(t.front().v), p.length, "rotation");
  }
  nlohmann::json bob = clipOf(p.pelvisMove.empty() ? still(p.pelvis) : p.pelvisMove, p.length, "position", height);
  if (everyJoint || !p.pelvisMove.empty())
    for (auto& k : bob["keys"]) clips[J::Pelvis]["keys"].push_back(k);
  if (!clips[J::Pelvis].is_null()) clips[J::Pelvis]["loop"] = true, clips[J::Pelvis]["length"] = p.length;
  return clips;
}

// ---- Building -------------------------------------------------------------------------------

struct Builder {
  GameObject& root;
  const Look& look;
  int layer;

  GameObject& part(GameObject& parent, const std::string& id, const char* name, const char* mesh, Vec3 pos, Vec3 scale,
                   Color c, Vec3 rot = {0, 0, 0}) {
    GameObject& o = root.scene().createObject(root.id + "." + id, name, &parent.transform());
    o.layer = layer;
    o.transform().setLocalPosition(pos);
    o.transform().setLocalEulerAngles(rot);
    o.transform().setLocalScale(scale);
    MeshRenderer& mr = o.addComponent<MeshRenderer>();
    mr.mesh = mesh;
    mr.color = c;
    return o;
  }

  void limb(GameObject& j, const std::string& id, float length, float width, Color c) {
    part(j, id, "Limb", "capsule", {0, -length / 2, 0}, {width, length / 2 + width / 4, width}, c);
  }

  void face(GameObject& head) {
    const Look& l = look;
    const Color white{0.97f, 0.97f, 0.95f, 1};
    const Color browColour = l.style == Hair::Bun ? Color(0.6f, 0.58f, 0.56f, 1) : l.hair * Vec4(1.1f, 1.1f, 1.1f, 1);
    part(head, "head.skull", "Face", "sphere", Person::headCentre(), {0.195f, 0.235f, 0.215f}, l.skin);
    for (int side : {-1, 1}) {
      float x = 0.038f * side;
      std::string s = side < 0 ? "L" : "R";
      part(head, "head.eyeWhite" + s, "Eye", "sphere", {x, 0.127f, 0.097f}, {0.034f, 0.026f, 0.02f}, white);
      part(head, "head.pupil" + s, "Pupil", "sphere", {x, 0.126f, 0.104f}, {0.018f, 0.02f, 0.012f}, l.eyes);
      part(head, "head.brow" + s, "Brow", "box", {x * 1.05f, 0.158f, 0.1f}, {0.042f, 0.009f, 0.012f}, browColour,
           {0, 0, -8.0f * side});
      if (l.glasses)
        part(head, "head.lens" + s, "Glasses", "cylinder", {x, 0.127f, 0.118f}, {0.05f, 0.002f, 0.044f},
             {0.25f, 0.22f, 0.22f, 0.3f}, {90, 0, 0});
    }
    part(head, "head.nose", "Nose", "sphere", {0, 0.1f, 0.11f}, {0.024f, 0.036f, 0.026f}, l.skin * Vec4(0.94f, 0.9f, 0.9f, 1));
    part(head, "head.mouth", "Mouth", "box", {0, 0.062f, 0.098f}, {0.046f, 0.012f, 0.012f}, l.lips);
    for (int side : {-1, 1})
      part(head, side < 0 ? "head.earL" : "head.earR", "Ear", "sphere", {0.097f * side, 0.11f, 0.0f}, {0.025f, 0.05f, 0.035f},
           l.skin);
    if (l.glasses) part(head, "head.bridge", "Glasses", "box", {0, 0.13f, 0.118f}, {0.03f, 0.005f, 0.005f}, {0.3f, 0.26f, 0.24f, 1});
    if (l.moustache) part(head, "head.moustache", "Moustache", "box", {0, 0.08f, 0.108f}, {0.058f, 0.015f, 0.012f}, l.hair);
    // Hair: a cap over the top and back of the head, and the person's own style.
    switch (l.style) {
      case Hair::Long:
        part(head, "head.hair", "Hair", "sphere", {0, 0.14f, -0.03f}, {0.218f, 0.22f, 0.225f}, l.hair);
        part(head, "head.fringe", "Hair", "sphere", {0, 0.205f, 0.045f}, {0.18f, 0.06f, 0.12f}, l.hair, {-12, 0, 0});
        part(head, "head.longHair", "Hair", "capsule", {0, 0.02f, -0.085f}, {0.2f, 0.12f, 0.08f}, l.hair);
        break;
      case Hair::Bun:
        part(head, "head.hair", "Hair", "sphere", {0, 0.145f, -0.025f}, {0.212f, 0.215f, 0.222f}, l.hair);
        part(head, "head.bun", "Bun", "sphere", {0, 0.2f, -0.11f}, {0.1f, 0.09f, 0.09f}, l.hair);
        break;
      case Hair::Short:
        part(head, "head.hair", "Hair", "sphere", {0, 0.15f, -0.02f}, {0.208f, 0.2f, 0.218f}, l.hair);
        break;
    }
    if (l.cap.a > 0) {
      part(head, "head.cap", "Cap", "sphere", {0, 0.185f, -0.01f}, {0.214f, 0.15f, 0.224f}, l.cap);
      part(head, "head.peak", "Cap", "box", {0, 0.2f, 0.1f}, {0.17f, 0.012f, 0.1f}, l.cap, {-8, 0, 0});
    }
  }

  void clothesAndLimbs(std::array<GameObject*, Person::kJointCount>& j) {
    const Look& l = look;
    float g = l.girth;
    part(*j[J::Pelvis], "pelvis.hips", "Hips", "sphere", {0, -0.01f, 0}, {0.3f * g, 0.17f, 0.2f * g}, l.hips);
    part(*j[J::Spine], "spine.torso", "Torso", "capsule", {0, 0.2f, 0}, {0.31f * g, 0.2f, 0.19f * g}, l.top);
    if (l.shirtFront.a > 0)
      part(*j[J::Spine], "spine.shirt", "Shirt", "box", {0, 0.33f, 0.088f * g}, {0.09f, 0.12f, 0.02f}, l.shirtFront, {-8, 0, 0});
    if (l.tie.a > 0)
      part(*j[J::Spine], "spine.tie", "Tie", "box", {0, 0.27f, 0.097f * g}, {0.035f, 0.2f, 0.012f}, l.tie, {-6, 0, 0});
    part(*j[J::Neck], "neck.mesh", "Neck", "cylinder", {0, 0.04f, 0}, {0.075f, 0.05f, 0.075f}, l.skin);
    for (J s : {J::ShoulderL, J::ShoulderR}) {
      std::string side = s == J::ShoulderL ? "L" : "R";
      J elbow = static_cast<J>(s + 1), hand = static_cast<J>(s + 2);
      part(*j[s], "shoulder" + side + ".ball", "Shoulder", "sphere", {0, -0.01f, 0}, {0.1f, 0.1f, 0.1f}, l.top);
      limb(*j[s], "shoulder" + side + ".arm", kUpperArm, 0.082f, l.upperArm);
      limb(*j[elbow], "elbow" + side + ".arm", kForearm, 0.068f, l.forearm);
      part(*j[hand], "hand" + side + ".palm", "Hand", "sphere", {0, -0.05f, 0.005f}, {0.06f, 0.1f, 0.035f}, l.skin);
      part(*j[hand], "hand" + side + ".thumb", "Thumb", "capsule", {0.022f * (s == J::ShoulderL ? 1 : -1), -0.03f, 0.02f},
           {0.018f, 0.022f, 0.018f}, l.skin, {-30, 0, 0});
    }
    for (J h : {J::HipL, J::HipR}) {
      std::string side = h == J::HipL ? "L" : "R";
      J knee = static_cast<J>(h + 1), foot = static_cast<J>(h + 2);
      limb(*j[h], "hip" + side + ".leg", kThigh, 0.13f, l.thigh);
      limb(*j[knee], "knee" + side + ".leg", kShin, 0.1f, l.shin);
      part(*j[foot], "foot" + side + ".shoe", "Shoe", "box", {0, -0.01f, 0.045f}, {0.09f, 0.06f, 0.2f}, l.shoes);
    }
  }
};

}  // namespace

const std::vector<std::string>& Person::people() {
  static const std::vector<std::string> v = [] {
    std::vector<std::string> out;
    for (auto& [name, look] : looks()) out.push_back(name);
    return out;
  }();
  return v;
}

const std::vector<std::string>& Person::poses() {
  static const std::vector<std::string> v = [] {
    std::vector<std::string> out;
    for (auto& [name, pose] : poseTable()) out.push_back(name);
    return out;
  }();
  return v;
}

const char* Person::jointName(Joint j) { return kBones[j].name; }
Person::Joint Person::parentOf(Joint j) { return kBones[j].parent; }
Vec3 Person::restOffset(Joint j) { return kBones[j].offset; }
float Person::heightOf(const std::string& w) {
  auto it = looks().find(w);
  return it == looks().end() ? 1.0f : it->second.height;
}

std::optional<std::string> Person::checkWho(const std::string& w) {
  if (looks().count(w)) return std::nullopt;
  std::string all;
  for (auto& n : people()) all += (all.empty() ? "" : ", ") + n;
  return "unknown person '" + w + "' (one of " + all + ")";
}

std::optional<std::string> Person::checkPose(const std::string& p) {
  if (poseTable().count(p)) return std::nullopt;
  std::string all;
  for (auto& n : poses()) all += (all.empty() ? "" : ", ") + n;
  return "unknown pose '" + p + "' (one of " + all + ")";
}

void Person::awake() {
  if (!built()) build();
}

// Shown again somewhere else (a cutscene started over): no step taken yet.
void Person::onEnable() { lastPosition_ = transform().position(); }

void Person::update() {
  if (!walkWhenMoving || !built() || Time::deltaTime() <= 0) return;
  Vec3 at = transform().position();
  Vec3 step = at - lastPosition_;
  step.y = 0;
  lastPosition_ = at;
  bool moving = glm::length(step) / Time::deltaTime() > kWalkSpeed;
  if (moving == walking_) return;
  walking_ = moving;
  // Each joint's first animator stands, its second walks. A standing clip that keeps still
  // sets its joint once and stops, so a person waiting in one place costs only the joints
  // that move (breathing, a turn of the head).
  for (GameObject* j : joints_) {
    auto animators = j->getComponents<Animator>();
    if (animators.size() < 2) continue;
    animators[1]->setEnabled(moving);
    animators[0]->setEnabled(!moving);
    if (!moving && keepsStill(animators[0]->clip)) animators[0]->setEnabled(false);
  }
}

void Person::build() {
  if (built()) return;
  auto lookIt = looks().find(who);
  auto poseIt = poseTable().find(pose);
  const Look& look = lookIt != looks().end() ? lookIt->second : looks().at("zoya");
  const PoseDef& p = poseIt != poseTable().end() ? poseIt->second : poseTable().at("idle");
  GameObject& root = gameObject();
  Builder b{root, look, root.layer};
  Scene& scene = root.scene();

  for (int i = 0; i < kJointCount; ++i) {
    Joint j = static_cast<Joint>(i);
    Transform* parent = j == Pelvis ? &root.transform() : &joints_[parentOf(j)]->transform();
    std::string id = root.id + "." + jointName(j);
    for (char& c : id) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    GameObject& o = scene.createObject(id, jointName(j), parent);
    // The body stays switched off while it is put together, so every clip is in place
    // before its animator first runs.
    if (j == Pelvis) o.setActive(false);
    o.layer = root.layer;
    o.transform().setLocalPosition(j == Pelvis ? p.pelvis * look.height : restOffset(j));
    joints_[i] = &o;
  }
  // The whole body scales with the person's height from the pelvis down.
  joints_[Pelvis]->transform().setLocalScale(Vec3(look.height));

  // The pose's clips on the joints, and the first key of each in place before the body first
  // shows. A walking person has the walk's too on every joint, switched off until it moves.
  auto clips = poseClips(p, look.height, walkWhenMoving);
  for (int i = 0; i < kJointCount; ++i) {
    if (clips[i].is_null()) continue;
    for (const auto& k : clips[i]["keys"]) {
      if (k["t"].get<float>() != 0) continue;
      auto v = [&](const char* ch) { return Vec3(k[ch][0].get<float>(), k[ch][1].get<float>(), k[ch][2].get<float>()); };
      if (k.contains("rotation")) joints_[i]->transform().setLocalEulerAngles(v("rotation"));
      if (k.contains("position")) joints_[i]->transform().setLocalPosition(v("position"));
    }
    // A joint that keeps still needs no animator; a walking person's has one that runs only
    // to set the joint back when the walk stops.
    if (!walkWhenMoving && clips[i]["keys"].size() <= 1) continue;
    Animator& a = joints_[i]->addComponent<Animator>();
    a.clip = clips[i];
    if (keepsStill(clips[i])) a.setEnabled(false);
  }
  if (walkWhenMoving) {
    auto walking = poseClips(poseTable().at("walk"), look.height, true);
    for (int i = 0; i < kJointCount; ++i) {
      Animator& w = joints_[i]->addComponent<Animator>();
      w.clip = walking[i];
      w.setEnabled(false);
    }
    lastPosition_ = root.transform().position();
  }

  b.clothesAndLimbs(joints_);
  b.face(*joints_[Head]);

  if (blanket.a > 0) {
    // Tucked in up to the chest: the blanket lies on the mattress the person lies on (the
    // object's own level), a bed's width across and to the foot of the bed, and rises over
    // the body from the chest and rounds off over the toes, with the sheet turned down over its top edge.
    const float h = look.height, chest = -0.36f * h, toes = 1.0f * h;
    const float width = 0.82f * h * look.girth, rise = 0.26f * h;
    const Color sheet{0.96f, 0.96f, 0.94f, 1};
    auto fabric = [](GameObject& o) { o.getComponent<MeshRenderer>()->texture = "fabric"; };
    const float foot = 1.05f;
    fabric(b.part(root, "blanket", "Blanket", "box", {0, 0.0225f, (chest + foot) / 2}, {1.3f, 0.045f, foot - chest}, blanket));
    fabric(b.part(root, "blanket.body", "Blanket", "cylinder", {0, 0, (chest + toes) / 2}, {width, (toes - chest) / 2, 2 * rise},
                  blanket, {90, 0, 0}));
    fabric(b.part(root, "blanket.toes", "Blanket", "sphere", {0, 0, toes}, {width, 2 * rise, 0.36f * h}, blanket));
    fabric(b.part(root, "blanket.fold", "Sheet", "cylinder", {0, 0, chest + 0.04f}, {width + 0.03f, 0.045f, 2 * rise + 0.03f}, sheet,
                  {90, 0, 0}));
  }

  for (auto [held, hand] : {std::pair{holdR, HandR}, std::pair{holdL, HandL}})
    if (held) held->transform().setParent(&joints_[hand]->transform(), false);
  joints_[Pelvis]->setActive(true);
}

}  // namespace zk

using zk::Person;

ZK_REGISTER_COMPONENT(Person) {
  schema.field("who", &Person::who, &Person::checkWho)
      .field("pose", &Person::pose, &Person::checkPose)
      .field("blanket", &Person::blanket)
      .field("walkWhenMoving", &Person::walkWhenMoving)
      .ref("holdR", &Person::holdR)
      .ref("holdL", &Person::holdL);
}
