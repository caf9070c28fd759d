// The name pickers. The collecting ones gather several names for one joined
// request: CNameListWndQ takes the players clicked in the world view (and one
// typed name) for a guild, friend, team or engagement invitation;
// CTypeinNameWnd takes up to ten typed guest names. The nearby-player ones
// (CNameListWndS and its subclasses) list the players standing near the local
// player when the window is made, and send a request for the one selected.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/CtrlWindowS.h"
#include "engine/game/HandArgument.h"

class CCtrlButtonS;
class CCtrlEdit;
class CCtrlLockButtonS;
class CCtrlScroll;
class CSimpleCharacter;

// An entry of the pickers: the character's id, its name (one of 16 bytes or
// more is kept empty) and a word of its record the name drawing takes.
struct NameListItem {
  static constexpr int kNameSize = 16;
  DWORD dwId = 0;
  char szName[kNameSize] = {};
  DWORD dwValue = 0;
};
void SetNameListItem(NameListItem& item, DWORD id, const char* name, DWORD value);
void CopyNameListItem(NameListItem& to, const NameListItem& from);

// ---- the invitation list (820) ----

class CNameListWndQ : public CCtrlWindowS, public IHandArgument {
  DECLARE_TAG_CLASS()

 public:
  enum EKind { KIND_GUILD = 1, KIND_FRIEND = 2, KIND_TEAM = 3, KIND_ENGAGE = 4 };
  static constexpr int kListX = 38, kListY = 116, kColumnWidth = 125, kRowHeight = 12, kGap = 4;
  static constexpr int kRowPitch = kRowHeight + kGap;
  static constexpr int kShownRows = 10;
  static constexpr int kWidth = 220, kHeight = 340, kEngageHeight = 390;

  // The names a kind takes (-1: no limit) and the byte that joins them.
  static int MaxNames(int kind);
  static char Separator(int kind);
  // The frame picture of a kind.
  static int FrameOf(int kind);

  explicit CNameListWndQ(int kind = KIND_GUILD);
  void TakeHandArgument(intptr_t arg) override { SetKind(static_cast<int>(arg)); }
  void SetKind(int kind);

  static SWindowClassValues& ClassValues();
  int GetClassX() override { return ClassValues().nX; }
  int GetClassY() override { return ClassValues().nY; }
  void SetClassPos(int x, int y) override { ClassValues().nX = x, ClassValues().nY = y; }
  int GetClassFrame() override { return FrameOf(m_nKind); }
  bool GetClassFlag() override { return ClassValues().bFlag; }
  void SetClassFlag(bool flag) override { ClassValues().bFlag = flag; }

  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  bool OnLeftButtonDown(int x, int y) override;
  void OnClickCloseButton() override;

  // A player not masked, without mark 8, with a name not listed yet.
  bool IsValidName(const CSimpleCharacter* character) const;
  // Appends the character of a world click; false when it is not taken.
  bool AddCharacter(DWORD id);
  // The row under a window point, or -1 (the gaps and the right of a column select none).
  int RowAt(int x, int y) const;
  void SelectRow(int row);
  void DeleteSelected();
  // The listed names and the typed one joined by the kind's separator; a
  // name that would make the text too long for one request ends it.
  std::string JoinedText() const;
  void SendString(const std::string& text);
  void OnOk();
  void Query_Vex();

  int m_nKind = KIND_GUILD;
  int m_nMaxNames = 10;
  std::vector<NameListItem> m_Items;
  int m_nSelected = -1;
  int m_nScrollPos = 0;
  CCtrlButtonS* m_pOK = nullptr;
  CCtrlButtonS* m_pDelete = nullptr;
  CCtrlButtonS* m_pVex = nullptr;
  CCtrlEdit* m_pEdit = nullptr;
  CCtrlScroll* m_pScroll = nullptr;

 private:
  void UpdateVexButton();
};

// ---- the guest names of a wedding card (912) ----

class CTypeinNameWnd : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kRows = 10, kEdits = 10;
  static constexpr int kWidth = 215, kHeight = 350;

  void OnCreate() override;
  void Init();
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnClickCloseButton() override;
  // The non-empty rows joined by single zero bytes.
  std::string JoinedNames() const;
  void OnOk();

  std::vector<std::string> m_Rows;
  int m_nEditCount = kEdits;
  CCtrlEdit* m_pEdits[kEdits] = {};
  CCtrlScroll* m_pScroll = nullptr;
  int m_nScrollPos = 0;
  CCtrlButtonS* m_pOK = nullptr;

 private:
  void EditChanged(int index);
};

// ---- the nearby-player lists (828, 830, 907) ----

class CNameListWndS : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kRowPitch = 16, kNameHeight = 12;
  static constexpr int kNearColumns = 4, kNearRows = 6;
  static constexpr DWORD kTradeLockBit = 9;
  static constexpr int kWidth = 180, kHeight = 350;

  explicit CNameListWndS(int kind = 0) : m_nKind(kind) {}
  bool Create(CControl* parent, int page) override;
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnClickCloseButton() override;
  virtual bool IsSelectable();
  virtual bool IsValidName(const CSimpleCharacter* character);
  virtual void OnOk();
  void Query_Vex();

  // The rule every picker applies: a player, not masked, without mark 8.
  static bool IsPlayerName(const CSimpleCharacter* character);
  // Lists the players the class takes within reach of the local player.
  void FillNearby();
  const NameListItem* SelectedItem() const;

  int m_nKind;
  DWORD m_dwSelected = 0;  // 0: none
  int m_nScrollPos = 0;
  int m_nListX = 32, m_nListY = 58, m_nListWidth = 104, m_nListHeight = 212;
  int m_nVisibleRows = 13;
  std::vector<NameListItem> m_Items;
  CCtrlButtonS* m_pOK = nullptr;
  CCtrlButtonS* m_pVex = nullptr;
  CCtrlScroll* m_pScroll = nullptr;
  CCtrlLockButtonS* m_pLock = nullptr;

 protected:
  // The plain panel of a window without a frame picture, and the list's scroll bar.
  void MakePanel(int width, int height);
  void MakeScroll(int x, int y, int width, int height);
  // The character of the selection when it is still on the map.
  CSimpleCharacter* SelectedOnMap() const;
};

class CLeaderListWnd : public CNameListWndS, public IHandArgument {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  enum EKind { KIND_FRIENDLY = 1, KIND_HOSTILE = 2, KIND_JOIN = 3 };
  static constexpr int kWidth = 220, kHeight = 390;
  explicit CLeaderListWnd(int kind = KIND_FRIENDLY);
  void TakeHandArgument(intptr_t arg) override { m_nKind = static_cast<int>(arg); }
  void OnCreate() override;
  void OnClickCloseButton() override;
  bool IsSelectable() override { return true; }
  bool IsValidName(const CSimpleCharacter* character) override;
  void OnOk() override;
};

class CMiscSelPlyWnd : public CNameListWndS, public IHandArgument {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  explicit CMiscSelPlyWnd(int kind = 0) : CNameListWndS(kind) {}
  void TakeHandArgument(intptr_t arg) override { m_nKind = static_cast<int>(arg); }
  void OnCreate() override;
  void OnDraw() override;
  void OnClickCloseButton() override;
  bool IsSelectable() override { return true; }
  void OnOk() override;
};

// Made only by its class name; its confirm does nothing.
class CSelServerNameWnd : public CNameListWndS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  explicit CSelServerNameWnd(int kind = 0) : CNameListWndS(kind) {}
  bool IsSelectable() override { return true; }
  void OnOk() override {}
};
