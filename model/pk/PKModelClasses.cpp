// Registrations of the PK state's tag classes: the manager and the arena
// blocks the server's streams are read into, creatable by name.
#include "gui/TagClass.h"
#include "model/pk/ArenaBlocks.h"
#include "model/pk/PKMgr.h"
#include "model/pk/StreamBlock.h"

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
