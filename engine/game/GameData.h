// The settings and login state: server groups, endpoints, account, session
// numbers, character and map names, the verification picture, the 256-colour
// palette of chat and name texts, and the two option records. One object,
// created at start-up and kept across logouts.
#pragma once

#include <cstdint>
#include <list>
#include <string>

#include "model/chat/TeamMember.h"
#include "data/Good.h"
#include "data/OtherSimpleData.h"
#include "gui/MenuManager.h"
#include "model/guild/GuildData.h"
#include "engine/core/ConfigData.h"
#include "model/help/HelpState.h"
#include "platform/win32/Types.h"
#include "model/shop/ExchangeState.h"

constexpr int MAX_SERVER_GROUP = 8;
constexpr int GROUP_NAME_SIZE = 32;
constexpr int GROUP_NICK_SIZE = 16;
constexpr int CODE_IMAGE_SIZE = 20480;
constexpr int VELTRIM_BUILDING_SIZE = 20;
constexpr int COLOR_TABLE_SIZE = 256;

// The trade with another player: the own item records taken out of the bag
// for the trade (put back when it fails), the money each side offers
// (currency 0 and currency 2), the peer's items and name, whether the peer
// asked to confirm again, the lock states (0 open, 1 locked, 2 confirmed),
// when the running 45-second time line started (0: none), and whether no
// invitation of the player awaits an answer.
struct CTradeData {
  static const int kSlots = 20;
  static constexpr int kPeerNameSize = 256;
  tagGood m_Goods[kSlots];
  int32_t m_nOwnMoney = 0;
  int32_t m_nOwnMoney2 = 0;
  tagGood m_PeerGoods[kSlots];
  int32_t m_nPeerMoney = 0;
  int32_t m_nPeerMoney2 = 0;
  std::string m_strPeerName;  // at most 255 bytes
  tagGood m_Spare;
  BYTE m_bReconfirm = 0;
  int32_t m_nOwnState = 0;
  int32_t m_nPeerState = 0;
  DWORD m_dwTimeLine = 0;
  int32_t m_bInviteIdle = 1;
  // Empties the item records and the spare one, zeroes the currency-0 money,
  // the re-confirm flag, both states and the time line, and marks no
  // invitation pending; the currency-2 money stays (the trade's end zeroes it).
  void Clear();
  // The first empty own record, or none.
  tagGood* FreeSlot();
  // The money of currency 0 (index 0) or 2 (index 1).
  int32_t& OwnMoney(int index) { return index == 0 ? m_nOwnMoney : m_nOwnMoney2; }
  int32_t& PeerMoney(int index) { return index == 0 ? m_nPeerMoney : m_nPeerMoney2; }
};

// The last chat line that did not reach an offline player; the flag makes the
// notice offer to leave it as a word (code 799 instead of 798).
struct SOfflineMsg {
  std::string strName;
  std::string strWords;  // at most 80 bytes
  BYTE bFlag = 0;
};

// An unread leave word.
struct SLeaveWord {
  std::string strSender;
  std::string strDate;  // YYYY-MM-DD
  std::string strThird;
  std::string strWords;
};

// An entry of the record lists (the second list holds the ten digit keys).
struct SKeyRecord {
  int nIndex;
  uint16_t wValue;
  char cKey;
};

class CGameData {
 public:
  // The game data publishes its options, palette and pop-up menu description
  // to the renderer and the controls (g_EngineSettings, g_GuiHooks) while it lives.
  CGameData();
  ~CGameData();
  CGameData(const CGameData&) = delete;
  CGameData& operator=(const CGameData&) = delete;

  // Resets the per-login parts.
  void Clear();

  void SetGroupCount(int count);
  int GetGroupCount() const { return m_nGroupCount; }
  void SetGroup(int index, const char* name, const char* nick);
  const char* GetGroupName(int index) const;
  const char* GetGroupNick(int index) const;
  void SetGroupLoad(int index, int load);
  int GetGroupLoad(int index) const;
  void SetSelectedGroup(int group) { m_nSelectedGroup = group; }
  int GetSelectedGroup() const { return m_nSelectedGroup; }
  // The name of the group the player chose (at most 31 bytes).
  void SetSelectedGroupName(const char* name);
  const char* GetSelectedGroupName() const { return m_szSelectedGroupName; }
  // "Area" of data/game.ini (at most 63 bytes).
  void SetAreaName(const char* name);
  const char* GetAreaName() const { return m_szAreaName; }

  // Each copies a zero-terminated text and returns the position just after
  // its terminator in the source, so consecutive texts of a message body can
  // be taken one after the other.
  const char* SetAccount(const char* text);
  const char* SetServerIp(const char* text);
  const char* SetCharServerIp(const char* text);
  const char* SetCharName(const char* text);
  const char* GetAccount() const { return m_szAccount; }
  const char* GetServerIp() const { return m_szServerIp; }
  const char* GetCharServerIp() const { return m_szCharServerIp; }
  const char* GetCharName() const { return m_szCharName; }
  void SetAccountName(const char* text);  // at most 63 bytes
  const char* GetAccountName() const { return m_szAccountName; }

  void SetServerPort(int port) { m_nServerPort = port; }
  int GetServerPort() const { return m_nServerPort; }
  void SetCharServerPort(int port) { m_nCharServerPort = port; }
  int GetCharServerPort() const { return m_nCharServerPort; }
  void SetLoginSession(int session) { m_nLoginSession = session; }
  int GetLoginSession() const { return m_nLoginSession; }
  void SetGameServerId(int id) { m_nGameServerId = id; }
  int GetGameServerId() const { return m_nGameServerId; }
  void SetGameSessionId(int id) { m_nGameSessionId = id; }
  int GetGameSessionId() const { return m_nGameSessionId; }

  void SetCodeImage(const BYTE* bytes, int n);
  const BYTE* GetCodeImage() const { return m_byCodeImage; }
  void SetCodeImageSize(int size) { m_nCodeImageSize = size; }
  int GetCodeImageSize() const { return m_nCodeImageSize; }

  void SetSwitchServerIp(const char* text);
  const char* GetSwitchServerIp() const { return m_szSwitchServerIp; }
  void SetSwitchServerPort(int port) { m_nSwitchServerPort = port; }
  int GetSwitchServerPort() const { return m_nSwitchServerPort; }
  void SetServerSwitch(int value) { m_nServerSwitch = value; }
  int GetServerSwitch() const { return m_nServerSwitch; }

  // A server message: header parameter 1 (offset 6) says how many bytes of
  // the body (offset 12) to keep, at most 20 and at most what the message holds.
  void SetVeltrimBuildingData(const BYTE* message, int length);
  const BYTE* GetVeltrimBuildingData() const { return m_byVeltrimBuildingData; }

  void SetMapName(const char* name) { m_strMapName = name ? name : ""; }
  const char* GetMapName() const { return m_strMapName.c_str(); }
  void SetCurMapNo(int number) { m_nCurMapNo = number; }
  int GetCurMapNo() const { return m_nCurMapNo; }

  void InitColorTable();
  DWORD GetColor(int index) const { return m_dwColorTable[index & 0xFF]; }

  // Added by their subsystems: CTalkContent x2, COtherSimpleData, CMenuManager, CTradeData,
  // SExchangeState x3, CScriptData x2, CTalkName (Clear then empties them too).
  static const int kMaxLeaveWords = 20;

  COtherSimpleData m_OtherSimpleData;
  CTradeData m_TradeData;
  // The NPC menu state: the first is the one in use; Clear resets only it.
  SExchangeState m_ExchangeState[3];
  CGuildData m_GuildData;
  SOfflineMsg m_OfflineMsg;
  std::list<SLeaveWord> m_LeaveWords;  // oldest first, at most 20
  // The quest information: the current quest's number and text, and the two
  // values and text of the other form.
  int m_nQuestNo = 0;
  std::string m_strQuestText;
  int32_t m_nCurShopId = 0;  // the shop whose goods window is open (its window sets it)
  WORD m_wOtherQuest[2] = {};
  std::string m_strOtherQuestText;
  int m_nChatMode = 0;  // the channel of the last line sent: 0 near, 1 "!", 2 "!~", 3 "!!"
  CScriptData m_NoticeScript[2];    // the two notice scripts fetched over HTTP
  std::list<STeamMember> m_TeamMembers;  // the team, leader first
  std::list<int> m_NearObjects;     // ids of the nearby objects, emptied at map entry
  int m_nServerAreaId = 0;          // the game server's area number (message 2826)
  DWORD m_dwSwitchTick = 0;         // pending transfer: when a map jump, leave or character choice was sent
  BYTE m_byVeltrimBuildingData[VELTRIM_BUILDING_SIZE];
  // The text of the NPC's menu entry chosen last (the NPC is the helper's
  // talk target).
  int m_nTradeMoney = 0;  // the money already put into the trade
  // The guild function's open flag (the open flag of group kind 2), as the
  // server last told it; the club panel and the guild dialogue show it.
  BYTE m_bGuildFunctionOpen = 0;
  std::string m_strNpcMenuEntry;
  CConfigData m_WorkConfig;  // the settings window's working copy
  CConfigData m_Config;      // the applied options
  CMenuManager m_MenuManager;  // the pop-up menu table
  // The control actions: a description text for each, shown as the tip of
  // hover kind -10 (null: none). Nothing gives them texts yet.
  static const int kCtrlActionCount = 27;
  const char* m_pCtrlActionText[kCtrlActionCount] = {};
  // The main-city ranking panel's values, drawn by the city's first builder
  // in the world (the player's name, main-city level, total building level).
  std::string m_strCityName;
  WORD m_wCityLevel = 0;
  WORD m_wCityBuildingLevel = 0;
  std::string m_strMapName;
  int m_nCurMapNo;
  DWORD m_dwMapEntryTick = 0;  // when the map's name last arrived
  int m_nSmallMapNo = 0;       // the small map of the current map (0: none)
  BYTE m_bNight = 0;           // the server's time of day is night
  int m_nAreaId = 0;  // "AreaID" of data/game.ini
  std::list<std::string> m_TextList;
  std::list<SKeyRecord> m_RecordList;
  std::list<SKeyRecord> m_KeyRecordList;
  int m_nRecordCount;
  int m_nGameServerId;
  int m_nGameSessionId;
  char m_szGroupName[MAX_SERVER_GROUP][GROUP_NAME_SIZE];
  char m_szGroupNick[MAX_SERVER_GROUP][GROUP_NICK_SIZE];
  int m_nGroupLoad[MAX_SERVER_GROUP];
  int m_nGroupCount;
  char m_szAccount[64];
  int m_nSelectedGroup;
  char m_szSelectedGroupName[GROUP_NAME_SIZE] = {};
  char m_szAreaName[64] = {};
  char m_szServerIp[32];
  char m_szCharName[32];
  int m_nServerPort;
  char m_szAccountName[64];
  char m_szCharServerIp[32];
  int m_nCharServerPort;
  int m_nLoginSession;
  BYTE m_byCodeImage[CODE_IMAGE_SIZE];
  int m_nCodeImageSize;
  char m_szSwitchServerIp[32];
  int m_nSwitchServerPort;
  int m_nServerSwitch;
  DWORD m_dwColorTable[COLOR_TABLE_SIZE];
  // The track and the filled part of the plain progress bars.
  static constexpr DWORD kBarTrackColor = 0xFF303848, kBarFillColor = 0xFF30C040;
  DWORD m_dwBarTrackColor = kBarTrackColor;
  DWORD m_dwBarFillColor = kBarFillColor;
  // The frame of the garden's plot tips.
  static constexpr DWORD kTipFrameColor = 0xFFC8B478;
  DWORD m_dwTipFrameColor = kTipFrameColor;
  // "AutoUseGenePoint" of the extra settings: a research starts without asking.
  BYTE m_bAutoUseGenePoint = 0;
  // "AutoUseStealCard" and "OpenStealCardTip" of the extra settings: the
  // garden's steal card is used by itself, and asked about first.
  BYTE m_bAutoUseStealCard = 1;
  BYTE m_bOpenStealCardTip = 1;
};

extern CGameData* g_pGameData;
