// The two small monitors in the top left corner of the game screen: the
// player's (CPlayerMonWnd: portrait, health, mana, vigour, level and
// experience; its portrait opens the equipment window) and the current pet's
// (CPetMonitorWnd: portrait, vigour, intimacy and level, and the newest pet
// status line with its countdown; its portrait opens the pet window).
#pragma once

#include <string>

#include "gui/CtrlWindowS.h"

class CCtrlButtonS;
class CTexture;
struct tagGood;
struct tagTalkLine;

class CPlayerMonWnd : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(1, 1, 146)

 public:
  CPlayerMonWnd();
  using CCtrlWindowS::Create;
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void Draw() override;
  void OnDraw() override;

  CCtrlButtonS* m_pPortrait = nullptr;
};

class CPetMonitorWnd : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(168, 1, 77)

 public:
  static constexpr int kPetPack = 3;

  CPetMonitorWnd();
  using CCtrlWindowS::Create;
  void OnCreate() override;
  void OnDraw() override;
  // The whole window takes the mouse; the portrait mask only decides what
  // a click there does.
  bool IsInMask(int, int) override { return true; }
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  void GetNewbieTipPos(int& x, int& y) override;

  // Whether the window point lies on the portrait (its 1-bit mask).
  bool InPortrait(int x, int y);
  // Calls the next pet of the pet pack out (the Ctrl+A hot key).
  void CallPet();
  // The portrait picture shown: the base of the pet's appearance (0 without
  // a pet) plus the offset of its state, 0 while pressed.
  static int GetPetIconPicture(const tagGood* pet, bool pressed);
  static CTexture* GetPetIconTex(const tagGood* pet, bool pressed);
  // The pet status line at the tick `now`: its text, followed while its
  // duration (the line's flag word, in seconds) runs by the whole seconds
  // left, rounded up.
  static std::string PetStateText(const tagTalkLine& line, DWORD now);

  tagGood* m_pPet = nullptr;
  DWORD m_dwLastPet = 0;
  int m_nCallIndex = 0;

 private:
  void DrawPetState();
};
