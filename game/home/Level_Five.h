// Level_Five: the evening at home, on "GameManager", driven by LevelManager while its
// levelNumber is 1. Zoya comes home from her first day at the restaurant, talks to Granny,
// showers, cuts vegetables, cooks a soup (water, spice, salt, lid), pours and serves it,
// eats with Granny, washes her hands, gives Granny her medicine, says good night and goes
// to bed. Seventeen steps, declared as a step table in Level_Five.cpp. Highlighting here is
// by collider only; nothing is saved.
#pragma once

#include "engine/core/Math.h"
#include "game/home/HomeLevel.h"

namespace zk {

class GameObject;
class Transform;

class Level_Five : public HomeLevel {
 public:
  // The steps, by their numbers.
  enum LevelFiveWorks {
    TalktoGanny = 0,
    TakeShower = 1,
    cutvegetable = 2,
    AddWater = 3,
    AddSpice = 4,
    AddSalt = 5,
    CloseLid = 6,
    cookDone = 7,
    TakeTheBowl = 8,
    SoupTaskDone = 9,
    EatingSoup = 10,
    WashHand = 11,
    vegcutDone = 12,
    GiveMedecine = 13,
    GoodNightGranny = 14,
    goodNightGranny = 15,
    GoForSleep = 16,
  };

  // --- state ---
  LevelFiveWorks levelFive = TalktoGanny;
  bool istaskstarted = false;  // the cutscene of the current point step has begun

  // --- animations ---
  GameObject *GranyOnchairANim = nullptr, *TakingToGrannyAnim2 = nullptr, *TakingShowerAnim = nullptr,
             *vegetableCutAnim = nullptr, *EastingSoupAnim = nullptr, *WashingHandTask = nullptr,
             *GrannyOnBedAnim = nullptr, *ZoyaOnBedAnim = nullptr, *GranyOnTableAnim = nullptr,
             *goodNightGrannyAnim = nullptr;
  // --- walk-to points ---
  GameObject *grannyRoomPoint = nullptr, *BathroomPoint = nullptr, *HomekitchenPoint = nullptr,
             *DiningPoint = nullptr, *GrannyroomPoint2 = nullptr, *bedRoomPoint = nullptr;
  // --- task objects ---
  GameObject *Gass = nullptr, *jug = nullptr, *spice = nullptr, *salt = nullptr, *lid = nullptr, *pan = nullptr,
             *SoupBowl = nullptr, *Handwash = nullptr, *medicine = nullptr, *Sidetable = nullptr;
  // --- tween targets ---
  Transform *WaterPourPoint = nullptr, *spicePourPos = nullptr, *JugOnCabinetPos = nullptr,
            *spiceOnCabinetPos = nullptr, *saltOnCabinetPos = nullptr, *lidPosOnPan = nullptr,
            *LidPosOnCabinet = nullptr, *PanPourinPos = nullptr, *PanOnStove = nullptr, *SoupOnBowlPos = nullptr,
            *soupPosOnHand = nullptr, *soupPosOnTable = nullptr, *medicinePosOOnHand = nullptr,
            *medicinePosOnTable = nullptr;
  // --- results ---
  GameObject *soupOnPan = nullptr, *SoupOnBowl = nullptr, *SoupOnTable = nullptr, *bowlforSoup = nullptr,
             *SoupBowlForZoya_Granny = nullptr, *medicineOnTable = nullptr, *SoupTask = nullptr;

  // The step function, called every frame while levelNumber is 1.
  void level_Five();

  void start() override;

  // The steps as a table, in the order of play.
  static const StepTable<Level_Five>& steps();

  // LevelSteps.
  WaitCondition currentWait() const override;
  int currentStep() const override { return levelFive; }
  std::string stepName() const override;
  bool isFinished() const override { return levelFive == GoForSleep && state_.fired(GoForSleep); }

  // The two dialogues, by counter; the line after the last ends each.
  static constexpr int kWelcomeLines = 6;
  static const char* const kWelcomeNames[kWelcomeLines];
  static const char* const kWelcomeTexts[kWelcomeLines];
  static constexpr int kGoodNightLines = 4;
  static const char* const kGoodNightNames[kGoodNightLines];
  static const char* const kGoodNightTexts[kGoodNightLines];

  // The rows' effects, named after their steps.
  void TalktoGanny_(int next);
  void TakeShower_(int next);
  void cutvegetable_(int next);
  void vegcutDone_(int next);
  void AddWater_(int next);
  void AddSpice_(int next);
  void AddSalt_(int next);
  void CloseLid_(int next);
  void cookDone_(int next);
  void TakeTheBowl_(int next);
  void SoupTaskDone_(int next);
  void EatingSoup_(int next);
  void WashHand_(int next);
  void GiveMedecine_(int next);
  void GoodNightGranny_(int next);
  void goodNightGranny_(int next);
  void GoForSleep_(int next);

 protected:
  int levelIndex() const override { return 1; }
  int stepValue() const override { return levelFive; }
  void setStepValue(int step) override { levelFive = static_cast<LevelFiveWorks>(step); }

 private:
  // Pour X at P, then return it to `back` after 5.5 s; then enable `nextObject`'s collider
  // and say `text` (steps 3 to 5).
  void pourAndReturn(GameObject* x, Transform* p, Transform* back, GameObject* nextObject, const char* text, int from,
                     int next);
  // Sets X down on P: turned to P's rotation (1.3 s) while it moves there (1 s), then `then`.
  static void setDownHere(GameObject* x, Transform* p, std::function<void()> then);
  // A dialogue with Granny on every frame at her point; returns true on its last line.
  bool talk(GameObject* point, GameObject* anim, int lines, const char* const* names, const char* const* texts);
};

}  // namespace zk
