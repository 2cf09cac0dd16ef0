// cleaning_organising: the kitchen chores that are not dishes, on "TaskManager", and the hand
// washing after them.
//
// The three tap chores are close-up scenes: Zoya is hidden, the chore's group (with the
// camera that shows it) is shown, and each tap on an object names it through the tap
// statics of DetectObject. Each chore keeps an object list and a slot list of the same
// length, element i of one belonging in slot i of the other; placing element i removes
// index i from both, so the pairing holds, and an empty slot list is the chore's end (the
// levels test exactly that). The lists only shrink: a chore is done once per scene load,
// and started again it completes at once.
//
//   plates  PlateList -> plateInsidePosList (the dishwasher), PlateList2 -> PlatePos (the
//           rack), both compared with DetectObject::plateName
//   fruits  AppleList -> OranngeApplePosList, OrangeList -> OranngeApplePosList2,
//           StrawberyList -> StrawberyPosList, compared with DetectObject::FruitsName
//   dirt    DirtList -> DirtPos, compared with DetectObject::Name
//
// A chore's end leaves the hand dirty (the hand model's texture) and the basin highlighted
// until the hands are washed. The installed dishwasher and the organised fruit boxes are
// kept across sessions under four save keys, tested for existence when the station starts.
// Depends on: game/stations (the station terms), game/core (the tap statics, the save keys).
#pragma once

#include <string>
#include <vector>

#include "game/stations/Station.h"

namespace zk {

class cleaning_organising : public Station {
 public:
  // --- the paired lists ---
  std::vector<GameObject*> PlateList;
  std::vector<Transform*> plateInsidePosList;
  std::vector<GameObject*> PlateList2;
  std::vector<Transform*> PlatePos;
  std::vector<GameObject*> AppleList;
  std::vector<Transform*> OranngeApplePosList;
  std::vector<GameObject*> OrangeList;
  std::vector<Transform*> OranngeApplePosList2;
  std::vector<GameObject*> StrawberyList;
  std::vector<Transform*> StrawberyPosList;
  std::vector<GameObject*> DirtList;
  std::vector<Transform*> DirtPos;

  // --- plates ---
  GameObject* CleanPlatePoint = nullptr;     // walk-to point "Dirt"
  GameObject* PlateCleaningTask = nullptr;   // the dishwasher close-up
  GameObject* washingMachineDoor = nullptr;
  GameObject* Platestand = nullptr;          // the sliding rack
  GameObject* BubbleVfx = nullptr;
  GameObject* ShineVfx = nullptr;
  GameObject* DirtyPlates = nullptr;
  GameObject* cleanPlate = nullptr;
  GameObject* mainDIswasher = nullptr;       // the dishwasher in the kitchen
  GameObject* FakedishWasher = nullptr;      // shown instead while the close-up runs
  GameObject* OrganisePlateTask = nullptr;   // the rack close-up
  GameObject* shineVFx2 = nullptr;

  // --- fruits ---
  GameObject* fruitsOrganisnigPoint = nullptr;   // "fruits": apples and strawberries
  GameObject* fruitsOrganisnigPoint2 = nullptr;  // "fruitss": oranges
  GameObject* fruitsVegCamera = nullptr;
  GameObject* apples = nullptr;
  GameObject* oranges = nullptr;
  GameObject* strawbery = nullptr;
  GameObject* AppleOrganizerBox = nullptr;  // "Box"
  GameObject* OrangesOrganizerBox = nullptr;
  GameObject* StrawberyOrganiserBox = nullptr;
  GameObject* ApllePos = nullptr;  // the slot markers in each box
  GameObject* OrangePos = nullptr;
  GameObject* strawberyPos = nullptr;
  GameObject* AppleOnBox = nullptr;  // the fruit a full box shows
  GameObject* orangesOnBox = nullptr;
  GameObject* StrawberyOnBox = nullptr;
  Transform* boXPosOnhand = nullptr;
  GameObject* AppleBox = nullptr;  // "Box.": the spots on the fruit counter
  GameObject* OrangeBox = nullptr;
  GameObject* strawberyBox = nullptr;
  Transform* AplleBoxPos = nullptr;  // where each box lands on the counter
  Transform* OrangeBoxPos = nullptr;
  Transform* strawberyboxpos = nullptr;
  GameObject* FinalsApples = nullptr;  // the organised boxes for good
  GameObject* FinalOrange = nullptr;
  GameObject* finalstrawbery = nullptr;

  // --- dirt ---
  GameObject* DirtTaskPoint = nullptr;  // walk-to point "Dirt"
  GameObject* DirtTask = nullptr;       // the dirt close-up
  GameObject* Poly = nullptr;           // the dirt bag
  Transform* PolyONhandPos = nullptr;
  Transform* polyOnBinPos = nullptr;
  GameObject* Bin = nullptr;
  GameObject* binlid = nullptr;

  // --- hands ---
  GameObject* hand = nullptr;          // the hand model: its renderer's texture is swapped
  std::string DirtOnhandTexture = "grime";
  std::string cleanhandTrxtue;         // empty: the plain skin colour
  GameObject* Handwash = nullptr;      // the basin
  GameObject* WashingHandTask = nullptr;

  void start() override;

  // --- plates (restaurant level 2) ---
  void cleantaskStart();
  void clean_plateTask();       // every frame on the point, until plateInsidePosList is empty
  void clean_plateStrat();      // a pass over the dishwasher list, at each door tween's end
  void Organise_plateStrat();   // every frame, until PlatePos is empty
  // --- fruits (restaurant level 1): "Apple", "Orange", "Strawberry" ---
  void organisingTaskStart(std::string fruitsName);
  void CameraOn(std::string fruits);
  void OrganiseApples(std::string fruits);
  void TakeBoxOnhand(std::string Fruitsname);
  void PlaceicecreamOnBowl(std::string Fruitsname);
  // --- dirt (restaurant level 3) ---
  void DirtCollectionPoint();
  void DirtTaskStart();
  void coolectDirt();
  void TakePoly();
  void ThrowPoly();
  // --- hands ---
  void WashHandTask(std::string text);
  void DirtOnhand();
  void handdwashColiderOn();
  void clearDirt();

  // --- timed routines ---
  Routine plateJumpCompleteTime();
  Routine plateOrganiseCompleteTime();
  Routine OragniseFruitsTime(std::string fruits);
  Routine DirtJumpCompleteTime();
  Routine HandwashAnimationTiming(std::string text);

 private:
  // How a tapped object flies into its slot.
  struct Placement {
    float power;
    float seconds;
    float rotateSeconds;
    bool localZero;  // a local rotation to (0, 0, 0) instead of the slot's rotation
  };
  // One pass over a paired list: every object whose lower-cased name is the tap goes to its
  // slot and leaves both lists. True when the slot list is empty after the pass.
  static bool placeTapped(std::vector<GameObject*>& objects, std::vector<Transform*>& slots,
                          const std::string& tapped, const Placement& how);
  // The three fruits' objects, by the levels' argument; null for any other.
  struct Fruit {
    const char* name;
    std::vector<GameObject*> cleaning_organising::*list;
    std::vector<Transform*> cleaning_organising::*slots;
    GameObject* cleaning_organising::*group;
    GameObject* cleaning_organising::*box;
    GameObject* cleaning_organising::*markers;
    GameObject* cleaning_organising::*onBox;
    GameObject* cleaning_organising::*spot;
    Transform* cleaning_organising::*counterAnchor;
    GameObject* cleaning_organising::*display;
    const char* saveKey;
  };
  static const Fruit* fruit(const std::string& name);
  // Cuts a chore's two lists to the shorter length, logging a scene whose lists differ.
  void pairUp(const char* objectsName, std::vector<GameObject*>& objects, const char* slotsName,
              std::vector<Transform*>& slots) const;
  Routine dishwasherCloses();
  Routine dishwasherOpens();
  Routine boxToHand(GameObject* box, GameObject* spot);
  Routine boxToCounter(std::string fruits);
  Routine polyToHand();
  Routine polyToBin();
  void setHandTexture(const std::string& texture);
};

}  // namespace zk
