// The guild entry of the club windows (CClubGuildItem) and its folder pages:
// the guild's summary (CFolderGuildQ, the top of the tree), its friendly and
// hostile guilds (CFolderAllyQ), the applicants (CFolderProposerQ) and one
// page per guild group (CFolderTeamQ). Four more pages are made only by name
// through the class registry. The entry turns clicks, menus and box answers
// into guild requests (883), party and friend requests and window codes.
#pragma once

#include <map>
#include <string>

#include "social/ClubItem.h"
#include "social/CtrlFolderR.h"

class CCtrlButtonS;

class CFolderGuildQ : public CCtrlFolderR {
  DECLARE_TAG_CLASS()

 public:
  static constexpr int kPageStyle = 252, kTopStyle = 261;

  void OnCreate() override { InitGuild(); }
  void InitGuild();
  tagFolderExtent DrawFolder() override;
  void OnOpenFolder() override;
};

class CFolderTeamQ : public CCtrlFolderR {
  DECLARE_TAG_CLASS()

 public:
  CFolderTeamQ();
  tagFolderExtent DrawFolder() override;
  void InitRBFunc() override;
};

// Kind 1 the friendly guilds, 2 the hostile ones; also the kind of the picks.
class CFolderAllyQ : public CCtrlFolderR {
  DECLARE_TAG_CLASS()

 public:
  explicit CFolderAllyQ(int kind = FOLDER_PICK_FRIENDLY_GUILD) : m_nKind(kind) {}
  tagFolderExtent DrawFolder() override;
  void InitRBFunc() override;

  int m_nKind;
};

class CFolderProposerQ : public CCtrlFolderR {
  DECLARE_TAG_CLASS()

 public:
  explicit CFolderProposerQ(int kind = FOLDER_PICK_APPLICANT);
  tagFolderExtent DrawFolder() override;

  int m_nKind;
};

// The pages made only through the class registry.
class CFolderGDiplomacyQ : public CCtrlFolderR {
  DECLARE_TAG_CLASS()

 public:
  void OnCreate() override;
  void OnOpenFolder() override;
};

class CFolderGMessageQ : public CCtrlFolderR {
  DECLARE_TAG_CLASS()

 public:
  void OnCreate() override;
  void OnOpenFolder() override;
};

class CFolderGMsgEditQ : public CCtrlFolderR {
  DECLARE_TAG_CLASS()

 public:
  using CCtrlFolderR::Create;
  bool Create(CControl* parent, const char* text, int style) override;
};

class CFolderEnableQ : public CCtrlFolderR {
  DECLARE_TAG_CLASS()

 public:
  using CCtrlFolderR::Create;
  bool Create(CControl* parent, const char* text, int style) override;
  void OnDraw() override;
};

class CClubGuildItem : public CCtrlSingleItem {
  DECLARE_TAG_CLASS()

 public:
  enum EGuildState { GUILD_NONE = 0, GUILD_MEMBER = 1, GUILD_HEADER = 2 };

  CClubGuildItem();
  void OnCreate() override;
  void OnDraw() override;
  void OnOpenItem() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;

  void ClearChilds();
  void UpdateButton();
  // The guild state of the player now.
  static int GuildState();

  int m_nGuildState = GUILD_NONE;
  CFolderGuildQ* m_pGuildPage = nullptr;
  CCtrlButtonS* m_pFunctionButton = nullptr;
  CCtrlButtonS* m_pMoveButton = nullptr;
  std::map<BYTE, std::string> m_GroupMenu;  // group-menu index -> group name

 private:
  // The pick when it is a valid pick of kind k: a folder, an index, a name.
  bool ValidPick(int kind, tagFolderPick& out) const;
  void MakeGuildPage();
};

// The player's guild name and title (the local player's info texts 5 and 6).
const char* PlayerGuildName();
const char* PlayerGuildTitle();
