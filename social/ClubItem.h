// CCtrlClubItem: one entry of the club windows, a title bar that opens into
// a body holding a root folder with its view and scroll bar, and up to four
// main buttons on the title bar. The entry kinds (social/ClubFriendItems.h,
// ClubGuildItem.h, ClubPartnerItem.h) fill the root with folder pages; the
// hands-free settings lists are club items too.
#pragma once

#include "gui/ControlContainer.h"

class CCtrlButtonS;
class CMenuManager;
class CCtrlFolderR;
class CCtrlScroll;
class CTexture;

class CCtrlClubItem : public CControlContainer {
  DECLARE_TAG_CLASS()

 public:
  enum EKind { KIND_ELF = 0, KIND_GROUP = 1, KIND_FRIEND = 2, KIND_GUILD = 3, KIND_PARTNER = 4, KIND_MSG = 5, KIND_PLAIN = 6 };
  enum ESection { SECTION_TITLE = 0, SECTION_BODY = 1, SECTION_STRIP = 2, SECTION_NONE = 3 };
  static constexpr int kTitleButtons = 4, kLockButton = 2, kMainButtonY = 8;
  static constexpr int kClosedWidth = 188, kClosedHeight = 35, kOpenWidth = 188, kOpenHeight = 321;
  static constexpr int kStripHeight = 25, kScrollWidth = 20, kScrollStyle = 115, kScrollTrack = 243;
  static constexpr int kFirstPicture = 243, kTitlePictureBase = 500;
  // The picture drawn over every open title. Its number lies past the button
  // looks' faces (500 + 3 x look reaches 2599 for the looks below 700): at
  // 1260 it was the face under the pointer of look 253, the guild entry's own
  // new-group button.
  static constexpr int kOpenPicture = 2999;
  static constexpr DWORD kBodyFlags = 16388, kPlainFlags = 1;

  struct SSection {
    int x = 0, y = 0, width = 0, height = 0;
  };

  explicit CCtrlClubItem(int kind = KIND_PLAIN);
  ~CCtrlClubItem() override;

  // A new entry of a club kind (0-5), null for any other.
  static CCtrlClubItem* MakeItem(int kind);
  // The items alive and the shared open picture (null until an item needs it).
  static int InstanceCount() { return s_nInstances; }
  static CTexture* OpenPicture() { return s_pOpenPicture; }

  using CControlContainer::Create;
  virtual bool Create(CControl* parent);
  virtual void OnOpenItem();
  void Draw() override;
  bool OnLeftButtonUp(int x, int y) override;
  bool Msg(UINT code, intptr_t param, intptr_t data) override;

  // Main button `index` (0-3) of the skin, with its tip; button 2 is the lock
  // button of lock bit `flag`.
  void SetMainBT(int index, int skin, int flag, const char* tip);
  void SetScroll(int section);
  void SetRoot(int section);
  void AdjustMainBT(int mask);
  void OpenItem(int state);

  bool IsOpen() const { return m_byOpen != 0; }
  // How tall the open entry stands. An entry with a body reaches down to
  // the foot of its strip, whose buttons lie under the open picture: the
  // entries below stand under the strip, and a click on a strip button
  // reaches the button, not the next entry's title.
  int OpenExtent() const;
  // Where the lists of the entry start: the strip or the body, whichever
  // comes first, so that a list spans both.
  int ListSection() const;

  int m_nKind;
  int m_nClosedWidth = kClosedWidth, m_nClosedHeight = kClosedHeight;
  int m_nOpenWidth = kOpenWidth, m_nOpenHeight = kOpenHeight;
  BYTE m_byOpen = 0;
  int m_nPicture;
  CTexture* m_pTitlePictures[3] = {};
  BYTE m_byPressed = 0, m_byHover = 0;
  BYTE m_byPictureMode = 1, m_byMayToggle = 1, m_byThirdFlag = 1;
  BYTE m_byHasBody = 0;
  int m_SectionOrder[3] = {SECTION_TITLE, SECTION_BODY, SECTION_STRIP};
  CCtrlButtonS* m_pTitleButtons[kTitleButtons] = {};
  CCtrlScroll* m_pScroll = nullptr;
  SSection m_Sections[3];
  CCtrlFolderR* m_pFolder = nullptr;  // the root folder
  CControl* m_pBody = nullptr;        // its view
  int m_nRootSelection = -1;
  int m_nButtonMask = -1;

 protected:
  // The club window receives the header click that opens or closes the entry.
  void ClickHeader();
  // A code to the main window; false without one.
  bool MainMsg(UINT code, intptr_t type = 0, intptr_t data = 0);
  // A pop-up menu: BeginMenu, the entries, then OpenMenu shows it at the
  // pointer for the club window. Null without the game data.
  CMenuManager* BeginMenu();
  void OpenMenu();
  // The main button `index` sent the click notice (513) in data.
  bool IsMainButton(int index, intptr_t data) const;
  // The control in data lies in this entry (a page's header button).
  bool OwnsControl(intptr_t data) const;

 private:
  bool IsTitleButton(const CControl* control) const;
  CTexture* LoadPicture(int picture);

  static int s_nInstances;
  static CTexture* s_pOpenPicture;
};

// The base of the entries of the club windows; it adds nothing of its own.
class CCtrlSingleItem : public CCtrlClubItem {
  DECLARE_TAG_CLASS()

 public:
  explicit CCtrlSingleItem(int kind = KIND_PLAIN) : CCtrlClubItem(kind) {}
};
