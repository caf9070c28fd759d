// The registrations of the PK manager and the arena blocks, creatable by name.
#include "gui/TagClass.h"
#include "pk/ArenaBlocks.h"
#include "pk/PKMgr.h"

REGISTER_TAG_CLASS(CStreamBlockBase, CCtrlBaseTag, "CStreamBlockBase", 0);
REGISTER_TAG_CLASS(CArenaBlock, CStreamBlockBase, "CArenaBlock", 0);
REGISTER_TAG_CLASS(CGroupArena, CArenaBlock, "CGroupArena", 0);
REGISTER_TAG_CLASS(CMatchArena, CGroupArena, "CMatchArena", 0);
REGISTER_TAG_CLASS(CPromptMsg, CArenaBlock, "CPromptMsg", 0);
REGISTER_TAG_CLASS(CMapBlock, CStreamBlockBase, "CMapBlock", 0);
REGISTER_TAG_CLASS(CPkScore, CArenaBlock, "CPkScore", 0);
REGISTER_TAG_CLASS(CScoreRank, CArenaBlock, "CScoreRank", 0);
REGISTER_TAG_CLASS(CPKQuickWords, CStreamBlockBase, "CPKQuickWords", 0);
REGISTER_TAG_CLASS(CPKMgr, CCtrlBaseTag, "CPKMgr", 0);
