// The equipment enhancement windows, each one request 4113 (SEND_JEWEL_OPERATE)
// with the first item's id, the second item's id and the operation:
// CDecoWnd (4442) bores a decorative piece with a boring tool (6) or inlays a
// gem into a bored one (7) after a 3-second progress, in pack 41;
// CNonsuchBallWnd (4438) uses an enchant ball, a top-quality ball (5) or a
// reset ball (99) on equipment and lists the top attributes of the
// equipment's slot kind; CBlessOilWnd (4406) previews (3) and uses (4)
// blessing oil. The ball and oil windows hold the consumable in slot 0 and
// the equipment in slot 1 of the goods buffer (pack 40).
#pragma once

#include <string>
#include <vector>

#include "gui/CtrlWindowSAuto.h"
#include "controls/VTextLink.h"
#include "model/character/DecoRules.h"
#include "world/TexShow.h"

struct tagGood;
class CCtrlButtonS;
class CCtrlGoodIcon;
class CCtrlScroll;

class CDecoWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(10, 100, 273)

 public:
  enum { MODE_BORE = CDecoRules::MODE_BORE, MODE_INLAY = CDecoRules::MODE_INLAY };
  static constexpr int kPack = 41;
  static constexpr DWORD kProgressMs = 3000;

  // The mode, process-wide: set when the window is opened (the rules of the
  // item menu and the slots read it, model/character/DecoRules.h).
  static int& Mode() { return CDecoRules::Mode(); }

  CDecoWnd();
  ~CDecoWnd() override;
  void ProcessParameter(intptr_t mode) override;
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;
  void AdjustPos();
  void StartBore();
  void StartEnchase();
  void SendMsg();
  void Result();
  void DrawInfo();
  void DrawTimeLine();
  void DrawResultEffect();

  CCtrlGoodIcon* m_pSlots[2] = {};
  CCtrlButtonS* m_pBore = nullptr;
  CCtrlButtonS* m_pInlay = nullptr;
  BYTE m_bInProgress = 0;
  DWORD m_dwStart = 0;
  BYTE m_bEffect = 0;
  CMagicEffectPlayer m_Effect;

 private:
  void Start();
  void EnableSlots(bool on);
};

class CNonsuchBallWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(10, 0, 269)

 public:
  enum { KIND_ENCHANT = 1, KIND_TOP = 2, KIND_SUPER = 3, KIND_RESET = 14 };
  static constexpr int kRows = 7;
  static constexpr int kResetQuery = 99, kUse = 5;

  // The slot kind of the ball data that an item of that class and need byte
  // takes for a ball of that kind; 0 for none.
  static int FindSlotKind(int ballKind, int itemClass, int subClass, int need);
  // The class an item matches the slot lists with: class 35 of the listed
  // sub-classes counts as 200.
  static int MatchingClass(int itemClass, int subClass);
  // The ball kind of a ball's sub-class.
  static int KindOfSubClass(int subClass);

  void ProcessParameter(intptr_t ballId) override;
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;
  bool OnLeftButtonUp(int x, int y) override;
  ~CNonsuchBallWnd() override;
  void InitMaxLevel();
  void Use();
  void Refresh();
  void CheckUsedUp();
  // The ball record in slot 0 of the goods buffer (no id once used up).
  const tagGood* Ball() const;

  DWORD m_dwBallId = 0;
  DWORD m_dwEquipId = 0;
  int m_nKind = KIND_TOP;
  int m_nSubClass = 0;
  int m_nMaxLevel = 0;
  int m_nSlotKind = 0;
  std::string m_strTitle;
  std::vector<std::string> m_Attributes;
  CCtrlGoodIcon* m_pEquip = nullptr;
  CCtrlButtonS* m_pUse = nullptr;
  CCtrlScroll* m_pScroll = nullptr;
  CVTextLink m_Link;
};

class CBlessOilWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(10, 0, 253)

 public:
  static constexpr int kPreview = 3, kUse = 4;

  void ProcessParameter(intptr_t oilId) override;
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;
  ~CBlessOilWnd() override;
  void Refresh();
  void TakeResult();
  void UpdateUseButton();
  void Use();
  const tagGood* Oil() const;
  // The two preview lines and whether each is drawn in red.
  static void PreviewLines(int level, int degree, int newLevel, int newDegree, std::string lines[2], bool red[2]);

  DWORD m_dwOilId = 0;
  DWORD m_dwEquipId = 0;
  DWORD m_dwResult = 0;  // byte 0 the level, 1 the degree, 2 the return flag
  int m_nLevel = 0, m_nDegree = 0;
  int m_nTotalBefore = 0;
  CCtrlGoodIcon* m_pEquip = nullptr;
  CCtrlButtonS* m_pUse = nullptr;
  BYTE m_bAnimating = 0;
  DWORD m_dwAnimStart = 0;
};
