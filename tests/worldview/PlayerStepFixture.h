// The local player's stepping on a real world view: the sending fixture's map,
// hub and queued requests, with a second world view whose next-step and
// per-frame stepping are the program's own, frames of 40 ms (20 at 50 frames
// a second) on the manual clock, and a recording driver of automatic play.
#pragma once

#include <string>
#include <vector>

#include "engine/game/GameData.h"
#include "worldview/AutoPlayDriver.h"
#include "worldview/WorldViewFixture.h"

namespace test {

// Automatic play as the tests script it: the answers given, each call noted.
class RecordingAutoPlay : public IAutoPlayDriver {
 public:
  bool IsFightRunning() override { return fightRunning; }
  int FightStep(tagFindPathParam&) override {
    calls.push_back("FightStep");
    return fightStep;
  }
  int AdvanceLegs(CAutoMapRouting*, int, int, int) override {
    calls.push_back("AdvanceLegs");
    return legs;
  }
  bool GetNextStep(CAutoMapRouting*, int& x, int& y) override {
    x = stepX;
    y = stepY;
    return stepX >= 0;
  }
  void ClearRoute(CAutoMapRouting*) override { calls.push_back("ClearRoute"); }
  void OnArrived(CAutoMapRouting*) override { calls.push_back("OnArrived"); }
  bool IsMailRunning() override { return mailRunning; }
  CAutoMapRouting* GetMailRouting() override { return mailRoute; }
  bool MailHasTargetEntry() override { return mailTarget; }
  const char* CarriedMail() override { return mail; }
  bool HasPostage() override { return postage; }
  bool MailRouteToTarget(const char* name, int, int, int) override {
    calls.push_back(std::string("MailRouteToTarget ") + name);
    return false;
  }

  std::vector<std::string> calls;
  bool fightRunning = false;
  int fightStep = 0;
  int legs = 1;
  int stepX = -1, stepY = -1;
  bool mailRunning = false, mailTarget = false, postage = false;
  const char* mail = nullptr;
  CAutoMapRouting* mailRoute = nullptr;
};

class PlayerStepTest : public SendingWorldViewTest {
 protected:
  void SetUp() override {
    SendingWorldViewTest::SetUp();
    step = new CGameWnd;
    g_pMainWnd->AddControl(step, -1);
    step->Create(g_pMainWnd);
    step->Draw();  // the grid around the player
    ForgetSent();
    SetAutoPlayDriver(&autoPlay);
  }
  void TearDown() override {
    SetAutoPlayDriver(nullptr);
    g_pGameData->m_Config.m_nFrameFactor = 0;
    g_pMainWnd->RemoveControl(&step);
    SendingWorldViewTest::TearDown();
  }
  // 50 frames a second (factor 2) or 25 (1).
  static void Smoothing(int factor) { g_pGameData->m_Config.m_nFrameFactor = factor; }
  // One frame's stepping of the player.
  void Frame() {
    clock.now += 40 / SpeedFactor();
    step->m_dwFrameTime = clock.now;
    step->DealPlayer();
  }
  // The player standing on its tile with no step pending and no request of
  // the last half second holding the next one back.
  void Stand(int x = kPlayerX, int y = kPlayerY) {
    CCharacter& me = *g_pCharacter;
    me.StampAction(0);
    me.m_nX = x;
    me.m_nY = y;
    me.m_nPixelX = me.m_nPixelY = 0;
    SetupAction(&me.m_CurAction, me.GetPattern(), me.GetLooks2(), nullptr, KIND_PLAYER, 0, 0);
    step->m_nStepFrames = step->m_nStepLength = 0;
  }
  std::vector<int> SentTypes() {
    std::vector<int> out;
    for (const SSent& s : Sent()) out.push_back(s.type);
    return out;
  }

  CGameWnd* step = nullptr;
  RecordingAutoPlay autoPlay;
};

}  // namespace test
