/*
 * Turns the server's garden messages into shared static state and tells the garden windows when to
 * read it again. ParseMsg checks the header and picks a handler by param1; the handler replaces or
 * patches lists, then usually posts a message to the garden window or to one of its children.
 * Windows fetch what they draw through the lookups near the end, and requests leave through
 * SendRequest. Two info blocks run side by side, one for the garden on screen and one for the
 * player's own, and s_bOwnGarden decides whether an update reaches both. The land tile textures
 * have their own life, from InitLandTex to ClearLandTex.
 */
#include "garden/GardenMgr.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "controls/AutoTip.h"
#include "data/Good.h"
#include "controls/CtrlGoodIcon.h"
#include "engine/core/Compress.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/game/GameData.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/Texture.h"
#include "garden/GardenCellMgr.h"
#include "garden/GardenExchangeWnd.h"
#include "garden/XmlGardenMgr.h"
#include "model/help/NewBieGuide.h"
#include "engine/game/RootWindow.h"
#include "net/GameControl.h"
#include "net/NetLog.h"
#include "platform/win32/Clock.h"
#include "world/AutoFightState.h"
#include "world/Character.h"

// ParseMsg only ever sets the Christmas and money tree flags (messages 538 and 541). In this code
// Construct alone clears the four, so a hint stays on across ResetGarden and OutGame.
bool g_bChristmasTreeHint = false;
bool g_bMoneyTreeHint = false;
bool g_bSeedChristmasTreeHint = false;
bool g_bSeedMoneyTreeHint = false;

// True while the garden on screen is the player's own. It starts true and is decided again by the
// owner name in each 501, and handlers read it to know whether s_OwnInfo and s_OwnKinds must
// follow the shown garden.
bool CGardenMgr::s_bOwnGarden = true;
std::string CGardenMgr::s_strOwner;
// The shown block describes the garden on screen, the own block the player's garden even during a
// visit. Level checks for planting use the own block.
GardenInfoBlock CGardenMgr::s_ShownInfo, CGardenMgr::s_OwnInfo;
// Both maps are keyed by plot number, so a second record for the same plot replaces the first.
std::map<BYTE, LandRecord> CGardenMgr::s_Lands;
std::map<BYTE, CropRecord> CGardenMgr::s_Crops;
std::vector<WORD> CGardenMgr::s_SeedShop;
std::vector<SSeedStock> CGardenMgr::s_SeedStore;
std::vector<SGardenItem> CGardenMgr::s_FruitStore;
std::vector<SGardenWord> CGardenMgr::s_Words;
std::vector<SGardenItem> CGardenMgr::s_MyToolCards, CGardenMgr::s_ToolCardStore;
std::vector<SFriendGarden> CGardenMgr::s_Friends[kFriendLists];
std::vector<std::string> CGardenMgr::s_PresentFriends;
std::vector<std::string> CGardenMgr::s_Records;
std::vector<SGardenTask> CGardenMgr::s_Tasks;
std::vector<SPlantKind> CGardenMgr::s_ShownKinds, CGardenMgr::s_OwnKinds;
std::vector<SGardenBg> CGardenMgr::s_Backgrounds;
std::vector<SWealthRank> CGardenMgr::s_WealthRank;
std::vector<SCountRank> CGardenMgr::s_CountRank[3];
std::map<std::string, std::vector<SPlantRank>> CGardenMgr::s_PlantRanks;
SGardenBytes<20> CGardenMgr::s_Research;
SGardenBytes<9> CGardenMgr::s_PlantLevelUp;
CGardenWeather CGardenMgr::s_Forecast[kForecastPeriods];
bool CGardenMgr::s_bOverlay[3] = {};
bool CGardenMgr::s_bPickingCard = false;
int CGardenMgr::s_nYieldEstimate = 2;
// Backing store for the text pointer that TextNotice sends. The pointer holds only until the next
// TextNotice or Construct changes the string.
std::string CGardenMgr::s_strNoticeText;
// Set A is for ordinary plots, set B for love lands. Both, like the id tables below, are indexed
// by land level + stage * kLandLevels.
CTexture* CGardenMgr::s_LandTexA[kLandTexCount] = {};
CTexture* CGardenMgr::s_LandTexB[kLandTexCount] = {};
WORD CGardenMgr::s_LandTexIdA[kLandTexCount] = {};
WORD CGardenMgr::s_LandTexIdB[kLandTexCount] = {};

// The garden's window classes are made by name only; this keeps their
// registrations in the program.
[[maybe_unused]] static const CTagClass* const kGardenWindowClass = &CGardenExchangeWnd::s_TagClass;

namespace {

// Message sub-types, read from param1. SubTypes runs from the first to the last of these, so a new
// number above 542 also needs the end of that loop moved.
enum : WORD {
  GARDEN_DATA = 501, GARDEN_INFO = 502, BUY_SEED = 503, SEED_SHOP = 504, SEED_STORE = 505, FRUIT_STORE = 506,
  REAP = 507, STEAL = 508, FRUIT_COUNT = 509, FRUIT_COUNT2 = 510, TIPS_CONFIG = 511, FRIEND_GARDENS = 512,
  TOOL_CARD_STORE = 513, GET_RECORD = 515, GET_RANK = 516, MY_TOOL_CARDS = 517, PRESENT_FRIENDS = 519,
  BACKGROUND_CARD = 520, GET_WEATHER = 521, YIELD_ESTIMATE = 522, CLUB_GARDENS = 523, STRANGER_GARDENS = 524,
  OWN_GARDEN_INFO = 525, RESEARCH_RESULT = 526, PLANT_LVLUP = 527, TASK_LIST = 528, STEAL_LVLUP = 529,
  BACKGROUND_LIST = 530, GARDEN_HINT = 531, CELL_FIRST = 532, CELL_LAST = 534, DEC_NUMBER = 535,
  NO_GUARD_TIME = 536, OVERLAY2 = 537, CHRISTMAS_HINT = 538, OVERLAY3 = 539, OVERLAY1 = 540, MONEY_HINT = 541,
  REAP_LOVE_LAND = 542,
};
// Items of walked bodies and item lists.
enum : WORD {
  // For ITEM_LANDS and ITEM_CROPS in a walked body the second head word is a record count and a
  // record size follows; for the other walked items it is the length in bytes.
  ITEM_LANDS = 5, ITEM_INFO = 7, ITEM_CROPS = 8, ITEM_OWNER = 11, ITEM_LAND = 12, ITEM_CROP = 13, ITEM_VALUE = 14,
  ITEM_TEXT = 15, ITEM_WEALTH_RANK = 16, ITEM_PICK_RANK = 17, ITEM_FARM_RANK = 18, ITEM_DROP_CROP = 21,
  ITEM_VISIT_RANK = 22, ITEM_PLANT_RANK = 23, ITEM_KINDS = 24, ITEM_TASK = 25,
};
// Garden window types.
enum : intptr_t {
  GARDEN_OPEN = 1, GARDEN_REFRESH = 6, GARDEN_OPEN_SEED_STRIP = 9, GARDEN_VISIT = 14, GARDEN_NOTICE = 16,
  GARDEN_RESEARCH = 34, GARDEN_LVLUP = 37,
};
// Children of the garden window.
enum : WORD { CHILD_NURSERY = 4455, CHILD_RECORDS = 4456, CHILD_PLOTS = 4463, CHILD_TASKS = 4464, CHILD_FRIENDS = 43 };
constexpr UINT kSeedStripCode = 4454, kFruitStoreCode = 4458, kGardenWordsCode = 3130;
constexpr WORD kAskSeedStore = 16, kAskFruitStore = 17;
constexpr WORD kTextNoticeType = 6, kDecNumberType = 9;

// Byte limits of texts and records. A friend record is 17 bytes, a 16-byte name and one flag byte
// at offset 16; a task head is 6 bytes, three u16 values.
constexpr int kOwnerBytes = 15, kFriendName = 16, kFriendRecord = 17;
constexpr int kPresentNameMax = 19, kRecordLineMax = 1023, kStealTextMax = 127;
constexpr int kSeedStockSize = 4, kGardenItemSize = 10, kBackgroundSize = 6, kTaskHead = 6;
// Upper limit for an inflated ranking: 262144 bytes, or 256 KiB. A larger one is dropped rather
// than cut.
constexpr int kRankBufferSize = 262144;
constexpr const char* kAllPlantsRank = "所有植物";

// Picture id = 101 + 10 * stage, plus the land level from stage 3 on, plus 50 for love lands.
// Stage 4 at level 2 gives 143, or 193 on a love land; stage 2 gives 121 at each level.
constexpr int kLandTexFirst = 101, kLandTexStageStep = 10, kLandTexLoveOffset = 50, kLandTexLevelStage = 3;
const int kPlantLevelTex[] = {7821, 7822, 7823, 7824, 7825};
constexpr int kPlantLevelTexTop = 7820;
// Bag item indexes that HasStealCard accepts.
const int kStealCardItems[] = {7439, 7585, 7592, 8087, 8088, 20237};
// In the order of s_bOverlay: entry 0 belongs to message 540, entry 1 to 537 and entry 2 to 539.
constexpr int kOverlayPictures[] = {7898, 7901, 7899};
constexpr int kOverlayNone = 7900;

constexpr DWORD kTipFrames = 300;
constexpr DWORD kTipTitleColor = 0xFFFFFF00, kTipLineColor = 0xFF00FFFF;

// Walks the items {u16 type, u16 n, ...} of a body from offset 12.
class ItemWalk {
 public:
  ItemWalk(const BYTE* message, int length) : m_pMsg(message), m_nLength(length) {}
  // The next item's head; false at the end of the message.
  bool Next(WORD& type, WORD& n) {
    // Reads the head without moving on, so the caller must Step over the item or leave the loop;
    // otherwise the same item comes back without end.
    if (m_nPos + 4 > m_nLength) return false;
    ByteReader r(m_pMsg + m_nPos, 4);
    type = r.U16();
    n = r.U16();
    return true;
  }
  // n bytes after the 4-byte head, or null when the message is shorter.
  const BYTE* Data(int n) const { return m_nPos + 4 + n <= m_nLength ? m_pMsg + m_nPos + 4 : nullptr; }
  // Steps over `bytes`; false when that leaves the message.
  bool Step(int64_t bytes) {
    // The step is 64-bit because a list may claim up to 65535 records of 65535 bytes, which
    // overflows an int. Landing exactly on the end is allowed, and the following Next then returns
    // false.
    if (m_nPos + bytes > m_nLength) return false;
    m_nPos += static_cast<int>(bytes);
    return true;
  }
  int Pos() const { return m_nPos; }

 private:
  const BYTE* m_pMsg;
  int m_nLength;
  int m_nPos = MsgHeader::kSize;
};

// Ignores the result of ReadMsgHeader, relying on ParseMsg having already dropped messages shorter
// than a header.
MsgHeader HeaderOf(const BYTE* message, int length) {
  MsgHeader head;
  ReadMsgHeader(message, length, head);
  return head;
}

// The body's item list; records running past the end are dropped there.
std::vector<SPropRecord> ItemsOf(const BYTE* message, int length) {
  std::vector<SPropRecord> items;
  if (length > MsgHeader::kSize) ReadPropList(message + MsgHeader::kSize, length - MsgHeader::kSize, items);
  return items;
}

// A text of n bytes up to its first zero, cut to max bytes on a character
// boundary.
std::string BoundedText(const BYTE* data, int n, int max) {
  // strnlen stops at n, so the field needs no terminating zero. The cut goes through CutGbkString
  // because a plain cut at max could split a two-byte character.
  std::string text(reinterpret_cast<const char*>(data), strnlen(reinterpret_cast<const char*>(data), n));
  if (static_cast<int>(text.size()) > max) {
    const int cut = CutGbkString(text.data(), max);
    text.resize(static_cast<size_t>(cut));
  }
  return text;
}

// The zero-terminated texts of a body, each cut to max bytes.
std::vector<std::string> BodyTexts(const BYTE* message, int length, int max) {
  std::vector<std::string> texts;
  int pos = MsgHeader::kSize;
  while (pos < length) {
    const int n = static_cast<int>(strnlen(reinterpret_cast<const char*>(message + pos), length - pos));
    texts.push_back(BoundedText(message + pos, n, max));
    // Steps over the text and its zero. Two zeros in a row give an empty entry, and a last text
    // without a zero still counts: "ab", 0, 0, "cd" gives "ab", "" and "cd".
    pos += n + 1;
  }
  return texts;
}

SGardenItem ReadGardenItem(const BYTE* record, int size) {
  // A garden item is a u16 id at byte 0 and two 32-bit values at bytes 2 and 6, ten bytes in all.
  SGardenBytes<kGardenItemSize> b;
  b.Assign(record, size);
  return {b.U16(0), b.I32(2), b.I32(6)};
}

// Fixed-size ranking rows of an item, when the item holds whole rows only.
template <class Row>
void FillRanking(std::vector<Row>& list, const BYTE* data, int length) {
  list.clear();
  // With 20-byte rows, an item of 50 bytes leaves the ranking empty instead of showing two rows
  // and a fragment. The old rows are gone by then in either case.
  if (length % Row::kSize) return;
  for (int at = 0; at < length; at += Row::kSize) {
    list.emplace_back();
    list.back().Assign(data + at, Row::kSize);
  }
}

// The buffers the rankings inflate into: the list, and the plant list within it.
std::vector<BYTE>& RankBuffer(int which) {
  // Two buffers are needed because OnGetRank inflates the plant ranking while it is still going
  // through the list held in the first one. Each is allocated at first use and kept, so a later
  // ranking overwrites the bytes of the earlier one.
  static std::vector<BYTE> buffers[2];
  std::vector<BYTE>& buffer = buffers[which & 1];
  if (buffer.empty()) buffer.resize(kRankBufferSize);
  return buffer;
}

// Inflates into a rank buffer; the inflated length, or -1 when it fails or
// does not fit.
int InflateRank(int which, const BYTE* data, int length) {
  std::vector<BYTE>& buffer = RankBuffer(which);
  // Goes in as the room in the buffer and comes back as the inflated size. The length test runs
  // first, since a negative length cast to unsigned would become a huge one.
  unsigned long out = static_cast<unsigned long>(buffer.size());
  if (length <= 0 || UncompressBuffer(buffer.data(), out, data, static_cast<unsigned long>(length)) != 0) return -1;
  return static_cast<int>(out);
}

}  // namespace

// Full reset. Beyond what ResetGarden drops, it also clears the rankings, the forecast, the seed
// shop, the fruit store, the player's own plant kinds, the backgrounds and the tree hints.
void CGardenMgr::Construct() {
  s_WealthRank.clear();
  for (auto& list : s_CountRank) list.clear();
  s_PlantRanks.clear();
  s_Research = SGardenBytes<20>();
  s_PlantLevelUp = SGardenBytes<9>();
  for (CGardenWeather& period : s_Forecast) period.Clear();
  s_SeedShop.clear();
  s_FruitStore.clear();
  s_PresentFriends.clear();
  s_OwnKinds.clear();
  s_Backgrounds.clear();
  ResetGarden();
  s_nYieldEstimate = 2;
  s_bPickingCard = false;
  s_strNoticeText.clear();
  g_bChristmasTreeHint = g_bMoneyTreeHint = g_bSeedChristmasTreeHint = g_bSeedMoneyTreeHint = false;
}

// Drops what belongs to the gardens seen so far. Own plant kinds, fruit store, seed shop, rankings
// and forecast stay, so a caller that needs those gone as well must use Construct. The garden
// counts as the player's own again until a 501 names an owner.
void CGardenMgr::ResetGarden() {
  s_bOwnGarden = true;
  for (bool& flag : s_bOverlay) flag = false;
  s_strOwner.clear();
  s_ShownInfo = GardenInfoBlock();
  s_OwnInfo = GardenInfoBlock();
  s_Lands.clear();
  s_Crops.clear();
  s_SeedStore.clear();
  for (auto& list : s_Friends) list.clear();
  s_Words.clear();
  s_MyToolCards.clear();
  s_ToolCardStore.clear();
  s_Records.clear();
  s_Tasks.clear();
  s_ShownKinds.clear();
}

void CGardenMgr::OutGame() {
  ResetGarden();
  g_GardenGuide.Clear();
}

// The sub-type travels in param1 and the main value in recog, the same places ParseMsg reads them
// from. Without a game control the request is dropped silently.
void CGardenMgr::SendRequest(WORD subType, int32_t value, WORD p2, WORD p3, const void* body, int length) {
  if (!g_pGameControl) return;
  MsgHeader head;
  head.recog = value;
  head.param1 = subType;
  head.param2 = p2;
  head.param3 = p3;
  g_pGameControl->SEND_Garden(head, body, length);
}

void CGardenMgr::Post(UINT code, intptr_t type, intptr_t data) {
  PostWnd(code, type, data);
}

void CGardenMgr::Notice(WORD code, WORD type, intptr_t value, WORD a, WORD b) {
  // Lives on this stack frame and only its address is posted, so a receiver has to take what it
  // needs before this call returns.
  GardenNotice notice;
  notice.value = value;
  notice.wCode = code;
  notice.wType = type;
  notice.wA = a;
  notice.wB = b;
  Post(AUTO_GARDEN, GARDEN_NOTICE, reinterpret_cast<intptr_t>(&notice));
}

void CGardenMgr::TextNotice(WORD code, WORD type, WORD land, const std::string& text) {
  // Copied into the static string first, because callers pass temporaries and the notice carries
  // only a pointer. The notice holds the pointer in its value, the plot in wA and the byte length
  // in wB.
  s_strNoticeText = text;
  Notice(code, type, reinterpret_cast<intptr_t>(s_strNoticeText.c_str()), land,
         static_cast<WORD>(s_strNoticeText.size()));
}

bool CGardenMgr::IsGardenWndOpen() { return RootWindow() && RootWindow()->FindAutoWnd(AUTO_GARDEN) != nullptr; }

// The store child of the garden window (by class) gets (code, 6); when it is
// closed and the garden window is open, the window gets (4453, orOpenType).
void CGardenMgr::NotifyStoreChild(const char* childClass, UINT childCode, intptr_t orOpenType) {
  if (!RootWindow()) return;
  CCtrlWindowSAuto* garden = RootWindow()->FindAutoWnd(AUTO_GARDEN);
  if (!garden) return;
  // Children are matched by registered class name, and the first match ends the search. Renaming a
  // window class therefore breaks this without a compile error.
  for (CControl* child = garden->FirstChild(); child; child = child->m_pNext) {
    if (std::strcmp(child->GetTagClass()->m_szClassName, childClass) == 0) {
      child->Msg(childCode, GARDEN_REFRESH, 0);
      return;
    }
  }
  // An orOpenType of 0 means a closed child stays closed: the fruit store passes 0, the seed store
  // passes the type that opens its strip.
  if (orOpenType) Post(AUTO_GARDEN, orOpenType, 0);
}

// Lists 501 to 542 without gaps, so 514 and 518 are included although ParseMsg does nothing with
// them.
std::vector<WORD> CGardenMgr::SubTypes() {
  std::vector<WORD> subTypes;
  for (WORD sub = GARDEN_DATA; sub <= REAP_LOVE_LAND; sub++) subTypes.push_back(sub);
  return subTypes;
}

void CGardenMgr::ParseMsg(const BYTE* message, int length) {
  GUARD("CGardenMgr::ParseMsg");
  MsgHeader head;
  // The one header check for the handlers below. They compute length - MsgHeader::kSize and read
  // head fields without testing again, so they must be entered only from here or after the same
  // check.
  if (!message || !ReadMsgHeader(message, length, head)) {
    LogDroppedFrame("garden: message of %d bytes dropped, shorter than its header", length);
    return;
  }
  const WORD sub = head.param1;
  // 532 to 534 belong to the cell manager, which gets the whole message, header included.
  if (sub >= CELL_FIRST && sub <= CELL_LAST) {
    CGardenCellMgr::ParseMsg(message, length);
    return;
  }
  switch (sub) {
    case GARDEN_DATA: OnGardenData(message, length); break;
    case GARDEN_INFO: OnGardenInfo(message, length); break;
    case BUY_SEED: OnBuySeed(head.recog); break;
    case SEED_SHOP: OnSeedShop(message, length); break;
    case SEED_STORE: OnSeedStore(message, length); break;
    case FRUIT_STORE: OnFruitStore(message, length); break;
    case REAP: OnReap(message, length); break;
    case STEAL: OnSteal(message, length); break;
    case FRUIT_COUNT:
    case FRUIT_COUNT2: OnFruitCount(message, length); break;
    case TIPS_CONFIG: OnTipsConfig(message, length); break;
    case FRIEND_GARDENS: OnFriendGardens(message, length, 0); break;
    case CLUB_GARDENS: OnFriendGardens(message, length, 1); break;
    case STRANGER_GARDENS: OnFriendGardens(message, length, 2); break;
    case TOOL_CARD_STORE: OnItemList(message, length, s_ToolCardStore); break;
    case MY_TOOL_CARDS: OnItemList(message, length, s_MyToolCards); break;
    case GET_RECORD: OnGetRecord(message, length); break;
    case GET_RANK: OnGetRank(message, length); break;
    case PRESENT_FRIENDS: OnGetGardenPresentFriends(message, length); break;
    case BACKGROUND_CARD: OnUseBackgroundCard(message, length); break;
    case GET_WEATHER: OnGetWeather(message, length); break;
    // param2 is unsigned on the wire; the cast restores the sign, so 65535 is stored as -1.
    case YIELD_ESTIMATE: s_nYieldEstimate = static_cast<int16_t>(head.param2); break;
    case OWN_GARDEN_INFO: OnOwnGardenInfo(message, length); break;
    case RESEARCH_RESULT:
      s_Research.Assign(message + MsgHeader::kSize, length - MsgHeader::kSize);
      Post(AUTO_GARDEN, GARDEN_RESEARCH, 0);
      break;
    case PLANT_LVLUP: OnGetPlantLvlup(message, length); break;
    case TASK_LIST: OnTaskList(message, length); break;
    case STEAL_LVLUP: OnGetStealLvlup(head.param2); break;
    case BACKGROUND_LIST: OnGardenRgList(message, length); break;
    // Joins two words into one state value, param2 low and param3 high: 1 and 1 give 65537.
    case GARDEN_HINT: OnGardenHint(static_cast<DWORD>(head.param2) | static_cast<DWORD>(head.param3) << 16); break;
    case DEC_NUMBER: Notice(CHILD_PLOTS, kDecNumberType, head.recog, head.param2, head.param3); break;
    case NO_GUARD_TIME: g_XmlGardenMgr.ClearGuardTimes(); break;
    // Looks at the low byte only, so a param2 of 256 leaves this flag off, while 539 and 540 test
    // the whole word.
    case OVERLAY2: s_bOverlay[1] = (head.param2 & 0xFF) != 0; break;
    case CHRISTMAS_HINT: g_bChristmasTreeHint = true; break;
    case OVERLAY3: s_bOverlay[2] = head.param2 != 0; break;
    case OVERLAY1: s_bOverlay[0] = head.param2 != 0; break;
    case MONEY_HINT: g_bMoneyTreeHint = true; break;
    case REAP_LOVE_LAND: {
      // Passing the message length as the limit means no text is cut. Only the first text is used,
      // and an empty body still sends a notice with an empty text.
      const std::vector<std::string> texts = BodyTexts(message, length, length);
      TextNotice(CHILD_PLOTS, kTextNoticeType, head.param2, texts.empty() ? std::string() : texts.front());
      break;
    }
    default: break;  // 514, 518 and anything else
  }
}

// The plant kinds of a 501: available kinds by kind level, highest first, then
// the locked ones by the level they need, lowest first.
void CGardenMgr::OnPlantKinds(const BYTE* data, int length) {
  // Uses the owner flag and the level as they stand at this moment. In a 501 the owner and info
  // items affect the split only when they come before the kinds item.
  const int level = (s_bOwnGarden ? s_OwnInfo : s_ShownInfo).Level();
  std::vector<SPlantKind> available, locked;
  ByteReader r(data, length);
  // A tail shorter than 4 bytes is left out, and entries with plant id 0 are skipped.
  for (int i = 0; i < length / 4; ++i) {
    SPlantKind kind;
    kind.wPlantId = r.U16();
    kind.wKindLevel = r.U16();
    if (!kind.wPlantId) continue;
    (g_XmlGardenMgr.GetPlantNeedLevel(kind.wPlantId) <= level ? available : locked).push_back(kind);
  }
  // The sort is stable so that kinds of equal level keep the order they arrived in: levels 3, 7, 3
  // become 7, then the two 3s in their first order.
  std::stable_sort(available.begin(), available.end(),
                   [](const SPlantKind& a, const SPlantKind& b) { return a.wKindLevel > b.wKindLevel; });
  std::stable_sort(locked.begin(), locked.end(), [](const SPlantKind& a, const SPlantKind& b) {
    return g_XmlGardenMgr.GetPlantNeedLevel(a.wPlantId) < g_XmlGardenMgr.GetPlantNeedLevel(b.wPlantId);
  });
  s_ShownKinds = available;
  s_ShownKinds.insert(s_ShownKinds.end(), locked.begin(), locked.end());
  // Own kinds are replaced only here, so they survive a visit to another garden, where
  // s_ShownKinds shows the host's.
  if (s_bOwnGarden) s_OwnKinds = s_ShownKinds;
}

// Loads a whole garden from one walked body. Items take effect in the order they arrive: the owner
// item decides whether a later info item also updates s_OwnInfo. Whatever stops the walk, the
// items already read stay applied and the windows are still told.
void CGardenMgr::OnGardenData(const BYTE* message, int length) {
  GUARD("CGardenMgr::OnGardenData");
  const MsgHeader head = HeaderOf(message, length);
  ItemWalk walk(message, length);
  for (WORD type = 0, n = 0; walk.Next(type, n);) {
    if (type == ITEM_LANDS || type == ITEM_CROPS) {
      // Land and crop lists have a 6-byte head: type, record count, then record size. That is why
      // the records start at Pos() + 6 rather than after the usual 4 bytes.
      const BYTE* sizeField = walk.Data(2);
      if (!sizeField) break;
      const int size = sizeField[0] | sizeField[1] << 8;
      GardenRecordRun run(message, length, n, size, walk.Pos() + 6);
      if (type == ITEM_LANDS) {
        // The list is complete, so plots absent from it must disappear; OnGardenInfo by contrast
        // changes single plots.
        s_Lands.clear();
        for (LandRecord land; run.Next(land);) s_Lands[land.Number()] = land;
      } else {
        s_Crops.clear();
        for (CropRecord crop; run.Next(crop);) s_Crops[crop.Land()] = crop;
      }
      // 15 records of 20 bytes step over 6 + 300 = 306 bytes. When the list claims more than the
      // message holds, the walk ends, keeping the records already stored.
      if (!walk.Step(6 + static_cast<int64_t>(n) * size)) break;
      continue;
    }
    const BYTE* data = walk.Data(n);
    if (!data) break;
    if (type == ITEM_OWNER) {
      s_strOwner = BoundedText(data, n, kOwnerBytes);
      // Own or visited is decided by comparing names, so without game data the garden counts as a
      // visited one.
      s_bOwnGarden = g_pGameData && s_strOwner == g_pGameData->GetCharName();
    } else if (type == ITEM_INFO) {
      s_ShownInfo.Assign(data, n);
      if (s_bOwnGarden) s_OwnInfo.Assign(data, n);
    } else if (type == ITEM_KINDS) {
      OnPlantKinds(data, n);
    } else {
      // An unknown type ends the walk, since whether its second word is a length or a count cannot
      // be told and the next item cannot be found.
      break;
    }
    walk.Step(4 + n);
  }
  if (!RootWindow()) return;
  // A param2 of 0 asks for the window to be opened when it is closed. The visit message goes out
  // before the refresh, and both after the state above is complete.
  if (head.param2 == 0 && !IsGardenWndOpen()) Post(AUTO_GARDEN, GARDEN_OPEN, 0);
  Post(AUTO_GARDEN, GARDEN_VISIT, 0);
  Post(AUTO_GARDEN, GARDEN_REFRESH, 0);
}

// Patches the current garden: single lands and crops are replaced or dropped and the other plots
// are left alone. One refresh at the end covers all the items.
void CGardenMgr::OnGardenInfo(const BYTE* message, int length) {
  GUARD("CGardenMgr::OnGardenInfo");
  const MsgHeader head = HeaderOf(message, length);
  for (const SPropRecord& item : ItemsOf(message, length)) {
    switch (item.wType) {
      case ITEM_INFO:
        s_ShownInfo.Assign(item.pData, item.wLength);
        if (s_bOwnGarden) s_OwnInfo.Assign(item.pData, item.wLength);
        break;
      case ITEM_LAND: {
        LandRecord land;
        land.Assign(item.pData, item.wLength);
        s_Lands[land.Number()] = land;
        break;
      }
      case ITEM_CROP: {
        CropRecord crop;
        crop.Assign(item.pData, item.wLength);
        s_Crops[crop.Land()] = crop;
        break;
      }
      case ITEM_TEXT:
        TextNotice(CHILD_PLOTS, kTextNoticeType, head.param2, BoundedText(item.pData, item.wLength, item.wLength));
        break;
      case ITEM_DROP_CROP:
        // The plot arrives as a u16 of which the low byte is the map key. Erasing a plot that has
        // no crop does nothing.
        if (item.wLength >= 2) s_Crops.erase(static_cast<BYTE>(item.pData[0] | item.pData[1] << 8));
        break;
      default: break;
    }
  }
  Post(AUTO_GARDEN, GARDEN_REFRESH, 0);
}

// The value is the new total of the player's wealth, not a difference. During a visit neither
// block is touched, but the seed store is asked for in both cases.
void CGardenMgr::OnBuySeed(int32_t wealth) {
  if (s_bOwnGarden) {
    s_ShownInfo.SetWealth(wealth);
    s_OwnInfo.SetWealth(wealth);
    Post(AUTO_GARDEN, GARDEN_REFRESH, 0);
  }
  SendRequest(kAskSeedStore);
}

void CGardenMgr::OnSeedShop(const BYTE* message, int length) {
  s_SeedShop.clear();
  // The body is a bare run of u16 seed ids; an odd last byte is left out.
  ByteReader r(message + MsgHeader::kSize, length - MsgHeader::kSize);
  while (r.Remaining() >= 2) s_SeedShop.push_back(r.U16());
  Notice(CHILD_NURSERY, GARDEN_REFRESH, 0, 0, 0);
}

// The header itself describes the body: param2 is the number of records and param3 the size of
// one. The stock ends up sorted by seed id, highest first.
void CGardenMgr::OnSeedStore(const BYTE* message, int length) {
  const MsgHeader head = HeaderOf(message, length);
  s_SeedStore.clear();
  GardenRecordRun run(message, length, head.param2, head.param3);
  for (SGardenBytes<kSeedStockSize> b; run.Next(b);) s_SeedStore.push_back({b.U16(0), b.U16(2)});
  std::stable_sort(s_SeedStore.begin(), s_SeedStore.end(),
                   [](const SSeedStock& a, const SSeedStock& b) { return a.wSeedId > b.wSeedId; });
  NotifyStoreChild("CGardenSeedWnd", kSeedStripCode, GARDEN_OPEN_SEED_STRIP);
}

// Shared by the fruit store and both tool card lists, which differ only in the list they fill. It
// tells no window; OnFruitStore does that itself after the call.
void CGardenMgr::OnItemList(const BYTE* message, int length, std::vector<SGardenItem>& list) {
  const MsgHeader head = HeaderOf(message, length);
  list.clear();
  GardenRecordRun run(message, length, head.param2, head.param3);
  for (const BYTE* record = nullptr; run.NextSpan(record);) list.push_back(ReadGardenItem(record, run.RecordSize()));
}

void CGardenMgr::OnFruitStore(const BYTE* message, int length) {
  OnItemList(message, length, s_FruitStore);
  NotifyStoreChild("CGardenFruitWnd", kFruitStoreCode, 0);
}

void CGardenMgr::OnReap(const BYTE* message, int length) {
  GUARD("CGardenMgr::OnReap");
  // A message with a header alone is ignored entirely: no notice, no refresh and no request for
  // the fruit store.
  if (length <= MsgHeader::kSize) return;
  const MsgHeader head = HeaderOf(message, length);
  char text[64];
  // The count comes from the header, so when several lands arrive in one message each of them
  // shows this same text.
  std::snprintf(text, sizeof text, "收获数量：%d", head.param2);
  for (const SPropRecord& item : ItemsOf(message, length)) {
    if (item.wType != ITEM_LAND) continue;
    LandRecord land;
    land.Assign(item.pData, item.wLength);
    s_Lands[land.Number()] = land;
    TextNotice(CHILD_PLOTS, kTextNoticeType, land.Number(), text);
  }
  Post(AUTO_GARDEN, GARDEN_REFRESH, 0);
  SendRequest(kAskFruitStore);
}

void CGardenMgr::OnSteal(const BYTE* message, int length) {
  const MsgHeader head = HeaderOf(message, length);
  ByteReader r(message + MsgHeader::kSize, length - MsgHeader::kSize);
  const bool success = r.U8() != 0;
  const bool cardUsed = r.U8() != 0;
  const int count = head.param3;
  char text[kStealTextMax + 1];
  if (success && cardUsed && s_bPickingCard) {
    // With the card the count is already the doubled yield, so half of it is shown as picked: a
    // count of 6 reads as 3 picked and 6 gained. This wording needs both the server's card flag
    // and s_bPickingCard.
    std::snprintf(text, sizeof text, "采摘数量：%d，由于使用幻影助收卡，获得了%d个果实", count / 2, count);
  } else if (success) {
    std::snprintf(text, sizeof text, "采摘数量：%d", count);
  } else {
    std::snprintf(text, sizeof text, "采摘时被人发现后逃跑，采摘数量：%d", count);
  }
  CutGbkString(text, kStealTextMax);
  TextNotice(CHILD_PLOTS, kTextNoticeType, head.param2, text);
}

void CGardenMgr::OnFruitCount(const BYTE* message, int length) {
  const MsgHeader head = HeaderOf(message, length);
  ByteReader r(message, length);
  // The count fills bytes 10 to 13 and so straddles the end of the 12-byte header. A message
  // shorter than 14 bytes fails the read and is logged.
  r.Seek(10);
  const DWORD count = r.U32();
  if (r.Failed()) {
    LogDroppedFrame("garden: fruit count of %d bytes dropped, shorter than its count", length);
    return;
  }
  auto it = std::find_if(s_FruitStore.begin(), s_FruitStore.end(),
                         [&](const SGardenItem& item) { return item.wId == head.param2; });
  // Only fruits already in the store are changed; an unknown id is not added. A count of 0 removes
  // the entry.
  if (it == s_FruitStore.end()) return;
  if (count == 0) s_FruitStore.erase(it);
  else it->nValue1 = static_cast<int32_t>(count);
}

void CGardenMgr::OnTipsConfig(const BYTE* message, int length) {
  s_Words.clear();
  // Carries over from one item to the next: each value item applies to the texts after it until
  // another value comes. Value 5, text A, text B stores both texts with 5, and a text before any
  // value gets 0.
  DWORD value = 0;
  for (const SPropRecord& item : ItemsOf(message, length)) {
    if (item.wType == ITEM_VALUE) {
      SGardenBytes<4> b;
      b.Assign(item.pData, item.wLength);
      value = b.U32(0);
    } else if (item.wType == ITEM_TEXT) {
      s_Words.push_back({value, BoundedText(item.pData, item.wLength, item.wLength)});
    }
  }
  Post(kGardenWordsCode, 0, 0);
}

// Love lands first, then ripe crops, then the rest, each in the server's order.
void CGardenMgr::SortFriends(std::vector<SFriendGarden>& list) {
  // Bit 2 is tested first, so a garden with both flags (3) ranks as a love land.
  const auto rank = [](const SFriendGarden& f) { return (f.byFlags & 2) ? 0 : (f.byFlags & 1) ? 1 : 2; };
  std::stable_sort(list.begin(), list.end(),
                   [&](const SFriendGarden& a, const SFriendGarden& b) { return rank(a) < rank(b); });
}

// The list index is 0 for friends, 1 for club gardens and 2 for strangers, and it doubles as the
// notice type so that the window knows which list changed.
void CGardenMgr::OnFriendGardens(const BYTE* message, int length, int list) {
  const MsgHeader head = HeaderOf(message, length);
  std::vector<SFriendGarden>& friends = s_Friends[list];
  friends.clear();
  GardenRecordRun run(message, length, head.param2, head.param3);
  for (SGardenBytes<kFriendRecord> b; run.Next(b);) friends.push_back({b.Text(0, kFriendName), b.U8(kFriendName)});
  SortFriends(friends);
  Notice(CHILD_FRIENDS, static_cast<WORD>(list), 0, 0, 0);
}

void CGardenMgr::OnGetRecord(const BYTE* message, int length) {
  s_Records = BodyTexts(message, length, kRecordLineMax);
  // An empty answer still clears the old records but sends no notice.
  if (!s_Records.empty()) Notice(CHILD_RECORDS, GARDEN_REFRESH, 0, 0, 0);
}

// The whole body is compressed. Only rankings present in the message are replaced, the rest keep
// their rows, and a body that fails to inflate changes nothing.
void CGardenMgr::OnGetRank(const BYTE* message, int length) {
  GUARD("CGardenMgr::OnGetRank");
  const int inflated = InflateRank(0, message + MsgHeader::kSize, length - MsgHeader::kSize);
  if (inflated < 0) {
    LogDroppedFrame("garden: rankings of %d bytes dropped, they do not inflate into %d bytes", length,
                    kRankBufferSize);
    return;
  }
  std::vector<SPropRecord> items;
  ReadPropList(RankBuffer(0).data(), inflated, items);
  for (const SPropRecord& item : items) {
    switch (item.wType) {
      case ITEM_WEALTH_RANK: FillRanking(s_WealthRank, item.pData, item.wLength); break;
      case ITEM_PICK_RANK: FillRanking(s_CountRank[0], item.pData, item.wLength); break;
      case ITEM_FARM_RANK: FillRanking(s_CountRank[1], item.pData, item.wLength); break;
      case ITEM_VISIT_RANK: FillRanking(s_CountRank[2], item.pData, item.wLength); break;
      case ITEM_PLANT_RANK: {
        s_PlantRanks.clear();
        // The plant ranking is compressed a second time inside its item. The old map is already
        // cleared here, so a failed inflate or a broken row size leaves it empty. Rows are grouped
        // by plant and keep their order within a group.
        const int plants = InflateRank(1, item.pData, item.wLength);
        if (plants < 0 || plants % SPlantRank::kSize) break;
        const BYTE* rows = RankBuffer(1).data();
        for (int at = 0; at < plants; at += SPlantRank::kSize) {
          SPlantRank row;
          row.Assign(rows + at, SPlantRank::kSize);
          s_PlantRanks[row.Plant()].push_back(row);
        }
        break;
      }
      default: break;
    }
  }
}

// A list number outside RANK_PICK to RANK_VISIT falls back to the pick ranking, so the index stays
// within the array.
const std::vector<SCountRank>& CGardenMgr::CountRanking(int list) {
  return s_CountRank[(list >= RANK_PICK && list <= RANK_VISIT ? list : RANK_PICK) - RANK_PICK];
}

void CGardenMgr::OnGetGardenPresentFriends(const BYTE* message, int length) {
  s_PresentFriends = BodyTexts(message, length, kPresentNameMax);
}

// Walks 11 (an owner name) and 7 (an info) of 520 and 525; 525 steps over
// land and crop lists whole.
void CGardenMgr::OnUseBackgroundCard(const BYTE* message, int length) {
  // Changes go to a copy first, because the owner name that decides whether the shown garden
  // changes may come after the info item. The own block takes the result either way.
  GardenInfoBlock work = s_ShownInfo;
  bool sameOwner = false;
  ItemWalk walk(message, length);
  for (WORD type = 0, n = 0; walk.Next(type, n);) {
    const BYTE* data = walk.Data(n);
    if (!data || (type != ITEM_OWNER && type != ITEM_INFO)) break;
    if (type == ITEM_OWNER) sameOwner = BoundedText(data, n, kOwnerBytes) == s_strOwner;
    else work.Assign(data, n);
    walk.Step(4 + n);
  }
  s_OwnInfo = work;
  if (sameOwner) {
    s_ShownInfo = work;
    Post(AUTO_GARDEN, GARDEN_REFRESH, 0);
  }
}

// Updates s_OwnInfo alone. The garden on screen keeps its block and no window is refreshed,
// whoever owns that garden.
void CGardenMgr::OnOwnGardenInfo(const BYTE* message, int length) {
  ItemWalk walk(message, length);
  for (WORD type = 0, n = 0; walk.Next(type, n);) {
    if (type == ITEM_LANDS || type == ITEM_CROPS) {
      const BYTE* sizeField = walk.Data(2);
      if (!sizeField || !walk.Step(6 + static_cast<int64_t>(n) * (sizeField[0] | sizeField[1] << 8))) break;
      continue;
    }
    const BYTE* data = walk.Data(n);
    if (!data || (type != ITEM_OWNER && type != ITEM_INFO)) break;
    if (type == ITEM_INFO) s_OwnInfo.Assign(data, n);
    walk.Step(4 + n);
  }
}

void CGardenMgr::OnGetWeather(const BYTE* message, int length) {
  // 12 header bytes, 4 for the server time and four periods of 8 bytes: 12 + 4 + 32 = 48.
  constexpr int kWeatherLength = 48;
  if (length != kWeatherLength) {
    LogDroppedFrame("garden: forecast of %d bytes dropped, it has %d", length, kWeatherLength);
    return;
  }
  ByteReader r(message, length);
  r.Seek(MsgHeader::kSize);
  const int32_t serverTime = r.I32();
  for (int i = 0; i < kForecastPeriods; ++i) {
    CGardenWeather& period = s_Forecast[i];
    period.m_wKind = r.U16();
    period.m_wLight = r.U16();
    period.m_wHumidity = r.U16();
    period.m_nTemperature = r.I16();
    period.m_nIndex = i;
  }
  // With a time of 0 or less the new weather values are kept, but the periods retain the times
  // they had.
  if (serverTime > 0) SetForecastTimes(serverTime);
}

// Each period also takes its index, so that periods timed from the local
// clock before any forecast read as the current one and three forecasts.
void CGardenMgr::SetForecastTimes(int32_t start) {
  for (int i = 0; i < kForecastPeriods; ++i) s_Forecast[i].m_nIndex = i;
  // The order matters, since each period is timed from the one before it. The second starts where
  // the first ends; the third and fourth start one period length after the start of their
  // predecessor.
  s_Forecast[0].SetTime(start);
  s_Forecast[1].SetTime(s_Forecast[0].m_nEnd);
  s_Forecast[2].SetTime(s_Forecast[1].m_nStart + CGardenWeather::kPeriodSeconds);
  s_Forecast[3].SetTime(s_Forecast[2].m_nStart + CGardenWeather::kPeriodSeconds);
}

void CGardenMgr::InitWeatherTime() { SetForecastTimes(static_cast<int32_t>(platform::Clock().UnixTime())); }

void CGardenMgr::OnGetPlantLvlup(const BYTE* message, int length) {
  s_PlantLevelUp.Assign(message + MsgHeader::kSize, length - MsgHeader::kSize);
  // The plant id is at byte 0 and its new kind level at byte 3. Only the player's own kinds are
  // updated here; s_ShownKinds keeps its levels until the next 501 with kinds.
  const WORD plant = s_PlantLevelUp.U16(0), level = s_PlantLevelUp.U16(3);
  for (SPlantKind& kind : s_OwnKinds) {
    if (kind.wPlantId == plant) kind.wKindLevel = level;
  }
  Post(AUTO_GARDEN, GARDEN_LVLUP, 0);
}

void CGardenMgr::OnTaskList(const BYTE* message, int length) {
  s_Tasks.clear();
  for (const SPropRecord& item : ItemsOf(message, length)) {
    // Items of another type, or too short for the three head words, are skipped without ending the
    // list.
    if (item.wType != ITEM_TASK || item.wLength < kTaskHead) continue;
    ByteReader r(item.pData, item.wLength);
    SGardenTask task;
    task.wRewardKind = r.U16();
    task.wAmount = r.U16();
    task.wState = r.U16();
    // The last byte of the item is not part of the text. An item of 10 bytes has 10 - 6 - 1 = 3
    // text bytes, and one of 6 or 7 bytes gives a task without text.
    const int textBytes = item.wLength - kTaskHead - 1;
    if (textBytes > 0) task.strText = BoundedText(item.pData + kTaskHead, textBytes, textBytes);
    s_Tasks.push_back(task);
  }
  if (!s_Tasks.empty()) Notice(CHILD_TASKS, GARDEN_REFRESH, 0, 0, 0);
}

void CGardenMgr::OnGetStealLvlup(WORD previousLevel) {
  // The message carries the level before the rise, so 4 announces level 5. No tip appears when
  // that level or level 1 has no configuration.
  const int level = previousLevel + 1;
  const CStealConfig* now = g_XmlGardenMgr.GetStealConfig(level);
  const CStealConfig* first = g_XmlGardenMgr.GetStealConfig(1);
  if (!now || !first) return;
  // A recovery rate of 0 reads as no recovery rather than a division by zero.
  const int percent = first->m_nStrengthDaily ? static_cast<int>(100.0 * now->m_nStrengthDaily / first->m_nStrengthDaily) : 0;
  // A daily recovery of 18 points gives 24.0 / 18, shown as 1.3 hours per point. If level 1
  // recovers 12 a day, the percentage above comes to 150.
  const double hours = now->m_nStrengthDaily ? 24.0 / now->m_nStrengthDaily : 0.0;
  std::string tip;
  CAutoTip::AppendStyle(tip, kTipFrames, 4, 0);
  char line[128];
  std::snprintf(line, sizeof line, "采摘术升至%u级!", static_cast<unsigned>(level));
  CAutoTip::AppendLine(tip, line, kTipTitleColor, 1, 2);
  std::snprintf(line, sizeof line, "最大体力值提升至：%u", static_cast<unsigned>(now->m_nStrength));
  CAutoTip::AppendLine(tip, line, kTipLineColor, 1, 1);
  std::snprintf(line, sizeof line, "体力恢复速度：%d%%(%.1f小时恢复1点)", percent, hours);
  CAutoTip::AppendLine(tip, line, kTipLineColor, 1, 1);
  std::snprintf(line, sizeof line, "采摘%d级以下土地作物成功率极高", level);
  CAutoTip::AppendLine(tip, line, kTipLineColor, 1, 1);
  g_AutoTip.AddTip(reinterpret_cast<const BYTE*>(tip.data()), static_cast<int>(tip.size()));
}

// The record size is fixed at 6 here, unlike the stores, which take it from param3. No window is
// told; the list is simply there for the next reader.
void CGardenMgr::OnGardenRgList(const BYTE* message, int length) {
  const MsgHeader head = HeaderOf(message, length);
  s_Backgrounds.clear();
  GardenRecordRun run(message, length, head.param2, kBackgroundSize);
  for (SGardenBytes<kBackgroundSize> b; run.Next(b);) s_Backgrounds.push_back({b.U8(0), b.U8(1), b.I32(2)});
}

void CGardenMgr::OnGardenHint(DWORD state) {
  if (IRootWindow* root = RootWindow()) root->SetGardenState(static_cast<int>(state));
}

// The first flag set wins, so message 540 goes before 537 and 537 before 539, whatever order they
// arrived in.
int CGardenMgr::GetEventOverlayPicture() {
  for (int i = 0; i < 3; ++i) {
    if (s_bOverlay[i]) return kOverlayPictures[i];
  }
  return kOverlayNone;
}

namespace {

// The member pointer names the id field, which lets seeds and plant kinds share one search. The
// first match is copied; when there is none, out stays as the caller left it.
template <class T, class Key>
bool FirstById(const std::vector<T>& list, Key T::*field, WORD id, T& out) {
  for (const T& entry : list) {
    if (entry.*field == id) {
      out = entry;
      return true;
    }
  }
  return false;
}

// Unlike FirstById, the last match counts when an id is listed twice. An id not in the list has
// level 0.
int LastKindLevel(const std::vector<SPlantKind>& list, WORD id) {
  int level = 0;
  for (const SPlantKind& kind : list) {
    if (kind.wPlantId == id) level = kind.wKindLevel;
  }
  return level;
}

}  // namespace

bool CGardenMgr::GetSeedStock(WORD id, SSeedStock& out) { return FirstById(s_SeedStore, &SSeedStock::wSeedId, id, out); }
bool CGardenMgr::GetPlantKind(WORD id, SPlantKind& out) { return FirstById(s_ShownKinds, &SPlantKind::wPlantId, id, out); }
bool CGardenMgr::GetOwnPlantKind(WORD id, SPlantKind& out) { return FirstById(s_OwnKinds, &SPlantKind::wPlantId, id, out); }
int CGardenMgr::GetPlantKindLevel(WORD id) { return LastKindLevel(s_ShownKinds, id); }
int CGardenMgr::GetOwnPlantKindLevel(WORD id) { return LastKindLevel(s_OwnKinds, id); }

// Hands out a copy, so the caller's record does not follow later messages. On false, out is left
// untouched.
bool CGardenMgr::GetLand(BYTE land, LandRecord& out) {
  auto it = s_Lands.find(land);
  if (it == s_Lands.end()) return false;
  out = it->second;
  return true;
}

bool CGardenMgr::GetCrop(BYTE land, CropRecord& out) {
  auto it = s_Crops.find(land);
  if (it == s_Crops.end()) return false;
  out = it->second;
  return true;
}

// A plot without a record, or with a kind other than these two, counts as not opened.
bool CGardenMgr::IsLandOpened(BYTE land) {
  LandRecord r;
  return GetLand(land, r) && (r.Kind() == LandRecord::KIND_READY || r.Kind() == LandRecord::KIND_TO_PLOW);
}

bool CGardenMgr::IsLandNeedPlow(BYTE land) {
  LandRecord r;
  return GetLand(land, r) && r.Kind() == LandRecord::KIND_TO_PLOW;
}

bool CGardenMgr::IsLandFullWatered(BYTE land) {
  LandRecord r;
  return GetLand(land, r) && r.Moisture() == 3;
}

// Growth stage 8 is the ripe one. A plot without a crop, or with a plant missing from the
// configuration, is not mature.
bool CGardenMgr::IsPlantMature(BYTE land) {
  CropRecord crop;
  if (!GetCrop(land, crop)) return false;
  const CPlantItem* plant = g_XmlGardenMgr.FindPlant(crop.PlantId());
  return plant && plant->GetGrowStage(crop.GrowSeconds()) == 8;
}

// Measures against the player's own garden level, even while another garden is on screen.
bool CGardenMgr::CanPlantKind(WORD plantId) {
  return g_XmlGardenMgr.GetPlantNeedLevel(plantId) <= s_OwnInfo.Level();
}

bool CGardenMgr::IsPlantReachable(WORD plantId) {
  const CPlantItem* plant = g_XmlGardenMgr.FindPlant(plantId);
  // A plant missing from the configuration needs level 0 here and so counts as reachable.
  return s_OwnInfo.Level() >= (plant ? plant->m_nNeedGardenLevel : 0);
}

bool CGardenMgr::HasStealCard() {
  const tagGood* bag = CCtrlGoodIcon::FindPackHead(kBagHeadPack);
  for (int i = 0; bag && i < kBagSlots; ++i) {
    // The index is compared only for goods of the item kind, so a good of another kind with the
    // same number does not count as a card. A missing bag gives false.
    if (bag[i].GetKind() != GOOD_KIND_ITEM) continue;
    const int index = bag[i].GetIndex();
    if (std::find(std::begin(kStealCardItems), std::end(kStealCardItems), index) != std::end(kStealCardItems)) {
      return true;
    }
  }
  return false;
}

int CGardenMgr::GetPlantLevelTex(int kindLevel) {
  for (int i = 0; i < 5; ++i) {
    // Bands of ten levels: up to 10 gives 7821, 11 to 20 gives 7822, 41 to 50 gives 7825, and
    // anything above 50 gives 7820.
    if (kindLevel <= 10 * (i + 1)) return kPlantLevelTex[i];
  }
  return kPlantLevelTexTop;
}

void CGardenMgr::InitLandTex() {
  for (int stage = 0; stage < kTileStages; ++stage) {
    for (int level = 0; level < kLandLevels; ++level) {
      const int i = stage * kLandLevels + level;
      // Stages below 3 look the same at each land level, so their ids repeat across the levels.
      const int id = kLandTexFirst + kLandTexStageStep * stage + (stage >= kLandTexLevelStage ? level : 0);
      s_LandTexIdA[i] = static_cast<WORD>(id);
      s_LandTexIdB[i] = static_cast<WORD>(id + kLandTexLoveOffset);
    }
  }
  // Frees the earlier textures first, so a second call does not leak them. The id tables are
  // filled by now even when there is no graphics object to load with.
  ClearLandTex();
  if (!g_pGraphic) return;
  for (int i = 0; i < kLandTexCount; ++i) {
    for (auto [set, ids] : {std::pair{s_LandTexA, s_LandTexIdA}, std::pair{s_LandTexB, s_LandTexIdB}}) {
      set[i] = g_pGraphic->NewTexture();
      if (set[i] && !set[i]->LoadTex(kLandPack, ids[i], nullptr)) g_pGraphic->DeleteTexture(&set[i]);
    }
  }
}

void CGardenMgr::ClearLandTex() {
  for (int i = 0; i < kLandTexCount; ++i) {
    for (CTexture** set : {s_LandTexA, s_LandTexB}) {
      if (set[i] && g_pGraphic) g_pGraphic->DeleteTexture(&set[i]);
      // Cleared even when no graphics object is left to delete the texture, so GetLandTex returns
      // null afterwards.
      set[i] = nullptr;
    }
  }
}

CTexture* CGardenMgr::GetLandTex(const LandRecord& land, int stage) {
  // Keeps the index within the arrays, as level and plot number come from a server record and the
  // stage from the caller. Null also comes back for a tile whose texture is not loaded, so callers
  // must test the result.
  if (land.Number() > kLands || land.LandLevel() >= kLandLevels || stage < 0 || stage >= kTileStages) return nullptr;
  const int i = land.LandLevel() + stage * kLandLevels;
  return land.Number() >= kLoveLandFirst ? s_LandTexB[i] : s_LandTexA[i];
}
