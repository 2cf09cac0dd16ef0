// DetectObject (on "DetectionManager"): keeps the shared detection state up to date. Each
// frame it casts the view ray from the eye camera, casts tap rays through the close-up
// cameras on a fresh primary press, and shows the on-screen action button when the viewed
// object is one of the game's interactable names.
//
// The view ray passes through trigger volumes: walk-to points are invisible and must not
// hide the object behind them.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsWorld.h"

namespace zk {

class Camera;
class Text;

class DetectObject : public Component {
 public:
  float range = 20.0f;
  Camera* fpsCam = nullptr;
  Camera* plateCam = nullptr;
  Camera* OrganisePlateCam = nullptr;
  Camera* FruitsVegCamera = nullptr;
  Camera* DirtCam = nullptr;
  RaycastHit hit;
  Text* objectNameText = nullptr;
  GameObject* ActionButton = nullptr;

  // Shared by the whole game and kept across scene loads (reset only by tests).
  static std::string detectObjectName;  // exact name of the last object the view ray hit
  static std::string plateName;         // lower-cased "Dirt" object tapped in a plate view
  static std::string FruitsName;        // lower-cased "sand" object tapped in the fruit view
  static std::string Name;              // lower-cased "Dirt" object tapped in the dirt view

  // The interactable names and the labels that show the action button, compared exactly.
  static const std::array<std::string_view, 109> kActionNames;
  static const std::array<std::string_view, 8> kActionLabels;
  static bool showsActionButton(std::string_view objectName, std::string_view label);

  void update() override;

 private:
  void viewRay();
  void tapRays();
  void tapRay(Camera* cam, const char* tag, std::string& into);
};

}  // namespace zk
