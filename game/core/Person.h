// Person: one of the people of the story (Zoya in her everyday clothes or dressed for the
// interview, Granny, the landlord, the customers at the serving window), built beneath its
// object as a body of joints: pelvis, spine, neck and head; shoulders, elbows and hands;
// hips, knees and feet. Each joint is an empty object at its pivot with the meshes of its
// limb below it, so a limb turns about its joint and stays on the body whatever the pose.
// The head carries a face (eyes, brows, nose, mouth) and the person's hair (a cap on some);
// the clothes are the person's own.
//
// The pose is a clip on the joints (one Animator per moving joint, looping): breathing while
// standing, walking, sitting, lying in bed, and the gestures of the cutscenes. Arm poses
// are given as where the hands go and solved onto shoulder and elbow, so hands reach what
// they brush, comb or cut with. `holdR` / `holdL` are scene objects moved into the right or
// left hand when the body is built, keeping their own local pose as their place in the hand.
// A `blanket` colour with a non-zero alpha covers a lying body up to the chest.
// With `walkWhenMoving`, the person walks whenever its object is carried across the floor.
//
// The object itself stays as the scene placed it (its feet on the floor, facing +Z), so
// cutscene animators on it (Granny rocking) move the whole person.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace zk {

class GameObject;

class Person : public Component {
 public:
  enum Joint {
    Pelvis, Spine, Neck, Head,
    ShoulderL, ElbowL, HandL, ShoulderR, ElbowR, HandR,
    HipL, KneeL, FootL, HipR, KneeR, FootR,
    kJointCount
  };

  std::string who = "zoya";  // zoya, zoyaFormal, granny, landlord; the customers student,
                             // officeWorker, retiree, artist
  std::string pose = "idle";
  GameObject* holdR = nullptr;
  GameObject* holdL = nullptr;
  Color blanket{0, 0, 0, 0};
  // Walks while its object moves across the floor (an animator carrying it), and takes its
  // pose again when it stops or only turns.
  bool walkWhenMoving = false;
  static constexpr float kWalkSpeed = 0.25f;  // metres a second, at which the feet start

  void awake() override;
  void onEnable() override;
  void update() override;
  bool walking() const { return walking_; }

  // Builds the body now (awake does it once); safe to call again.
  void build();
  bool built() const { return joints_[Pelvis] != nullptr; }
  GameObject* joint(Joint j) const { return joints_[j]; }

  // The body's plan, for tests and tools.
  static const std::vector<std::string>& people();
  static const std::vector<std::string>& poses();
  static const char* jointName(Joint j);
  // The joint a joint hangs from (Pelvis hangs from the person's object: returns Pelvis).
  static Joint parentOf(Joint j);
  // Its offset from that parent, in the parent's frame, for a person of height factor 1.
  static Vec3 restOffset(Joint j);
  // Height factor of a person (1 for Zoya).
  static float heightOf(const std::string& who);
  // Centre and radius of the head, in the head joint's frame, for height factor 1.
  static constexpr float kHeadRadius = 0.1f;
  static Vec3 headCentre() { return {0, 0.11f, 0.005f}; }

  static std::optional<std::string> checkWho(const std::string& w);
  static std::optional<std::string> checkPose(const std::string& p);

 private:
  std::array<GameObject*, kJointCount> joints_{};
  Vec3 lastPosition_{0};
  bool walking_ = false;
};

}  // namespace zk
