// CGlobalData: the game-wide companion of the local player: the character
// information of "charinfo.sbl", the spatial index, the viewed player's
// records, the social lists, the help managers, the chat store, shop data,
// emotes and the other per-login managers. Members are in their fixed order.
#pragma once

#include <cstdint>
#include <list>
#include <string>

#include "model/chat/EmoteMgr.h"
#include "model/chat/ExtraMsgMgr.h"
#include "model/chat/TalkMgr.h"
#include "data/AutoPickMgr.h"
#include "data/Good.h"
#include "data/LastShadow.h"
#include "data/NonsuchBallMgr.h"
#include "data/XmlObj.h"
#include "engine/game/CharSlot.h"
#include "model/events/EventData.h"
#include "model/guild/GuildListMgr.h"
#include "gui/TextContext.h"
#include "model/help/HelpText.h"
#include "model/shop/ShopData.h"
#include "model/social/NameLists.h"
#include "world/MapArray.h"
#include "world/OPInfo.h"

constexpr int CHARINFO_FILE_SIZE = 4212;
constexpr int CHARINFO_ANIM_RECORDS = 6;
constexpr int CHARINFO_ANIM_ENTRIES = 22;
constexpr int CHARINFO_ANIM_VALUES = 5;  // two layer values, frame count, divisor, duration
constexpr int CHARINFO_FLAG_BYTES = 1400;
constexpr int CHARINFO_OBJECT_ENTRIES = 8;
constexpr int CHARINFO_OBJECT_VALUES = 10;
constexpr int SHORT_TEXT_SIZE = 112;

// How reading "charinfo.sbl" ended.
enum ECharInfoLoad { CHARINFO_OK, CHARINFO_MISSING, CHARINFO_DAMAGED };

// The first frame and the frames per variant of one doodad state.
struct SDoodadStateFrames {
  int nFirst;
  int nFrames;
};
inline constexpr SDoodadStateFrames kDefaultDoodadStates[3] = {{0, 0}, {0, 8}, {16, 8}};

class CGlobalData {
 public:
  CGlobalData();
  ~CGlobalData();

  // Reads the three character-info blocks through the pack reader. A file
  // shorter than 4,212 bytes leaves the blocks zeroed (damaged); a longer one
  // is read up to its stated end.
  ECharInfoLoad LoadCharInfo(const char* path);
  // Zeroes the character-info blocks, the cleared block and the first half of block 2.
  void ClearCharInfo();
  // Zeroes every item record but the viewed player's ones.
  void ClearItemRecords();
  void ClearShortTexts();

  int32_t m_CharInfo1[CHARINFO_ANIM_RECORDS][CHARINFO_ANIM_ENTRIES][CHARINFO_ANIM_VALUES];
  uint16_t m_CharInfo3[CHARINFO_OBJECT_ENTRIES][CHARINFO_OBJECT_VALUES];
  BYTE m_byCleared[2816];
  BYTE m_CharInfo2[CHARINFO_FLAG_BYTES];
  char m_szShortText[3][SHORT_TEXT_SIZE];
  BYTE m_byBlock448[448];
  CharSlot m_CharSlots[CHAR_SLOT_RECORDS];  // the character list, the deleted ones, the new one
  CMapArray m_MapArray;
  tagOtherPetInfo m_OtherPetInfo;
  COPInfo m_OPInfo;
  tagGood m_OPEquip[19];
  tagGood m_OPPet;
  tagGood m_StallGoods[32];
  tagGood m_OPRidePets[2];
  tagGood m_FurtherGoods[39];
  CNameGroup m_NameGroup[2];
  CNameCard m_NameCard;
  // Set while the messenger pushes a chat line: the line came through the
  // messenger, and it names its sender without a role name.
  int m_nIMClientLine = 0;
  int m_nIMNoRoleName = 0;
  CGuildListMgr m_GuildList;
  CNpcTalkTable m_NpcTalk;
  CImportHelpMgr m_ImportHelp;
  CAssTipMgr m_AssTip;
  SLastShadowTable m_LastShadow;
  CTextColor m_TextColor;
  CTalkMgr m_TalkMgr;
  CShopMgr m_ShopMgr;
  CEmoteMgr m_EmoteMgr;
  CNonsuchBallMgr m_NonsuchBall;
  CExtraMsgMgr m_ExtraMsg;
  CActivityBulletinMgr m_ActivityBulletin;
  CXmlAutoPickMgr m_AutoPick;
  CTradeHelper m_TradeHelper;
  std::list<int> m_LinkResources;
  CTextContext m_Board;
  CTextContext m_LoudSpeaker;  // the loudspeaker lines the HUD's panel shows
  CBabyInfo m_BabyInfo;

  // The couple's baby: the pregnancy counter, the heart-guard time, the
  // pregnancy effect's kind and its time, all in seconds (0: none).
  int m_nPregnancy = 0;
  int m_nHeartGuard = 0;
  int m_nPregnancyEffect = 0;
  int m_nPregnancyEffectTime = 0;

  DWORD m_dwLoginWaitTick = 0;  // when the connection greeting was sent
  WORD m_wPack8Selection = 0;   // the shop state of pack 8, sent with item moves that touch it
  // The chat settings: the display word (bit 0: private lines end with the
  // time), the switch that hides the speaker-status mark (0 shows it), and the
  // two words a speaker's name status is read with.
  DWORD m_dwChatShow = 0;
  int m_nNoStatusMark = 0;
  DWORD m_dwChatStatus[2] = {};
  // The house doodads' state animations: the first frame and the frames per
  // variant of states 0-2 in each element's run of 200 pictures.
  SDoodadStateFrames m_DoodadStates[3] = {kDefaultDoodadStates[0], kDefaultDoodadStates[1], kDefaultDoodadStates[2]};
};

extern CGlobalData* g_pGlobalData;
