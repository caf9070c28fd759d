// The house window family: the details, repair, edit, power, settings,
// recycle bin and template windows share CHouseWndBase. They open at one
// shared screen place and replace each other; inside the own house they carry
// a column of tabs to switch between them; each can pick one furniture item
// shown in it and plays the queue of short effects the server sends to it.
// Beside the base stand the item slots of these windows: CDoodadIcon (a click
// picks its item instead of dragging it), CRepairIcon (an entry of one of the
// house item lists, with its durability) and CDoodadEditIcon (the edit
// window's slot, which also hands the item to the house scene).
#pragma once

#include <deque>
#include <string>

#include "controls/CtrlGoodIcon.h"
#include "gui/CtrlWindowSAuto.h"
#include "world/TexShow.h"

class CCtrlButtonS;
class CCtrlRadioGroup;
struct tagGood;

// Furniture items keep their house element id and their upgrade value in
// two words of the item image.
enum : int { GOOD_OFS_HOUSE_ELEMENT = 48, GOOD_OFS_HOUSE_UPGRADE = 50 };

struct HouseFxEntry {
  DWORD dwId = 0;
  DWORD dwFx1 = 0;
  DWORD dwFx2 = 0;
};

struct SHouseFxPair {
  DWORD dwFx1 = 0;
  DWORD dwFx2 = 0;
};

class CHouseWndBase : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()

 public:
  // Tab indexes: details, repair, edit, power, settings, recycle bin,
  // template; NO_TAB is a window without a tab of its own.
  enum { TAB_DETAIL, TAB_REPAIR, TAB_EDIT, TAB_POWER, TAB_SETTING, TAB_RECYCLE, TAB_TEMPLATE, TAB_COUNT, NO_TAB = 7 };
  enum { TAB_BUTTONS = 5 };
  // Item slot notices to the window (the icon as data).
  enum : UINT { CN_PICK = 519 };
  // The window's own code with these types: an effect list, dock top right.
  enum { TYPE_FX = 7, TYPE_DOCK = 8 };
  static constexpr int kCloseX = 143, kCloseY = 9, kCloseType = 455;
  static constexpr int kTabColumn = 30;        // presses left of it are the tab strip's
  static constexpr int kTitleX = 90, kTitleY = 8;
  static constexpr int kPickImage = 4475;      // the pick highlight (interface pack)

  CHouseWndBase();
  ~CHouseWndBase() override;

  bool Create(CControl* parent, int page) override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void Draw() override;
  void OnClickCloseButton() override;
  bool OnLeftButtonDown(int x, int y) override;

  // The picked serial changed.
  virtual void OnSetPickId(const tagGood*) {}
  // The two effects of a queue entry; none in the base.
  virtual SHouseFxPair GetFxPair(bool several, int variant);
  // 0 plays nothing for the entry: the target's element word, 1 without one.
  virtual WORD CheckFxTarget(DWORD id);
  // The item shown in this window whose serial is id.
  virtual const tagGood* FindGoodByInd(DWORD) { return nullptr; }

  // The code of tab index i (modulo 7) and the open flags of the family.
  static UINT GetHouseWndCode(int i);
  static void SetHouseWndOpen(int i, int flag);
  static bool IsHouseWndOpen(int i);
  // The shared screen place: a position plus one in each coordinate, 0 centred.
  static int& SharedX();
  static int& SharedY();
  // The tab button look of index i; 0 for the recycle bin and the template.
  static int TabButtonType(int i);

  // The page counter "page / pages" (0 / 0 without pages), and the same drawn
  // centred between two page buttons at their height.
  static std::string PageCounterText(int page, int pageCount);
  void DrawPageCounter(const CControl* prev, const CControl* next, int page, int pageCount);

  // Without a frame picture: a plain panel of that size, centred when the
  // family's place is the centre (the place was worked out for no size).
  void MakeHousePanel(int width, int height);

  void SetTitle(const char* text);
  const char* GetTitle() const { return m_strHouseTitle.c_str(); }
  void SetPickIconId(const tagGood* good);
  DWORD GetPickSerial() const { return m_dwPickSerial; }
  WORD GetPickElement() const { return m_wPickElement; }
  DWORD GetPickIndex() const { return m_dwPickIndex; }

  // The effect queue: every id of the list becomes an entry.
  void ParseFxId(const DWORD* ids, int lengthBytes, int variant);
  void PlayNextFx();
  void PushFx(DWORD id, DWORD fx1, DWORD fx2);
  void PopFx();
  HouseFxEntry PeekFx() const;
  int HasFx() const { return static_cast<int>(m_FxQueue.size()); }

  int m_nTabIndex = NO_TAB;
  CCtrlButtonS* m_pTabButtons[TAB_COUNT] = {};
  CCtrlRadioGroup* m_pTabs = nullptr;
  int m_nFrame = 0;
  std::string m_strHouseTitle;
  DWORD m_dwPickSerial = 0;
  WORD m_wPickElement = 0;
  DWORD m_dwPickIndex = 0;
  std::deque<HouseFxEntry> m_FxQueue;
  int m_nFxX = 0, m_nFxY = 0;
  CMagicEffectPlayer m_Fx1;
  CMagicEffectPlayer m_Fx2;
  int m_nFx1Running = 0;

 private:
  void CreateTabStrip();
  void StackTabs();
  // The tab clicked: the other window opens on the next frame at this place.
  void SwitchTab(int index);
  void DrawPickHighlight();
};

// Opens the help window on a help text file (the path goes through the text
// buffer shared with the help window).
void OpenHouseHelpFile(const char* path);

class CDoodadIcon : public CCtrlGoodIcon {
  DECLARE_TAG_CLASS()

 public:
  enum : DWORD { SHOW_DURABILITY = 1 };
  // A click picks the item in the window (519 with its serial) and drags nothing.
  bool OnLeftButtonUp(int x, int y) override;

  DWORD m_dwDoodadFlags = 0;
};

class CRepairIcon : public CDoodadIcon {
  DECLARE_TAG_CLASS()

 public:
  explicit CRepairIcon(int location = 0) : m_nLocation(location) {}
  tagGood* GetGood() override;
  int GetPackMaxNum(int pack) override;
  void OnDraw() override;

  // The durability text: hundredths rounded to whole numbers.
  static std::string DurabilityText(const tagGood& good);

  int m_nLocation = 0;  // 0 the house, 1 the bag, 2 the recycle bin
};

class CDoodadEditIcon : public CDoodadIcon {
  DECLARE_TAG_CLASS()

 public:
  // Picks the item, then the house scene holds it for placing.
  bool OnLeftButtonUp(int x, int y) override;
};
