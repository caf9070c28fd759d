// CPKMgr: the arena data, nine blocks filled by the arena messages (the
// single, group and match lists, the challengers, the watchable fights, the
// fight's comment, the melee maps, the PK score and the score ranking), and
// the player's arena magic definitions (a member of the local player).
#pragma once

#include <string>

#include "data/XmlPKMagicMgr.h"
#include "gui/TagClass.h"
#include "model/pk/ArenaBlocks.h"
#include "platform/win32/Types.h"

class CPKMgr : public CCtrlBaseTag {
 public:
  DECLARE_TAG_CLASS()

  // Clears the nine arena blocks in member order.
  static void Clear();

  // Each reader takes the body, its length, a selector (where it has one)
  // and the header values of the message: the u16 at 8 (npc face), the byte
  // at 7 (status) and the u16 at 10 (param).
  static void ReadSingleList(const BYTE* body, int length, WORD face, BYTE status, WORD param);
  static void ReadGroupList(const BYTE* body, int length, int selector, WORD face, BYTE status, WORD param);
  static void ReadMatchList(const BYTE* body, int length, int selector, WORD face, BYTE status, WORD param);
  // Selector 0: players, then teams; 1: players; 2: the sides of a fight that
  // starts (the arena windows close and the shortcut bar shows its page 2).
  static void ReadChallengerList(const BYTE* body, int length, int selector, WORD face, BYTE status, WORD param);
  static void ReadMeleeMap(const BYTE* body, int length, int selector, WORD face, BYTE status, WORD param);
  // Team 0's record and members, then team 1's, each list ended by tag 0.
  static void ReadPKScore(const BYTE* body, int length, int selector, WORD face, BYTE status, WORD param);
  static void ReadScoreRank(const BYTE* body, int length, int selector, WORD face, BYTE status, WORD param);
  // An empty text stores an empty comment.
  static void SetServerComment(const BYTE* text, int length, WORD face, BYTE status, WORD param);
  static void ClearCharllengeData();
  // Plays the effect of a fight's result (0, 1, 3-6) on the local player
  // unless it is running already.
  static void PlayResultMagic(int result);

  // The shortcut bar's page to return to after a challenge fight: -2 none
  // saved, -1 no page (there was no bar), 0 or more the page. The bar writes
  // it too, when it is created and when code 804 type 2 moves it to a page.
  static inline int SavedAccelPage = -2;
  // The page the open shortcut bar shows: the bar points it at its own page
  // while it exists (none without a bar).
  static inline const int* s_pAccelBarPage = nullptr;

  // Map PK types of the arenas (20-23), and of every map where players fight
  // each other (5, 7, 8 and the arenas).
  static bool IsArenaMapType(int type) { return type >= 20 && type <= 23; }
  static bool IsPKMapType(int type) { return type == 5 || type == 7 || type == 8 || IsArenaMapType(type); }
  // The mini map's PK status button: shown on maps of a type above 3 that are
  // no arena, usable on types 4 and 6.
  static bool IsShowPKButton(int type) { return type > 3 && !IsArenaMapType(type); }
  static bool IsEnablePKButton(int type) { return IsShowPKButton(type) && (type == 4 || type == 6); }
  // The arena name of a profession: 0 "any", 1-4 the four; none for others.
  static const char* GetJobName(int profession);
  // How hard an opponent is, 0-4: its words and their colour (a palette
  // entry); null and 0 for others.
  static const char* GetDifficultyName(int difficulty);
  static DWORD GetDifficultyColor(int difficulty);
  // A melee map's state: 0 waiting, 1 started, 2 full; null for others.
  static const char* GetMeleeStateName(int state);

  // The arena blocks, one for the whole run.
  static inline CArenaBlock m_SingleList;
  static inline CGroupArena m_GroupList;    // teams (group records), the own team (single records)
  static inline CMatchArena m_MatchList;
  static inline CMatchArena m_ChallengeList;  // the challengers, the tick stamp and the list kind
  static inline CMatchArena m_ObserveList;    // fights one may watch, in pairs
  static inline CPromptMsg m_Comment;
  static inline CMapBlock m_MeleeMaps;
  static inline CPkScore m_Score;
  static inline CScoreRank m_ScoreRank;

  // The arena magic definitions of the player.
  CXmlPKMagicMgr m_XmlPKMagicMgr;
};
