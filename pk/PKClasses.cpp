// The registrations of the PK manager and the arena blocks, creatable by name.
#include "gui/TagClass.h"
#include "model/pk/ArenaBlocks.h"
#include "pk/ArenaWnds.h"
#include "model/pk/PKMgr.h"
#include "pk/PkBoardMgr.h"
#include "pk/PkBoardWnds.h"
#include "pk/PKSkillStudyWnd.h"

REGISTER_TAG_CLASS(CStreamBlockBase, CCtrlBaseTag, "CStreamBlockBase", 1);
REGISTER_TAG_CLASS(CArenaBlock, CStreamBlockBase, "CArenaBlock", 1);
REGISTER_TAG_CLASS(CGroupArena, CArenaBlock, "CGroupArena", 1);
REGISTER_TAG_CLASS(CMatchArena, CGroupArena, "CMatchArena", 1);
REGISTER_TAG_CLASS(CPromptMsg, CArenaBlock, "CPromptMsg", 1);
REGISTER_TAG_CLASS(CMapBlock, CStreamBlockBase, "CMapBlock", 1);
REGISTER_TAG_CLASS(CPkScore, CArenaBlock, "CPkScore", 1);
REGISTER_TAG_CLASS(CScoreRank, CArenaBlock, "CScoreRank", 1);
REGISTER_TAG_CLASS(CPKQuickWords, CStreamBlockBase, "CPKQuickWords", 1);
REGISTER_TAG_CLASS(CPKMgr, CCtrlBaseTag, "CPKMgr", 1);
REGISTER_TAG_CLASS(CPKBaseWndS, CCtrlWindowS, "CPKBaseWndS", 1);
REGISTER_TAG_CLASS(CSingleArenaWndS, CPKBaseWndS, "CSingleArenaWndS", 1);
REGISTER_TAG_CLASS(CGroupArenaWndS, CSingleArenaWndS, "CGroupArenaWndS", 1);
REGISTER_TAG_CLASS(CArenaOberveListWnd, CSingleArenaWndS, "CArenaOberveListWnd", 1);
REGISTER_TAG_CLASS(CMeleeArenaWndS, CPKBaseWndS, "CMeleeArenaWndS", 1);
REGISTER_TAG_CLASS(CSingleChallengeWndS, CSingleArenaWndS, "CSingleChallengeWndS", 1);
REGISTER_TAG_CLASS(CMatchChallengeWnds, CSingleArenaWndS, "CMatchChallengeWnds", 1);
REGISTER_TAG_CLASS(CArenaEnterWnds, CMatchChallengeWnds, "CArenaEnterWnds", 1);
REGISTER_TAG_CLASS(CArenaLeaveWnds, CSingleArenaWndS, "CArenaLeaveWnds", 1);
REGISTER_TAG_CLASS(CPKScoreWnd, CPKBaseWndS, "CPKScoreWnd", 1);
REGISTER_TAG_CLASS(CPKScoreRankWnd, CPKBaseWndS, "CPKScoreRankWnd", 1);
REGISTER_TAG_CLASS(CPkBoardWnd, CCtrlWindowS, "CPkBoardWnd", 1);
REGISTER_TAG_CLASS(CPkBoardMiscWnd, CCtrlWindowS, "CPkBoardMiscWnd", 1);
REGISTER_TAG_CLASS(CPKSkillStudyNPCWndS, CCtrlWindowS, "CPKSkillStudyNPCWndS", 1);
