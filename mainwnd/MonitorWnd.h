// CMonitorWndQ: the transparent HUD layer over the whole game screen: the
// feature buttons at the upper right, the timer and state lines at the upper
// left, the timed effects at the right, the target's health bar, the minute
// clock, the large countdown, the rebirth counter, the characters nearby, the
// online award, the help assistant with its menu, and the loudspeaker panel
// as its child. Other parts drive it with the codes 3076-3128 (offered to
// every open window) and 1312 (the assistant's menu).
#pragma once

#include <string>
#include <vector>

#include "gui/CtrlWindowS.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/Assistant.h"
#include "mainwnd/SysHint.h"

class CCtrlButtonS;
class CLoudSpeakerWnd;

// One text of the status lines: where it is written and in which colour.
struct SHudText {
  int nX = 0, nY = 0;
  std::string strText;
  DWORD dwColor = 0;
};

class CMonitorWndQ : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kButtonSlots = 17;
  // The button slots that are made.
  enum : int {
    SLOT_EASY_PLAY = 1, SLOT_MALL = 6, SLOT_GUILD = 7, SLOT_GARDEN = 8, SLOT_RESTAURANT = 9, SLOT_VELTRIM = 10,
    SLOT_HANDBOOK = 11, SLOT_HUNDRED_GRID = 12, SLOT_CAPSULE = 14, SLOT_SAFE_PACK = 15, SLOT_BABY = 16,
  };
  // The safe-pack button's look (its pictures in the interface pack).
  static constexpr int kSafePackLook = 4088;

  CMonitorWndQ();
  ~CMonitorWndQ() override;
  using CCtrlWindowS::Create;
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;
  void Draw() override;
  bool IsInMask(int x, int y) override;
  bool OnMouseMove(int x, int y) override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool OnRightButtonDown(int x, int y) override;
  bool OnRightButtonUp(int x, int y) override;
  void GetNewbieTipPos(int& x, int& y) override;

  // Drawn by the world view during its own frame.
  void DrawDynaHint();
  void DrawTimeCount();
  // The status lines of this frame, in drawing order; `warn` tells that the
  // last-minute warning of the auto-fight time is due.
  void BuildStatusLines(std::vector<SHudText>& out, bool& warn) const;
  // The clock's value in ms, or -1 when no clock is shown.
  int ClockValue() const;

  void SetGardenState(int state) { m_nGardenState = state < 5 ? state : 0; }
  void UpdateRestaurantState();
  void UpdateVeltrimState();
  // From a message's first two words: the delay in ms and the packed award.
  void SetOnlineAward(DWORD delay, DWORD packed);
  void UpdateAssWords(int argument);

  void CallGuildMenu();
  void CallMenu();
  void DoGarden();
  void DoRestaurant();
  void DoVeltrim();
  void DoOpenHundredGrid();
  void DoOpenBag();
  // The safe pack: opened at once when the player's data is bound (setting
  // bit 17), else the introduction and option list first.
  void DoSafePack();
  // Whether each frame shows the button of the slot: the mall's always,
  // the others while neither island property hides them. The player's show
  // flags may hide the block between two frames; this is where it stands.
  static bool ButtonShownEachFrame(int slot);

  CCtrlButtonS* m_pButtons[kButtonSlots] = {};
  CCtrlButtonS* m_pAssistantButton = nullptr;
  CSysHint m_SysHint;
  CAssistant m_Assistant;
  int m_nAssistantX = 0, m_nAssistantY = 0;
  RECT m_rcAssistant = {0, 0, 0, 0};  // x, y, width, height of the last frame's picture
  DWORD m_dwAssistantHidden = 0;
  BYTE m_bMoveAssistant = 0;
  DWORD m_dwWordsTick = 0;
  BYTE m_bWordsEnabled = 1;
  int m_nHpBarX = 550, m_nHpBarY = 0;
  // The large countdown and the clock (count-up and count-down starts on the player clock).
  DWORD m_dwCountStart = 0, m_dwCountLength = 0;
  int m_nCountMode = 0;
  bool m_bCountUp = false, m_bCountDown = false;
  DWORD m_dwCountUpStart = 0, m_dwCountDownStart = 0, m_dwCountDownLength = 0;
  BYTE m_bAwardPending = 0;
  int m_nAwardNumber = 0;
  DWORD m_dwAwardEnd = 0;
  CLoudSpeakerWnd* m_pLoudSpeaker = nullptr;
  int m_nGardenState = 0, m_nRestaurantState = 0, m_nVeltrimState = 0;

  // The seconds the large countdown showed last (-1 none), for all monitors.
  static int& LastShownSecond();
  // The quick purchase request the treasure bag opens without a bag.
  static const PopNoticeData kTreasureBagOffer;

 private:
  void CreateButtons();
  void OnButton(int slot);
  void OnEasyPlay(intptr_t type);
  void OnAutoFightChoice(intptr_t type, intptr_t data);
  void OnTimeCount(intptr_t type, intptr_t data);
  void OnAssistantMenu(intptr_t type, intptr_t data);
  void OnGuildFunctions();
  void ShowButtons(bool show);
  void ShowButton(int slot, bool show);
  void CallEasyPlayMenu();
  // The popup menu, already built, opened at the pointer.
  void ShowMenuAtPointer();
  bool AssistantShown() const;
  bool InAssistant(int x, int y) const;
  void DrawStatusLines();
  void DrawClock(int ms);
  void DrawLoudSpeaker();
  void DrawHpBar();
  void DrawRebirthDrug();
  void DrawNearbyList();
  void DrawOnlineAward();
  void DrawEffects();
};
