/*
 * Works out what the player looks at and taps, and publishes it in static strings that other
 * components read. Each update casts the view ray first, then the tap rays on a fresh press, and
 * last sets the action button from the names the view ray just left. The view ray writes both the
 * exact object name and an upper-cased label on the first-person controller, and it can also
 * cancel a pending action press. Results persist: a ray that hits nothing leaves the earlier names
 * standing.
 */
#include "game/core/DetectObject.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/core/RigidbodyFirstPersonController.h"

namespace zk {

std::string DetectObject::detectObjectName;
std::string DetectObject::plateName;
std::string DetectObject::FruitsName;
std::string DetectObject::Name;

// A trailing full stop is part of a name: it marks the second object of a kind.
const std::array<std::string_view, 109> DetectObject::kActionNames = {
    "Paste", "Facewash", "Oats", "Milk", "Spoon", "Bowl", "Table", "Newspaper", "Sofa", "Handwash",
    "Cloth", "Water", "Salt", "Spice", "Lid", "Pan", "SoupBowl", "Gass", "Medecine", "SideTable",
    "Kettle", "Sugar", "Coffee", "Tray", "Switch", "Cup", "Cake", "FruitsBowl", "IceBowl", "Jug",
    "Glass", "Plate", "Plate.", "Bread", "Bread.", "Tomato", "Cucumber", "Meat", "SandwichMaker",
    "Sandwich", "Lettuce", "Desk", "Perfume", "MakeupBrush", "Lipstick", "HairBrush", "CV", "Patty",
    "Cheese", "Onion", "Burger", "Coke", "Flour", "Egg", "Egg.", "Butter", "BakingPowder",
    "CocoPowder", "DoeMaker", "Mold", "Oven", "Shirt", "Pant", "Toaster", "Jam", "BakedCake",
    "CakeBoard", "ChocolateSauce", "WhippedCream", "Yeast", "Cherry", "CakeTray", "BreadDough",
    "Tray.", "Board", "Knife", "Griller", "Potato", "FrenchFry", "ChocoChips", "Cookies", "Oven.",
    "Capsicum", "Jar", "MilkshakeMaker", "IceCream", "Box", "Box.", "Ice", "Strawberry", "CakeTray.",
    "StrawberrySauce", "Gloves", "Bowl.", "PancakeMaker", "Pancake", "Pancake.", "Oil", "Spatula",
    "Syrup", "Peas", "Carrot", "WaffleMaker", "Waffle", "Honey", "Blueberry", "Orange", "Poly", "Bin"};

// These are compared with raycastHitObjectName, which viewRay upper-cases, so an entry with a
// lower-case letter could never match.
const std::array<std::string_view, 8> DetectObject::kActionLabels = {
    "DRINKABLE", "BATHROOM", "BEDROOM", "GRANNYROOM", "STUDYROOM", "CORRIDOR", "ALMIRA", "FRIDGE"};

namespace {

// A new static result string has to be added to both lambdas, or its value would leak from one
// reset to the next.
const bool kStatics = [] {
  StaticsRegistry::instance().add(
      "DetectObject",
      [] {
        return Json{{"detectObjectName", DetectObject::detectObjectName},
                    {"plateName", DetectObject::plateName},
                    {"FruitsName", DetectObject::FruitsName},
                    {"Name", DetectObject::Name}};
      },
      [] {
        DetectObject::detectObjectName.clear();
        DetectObject::plateName.clear();
        DetectObject::FruitsName.clear();
        DetectObject::Name.clear();
      });
  return true;
}();

// The cast to unsigned char is required: toupper and tolower are undefined for negative values,
// which a plain char can hold for non-ASCII bytes.
std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}
std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

// Either match is enough. The array sizes in the declaration must equal the number of entries: a
// larger size would pad the list with empty views, and these would match the empty
// detectObjectName that stands before the first hit.
bool DetectObject::showsActionButton(std::string_view objectName, std::string_view label) {
  return std::find(kActionLabels.begin(), kActionLabels.end(), label) != kActionLabels.end() ||
         std::find(kActionNames.begin(), kActionNames.end(), objectName) != kActionNames.end();
}

void DetectObject::update() {
  viewRay();
  if (Input::getMouseButtonDown(0)) tapRays();
  if (ActionButton) {
    bool show = showsActionButton(detectObjectName, RigidbodyFirstPersonController::raycastHitObjectName);
    // Switches the object only when its state differs, so a steady view causes no activation
    // calls.
    if (ActionButton->activeSelf() != show) ActionButton->setActive(show);
  }
}

// An object tagged as a task, say "Fridge", gives the label "FRIDGE", which the door components
// compare with. Anything else sets the label to a single space, which matches no entry of
// kActionLabels.
void DetectObject::viewRay() {
  if (!fpsCam) return;
  Transform& eye = fpsCam->transform();
  if (!scene().system<PhysicsWorld>().raycast(eye.position(), eye.forward(), hit, range,
                                               layers::kDefaultRaycastLayers, QueryTriggers::Ignore))
    return;  // looking at the sky keeps everything as it was
  GameObject& seen = *hit.gameObject();
  // Set before the tag test, so an untagged object can still show the action button through
  // kActionNames.
  detectObjectName = seen.name;
  if (seen.compareTag("RepeatedTaskObj") || seen.compareTag("Taskobject")) {
    RigidbodyFirstPersonController::raycastHitObjectName = upper(seen.name);
  } else {
    RigidbodyFirstPersonController::raycastHitObjectName = " ";
    if (objectNameText) objectNameText->text = " ";
    RigidbodyFirstPersonController::isActionStart = false;  // a press not spent on a task object is lost
  }
}

// Two cameras share plateName. If both are enabled and both rays hit "Dirt", the later call wins.
void DetectObject::tapRays() {
  tapRay(plateCam, "Dirt", plateName);
  tapRay(OrganisePlateCam, "Dirt", plateName);
  tapRay(FruitsVegCamera, "sand", FruitsName);
  tapRay(DirtCam, "Dirt", Name);
}

// A close-up camera that is switched off shows nothing, so a tap through it finds nothing.
void DetectObject::tapRay(Camera* cam, const char* tag, std::string& into) {
  if (!cam || !cam->isActiveAndEnabled()) return;
  RaycastHit tap;
  if (!scene().system<PhysicsWorld>().raycastFromCamera(*cam, Input::mousePosition(), Screen::size(), tap,
                                                        PhysicsWorld::kTapRayLength))
    return;
  if (tap.gameObject()->compareTag(tag)) into = lower(tap.gameObject()->name);
}

}  // namespace zk

using zk::DetectObject;

// The static result strings and the last hit are left out, as they are run-time state and not set
// up per scene.
ZK_REGISTER_COMPONENT(DetectObject) {
  schema.field("range", &DetectObject::range)
      .ref("fpsCam", &DetectObject::fpsCam)
      .ref("plateCam", &DetectObject::plateCam)
      .ref("OrganisePlateCam", &DetectObject::OrganisePlateCam)
      .ref("FruitsVegCamera", &DetectObject::FruitsVegCamera)
      .ref("DirtCam", &DetectObject::DirtCam)
      .ref("objectNameText", &DetectObject::objectNameText)
      .ref("ActionButton", &DetectObject::ActionButton);
}
