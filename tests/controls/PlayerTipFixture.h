// A tooltip control under the GUI harness's root, with a local player that
// the tests fill in; both go at the end.
#pragma once

#include <gtest/gtest.h>

#include "controls/CtrlTip.h"
#include "support/app/Globals.h"
#include "support/app/GuiHarness.h"
#include "world/Character.h"

namespace controls_test {

class PlayerTipTest : public test::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    player = new CCharacter;
    g_pCharacter = player;
    tip = new CCtrlTip(true);
    ASSERT_TRUE(tip->Create(m_pRoot));
  }
  void TearDown() override {
    test::Free(tip);
    g_pCharacter = nullptr;
    delete player;
    GuiTest::TearDown();
  }

  CCharacter* player = nullptr;
  CCtrlTip* tip = nullptr;
};

}  // namespace controls_test
