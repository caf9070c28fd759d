// CCtrlClubItem: one entry of the club windows, a title bar that opens into
// a body holding a folder tree with its scroll bar, and up to four buttons on
// the title bar. The entry kinds fill the tree from the social lists; the
// hands-free and auto-drug settings lists use plain items (kind 6).
#pragma once

#include "gui/ControlContainer.h"

class CCtrlButtonS;
class CCtrlFolderR;
class CCtrlScroll;
class CNameGroup;
class CTexture;

class CCtrlClubItem : public CControlContainer {
  DECLARE_TAG_CLASS()

 public:
  enum EKind { KIND_ELF = 0, KIND_GROUP = 1, KIND_FRIEND = 2, KIND_GUILD = 3, KIND_PARTNER = 4, KIND_MSG = 5, KIND_PLAIN = 6 };
  enum ESection { SECTION_TITLE = 0, SECTION_BODY = 1, SECTION_STRIP = 2, SECTION_NONE = 3 };
  static constexpr int kTitleButtons = 4, kLockButton = 2;
  static constexpr int kClosedWidth = 188, kClosedHeight = 35, kOpenWidth = 188, kOpenHeight = 321;
  static constexpr int kStripHeight = 25, kScrollWidth = 20, kScrollStyle = 115, kScrollTrack = 243;
  static constexpr int kFirstPicture = 243, kTitlePictureBase = 500;
  static constexpr int kOpenPicture = 1260;  // the picture drawn over every open title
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

  void SetMainBT(int index, int x, int y, const char* text);
  void SetScroll(int section);
  void SetRoot(int section);
  void AdjustMainBT(int mask);
  void OpenItem(int state);

  bool IsOpen() const { return m_byOpen != 0; }
  // The list the tree shows; none for kinds without a list.
  virtual CNameGroup* TreeList() { return nullptr; }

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
  CCtrlFolderR* m_pFolder = nullptr;
  CControl* m_pBody = nullptr;
  int m_nRootSelection = -1;
  int m_nButtonMask = -1;

 protected:
  // The kinds' opening: an open entry lays out its tree in the body once.
  void OpenTree();

 private:
  bool IsTitleButton(const CControl* control) const;
  CTexture* LoadPicture(int picture);

  static int s_nInstances;
  static CTexture* s_pOpenPicture;
};

// One entry of the club windows, the base of the club entry kinds.
class CCtrlSingleItem : public CCtrlClubItem {
  DECLARE_TAG_CLASS()

 public:
  explicit CCtrlSingleItem(int kind = KIND_PLAIN) : CCtrlClubItem(kind) {}
};

// The club entry kinds: each lays out its body and shows its list as a tree.
class CElfItem : public CCtrlSingleItem {
  DECLARE_TAG_CLASS()

 public:
  CElfItem();
  void OnOpenItem() override;
};

class CClubGroupItem : public CCtrlSingleItem {
  DECLARE_TAG_CLASS()

 public:
  CClubGroupItem();
  void OnOpenItem() override;
  CNameGroup* TreeList() override;
};

class CClubFriendItem : public CCtrlSingleItem {
  DECLARE_TAG_CLASS()

 public:
  CClubFriendItem();
  void OnOpenItem() override;
  CNameGroup* TreeList() override;
};

class CClubGuildItem : public CCtrlSingleItem {
  DECLARE_TAG_CLASS()

 public:
  CClubGuildItem();
  void OnOpenItem() override;
};

class CClubPartnerItem : public CCtrlSingleItem {
  DECLARE_TAG_CLASS()

 public:
  CClubPartnerItem();
  void OnOpenItem() override;
  CNameGroup* TreeList() override;
};

class CClubMsgItem : public CCtrlSingleItem {
  DECLARE_TAG_CLASS()

 public:
  CClubMsgItem();
  void OnOpenItem() override;
};
