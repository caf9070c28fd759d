// The registrations of the PK windows, creatable by name (the manager and the
// arena blocks register with the PK state, model/pk/PKModelClasses.cpp).
#include "gui/TagClass.h"
#include "pk/ArenaWnds.h"
#include "pk/PkBoardMgr.h"
#include "pk/PkBoardWnds.h"
#include "pk/PKSkillStudyWnd.h"

// Each line repeats the base that the class declares, so a change of base in the header has to be
// made here as well. A new window class needs its own line before it can be created by name.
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
// These three are registered directly under CCtrlWindowS, outside the CPKBaseWndS family, so they
// do not share its countdown, portrait or row selection.
REGISTER_TAG_CLASS(CPkBoardWnd, CCtrlWindowS, "CPkBoardWnd", 1);
REGISTER_TAG_CLASS(CPkBoardMiscWnd, CCtrlWindowS, "CPkBoardMiscWnd", 1);
REGISTER_TAG_CLASS(CPKSkillStudyNPCWndS, CCtrlWindowS, "CPKSkillStudyNPCWndS", 1);
