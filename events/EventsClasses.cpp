// The registrations of the events' windows and records (the bulletins and
// their queue register with the events' state, model/events/EventsModelClasses.cpp).
#include "events/AltarReward.h"
#include "events/ActivityBulletinWnd.h"
#include "events/ActivityForms.h"
#include "events/BabyNameWnd.h"
#include "events/EXPBallBoxWnd.h"
#include "events/GuessDigitWnd.h"
#include "events/HealthNotice.h"
#include "events/HundredGridWnd.h"
#include "events/NewEggWnd.h"
#include "events/OrvekSortWnd.h"
#include "events/PigGames.h"
#include "events/PigMonitorWnd.h"
#include "events/PigWnds.h"
#include "events/ImageIdentify.h"
#include "events/PrizeWnds.h"
#include "events/PuppetWnds.h"
#include "events/ReviveCountDown.h"
#include "events/StoryWnd.h"
#include "events/TreasureBoxRec.h"
#include "events/TreasureGridWnd.h"
#include "events/TreasureBoxWnd.h"
#include "events/VolcanoHud.h"
#include "events/VolcanoProtection.h"
#include "events/VolcanoWnds.h"
#include "events/WanrenDati.h"
#include "gui/TagClass.h"

// An entry gives the class, its base, the class name as a string and a 1. The string repeats the
// class name letter for letter, so a rename has to change both. A new window needs its header
// among the includes above as well as an entry here.
REGISTER_TAG_CLASS(CHealthNoticeWnd, CCtrlWindowS, "CHealthNoticeWnd", 1);
REGISTER_TAG_CLASS(CActivityBulletinWndQ, CCtrlWindowS, "CActivityBulletinWndQ", 1);
// This entry and the next name CActivityBulletinWndQ as their base, so their chain to CCtrlWindowS
// has one more step. The entry of that base stands just above them.
REGISTER_TAG_CLASS(CActivityBulletinPicWndQ, CActivityBulletinWndQ, "CActivityBulletinPicWndQ", 1);
REGISTER_TAG_CLASS(CActivityBulletinCartoonWndQ, CActivityBulletinWndQ, "CActivityBulletinCartoonWndQ", 1);
REGISTER_TAG_CLASS(CNEWHealthNoticeWnd, CCtrlWindowS, "CNEWHealthNoticeWnd", 1);
// The base agrees with the declaration in events/BabyNameWnd.h. If the class is moved to another
// base, this argument has to move with it.
REGISTER_TAG_CLASS(CBabyNameWndQ, CCtrlWindowS, "CBabyNameWndQ", 1);
REGISTER_TAG_CLASS(CSendEggWndQ, CCtrlWindowS, "CSendEggWndQ", 1);
REGISTER_TAG_CLASS(CActivityZumoWndQ, CCtrlWindowS, "CActivityZumoWndQ", 1);
REGISTER_TAG_CLASS(CActivitySkelWndQ, CCtrlWindowS, "CActivitySkelWndQ", 1);
REGISTER_TAG_CLASS(CActivityNerraWndQ, CCtrlWindowS, "CActivityNerraWndQ", 1);
REGISTER_TAG_CLASS(CActivityRillWndQ, CCtrlWindowS, "CActivityRillWndQ", 1);
REGISTER_TAG_CLASS(CActivityKiltorWndQ, CCtrlWindowS, "CActivityKiltorWndQ", 1);
REGISTER_TAG_CLASS(CMailInfoWndQ, CCtrlWindowS, "CMailInfoWndQ", 1);
REGISTER_TAG_CLASS(CJumpItemWnd, CCtrlWindowS, "CJumpItemWnd", 1);
REGISTER_TAG_CLASS(CPuppetEffectWnd, CCtrlWindowS, "CPuppetEffectWnd", 1);
REGISTER_TAG_CLASS(CPuppetScoreWnd, CCtrlWindowS, "CPuppetScoreWnd", 1);
REGISTER_TAG_CLASS(CBUOUIntroduceWnd, CCtrlWindowS, "CBUOUIntroduceWnd", 1);
// This class is itself the base of many entries below, which reach CCtrlWindowSAuto through it.
// Its own entry comes before theirs.
REGISTER_TAG_CLASS(CVolcanoScriptBassWnd, CCtrlWindowSAuto, "CVolcanoScriptBassWnd", 1);
REGISTER_TAG_CLASS(CSoleBallWnd, CVolcanoScriptBassWnd, "CSoleBallWnd", 1);
REGISTER_TAG_CLASS(CAltarBasicWnd, CVolcanoScriptBassWnd, "CAltarBasicWnd", 1);
// The three CPubSoulBall entries are siblings: each names CVolcanoScriptBassWnd, and none names
// another of the three.
REGISTER_TAG_CLASS(CPubSoulBallCloseWnd, CVolcanoScriptBassWnd, "CPubSoulBallCloseWnd", 1);
REGISTER_TAG_CLASS(CPubSoulBallOpenWnd, CVolcanoScriptBassWnd, "CPubSoulBallOpenWnd", 1);
REGISTER_TAG_CLASS(CPubSoulBallExpWnd, CVolcanoScriptBassWnd, "CPubSoulBallExpWnd", 1);
REGISTER_TAG_CLASS(CCommonVolcanoMsgWnd, CVolcanoScriptBassWnd, "CCommonVolcanoMsgWnd", 1);
REGISTER_TAG_CLASS(CAutoSaleWnd, CVolcanoScriptBassWnd, "CAutoSaleWnd", 1);
// This entry and the next two go straight to CCtrlWindowSAuto although they stand among entries
// based on CVolcanoScriptBassWnd. Check the base when copying a neighbouring line.
REGISTER_TAG_CLASS(CCountDownReliveWnd, CCtrlWindowSAuto, "CCountDownReliveWnd", 1);
REGISTER_TAG_CLASS(CVolcanoIslandMonWnd, CCtrlWindowSAuto, "CVolcanoIslandMonWnd", 1);
REGISTER_TAG_CLASS(CVolcanoWizardWnd, CCtrlWindowSAuto, "CVolcanoWizardWnd", 1);
// From here to CConfirmUnprotectionWnd the base is CVolcanoScriptBassWnd again.
// CProtectionDetailWnd is registered beside CProtectionWnd, not under it.
REGISTER_TAG_CLASS(CProtectionWnd, CVolcanoScriptBassWnd, "CProtectionWnd", 1);
REGISTER_TAG_CLASS(CProtectionDetailWnd, CVolcanoScriptBassWnd, "CProtectionDetailWnd", 1);
REGISTER_TAG_CLASS(CUnprotectionWnd, CVolcanoScriptBassWnd, "CUnprotectionWnd", 1);
REGISTER_TAG_CLASS(CConfirmUnprotectionWnd, CVolcanoScriptBassWnd, "CConfirmUnprotectionWnd", 1);
// Unlike CAltarBasicWnd above, this one doesn't pass through CVolcanoScriptBassWnd.
REGISTER_TAG_CLASS(CAltarGetRewardWnd, CCtrlWindowSAuto, "CAltarGetRewardWnd", 1);
REGISTER_TAG_CLASS(CUseLuckyWnd, CCtrlWindowSAuto, "CUseLuckyWnd", 1);
REGISTER_TAG_CLASS(CTreasureBoxWnd, CCtrlWindowSAuto, "CTreasureBoxWnd", 1);
REGISTER_TAG_CLASS(CTreasureBoxSetWnd, CCtrlWindowSAuto, "CTreasureBoxSetWnd", 1);
// The wheel window works with g_TreasureBox, yet it is no child of CTreasureBoxWnd; the base
// matches events/EXPBallBoxWnd.h.
REGISTER_TAG_CLASS(CEXPBallBoxWnd, CCtrlWindowSAuto, "CEXPBallBoxWnd", 1);
REGISTER_TAG_CLASS(CTreasureBoxRecWnd, CCtrlWindowSAuto, "CTreasureBoxRecWnd", 1);
// From here to COrvekSortWndQ the two bases are mixed: CWanrenDatiWnd uses CCtrlWindowSAuto and
// its neighbours use CCtrlWindowS.
REGISTER_TAG_CLASS(CImageIdentifyWndQ, CCtrlWindowS, "CImageIdentifyWndQ", 1);
REGISTER_TAG_CLASS(CWanrenDatiWnd, CCtrlWindowSAuto, "CWanrenDatiWnd", 1);
REGISTER_TAG_CLASS(CNewEggSelectWnd, CCtrlWindowS, "CNewEggSelectWnd", 1);
REGISTER_TAG_CLASS(CNewEggWnd, CCtrlWindowS, "CNewEggWnd", 1);
REGISTER_TAG_CLASS(COrvekSortWndQ, CCtrlWindowS, "COrvekSortWndQ", 1);
// The entries from here to the end share the base CCtrlWindowSAuto. That includes CPigPlayLRWnd
// and CHundredGridSubWnd, which aren't registered under CPigPlayWnd and CHundredGridWnd.
REGISTER_TAG_CLASS(CPigWnd, CCtrlWindowSAuto, "CPigWnd", 1);
REGISTER_TAG_CLASS(CPigMonitorWnd, CCtrlWindowSAuto, "CPigMonitorWnd", 1);
REGISTER_TAG_CLASS(CPigFeedWnd, CCtrlWindowSAuto, "CPigFeedWnd", 1);
REGISTER_TAG_CLASS(CPigLeaveGameWnd, CCtrlWindowSAuto, "CPigLeaveGameWnd", 1);
REGISTER_TAG_CLASS(CPigRepairWnd, CCtrlWindowSAuto, "CPigRepairWnd", 1);
REGISTER_TAG_CLASS(CPigPlayWnd, CCtrlWindowSAuto, "CPigPlayWnd", 1);
REGISTER_TAG_CLASS(CPigPlayLRWnd, CCtrlWindowSAuto, "CPigPlayLRWnd", 1);
REGISTER_TAG_CLASS(CGuessDigitWnd, CCtrlWindowSAuto, "CGuessDigitWnd", 1);
REGISTER_TAG_CLASS(CTreasureGridWnd, CCtrlWindowSAuto, "CTreasureGridWnd", 1);
REGISTER_TAG_CLASS(CHundredGridWnd, CCtrlWindowSAuto, "CHundredGridWnd", 1);
REGISTER_TAG_CLASS(CHundredGridSubWnd, CCtrlWindowSAuto, "CHundredGridSubWnd", 1);
