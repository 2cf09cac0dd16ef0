// Lvl_1: the morning before the job interview, on "GameManager", driven by LevelManager
// while its levelNumber is 0. Zoya wakes up, brushes her teeth, washes her face, makes
// toast with jam for Granny and oats for herself, eats, reads the newspaper, talks to
// Granny, dresses, puts on make-up, takes her CV and leaves the house, which loads the
// restaurant. Thirty-one steps, declared as a step table in Lvl_1.cpp in the order of play.
// Nothing of it is saved: it starts at its first step whenever the scene starts.
#pragma once

#include "engine/core/Math.h"
#include "game/home/HomeLevel.h"

namespace zk {

class GameObject;
class Transform;

class Lvl_1 : public HomeLevel {
 public:
  // The steps, by their numbers.
  enum LevelOneWorks {
    GetUpFromBed = 0,
    DoBrush = 1,
    DoWashingFace = 2,
    MakeOats = 3,
    PutOats = 4,
    PutMilk = 5,
    putSpoon = 6,
    OatsDone = 7,
    TakeBowl = 8,
    EatingOats = 9,
    Takenewspaper = 10,
    Readnewspaper = 11,
    TalkToGranny = 12,
    TakeDress = 13,
    ChangeDress = 14,
    LevelOneComplete = 15,
    applymakeup = 16,
    applylipstivk = 17,
    combhair = 18,
    applyperfume = 19,
    takecv = 20,
    takePant = 21,
    KithchenPointTwo = 22,
    PutBreadInToasterOne = 23,
    PutBreadInToasterTwo = 24,
    ToasterStart = 25,
    PutToastOnPlate = 26,
    takeToastPlate = 27,
    toastDone = 28,
    TakeJam = 29,
    JamTaskDone = 30,
  };

  // --- state ---
  LevelOneWorks levelOne = GetUpFromBed;
  bool isgetUpFromBed = false;  // the wake-up sequence has begun
  bool taklkingAnim = false;    // the talk with Granny is over

  // --- task objects ---
  GameObject *paste = nullptr, *facewash = nullptr, *BreadOne = nullptr, *BreadTwo = nullptr, *Toaster = nullptr,
             *plate = nullptr, *jam = nullptr, *fridge = nullptr, *table = nullptr, *oats = nullptr,
             *Milk2 = nullptr, *Spoon = nullptr, *Bowl = nullptr, *Newspaper = nullptr, *sofa = nullptr,
             *pant = nullptr, *almira = nullptr, *cloth = nullptr, *Makeupbrush = nullptr, *lipstick = nullptr,
             *hairbrush = nullptr, *perfume = nullptr, *cv = nullptr, *AlarmClock = nullptr, *sideTable = nullptr;
  // --- tween targets ---
  Transform *PutToastPointOne = nullptr, *PutToastPointTwo = nullptr, *insideToastPoint = nullptr,
            *TosterPointOne = nullptr, *TosterPointTwo = nullptr, *PlatePosOne = nullptr, *PlatePosTwo = nullptr,
            *platePosOnHand = nullptr, *jamposonhand = nullptr, *ToastPosOntable = nullptr, *JamPosOntable = nullptr,
            *oatsPouringPos = nullptr, *OatsPosOnCounter = nullptr, *MilkPouringPos = nullptr,
            *Milk2PosOnCounter = nullptr, *OatsPos = nullptr, *MilkPos = nullptr, *SpoonPos = nullptr,
            *BowlPosOnHand = nullptr, *oatsPosOnTable = nullptr, *NewspaperPosOnHand = nullptr,
            *pantPosOnHand = nullptr, *ClothPosOnhand = nullptr, *cvposOnhand = nullptr, *HandPoint = nullptr;
  // --- walk-to points ---
  GameObject *HomekitchenPoint = nullptr, *KitchenPointTwo = nullptr, *DiningPoint = nullptr,
             *grannyRoomPoint = nullptr, *BathroomPoint = nullptr, *MainDoorpoint = nullptr;
  // --- placed results and effects ---
  GameObject *ToastOntable = nullptr, *JamOntable = nullptr, *OatsOnTable = nullptr, *OatsonBowl = nullptr,
             *MilkOnBowl = nullptr, *OatsVfx = nullptr, *Milk2Vfx = nullptr;
  // --- scenery switched on and off ---
  GameObject *Maindoor = nullptr, *Fakedoor = nullptr, *GranySitting = nullptr, *sandwichhTask = nullptr,
             *OtasTask = nullptr;
  // --- cutscene animations ---
  GameObject *ClockANim = nullptr, *alarmStopAnim = nullptr, *morningMomSleep = nullptr, *burshAnimTask = nullptr,
             *facewahAnimTask = nullptr, *GranyOnRockingChairAnim = nullptr, *EastingOatsAnim = nullptr,
             *ReadingNewsPaperAnim = nullptr, *TalkingToGrannyAnim = nullptr, *ChangeDressAnim = nullptr,
             *makeupAnim = nullptr, *LipstickANim = nullptr, *HairBrushAnim = nullptr, *PerfumeAnim = nullptr;
  GameObject* Blackcanvas = nullptr;  // the full-screen fade whose animator runs during cutscenes

  // The step function, called every frame while levelNumber is 0.
  void level_One();

  void start() override;

  // The steps as a table, in the order of play.
  static const StepTable<Lvl_1>& steps();

  // LevelSteps.
  WaitCondition currentWait() const override;
  int currentStep() const override { return levelOne; }
  std::string stepName() const override;
  bool isFinished() const override { return levelOne == LevelOneComplete && state_.fired(LevelOneComplete); }

  // The dialogue with Granny, by counter; line 7 ends it.
  static constexpr int kTalkLines = 7;
  static const char* const kTalkNames[kTalkLines];
  static const char* const kTalkTexts[kTalkLines];

  // The rows' effects, named after their steps.
  void GetUpFromBed_(int next);
  void DoBrush_(int next);
  void DoWashingFace_(int next);
  void KithchenPointTwo_(int next);
  void PutBreadInToasterOne_(int next);
  void PutBreadInToasterTwo_(int next);
  void ToasterStart_(int next);
  void PutToastOnPlate_(int next);
  void takeToastPlate_(int next);
  void toastDone_(int next);
  void TakeJam_(int next);
  void JamTaskDone_(int next);
  void MakeOats_(int next);
  void PutOats_(int next);
  void PutMilk_(int next);
  void putSpoon_(int next);
  void TakeBowl_(int next);
  void OatsDone_(int next);
  void EatingOats_(int next);
  void Takenewspaper_(int next);
  void Readnewspaper_(int next);
  void TalkToGranny_(int next);
  void takePant_(int next);
  void TakeDress_(int next);
  void ChangeDress_(int next);
  void applymakeup_(int next);
  void applylipstivk_(int next);
  void combhair_(int next);
  void applyperfume_(int next);
  void takecv_(int next);
  void LevelOneComplete_(int next);

 protected:
  int levelIndex() const override { return 0; }
  int stepValue() const override { return levelOne; }
  void setStepValue(int step) override { levelOne = static_cast<LevelOneWorks>(step); }

 private:
  // The wake-up: the alarm rings, Zoya stops it, gets up; then the player is hers.
  Routine wakeUp(int next);
  // The cutscene convention with the full-screen fade.
  void cutscene(GameObject* anim, float seconds, int from, int next, std::function<void()> then);
  // Uses an object in a cutscene: the animation on, the object taken, the cutscene played.
  void useInCutscene(GameObject* anim, GameObject* used, float seconds, int from, int next, std::function<void()> then);
  // A bread from the plate into the toaster: jump onto `drop`, turn, slide inside.
  void breadIntoToaster(GameObject* bread, Transform* drop, std::function<void()> done);
  // To hand X at H, +k, d s.
  void toHand(GameObject* x, Transform* h, float k, float seconds, std::function<void()> done);
  // Pick up X at H, +add, with a move of `moveSeconds`.
  void pickUp(GameObject* x, Transform* h, Vec3 add, float moveSeconds, std::function<void()> done);
  // Place X at P (0.3 s), then `done`.
  void place(GameObject* x, Transform* p, std::function<void()> done);
  // Pour a bottle over the bowl, fill the bowl, put the bottle back (steps 4 and 5).
  void pourIntoBowl(GameObject* bottle, Transform* pour, float moveSeconds, Transform* bowlSpot, GameObject* filling,
                    float fillSeconds, GameObject* vfx, Transform* back, std::function<void()> done);
};

}  // namespace zk
