// The fixture of the restaurant tests: the handler-family fixture (the hub,
// a root that notes the window codes posted to it, the connection that keeps
// the requests) with a player named "Ann", the data file of the writer, and
// the GUI timer ticked by hand.
#pragma once

#include <string>
#include <vector>

#include "controls/AutoTip.h"
#include "gui/MsgTimer.h"
#include "net/handlers/FamilyFixture.h"
#include "model/restaurant/RestaurantEquipMgr.h"
#include "model/restaurant/RestaurantMgr.h"
#include "restaurant/RestaurantWnd.h"
#include "support/app/XmlFixture.h"
#include "tools/packwriter/RestaurantWriter.h"
#include "world/Character.h"

namespace restaurant_test {

using family_test::SPost;
using packwriter::RestaurantMsg;

class RestaurantTest : public family_test::FamilyTest {
 protected:
  void SetUp() override {
    FamilyTest::SetUp();
    g_pMainRoot = &root;
    me.SetName("Ann");
    loadedCharacter = g_pCharacter;  // the game data's own, given back after the test
    g_pCharacter = &me;
    CMsgTimer::Clear();
    g_AutoTip.RemoveAllTips();
    ClearOrder();
    ASSERT_TRUE(test::InitFromXml(g_XmlRestaurantMgr, packwriter::RestaurantDataXml()));
  }
  void TearDown() override {
    root.Msg(4471, 0, 0);  // the window the notes opened closes
    CRestaurantWnd::ChampionShown() = false;
    ClearOrder();
    CMsgTimer::Clear();
    g_AutoTip.RemoveAllTips();
    g_XmlRestaurantMgr.Clear();
    g_pCharacter = loadedCharacter;
    g_pMainRoot = nullptr;
    FamilyTest::TearDown();
  }

  // The restaurant window's notes (4471) since the last call, taken.
  std::vector<SPost> TakeNotes() {
    std::vector<SPost> notes;
    for (const SPost& p : TakePosts()) {
      if (p.code == 4471) notes.push_back(p);
    }
    return notes;
  }
  // Ticks the GUI timer that many frames; the notes they delivered.
  std::vector<SPost> Tick(int frames) {
    for (int i = 0; i < frames; i++) CMsgTimer::OnTick();
    return TakeNotes();
  }
  // The text of the last automatic tip, or "" when none was added.
  static std::string LastTip() {
    const auto& tips = g_AutoTip.Tips();
    return tips.empty() || tips.back().lines.empty() ? std::string() : tips.back().lines[0].strText;
  }
  static CRestaurant& Own() { return g_RestaurantMgr.GetRestaurant(true); }
  static CRestaurant& Visited() { return g_RestaurantMgr.GetRestaurant(false); }

  // The own restaurant's data (sub-type 3) with these entries.
  void FeedOwn(const packwriter::PropEntries& entries) { Feed(RestaurantMsg(3, 0, 0, 0, packwriter::PropList(entries))); }

  // The guest's order outlives a reset of the holder.
  static void ClearOrder() {
    CRestaurantMgr& m = g_RestaurantMgr;
    m.m_bOrderActive = m.m_bOrderFailed = m.m_bOrderAccepted = m.m_byTable = 0;
    m.m_dwOrderTick = m.m_dwChosenChef = 0;
  }

  CCharacter me;
  CCharacter* loadedCharacter = nullptr;
};

}  // namespace restaurant_test
