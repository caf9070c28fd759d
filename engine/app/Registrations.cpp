// One record of every registration file above the control framework. The
// start-up refers to this table, so the program links every registration file,
// even those whose classes it never names in code: a file with nothing
// referring to it would be left out by the linker. A new registration file
// adds one of its records here.
#include "controls/SkillButton.h"
#include "engine/app/App.h"
#include "gui/RichBlock.h"
#include "gui/TagClass.h"
#include "character/CharEquipWnd.h"
#include "chat/FaceWnd.h"
#include "chat/MessageWnd.h"
#include "chat/SymbolWnd.h"
#include "chat/TalkNameWnd.h"
#include "controls/CtrlTip.h"
#include "events/HealthNotice.h"
#include "guild/GuildCoreWnds.h"
#include "guild/GuildCreateWnd.h"
#include "guild/GuildFunWnd.h"
#include "guild/GuildListWnds.h"
#include "guild/GuildRankWnds.h"
#include "login/LoginWnd.h"
#include "mainwnd/GamePanelWnd.h"
#include "mainwnd/MainWnd.h"
#include "model/events/ActivityBulletin.h"
#include "model/help/HelpScriptor.h"
#include "model/pk/PKMgr.h"
#include "social/BlessingWnds.h"
#include "social/LoveTreeWnds.h"
#include "social/MasterSearchWnd.h"
#include "social/NameCardWnd.h"
#include "social/PlayerSearchWnds.h"
#include "social/ServerListWnds.h"
#include "social/TeamRoomWnds.h"
#include "social/TeamWnd.h"
#include "social/AutoFightWnds.h"
#include "world/Character.h"
#include "worldview/GameWnd.h"

namespace {

const CTagClass* const kRegistrationFiles[] = {
    &CCtrlBaseTag::s_TagClass,    // gui/GuiClasses.cpp
    &CBlock::s_TagClass,          // gui/RichTextClasses.cpp
    &CMainWnd::s_TagClass,        // mainwnd/MainWndClasses.cpp
    &CGamePanelWndQ::s_TagClass,  // mainwnd/HudClasses.cpp
    &CCharEquipWndS::s_TagClass,  // character/CharacterClasses.cpp
    &CCtrlTip::s_TagClass,        // controls/ControlClasses.cpp
    &CCtrlSkillButton::s_TagClass,  // controls/ControlsClasses.cpp
    &CLoginWnd::s_TagClass,       // login/LoginClasses.cpp
    &CGameWnd::s_TagClass,        // worldview/WorldViewClasses.cpp
    &CTargetMgr::s_TagClass,      // world/WorldClasses.cpp
    &CPKMgr::s_TagClass,          // model/pk/PKModelClasses.cpp
    &CHelpScriptor::s_TagClass,   // model/help/HelpModelClasses.cpp
    &CActivityBulletin::s_TagClass,  // model/events/EventsModelClasses.cpp
    &CHealthNoticeWnd::s_TagClass,  // events/EventsClasses.cpp
    &CMessageWndS::s_TagClass,    // chat/MessageWnd.cpp
    &CFaceWndQ::s_TagClass,       // chat/FaceWnd.cpp
    &CSymbolWndQ::s_TagClass,     // chat/SymbolWnd.cpp
    &CTalkNameWndQ::s_TagClass,   // chat/TalkNameWnd.cpp
    &CNameCardWnd::s_TagClass,    // social/NameCardWnd.cpp
    &CTeamRoomWnd::s_TagClass,    // social/TeamRoomWnds.cpp
    &CTeamWndQ::s_TagClass,       // social/TeamWnd.cpp
    &CWeddingListWnd::s_TagClass,  // social/ServerListWnds.cpp
    &CLookForMasterWnd::s_TagClass,  // social/MasterSearchWnd.cpp
    &CLoveTreeWnd::s_TagClass,    // social/LoveTreeWnds.cpp
    &CPlayerSearchWnd::s_TagClass,  // social/PlayerSearchWnds.cpp
    &CXmasBlessWnd::s_TagClass,   // social/BlessingWnds.cpp
    &CDarkContractWnd::s_TagClass,  // social/AutoFightWnds.cpp
    &CGuildFunWnd::s_TagClass,    // guild/GuildFunWnd.cpp
    &CGuildMCrystalWnd::s_TagClass,  // guild/GuildCoreWnds.cpp
    &CGuildEditWndS::s_TagClass,  // guild/GuildListWnds.cpp
    &CAssnRankWnd::s_TagClass,    // guild/GuildRankWnds.cpp
    &CGuildCreateWndQ::s_TagClass,  // guild/GuildCreateWnd.cpp
};

}  // namespace

int CountRegistrationFiles() {
  int count = 0;
  for (const CTagClass* record : kRegistrationFiles) count += record != nullptr;
  return count;
}
