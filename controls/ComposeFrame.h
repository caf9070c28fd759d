// CComposeFrame: the round compose (and decompose) panel that compose windows
// embed. Eight item slots of the compose pack (21) sit on a circle; the
// request sends the serials of the items put there, and while the server
// works the frame counts the seconds down with a ring, big digits and a glow
// chasing round the slots, then flashes success or failure over the items and
// shows the result for ten seconds. The embedding window sets the compose
// kind and parameter and forwards the window codes 3842-3844 to it.
#pragma once

#include <string>

#include "engine/core/HsvColor.h"
#include "gui/ControlContainer.h"

class CCtrlGoodIcon;

class CComposeFrame : public CControlContainer {
  DECLARE_TAG_CLASS()

 public:
  static constexpr int kSlotCount = 8;
  static constexpr int kComposePack = 21;
  static constexpr int kRingRadius = 83;
  static constexpr DWORD kTipDuration = 10000;
  static constexpr DWORD kFlashLength = 2000;

  enum EState : int { kIdle = 0, kCountDown = 1, kSuccessFlash = 2, kFailureFlash = 3 };

  CComposeFrame();

  void OnCreate() override;
  // Clicks belong to the slots.
  bool OnLeftButtonDown(int, int) override { return false; }
  bool OnLeftButtonUp(int, int) override { return false; }
  // 3842 (type: seconds) starts the count-down, 3843 (type: the result) shows
  // it, 3844 tells that an item was refused; every code then goes to the
  // container.
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;
  // The container, then the kind's title over the frame while counting down.
  void Draw() override;

  // The pet compose windows place the ring's slots at the truncated offsets
  // (the frame on its own rounds them half up); set before creating.
  void SetRingTruncated(bool on) { m_bTruncateRing = on; }
  void SetComposeType(int kind) { m_nComposeType = kind; }
  int GetComposeType() const { return m_nComposeType; }
  void SetComposeParam(WORD value) { m_wComposeParam = value; }
  WORD GetComposeParam() const { return m_wComposeParam; }
  // Slot 0-7; null for any other index.
  CCtrlGoodIcon* GetItemSlot(int index) const;

  // Gives every item of the compose pack back to where it came from and
  // tells the server (pet request 4 with 249).
  void Clear();
  // Sends the serials of the items in the compose pack (pet request 5 with
  // the compose kind and parameter): a count word and one word a serial;
  // emptied records are left out; nothing when no serial remains.
  void DoCompose();
  // Shows a result text for ten seconds, fading during the last five.
  void SetResTip(const char* text, DWORD colour);
  // Takes the result text away at once.
  void ClearResTip() { m_bTipShown = false; }

  int GetState() const { return m_nState; }
  // The share of the count-down run by now (0-1) while counting down, else
  // -1; a count-down whose time is over ends here (the frame is idle), as it
  // does when the frame draws: a collapsed window, whose frame is hidden,
  // follows the count-down through this.
  float CountDownProgress();
  DWORD GetChaserColour() const { return m_dwChaserColour; }
  bool IsTipShown() const { return m_bTipShown; }
  const std::string& GetTipText() const { return m_strTip; }
  DWORD GetTipColour() const { return m_dwTipColour; }

  // The frame's timing rules as numbers, for the drawing and its tests.
  // The flash picture (0-14) after `elapsed` ms of a flash, -1 for none: the
  // success flash plays its fifteen pictures in the first second.
  static int FlashPicture(int state, DWORD elapsed);
  // The chaser's step (0-8) while the fraction f of the current second is
  // still to run.
  static int ChaserStep(float f);
  // The tip's alpha `elapsed` ms after it was set: opaque for five seconds,
  // then fading to 0 at ten.
  static int TipAlpha(DWORD elapsed);
  // The title picture of a compose kind over the count-down; 0 for none.
  static int TitlePicture(int kind);

 private:
  void SwitchState(int state, int seconds = 0);
  void ClearGlow();
  void DrawCountDown(DWORD now);
  void DrawDigits(int second, float f);
  void DrawFlash(DWORD now);
  void DrawResTip(DWORD now);

  CCtrlGoodIcon* m_pSlots[kSlotCount] = {};
  CCtrlGoodIcon* m_pWalker = nullptr;  // hidden: walks the compose pack

  DWORD m_dwPhaseLength = 0;
  DWORD m_dwPhaseStart = 0;
  int m_nState = kIdle;
  int m_nShownSecond = -1;
  DWORD m_dwChaserColour = 0xFFFF0000;
  CHsvColor m_Hsv;

  bool m_bTipShown = false;
  DWORD m_dwTipStart = 0;
  std::string m_strTip;
  DWORD m_dwTipColour = 0;

  int m_nCentreX = 0, m_nCentreY = 0;
  int m_nComposeType = 0;
  WORD m_wComposeParam = 0;
  bool m_bTruncateRing = false;
};
