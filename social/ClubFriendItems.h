// The people of the club windows: the friend entry (CClubFriendItem), one
// folder page per friend group (CFolderFriendQ) and per master-and-apprentice
// group (CFolderMasterQ), and the party entry (CClubGroupItem) with its one
// page of party members (CFolderGroupQ). The entries turn clicks, right
// clicks and menu choices into friend and party requests, pop-up menus, boxes
// and, while instant messaging is on, the messenger adapter's operations.
#pragma once

#include "social/ClubItem.h"
#include "social/CtrlFolderR.h"

class CFolderGroupQ;
class CNameBase;
class CNameGroup;

class CFolderFriendQ : public CCtrlFolderR {
  DECLARE_TAG_CLASS()

 public:
  static constexpr int kHeaderStyle = 252;

  explicit CFolderFriendQ(int value = 0);
  tagFolderExtent DrawFolder() override;
  void OnOpenFolder() override;
  void InitRBFunc() override;
  bool OnLeftButtonDClick(int x, int y) override;
  // The group of that name in the page's list, or null.
  virtual CNameBase* FindTeam(const char* name);

  int m_nValue;
  BYTE m_byIMMarks = 1;  // the page shows the messenger's status marks
};

class CFolderMasterQ : public CFolderFriendQ {
  DECLARE_TAG_CLASS()

 public:
  CFolderMasterQ();
  CNameBase* FindTeam(const char* name) override;
  bool OnLeftButtonDClick(int x, int y) override;
  bool OnRightButtonUp(int x, int y) override;
};

class CClubFriendItem : public CCtrlSingleItem {
  DECLARE_TAG_CLASS()

 public:
  CClubFriendItem();
  void OnCreate() override;
  void OnOpenItem() override { UpdateFriend(); }
  bool Msg(UINT code, intptr_t type, intptr_t data) override;

  // Makes the group pages anew from the master and friend groups.
  void UpdateFriend();
  void PopContextMenu();

 private:
  // The pick when it is a friend line (kind 4) with a name; else null.
  const tagFolderPick* FriendPick(tagFolderPick& out) const;
};

class CClubGroupItem : public CCtrlSingleItem {
  DECLARE_TAG_CLASS()

 public:
  enum EPartyState { PARTY_NONE = 0, PARTY_MEMBER = 1, PARTY_LEADER = 2 };

  CClubGroupItem();
  void OnCreate() override;
  void OnOpenItem() override {}
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;

  int m_nPartyState = PARTY_NONE;
  CFolderGroupQ* m_pPage = nullptr;
};

// The friend groups (0) or the master groups (1) of the game-wide object.
CNameGroup* ClubNameGroups(int list);
