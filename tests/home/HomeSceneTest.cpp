// The home scene holds everything its levels name: every reference wired, every awaited
// object and point there under its exact name, findable by the view ray and answered by the
// action button, and the doors behind their labels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "HomeRig.h"
#include "tests/support/PanelLayout.h"
#include "engine/core/Registry.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/WindowEvents.h"
#include "engine/time/Clock.h"
#include "engine/ui/UiSystem.h"
#include "game/core/AudioManager.h"
#include "game/core/DoorController.h"

using namespace zk;

namespace {

using HomeSceneTest = test::HomeTest;

// The registry finds each component's type by its name and dumps the component to JSON; a
// reference that comes out null fails with the component's and the field's name. The loop goes
// over the type's own reference list, so a reference registered later is checked without a change
// here.
TEST_F(HomeSceneTest, EveryReferenceOfTheControllersIsWired) {
  load(HomeMenu::kNoLevel);
  GameObject* gm = scene->find("GameManager");
  GameObject* doors = scene->find("DoorManager");
  ASSERT_NE(doors, nullptr);
  std::vector<Component*> wired = {manager, morning, evening, menu, doors->getComponent<DoorController>()};
  for (Component* c : wired) {
    ASSERT_NE(c, nullptr);
    const ComponentType* type = ComponentRegistry::instance().find(c->typeName());
    ASSERT_NE(type, nullptr) << c->typeName();
    Json refs = type->dump(*c);
    for (const RefSpec& r : type->refs) EXPECT_FALSE(refs[r.name].is_null()) << c->typeName() << "." << r.name;
  }
  // A reference wired to the wrong object is not null and would pass the loop above, so the two
  // levels are compared by identity as well.
  EXPECT_EQ(manager->levelone, morning);
  EXPECT_EQ(manager->level_Five, evening);
  EXPECT_NE(gm, nullptr);
  EXPECT_EQ(manager->nextButtonId(), "ui.dialogue.next");
}

// An ASSERT that fails returns from this function only: the first missing object ends the check of
// its own table, and the caller still goes on to the next level's.
template <class Level>
void expectWaitsAreInTheScene(const Scene& scene, const StepTable<Level>& table) {
  for (const auto& row : table.rows()) {
    const WaitCondition& w = row.wait;
    if (w.kind == WaitCondition::Kind::Object) {
      // Every name the wait gives must be in the scene, not just one of them, and each object that
      // shares a name is checked, since the player may look at any of them.
      for (const std::string& name : w.names()) {
        auto found = scene.findAllByName(name, true);
        ASSERT_FALSE(found.empty()) << row.name << " waits for \"" << name << "\"";
        for (GameObject* o : found) {
          EXPECT_TRUE(o->tag == "Taskobject" || o->tag == "RepeatedTaskObj") << name;
          EXPECT_NE(o->getComponent<Collider>(), nullptr) << name << ": the view ray needs a collider";
        }
        EXPECT_TRUE(DetectObject::showsActionButton(name, ""))
            << name << " is no interactable name: the action button would never show";
      }
    } else if (w.kind == WaitCondition::Kind::Point) {
      // Points are matched by tag, not by name. Several objects may carry the tag and each must be
      // a trigger off the ray's layer; the flag records that there was at least one, as a loop
      // without a match would pass silently.
      bool any = false;
      for (GameObject* o : scene.objects()) {
        if (o->tag != w.name) continue;
        Collider* c = o->getComponent<Collider>();
        ASSERT_NE(c, nullptr) << o->id;
        EXPECT_TRUE(c->isTrigger) << o->id;
        EXPECT_EQ(o->layer, layers::kIgnoreRaycast) << o->id;
        any = true;
      }
      EXPECT_TRUE(any) << row.name << " waits for a point tagged \"" << w.name << "\"";
    }
  }
}

TEST_F(HomeSceneTest, EveryAwaitedObjectAndPointIsThere) {
  load(HomeMenu::kNoLevel);
  expectWaitsAreInTheScene(*scene, Lvl_1::steps());
  expectWaitsAreInTheScene(*scene, Level_Five::steps());
  // The row counts are fixed because a table that lost rows would still pass the checks above with
  // fewer waits; adding or removing a step means changing the number here.
  EXPECT_EQ(Lvl_1::steps().rows().size(), 31u);
  EXPECT_EQ(Level_Five::steps().rows().size(), 17u);
}

TEST_F(HomeSceneTest, DoorsOpenOnTheirLabels) {
  load(HomeMenu::kEvening);
  // The test itself writes the name looked at and the action flag below.
  driveDetectionByHand();
  auto* dc = obj("home.doors")->getComponent<DoorController>();
  struct Case {
    const char* label;
    GameObject* door;
    bool openAtStart;
  };
  for (Case c : {Case{"BEDROOM", dc->bedroomDoor, true}, Case{"BATHROOM", dc->bathRoomDoor, true},
                 Case{"GRANNYROOM", dc->kidsroomDoor, true}, Case{"ALMIRA", dc->almira, false},
                 Case{"FRIDGE", dc->FrgDoorOne, false}}) {
    // The panel the player looks at carries the label as its name.
    GameObject* panel = c.door->transform().child(0)->gameObject().getComponent<Collider>()
                            ? &c.door->transform().child(0)->gameObject()
                            : nullptr;
    // The first child counts as the panel only if it has a collider; otherwise the pointer is null
    // and the test stops before using it.
    ASSERT_NE(panel, nullptr) << c.label;
    std::string upper = panel->name;
    // The comparison ignores case, so a panel named "Bedroom" matches "BEDROOM". The cast to
    // unsigned char is needed because toupper is undefined for negative values.
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ(upper, c.label);
    EXPECT_EQ(panel->tag, "Taskobject");
    Quat before = c.door->transform().localRotation();
    // A closed door stands at the identity rotation, so any other rotation at the start means
    // open.
    EXPECT_EQ(before != Quat(1, 0, 0, 0), c.openAtStart) << c.label;
    RigidbodyFirstPersonController::raycastHitObjectName = c.label;
    RigidbodyFirstPersonController::isActionStart = true;
    frame();
    // The press must be used up within the one frame, or it would carry over to the next door in
    // the list.
    EXPECT_FALSE(RigidbodyFirstPersonController::isActionStart) << c.label;
    // One frame is enough: the rotation only has to differ from the start, whichever way the door
    // swings.
    EXPECT_NE(c.door->transform().localRotation(), before) << c.label << " swings";
  }
}

// The home plays its music from a fresh start and creates the sound settings there.
TEST_F(HomeSceneTest, AFreshStartPlaysMusicAtHome) {
  PreferenceStore::DeleteKey(prefkey::kAudioActive);
  PreferenceStore::DeleteKey(prefkey::kVibrationActive);
  load(HomeMenu::kNoLevel);
  AudioManager& audio = AudioManager::instance();
  EXPECT_EQ(&audio.gameObject(), obj("home.audio"));
  ASSERT_NE(audio.source(AudioManager::kMusic), nullptr);
  EXPECT_TRUE(audio.source(AudioManager::kMusic)->isPlaying());
  // The default of -1 tells a missing key from a stored 0, so a 1 here proves that the start wrote
  // the setting.
  EXPECT_EQ(PreferenceStore::GetInt(prefkey::kAudioActive, -1), 1);
  EXPECT_EQ(PreferenceStore::GetInt(prefkey::kVibrationActive, -1), 1);
}

// Esc (or Start) pauses wherever the game can pause and resumes; it closes the settings
// first; the start menu offers the settings and quitting, and no pause.
TEST_F(HomeSceneTest, EscPausesAndResumesAndThePanelsLeadOn) {
  auto esc = [this] {
    InputFrame in;
    in.pause = true;
    frame(in);
  };
  load(HomeMenu::kNoLevel);
  ASSERT_TRUE(active("ui.menu"));
  EXPECT_FALSE(active("ui.hud.crosshair")) << "no crosshair while the player is off";
  esc();
  EXPECT_FALSE(active("ui.pause")) << "nothing to pause under the start menu";
  press("ui.menu.settings");
  EXPECT_TRUE(active("ui.settings"));
  esc();
  EXPECT_FALSE(active("ui.settings"));
  press("ui.menu.morning");
  // The menu gets half a second to go away, and the steps below need it gone, as Esc pauses
  // nothing under it.
  seconds(0.5f);
  ASSERT_FALSE(active("ui.menu"));

  esc();
  EXPECT_TRUE(active("ui.pause"));
  EXPECT_EQ(Time::timeScale(), 0);
  press("ui.pause.settings");
  // The time scale is 0 here, so the buttons and Esc have to work while game time stands still.
  esc();
  EXPECT_FALSE(active("ui.settings"));
  EXPECT_TRUE(active("ui.pause")) << "the settings close first";
  esc();
  EXPECT_FALSE(active("ui.pause"));
  EXPECT_EQ(Time::timeScale(), 1);
  press("ui.hud.pause");
  EXPECT_TRUE(active("ui.pause"));
  press("ui.pause.quit");
  frame();
  // Quitting leads back to the start menu, so after a frame the rig binds again before anything is
  // looked up.
  bind();
  EXPECT_TRUE(active("ui.menu")) << "back at the start menu";
  // The time scale is global: had quitting from the pause left it at 0, the home would stand
  // still.
  EXPECT_EQ(Time::timeScale(), 1);
  press("ui.menu.quit");
  EXPECT_TRUE(WindowEvents::quitRequested());
  // The quit request is global too and is cleared so that it does not reach later tests.
  WindowEvents::reset();
}

// Each panel, with everything in it shown, stays on every screen a player has without
// overlaps.
TEST_F(HomeSceneTest, PanelsFitEveryScreenWithoutOverlaps) {
  load(HomeMenu::kNoLevel);
  // Sample words go into these two texts before the panels are measured.
  obj("ui.win.score")->getComponent<Text>()->text = "Well done!";
  obj("ui.dialogue.words")->getComponent<Text>()->text = "Good morning, Granny!";
  for (const char* id : {"ui.menu", "ui.dialogue", "ui.hud", "ui.win", "ui.pause", "ui.settings"}) {
    SCOPED_TRACE(id);
    // The result must be above 0, so a panel in which nothing was checked cannot pass.
    EXPECT_GT(test::expectPanelFits(*obj(id), [](const GameObject& o) {
      return o.id == "ui.hud.look" || o.id == "ui.hud.joystick";
    }), 0);
  }
}

}  // namespace
