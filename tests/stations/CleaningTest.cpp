// Cleaning and organising: the paired lists under taps a player makes in any order, through
// the close-up camera and the same input a finger gives; a start with the finished chores
// saved; the fruit operations with a name they do not know; pictures of the corner
// (docs/stations/chores.png: the fruit close-up mid-chore; cleaning.png: the corner once
// organised).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "CleaningRig.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/LogCapture.h"

using namespace zk;

namespace {

using C = cleaning_organising;

class CleaningTest : public test::CleaningRig {
 protected:
  // A finger on the pixel where the view now shows `o` (or on the view's top left corner,
  // where no fruit is, for null), then lifted.
  void tap(GameObject* o) {
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    const Vec2 screen = Screen::size();
    Vec2 at(4, screen.y - 4);
    if (o) {
      const Vec4 clip = cam->projectionMatrix(screen.x / screen.y) * cam->viewMatrix() * Vec4(o->transform().position(), 1);
      ASSERT_GT(clip.w, 0) << o->name << " is behind the camera";
      at = Vec2((clip.x / clip.w + 1) * 0.5f * screen.x, (clip.y / clip.w + 1) * 0.5f * screen.y);
    }
    InputFrame in;
    in.pointerDown = in.pointerHeld = true;
    in.pointer = at;
    frame(in);
    c->OrganiseApples("Apple");  // the level's pass, on every frame Zoya stands on the point
    frame();
    c->OrganiseApples("Apple");
  }
  std::vector<std::string> names(const std::vector<GameObject*>& list) const {
    std::vector<std::string> out;
    for (GameObject* o : list) out.push_back(o->name);
    return out;
  }
};

TEST_F(CleaningTest, TapsInAnyOrderKeepEachFruitPairedWithItsOwnSlot) {
  struct Case {
    const char* what;
    std::vector<std::string> taps;  // fruit names; "" taps where no fruit is
    std::vector<std::string> left;  // the apple list afterwards
  };
  const Case cases[] = {
      {"the next one", {"Apple1"}, {"Apple2", "Apple3"}},
      {"one further on", {"Apple3"}, {"Apple1", "Apple2"}},
      {"the middle, then the first", {"Apple2", "Apple1"}, {"Apple3"}},
      {"nothing", {""}, {"Apple1", "Apple2", "Apple3"}},
      {"a placed one again, then nothing", {"Apple2", "Apple2", ""}, {"Apple1", "Apple3"}},
      {"the box", {"Box"}, {"Apple1", "Apple2", "Apple3"}},
      {"all, last first", {"Apple3", "Apple2", "Apple1"}, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    open();  // a fresh scene: full lists
    c = station<C>();
    DetectObject::FruitsName.clear();
    std::map<std::string, Transform*> slotOf;
    for (size_t i = 0; i < c->AppleList.size(); ++i) slotOf[c->AppleList[i]->name] = c->OranngeApplePosList[i];
    c->organisingTaskStart("Apple");
    c->CameraOn("Apple");
    frame();
    for (const std::string& t : k.taps) {
      GameObject* target = nullptr;
      for (GameObject* o : scene->objects())
        if (!t.empty() && o->name == t && o->activeInHierarchy()) target = o;
      ASSERT_TRUE(t.empty() || target) << t;
      tap(target);
    }
    seconds(1.0f);  // the jumps land
    EXPECT_EQ(names(c->AppleList), k.left);
    ASSERT_EQ(c->AppleList.size(), c->OranngeApplePosList.size());
    for (size_t i = 0; i < c->AppleList.size(); ++i)
      EXPECT_EQ(c->OranngeApplePosList[i], slotOf[c->AppleList[i]->name]) << c->AppleList[i]->name;
    // Each placed apple sits in its own slot; the others lie where they were.
    for (const auto& [name, slot] : slotOf) {
      const bool placed = std::find(k.left.begin(), k.left.end(), name) == k.left.end();
      GameObject* apple = nullptr;
      for (GameObject* o : scene->objects())
        if (o->name == name) apple = o;
      EXPECT_EQ(apple->transform().parent() == slot, placed) << name;
      if (placed) {
        EXPECT_LT(glm::distance(apple->transform().position(), slot->position()), 1e-3f) << name;
      }
    }
    // The box is offered only once the last slot is filled, 1.5 s after it.
    seconds(0.6f);
    EXPECT_EQ(findable(c->AppleOrganizerBox), k.left.empty());
    EXPECT_EQ(said(), k.left.empty() ? "Take the box" : "Go and organize some apples");
  }
}

TEST_F(CleaningTest, AFinishedChoreStartedAgainEndsAtOnce) {
  c->organisingTaskStart("Orange");
  c->CameraOn("Orange");
  for (const char* name : {"orange1", "orange2", "orange3"}) {
    DetectObject::FruitsName = name;
    c->OrganiseApples("Orange");
  }
  EXPECT_TRUE(c->OranngeApplePosList2.empty());
  seconds(1.6f);
  EXPECT_EQ(said(), "Take the box");
  EXPECT_FALSE(c->fruitsVegCamera->activeSelf());
  // Again: nothing is left to place, so the box is offered again 1.5 s later.
  m->diretionText->text = " ";
  c->CameraOn("Orange");
  c->OrganiseApples("Orange");
  EXPECT_TRUE(c->fruitsVegCamera->activeSelf());
  seconds(1.6f);
  EXPECT_EQ(said(), "Take the box");
  EXPECT_FALSE(c->fruitsVegCamera->activeSelf());
}

TEST_F(CleaningTest, ListsOfDifferentLengthsAreCutToTheShorterSoTheChoreCanEnd) {
  // A scene with a slot too many for its apples (and one with a dirt piece too many).
  c->AppleList.pop_back();
  c->DirtPos.pop_back();
  test::LogCapture log;
  c->start();
  const auto errors = log.lines("error");
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("AppleList has 2 objects but OranngeApplePosList has 3 slots"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("DirtList has 4 objects but DirtPos has 3 slots"), std::string::npos) << errors[1];
  EXPECT_EQ(c->OranngeApplePosList.size(), 2u);
  EXPECT_EQ(c->DirtList.size(), 3u);
  EXPECT_EQ(c->PlateList.size(), c->plateInsidePosList.size());
  c->organisingTaskStart("Apple");
  c->CameraOn("Apple");
  for (const char* name : {"apple1", "apple2"}) {
    DetectObject::FruitsName = name;
    c->OrganiseApples("Apple");
  }
  seconds(1.6f);
  EXPECT_EQ(said(), "Take the box");
  EXPECT_FALSE(c->fruitsVegCamera->activeSelf());
}

TEST_F(CleaningTest, ATapFromBeforeAChoreBeganPlacesNothing) {
  // Names left in the tap statics from an earlier visit to the kitchen.
  DetectObject::FruitsName = "apple2";
  DetectObject::plateName = "dirtyplate1";
  DetectObject::Name = "dirtpiece3";
  c->organisingTaskStart("Apple");
  c->CameraOn("Apple");
  c->OrganiseApples("Apple");
  c->cleantaskStart();
  c->clean_plateTask();
  c->DirtCollectionPoint();
  c->DirtTaskStart();
  c->coolectDirt();
  seconds(0.7f);  // the dishwasher door open: its pass has run
  EXPECT_EQ(c->AppleList.size(), 3u);
  EXPECT_EQ(c->PlateList.size(), 3u);
  EXPECT_EQ(c->DirtList.size(), 4u);
  // A tap in the chore counts at once.
  DetectObject::FruitsName = "apple2";
  c->OrganiseApples("Apple");
  EXPECT_EQ(c->AppleList.size(), 2u);
}

TEST_F(CleaningTest, FruitOperationsIgnoreANameTheyDoNotKnow) {
  m->diretionText->text = " ";
  for (const char* name : {"apple", "Banana", ""}) {
    SCOPED_TRACE(name);
    c->organisingTaskStart(name);
    DetectObject::FruitsName = "apple1";
    c->OrganiseApples(name);
    pressOn("Box");
    c->TakeBoxOnhand(name);
    EXPECT_FALSE(RigidbodyFirstPersonController::isActionStart);  // the press is spent all the same
    c->PlaceicecreamOnBowl(name);
    seconds(1.6f);
  }
  EXPECT_EQ(said(), " ");
  EXPECT_EQ(c->AppleList.size(), 3u);
  for (GameObject* o : {c->fruitsOrganisnigPoint, c->fruitsOrganisnigPoint2, c->apples, c->oranges, c->strawbery,
                        c->AppleOrganizerBox, c->OrangesOrganizerBox, c->StrawberyOrganiserBox, c->FinalsApples})
    EXPECT_FALSE(o->activeSelf()) << o->name;
  // The camera call still switches the fruit view on and hides Zoya.
  c->CameraOn("Banana");
  EXPECT_TRUE(c->fruitsVegCamera->activeSelf());
}

TEST_F(CleaningTest, AStartWithEveryChoreSavedShowsTheDishwasherAndTheThreeBoxes) {
  for (auto key : {savekey::kMainDishwasher, savekey::kFinalApples, savekey::kFinalOrange, savekey::kFinalStrawberry})
    SaveStore::Save(key, true);
  open();
  c = station<C>();
  for (GameObject* o : {c->mainDIswasher, c->FinalsApples, c->FinalOrange, c->finalstrawbery})
    EXPECT_TRUE(o->activeInHierarchy()) << o->name;
  // Nothing of the corner waits for a press before a chore asks for it.
  for (GameObject* o : {c->Handwash, c->Bin, c->AppleBox, c->OrangeBox, c->strawberyBox, c->AppleOrganizerBox})
    EXPECT_FALSE(findable(o)) << o->id;
  // Only the keys that are there count.
  SaveStore::instance().openInMemory();
  SaveStore::Save(savekey::kFinalOrange, true);
  open();
  c = station<C>();
  EXPECT_TRUE(c->FinalOrange->activeInHierarchy());
  for (GameObject* o : {c->mainDIswasher, c->FinalsApples, c->finalstrawbery}) EXPECT_FALSE(o->activeInHierarchy()) << o->name;
}

TEST_F(CleaningTest, PicturesOfTheFruitCloseUpAndTheOrganisedCorner) {
  const char* dir = std::getenv("ZK_SCREENSHOT_DIR");
  // Mid-chore: an apple in its box, another landing in its own, the third on the table.
  c->organisingTaskStart("Apple");
  c->CameraOn("Apple");
  DetectObject::FruitsName = "apple1";
  c->OrganiseApples("Apple");
  seconds(1.2f);
  DetectObject::FruitsName = "apple3";
  c->OrganiseApples("Apple");
  seconds(0.5f);
  Screen::setSize({1280, 720});
  frame();
  std::vector<uint8_t> px;
  std::string error;
  if (!renderToRgba(1280, 720, px, &error)) GTEST_SKIP() << "no GL here: " << error;
  if (dir) writePng(std::string(dir) + "/chores.png", 1280, 720, px);
  int red = 0;
  for (size_t i = 0; i + 3 < px.size(); i += 4) red += px[i] > 150 && px[i + 1] < 60 && px[i + 2] < 60;
  EXPECT_GT(red, 2000);  // the apples fill a good part of the close-up
  c->fruitsVegCamera->setActive(false);
  c->apples->setActive(false);
  c->AppleOrganizerBox->setActive(false);

  // The dishwasher open with two plates in its rack, and the dirt with one piece in the bag.
  auto closeUp = [&](const char* file) {
    frame();
    if (dir && renderToRgba(1280, 720, px)) writePng(std::string(dir) + "/" + file, 1280, 720, px);
  };
  c->clean_plateTask();
  seconds(1.7f);
  for (const char* name : {"dirtyplate1", "dirtyplate3"}) {
    DetectObject::plateName = name;
    c->clean_plateStrat();
  }
  seconds(1.2f);
  closeUp("chores_plates.png");
  c->PlateCleaningTask->setActive(false);
  c->DirtTaskStart();
  DetectObject::Name = "dirtpiece2";
  c->coolectDirt();
  seconds(0.4f);
  closeUp("chores_dirt.png");
  c->DirtTask->setActive(false);
  // The clean plates in the wall rack.
  c->OrganisePlateTask->setActive(true);
  for (const char* name : {"cleanplate1", "cleanplate2", "cleanplate3"}) {
    DetectObject::plateName = name;
    c->Organise_plateStrat();
  }
  seconds(1.2f);
  c->OrganisePlateTask->setActive(false);

  // The corner once every chore is done: the dishwasher in, the boxes on the shelf, the
  // dirty hand and the basin waiting.
  for (GameObject* o : {c->mainDIswasher, c->FinalsApples, c->FinalOrange, c->finalstrawbery}) o->setActive(true);
  c->FakedishWasher->setActive(false);
  c->handdwashColiderOn();
  picture("cleaning.png", "kitchen.place.cleaning", {0.4f, 1.6f, 1.9f}, {0.5f, 1.0f, -0.5f});
}

TEST_F(CleaningTest, PicturesOfTheDirtyHandAtTheBasinAndTheWash) {
  const char* dir = std::getenv("ZK_SCREENSHOT_DIR");
  // Zoya at the sink counter after a chore, looking down at the blinking basin.
  GameObject* player = scene->find("Player");
  Transform& place = obj("kitchen.place.cleaning")->transform();
  player->getComponent<Rigidbody>()->isKinematic = true;
  player->transform().setPosition(place.transformPoint({0.9f, 1, 0.45f}));
  auto* look = player->getComponent<RigidbodyFirstPersonController>();
  look->mouseLook.m_CharacterTargetRot = eulerToQuat({0, place.eulerAngles().y + 180, 0});
  look->mouseLook.m_CameraPitch = 35;
  c->DirtOnhand();
  c->handdwashColiderOn();
  Screen::setSize({1280, 720});
  seconds(0.3f);
  EXPECT_EQ(handTexture(), c->DirtOnhandTexture);
  std::vector<uint8_t> px;
  std::string error;
  if (!renderToRgba(1280, 720, px, &error)) GTEST_SKIP() << "no GL here: " << error;
  if (dir) writePng(std::string(dir) + "/handwash_dirty.png", 1280, 720, px);
  pressOn("Handwash");
  c->WashHandTask("Go and take order");
  seconds(2.0f);
  ASSERT_TRUE(renderToRgba(1280, 720, px));
  if (dir) writePng(std::string(dir) + "/handwash.png", 1280, 720, px);
  int water = 0;
  for (size_t i = 0; i + 3 < px.size(); i += 4) water += px[i] < 150 && px[i + 1] > 150 && px[i + 2] > 220;
  EXPECT_GT(water, 200);  // the tap runs over her hands
}

}  // namespace
