/*
 * Holds the client's login and session state in one object and fills its fixed text fields through
 * a bounded copy. Setters cut, clamp, wrap or refuse input that exceeds a field, so later reads
 * stay inside the arrays. The constructor publishes pointers to the options, palette and menu
 * table in two global hook structures, and the destructor withdraws them. Server groups need an
 * order of calls: the count first, then the names, because a new count erases the earlier ones.
 */
#include "engine/game/GameData.h"

#include <cstring>

#include "engine/core/EngineSettings.h"
#include "gui/GuiHooks.h"

// The constructor does not assign this pointer; it is null until something stores an object in it.
CGameData* g_pGameData = nullptr;

namespace {

// Chat and name text colours, ARGB, by palette index.
const DWORD kPalette[COLOR_TABLE_SIZE] = {
    0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFFC0C0C0,
    0xFF558097, 0xFF9DB9C8, 0xFF7B7373, 0xFF2D2929, 0xFF5A5252, 0xFF656662, 0xFF423939, 0xFF1D1818,
    0xFF181010, 0xFF291818, 0xFF100808, 0xFFF27971, 0xFFE1675F, 0xFFFF5A5A, 0xFFFF3131, 0xFFD65A52,
    0xFF941000, 0xFF942918, 0xFF390800, 0xFF731000, 0xFFB51800, 0xFFBD6352, 0xFF421810, 0xFFFFAA99,
    0xFF5A1000, 0xFF733929, 0xFFA54A31, 0xFF947B73, 0xFFBD5231, 0xFF522110, 0xFF7B3118, 0xFF2D1810,
    0xFF8C4A31, 0xFF942900, 0xFFBD3100, 0xFFC67352, 0xFF6B3118, 0xFFC66B42, 0xFFCE4A00, 0xFFA56339,
    0xFF5A3118, 0xFF2A1000, 0xFF150800, 0xFF3A1800, 0xFF080000, 0xFF290000, 0xFF4A0000, 0xFF9D0000,
    0xFFDC0000, 0xFFDE0000, 0xFFFB0000, 0xFF9C7352, 0xFF946B4A, 0xFF734A29, 0xFF523118, 0xFF8C4A18,
    0xFF884411, 0xFF4A2100, 0xFF211810, 0xFFD6945A, 0xFFC66B21, 0xFFEF6B00, 0xFFFF7700, 0xFFA59484,
    0xFF423121, 0xFF181008, 0xFF291808, 0xFF211000, 0xFF392918, 0xFF8C6339, 0xFF422910, 0xFF6B4218,
    0xFF7B4A18, 0xFF944A00, 0xFF8C847B, 0xFF6B635A, 0xFF4A4239, 0xFF292118, 0xFF463929, 0xFFB5A594,
    0xFF7B6B5A, 0xFFCEB194, 0xFFA58C73, 0xFF8C735A, 0xFFB59473, 0xFFD6A573, 0xFFEFA54A, 0xFFEFC68C,
    0xFF7B6342, 0xFF6B5639, 0xFFBD945A, 0xFF633900, 0xFFD6C6AD, 0xFF524229, 0xFF946318, 0xFFEFD6AD,
    0xFFA58C63, 0xFF635A4A, 0xFFBDA57B, 0xFF5A4218, 0xFFBD8C31, 0xFF353129, 0xFF948463, 0xFF7B6B4A,
    0xFFA58C5A, 0xFF5A4A29, 0xFF9C7B39, 0xFF423110, 0xFFEFAD21, 0xFF181000, 0xFF292100, 0xFF9C6B00,
    0xFF94845A, 0xFF524218, 0xFF6B5A29, 0xFF7B6321, 0xFF9C7B21, 0xFFDEA500, 0xFF5A5239, 0xFF312910,
    0xFFCEBD7B, 0xFF635A39, 0xFF94844A, 0xFFC6A529, 0xFF109C18, 0xFF428C4A, 0xFF318C42, 0xFF109429,
    0xFF081810, 0xFF081818, 0xFF082910, 0xFF184229, 0xFFA5B5AD, 0xFF6B7373, 0xFF182929, 0xFF18424A,
    0xFF31424A, 0xFF63C6DE, 0xFF44DDFF, 0xFF8CD6EF, 0xFF736B39, 0xFFF7DE39, 0xFFF7EF8C, 0xFFF7E700,
    0xFF6B6B5A, 0xFF5A8CA5, 0xFF39B5EF, 0xFF4A9CCE, 0xFF3184B5, 0xFF31526B, 0xFFDEDED6, 0xFFBDBDB5,
    0xFF8C8C84, 0xFFF7F7DE, 0xFF000818, 0xFF081839, 0xFF081029, 0xFF081800, 0xFF082900, 0xFF0052A5,
    0xFF007BDE, 0xFF10294A, 0xFF10396B, 0xFF10528C, 0xFF215AA5, 0xFF10315A, 0xFF104284, 0xFF315284,
    0xFF182131, 0xFF4A5A7B, 0xFF526BA5, 0xFF293963, 0xFF104ADE, 0xFF292921, 0xFF4A4A39, 0xFF292918,
    0xFF4A4A29, 0xFF7B7B42, 0xFF9C9C4A, 0xFF5A5A29, 0xFF424214, 0xFF393900, 0xFF595900, 0xFFCA352C,
    0xFF6B7321, 0xFF293100, 0xFF313910, 0xFF313918, 0xFF424A00, 0xFF526318, 0xFF5A7329, 0xFF314A18,
    0xFF182100, 0xFF183100, 0xFF183910, 0xFF63844A, 0xFF6BBD4A, 0xFF63B54A, 0xFF63BD4A, 0xFF5A9C4A,
    0xFF4A8C39, 0xFF63C64A, 0xFF63D64A, 0xFF52844A, 0xFF317329, 0xFF63C65A, 0xFF52BD4A, 0xFF10FF00,
    0xFF182918, 0xFF4A884A, 0xFF4AE74A, 0xFF005A00, 0xFF008800, 0xFF009400, 0xFF00DE00, 0xFF00EE00,
    0xFF00FB00, 0xFF4A5A94, 0xFF6373B5, 0xFF7B8CD6, 0xFF6B7BD6, 0xFF7788FF, 0xFFC6C6CE, 0xFF94949C,
    0xFF9C94C6, 0xFF313139, 0xFF291884, 0xFF180084, 0xFF4A4252, 0xFF52427B, 0xFF635A73, 0xFFCEB5F7,
    0xFF8C7B9C, 0xFF7722CC, 0xFFDDAAFF, 0xFFF0B42A, 0xFFDF009F, 0xFFE317B3, 0xFFFFFBF0, 0xFFA0A0A4,
    0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF,
};

// The ten digit keys '1'-'9', '0' and their values.
const uint16_t kKeyValues[10] = {0, 0, 0, 0, 10, 10, 20, 20, 30, 30};
const char kKeyChars[10] = {'1', '2', '3', '4', '5', '6', '7', '8', '9', '0'};

// Copies text into a field of size bytes, cut before the character that
// would not fit (a GBK character is never split); returns the position after
// the source's terminator.
const char* CopyField(char* field, int size, const char* text) {
  // A null source empties the field and is returned as null, so a chain of setters fed with that
  // result just empties each further field.
  if (!text) {
    field[0] = '\0';
    return text;
  }
  size_t length = strlen(text);
  size_t n = 0;
  while (n < length) {
    // The walk has to start at the first byte, since the second byte of a GBK pair can look like
    // an ASCII character. A lead byte at the very end of the text has no partner and counts as one
    // byte.
    size_t step = (static_cast<unsigned char>(text[n]) >= 0x81 && n + 1 < length) ? 2 : 1;
    // One byte stays reserved for the terminator. With size 32 and 30 bytes taken, a two-byte
    // character would make 32, over the limit of 31, so the copy ends at 30.
    if (n + step > static_cast<size_t>(size - 1)) break;
    n += step;
  }
  memcpy(field, text, n);
  field[n] = '\0';
  // Uses the full source length, not the copied n, so a text that was cut still leads to the start
  // of the next one.
  return text + length + 1;
}

}  // namespace

CGameData::CGameData()
    : m_nCurMapNo(0),
      m_nRecordCount(0),
      m_nGameServerId(0),
      m_nGameSessionId(0),
      m_nGroupCount(0),
      m_nSelectedGroup(0),
      m_nServerPort(0),
      m_nCharServerPort(0),
      m_nLoginSession(0),
      m_nCodeImageSize(0),
      m_nSwitchServerPort(0),
      m_nServerSwitch(0) {
  memset(m_byVeltrimBuildingData, 0, sizeof m_byVeltrimBuildingData);
  memset(m_szGroupName, 0, sizeof m_szGroupName);
  memset(m_szGroupNick, 0, sizeof m_szGroupNick);
  memset(m_nGroupLoad, 0, sizeof m_nGroupLoad);
  memset(m_szAccount, 0, sizeof m_szAccount);
  memset(m_szServerIp, 0, sizeof m_szServerIp);
  memset(m_szCharName, 0, sizeof m_szCharName);
  memset(m_szAccountName, 0, sizeof m_szAccountName);
  memset(m_szCharServerIp, 0, sizeof m_szCharServerIp);
  memset(m_byCodeImage, 0, sizeof m_byCodeImage);
  memset(m_szSwitchServerIp, 0, sizeof m_szSwitchServerIp);
  // Must follow the memset of the same field; this name shows until SetCharName replaces it.
  CopyField(m_szCharName, sizeof m_szCharName, "未知角色");
  // Index, value and key come from the same position of both tables: i = 4 gives the record {4,
  // 10, '5'}.
  for (int i = 0; i < 10; ++i) m_KeyRecordList.push_back(SKeyRecord{i, kKeyValues[i], kKeyChars[i]});
  InitColorTable();
  // The hooks receive addresses of members, not copies, so later changes to the options or the
  // palette are visible through them.
  g_EngineSettings.pConfig = &m_Config;
  g_EngineSettings.pWorkConfig = &m_WorkConfig;
  g_EngineSettings.pColorTable = m_dwColorTable;
  g_GuiHooks.pMenuManager = &m_MenuManager;
}

CGameData::~CGameData() {
  // Withdraws the pointers only while they are still this object's own; if another instance has
  // published its members since, they stay. The constructor sets the three together, so testing
  // pConfig stands for all of them.
  if (g_EngineSettings.pConfig == &m_Config) {
    g_EngineSettings.pConfig = nullptr;
    g_EngineSettings.pWorkConfig = nullptr;
    g_EngineSettings.pColorTable = nullptr;
  }
  if (g_GuiHooks.pMenuManager == &m_MenuManager) g_GuiHooks.pMenuManager = nullptr;
}

void CTradeData::Clear() {
  ClearGoods(m_Goods, kSlots);
  ClearGoods(m_PeerGoods, kSlots);
  // Serial 0 is the mark of an empty record, the same one FreeSlot looks for.
  m_Spare.SetSerial(0);
  m_nOwnMoney = m_nPeerMoney = 0;
  m_bReconfirm = 0;
  m_nOwnState = m_nPeerState = 0;
  m_dwTimeLine = 0;
  m_bInviteIdle = 1;
}

// The result points into m_Goods itself, so writing through it fills the slot. The slot counts as
// free until its serial becomes non-zero, and a second call before that returns the same one.
tagGood* CTradeData::FreeSlot() {
  for (tagGood& good : m_Goods) {
    if (good.GetSerial() == 0) return &good;
  }
  return nullptr;
}

void CGameData::Clear() {
  m_TradeData.Clear();
  // CTradeData::Clear leaves the currency-2 amounts alone, so a full reset has to zero them here.
  m_TradeData.m_nOwnMoney2 = m_TradeData.m_nPeerMoney2 = 0;
  m_ExchangeState[0].Clear();
  m_GuildData.Clear();
  m_OtherSimpleData.Clear();
  m_TextList.clear();
  // m_KeyRecordList is left out on purpose of the reset: its ten entries are added only in the
  // constructor.
  m_RecordList.clear();
  m_nRecordCount = 0;
}

// Call this before SetGroup, which refuses any index at or above the count. A count of 12 is
// stored as 8, and zero or a negative count leaves no groups. The load values are not touched.
void CGameData::SetGroupCount(int count) {
  // With a count of 0 no name can have been stored, so the wipe is needed only after a positive
  // count. It keeps entries beyond a smaller new count empty.
  if (m_nGroupCount > 0) {
    memset(m_szGroupName, 0, sizeof m_szGroupName);
    memset(m_szGroupNick, 0, sizeof m_szGroupNick);
    m_nGroupCount = 0;
  }
  if (count > 0) m_nGroupCount = count < MAX_SERVER_GROUP ? count : MAX_SERVER_GROUP;
}

// Overlong texts are refused, not cut: a name may have 31 bytes and a nick 15. Both are checked
// before either is copied, so an entry never mixes a new name with an old nick.
void CGameData::SetGroup(int index, const char* name, const char* nick) {
  if (index < 0 || index >= m_nGroupCount || !name || !nick) return;
  if (strlen(name) >= GROUP_NAME_SIZE || strlen(nick) >= GROUP_NICK_SIZE) return;
  strcpy(m_szGroupName[index], name);
  strcpy(m_szGroupNick[index], nick);
}

// The bound is the array size, not the current count; entries past the count read as empty text.
const char* CGameData::GetGroupName(int index) const {
  return (index >= 0 && index < MAX_SERVER_GROUP) ? m_szGroupName[index] : "";
}

const char* CGameData::GetGroupNick(int index) const {
  return (index >= 0 && index < MAX_SERVER_GROUP) ? m_szGroupNick[index] : "";
}

// An index outside the range wraps instead of being refused: 8 goes to entry 0, and -1, as
// unsigned 4294967295, to entry 7. GetGroupLoad wraps the same way, so both agree on the entry.
void CGameData::SetGroupLoad(int index, int load) { m_nGroupLoad[static_cast<unsigned>(index) % MAX_SERVER_GROUP] = load; }

int CGameData::GetGroupLoad(int index) const { return m_nGroupLoad[static_cast<unsigned>(index) % MAX_SERVER_GROUP]; }

void CGameData::SetSelectedGroupName(const char* name) {
  CopyField(m_szSelectedGroupName, sizeof m_szSelectedGroupName, name);
}

void CGameData::SetAreaName(const char* name) { CopyField(m_szAreaName, sizeof m_szAreaName, name); }

const char* CGameData::SetAccount(const char* text) { return CopyField(m_szAccount, sizeof m_szAccount, text); }

const char* CGameData::SetServerIp(const char* text) { return CopyField(m_szServerIp, sizeof m_szServerIp, text); }

const char* CGameData::SetCharServerIp(const char* text) {
  return CopyField(m_szCharServerIp, sizeof m_szCharServerIp, text);
}

const char* CGameData::SetCharName(const char* text) { return CopyField(m_szCharName, sizeof m_szCharName, text); }

void CGameData::SetAccountName(const char* text) { CopyField(m_szAccountName, sizeof m_szAccountName, text); }

void CGameData::SetSwitchServerIp(const char* text) {
  CopyField(m_szSwitchServerIp, sizeof m_szSwitchServerIp, text);
}

// The buffer is zeroed first, so a shorter picture leaves no bytes of the previous one behind it,
// and null or empty input leaves it blank. The size from SetCodeImageSize is separate and does not
// change here.
void CGameData::SetCodeImage(const BYTE* bytes, int n) {
  memset(m_byCodeImage, 0, sizeof m_byCodeImage);
  if (!bytes || n <= 0) return;
  memcpy(m_byCodeImage, bytes, n < CODE_IMAGE_SIZE ? n : CODE_IMAGE_SIZE);
}

void CGameData::SetVeltrimBuildingData(const BYTE* message, int length) {
  memset(m_byVeltrimBuildingData, 0, sizeof m_byVeltrimBuildingData);
  // Shorter messages lack the whole 12-byte header; this also covers the read of bytes 6 and 7
  // below.
  if (!message || length < 12) return;
  // The count is stored low byte first: bytes 0x1E and 0x00 give 30.
  int k = message[6] | message[7] << 8;
  if (k > VELTRIM_BUILDING_SIZE) k = VELTRIM_BUILDING_SIZE;
  // For a 22-byte message that 30 is first lowered to 20, then to the 10 bytes present after the
  // header. A message of exactly 12 bytes copies nothing.
  if (k > length - 12) k = length - 12;
  memcpy(m_byVeltrimBuildingData, message + 12, k);
}

// Overwrites the table in place, so the pointer published in g_EngineSettings stays valid when the
// default colours are restored.
void CGameData::InitColorTable() { memcpy(m_dwColorTable, kPalette, sizeof m_dwColorTable); }
