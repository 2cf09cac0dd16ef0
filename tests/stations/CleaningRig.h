// The restaurant with the cleaning corner's station at hand, for the cleaning tests.
#pragma once

#include <string>

#include "StationRig.h"
#include "engine/render/MeshRenderer.h"
#include "game/stations/cleaning_organising.h"

namespace zk::test {

class CleaningRig : public StationTest {
 protected:
  cleaning_organising* c = nullptr;

  void SetUp() override {
    StationTest::SetUp();
    c = station<cleaning_organising>();
    ASSERT_NE(c, nullptr);
  }
  std::string handTexture() const { return c->hand->getComponent<MeshRenderer>()->texture; }
};

}  // namespace zk::test
