// CHomeDetailWnd: the first page of the house windows. It shows a house's
// name, owner and spouse, the mood text, the feng-shui and energy values and
// the four decoration items, with the buttons to enter the house, put the own
// house out or take it back, open the message board and, inside another
// player's house, the magic furniture functions. Its layout and frame follow
// the house operation mode read at creation.
#pragma once

#include <string>
#include <vector>

#include "house/HouseWndBase.h"

class CCtrlMultiEdit;
class CCtrlScroll;

class CHomeDetailWnd : public CHouseWndBase {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 209)

 public:
  // The own code's types.
  enum {
    TYPE_RELEASE_STATE = 9, TYPE_BBS_STATUS = 10, TYPE_QUERY_BBS = 11, TYPE_RECALL = 12, TYPE_FUNCTIONS = 13,
    TYPE_OWNER_MENU = 14, TYPE_SPOUSE_MENU = 15, TYPE_CALL_BBS = 17, TYPE_MAGIC_FURNITURE = 18, TYPE_MARRY_HELP = 19,
    TYPE_MORE = 20, TYPE_GEO_HELP = 21, TYPE_POWER_HELP = 22
  };
  enum : WORD { OP_ENTER = 0, OP_BBS_CLOSED = 11, OP_MAGIC_FURNITURE = 46 };
  enum { FUNCTIONS = 5, FUNCTION_ROWS = 4 };
  static constexpr int kPanelWidth = 190, kPanelHeight = 545;
  static constexpr int kReleaseLook = 598, kRecallLook = 600, kEnterLook = 599;
  static constexpr int kTopicLook = 613, kNoTopicLook = 663, kNameLook = 699;
  static constexpr WORD kTakeBackMagic = 102;
  static constexpr int kFunctionTop = 415, kFunctionStep = 31;
  static constexpr int kGdFrames[4] = {235, 209, 236, 0};  // class frame by mode

  struct SNameLine {
    std::string strName;
    int nY = 0;
    BYTE byGender = 0;  // 0 male, 1 female
    BYTE byShown = 1;
  };
  struct SFunction {
    CCtrlButtonS* pButton = nullptr;
    UINT nCode = 0;
    intptr_t nType = 0;
    intptr_t nData = 0;
  };

  CHomeDetailWnd();

  void OnCreate() override;
  void OnDraw() override;
  void Draw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;

  void UpdateBBSStatus();
  void UpdateHouseRelaseState();
  void CallBBS();
  void UpdateGF();
  void ArrangeGF();

  int m_nMode = 1;
  CCtrlButtonS* m_pEnter = nullptr;
  CCtrlButtonS* m_pRelease = nullptr;
  CCtrlButtonS* m_pBBS = nullptr;
  CCtrlGoodIcon* m_pDecorations[4] = {};
  CCtrlMultiEdit* m_pMood = nullptr;
  CCtrlButtonS* m_pFengShuiRow = nullptr;
  CCtrlButtonS* m_pEnergyRow = nullptr;
  CCtrlButtonS* m_pNameButtons[2] = {};
  SNameLine m_Lines[2];
  std::vector<SFunction> m_Functions;
  CCtrlScroll* m_pScroll = nullptr;
  DWORD m_dwCreated = 0;

 private:
  void CreateValueRows();
  void PopNameMenu(int line);
  void CloseSelf();
  void SendTakeBack();
};

// The embedded message board closed on the own house: tell the server.
void NotifyOwnBBSClosed(DWORD houseId);
