// The tool side of the garden window: what a click on a land does in each
// tool mode, the refusals shown over the land, the picking-card question, the
// garden level-up and the notice to the owner. The server decides; the client
// only refuses what it can see is impossible.
#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/Config.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/TexManage.h"
#include "engine/gfx/Texture.h"
#include "garden/GardenLandItem.h"
#include "garden/GardenMgr.h"
#include "garden/GardenWnd.h"
#include "garden/XmlGardenMgr.h"
#include "gui/CtrlButton.h"
#include "engine/game/RootWindow.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "gui/CtrlWindow.h"

namespace {

// Sub codes for CGardenMgr::SendRequest. REQ_REAP serves two actions: DoOperReap sends it for a
// harvest and SendSteal for picking, where the third parameter carries the card choice.
enum : WORD {
  REQ_PLOW = 5, REQ_SOW = 6, REQ_WATER = 7, REQ_WEED = 8, REQ_BUGS = 9, REQ_REAP = 13, REQ_FRUITS = 17,
  REQ_CELLS = 43, REQ_LVLUP = 36
};
constexpr int kOkStyle = 4, kCancelStyle = 5;
// These come back as the type of an AUTO_GARDEN message, so they have to match the case labels 12,
// 30 and 31 in CGardenWnd::Msg.
constexpr intptr_t kPlowConfirm = 12, kCardYes = 30, kCardNo = 31;
constexpr int kOrdinaryLands = 10, kFullWater = 3, kTopLevelRecord = 5;
// kLvlupOk has to equal kGardenLvlupOk in GardenWnd.cpp: Msg sends the level-up request when that
// code arrives.
constexpr UINT kLvlupOk = 3131, kPopNotice = 4414;
constexpr uint32_t kCardBoxFlags = 548;
constexpr int kStealCardKind = 7439, kNoCardNoticeY = 70;
constexpr int kOwnerField = 16;

// Land 10 is still ordinary, land 11 is the first love land.
bool IsLoveLand(int land) { return land > kOrdinaryLands; }

// The shown owner's name within its field.
std::string Owner() {
  const std::string& owner = CGardenMgr::GetOwner();
  // strnlen stops at the first zero byte or after 16 bytes, so padding behind a short name is
  // dropped and substr stays within the string.
  return owner.substr(0, strnlen(owner.c_str(), kOwnerField));
}

// A land request; the owner's name goes along when `withOwner`.
void SendLand(WORD sub, int land, WORD p3, bool withOwner) {
  // The local copy keeps the name's bytes alive while SendRequest runs. An empty name goes out as
  // a null pointer with length 0.
  const std::string owner = withOwner ? Owner() : std::string();
  CGardenMgr::SendRequest(sub, 0, static_cast<WORD>(land), p3, owner.empty() ? nullptr : owner.data(),
                          static_cast<int>(owner.size()));
}
// The owner's name is added just for a visited garden; requests for the player's own garden go
// without one.
void SendLandVisiting(WORD sub, int land, WORD p3 = 0) { SendLand(sub, land, p3, !CGardenMgr::IsOwnGarden()); }

// False while there is no game data, so callers then treat the crop as somebody else's.
bool SowedByMe(const CropRecord& crop) { return g_pGameData && crop.Sower() == g_pGameData->GetCharName(); }

// A name fit for a "/name text" chat command: no blank or control byte.
bool IsPlainName(const std::string& name) {
  if (name.empty()) return false;
  // The bytes are read as unsigned: as signed char, the bytes of a Chinese name could be negative,
  // fall under the c <= ' ' test and get the name refused.
  for (unsigned char c : name) {
    if (c <= ' ' || c == 0x7F) return false;
  }
  return true;
}

}  // namespace

// A mode without an animation sets the texture to 0. PointerPicture then returns null and DrawOper
// leaves the normal pointer alone.
void CGardenWnd::SetToolMode(int mode) {
  m_nToolMode = mode;
  CAnimationItem animation;
  m_wPointerTex = g_XmlGardenMgr.GetAnimation(mode, animation) ? static_cast<WORD>(animation.m_nTex) : 0;
  if (CTexture* pointer = PointerPicture()) pointer->SetFrame(0, 0);
}

// Choosing a tool also closes the seed window; DoCloseSlot does nothing if that slot is empty.
void CGardenWnd::SelectOper(int mode) {
  SetToolMode(mode);
  DoCloseSlot(SLOT_SEED);
}

CTexture* CGardenWnd::PointerPicture() const {
  if (!m_wPointerTex || !g_pTexManage) return nullptr;
  return g_pTexManage->GetTexImm(0, CGardenMgr::kLandPack, m_wPointerTex, 2);
}

// The tool's picture stands for the pointer while the pointer is over a land.
void CGardenWnd::DrawOper() {
  // A null hover window also ends here, since dynamic_cast of a null pointer gives null.
  if (!m_pRoot || !g_pGraphic || !dynamic_cast<CLandItem*>(m_pRoot->GetHoverWnd())) return;
  CTexture* pointer = PointerPicture();
  if (!pointer) return;
  // Half the picture's size is subtracted to centre it on the pointer: a picture 64 wide at
  // pointer x 300 starts at 268.
  g_pGraphic->DrawTextureFrame(m_pRoot->m_nPointerX - pointer->GetImageWidth() / 2,
                               m_pRoot->m_nPointerY - pointer->GetImageHeight() / 2, pointer, 0xFFFFFFFF);
  // Set after the picture is drawn, so the early returns above do not touch the flag.
  m_pRoot->m_bSkipPointerOnce = 1;
}

// A plant without a stock record changes neither the seed nor the tool. Otherwise m_wSeed is kept
// for DoOperPlant, which sends it with the later click on a land.
void CGardenWnd::DoSelectSeed(WORD plant) {
  SSeedStock stock;
  if (!CGardenMgr::GetSeedStock(plant, stock)) return;
  m_wSeed = plant;
  SelectOper(TOOL_SOW);
}

void CGardenWnd::PopLandInfo(int land, const char* text) {
  if (land < 1 || land > CGardenMgr::kLands) return;
  const std::string line = text;
  GardenNotice notice;
  // The notice points into the local string. That works because NotifyChildren calls the children
  // directly; a child that needs the text later has to copy it.
  notice.value = reinterpret_cast<intptr_t>(line.c_str());
  notice.wCode = 4463;
  notice.wType = 6;
  notice.wA = static_cast<WORD>(land);
  // The length in bytes, not in characters.
  notice.wB = static_cast<WORD>(line.size());
  NotifyChildren(notice.wCode, notice.wType, reinterpret_cast<intptr_t>(&notice));
}

// Besides answering, this shows the refusal over the land, so callers simply return on false. A
// land with no record is refused like one of another kind.
bool CGardenWnd::IsLandKaiFa(int land) {
  LandRecord rec;
  if (CGardenMgr::GetLand(static_cast<BYTE>(land), rec) &&
      (rec.Kind() == LandRecord::KIND_READY || rec.Kind() == LandRecord::KIND_TO_PLOW)) {
    return true;
  }
  PopLandInfo(land, "该土地尚未开发");
  return false;
}

// Entry point for a click on a plot, reached from Msg type 8. The tool animation starts before the
// action is checked, so it also plays when the action is then refused. A tool without a picture
// skips the animation and still acts.
void CGardenWnd::DoLandClick(int land) {
  GUARD("CGardenWnd::DoLandClick");
  if (land < 1 || land > CGardenMgr::kLands) return;
  LandRecord rec;
  if (!CGardenMgr::GetLand(static_cast<BYTE>(land), rec)) {
    PopLandInfo(land, "该土地尚未开发");
    return;
  }
  // The tool's picture plays from its first frame.
  CAnimationItem animation;
  CTexture* picture = PointerPicture();
  if (picture && g_XmlGardenMgr.GetAnimation(m_nToolMode, animation)) {
    picture->SetFrame(0, 0);
    picture->StartAnimation(animation.m_nSpeed, animation.m_nLoop);
  }
  ExecuteOper(land);
}

void CGardenWnd::ExecuteOper(int land) {
  // Modes without a case, such as TOOL_VIEW, do nothing on a click.
  switch (m_nToolMode) {
    case TOOL_PLOW: DoOperPlow(land); break;
    case TOOL_SOW: DoOperPlant(land); break;
    case TOOL_WATER: DoOperWater(land); break;
    case TOOL_WEED: DoOperWeed(land); break;
    case TOOL_BUGS: DoOperBugs(land); break;
    case TOOL_REAP: DoOperReap(land); break;
    case TOOL_STEAL: DoOperSteal(land); break;
    default: break;
  }
}

// Sends nothing itself. The land travels as the box's data and returns with type 12 to
// DoPlowConfirm, which makes the request.
void CGardenWnd::AskPlow(int land) {
  CMsgBoxMgr::PopSimpleComfirm("您这么做，会把这块地上的作物铲除！真的要这么做吗？", AUTO_GARDEN, kPlowConfirm, land, 0,
                               kOkStyle, kCancelStyle);
}

void CGardenWnd::DoPlowConfirm(int land) { SendLandVisiting(REQ_PLOW, land); }

// Does not open the hive window; that happens in Msg on type 42. Land 0 is sent because the
// request concerns no single plot.
void CGardenWnd::RequestOpenCell() {
  CGardenMgr::SendRequest(REQ_FRUITS);
  SendLandVisiting(REQ_CELLS, 0);
}

// In the own garden a land waiting for the plow is sent at once, a ready land with a crop asks
// first and a ready land without one does nothing. In a visited garden ordinary lands are refused,
// and on a love land the question appears just for a crop the player sowed.
void CGardenWnd::DoOperPlow(int land) {
  if (!IsLandKaiFa(land)) return;
  LandRecord rec;
  // The result needs no test: IsLandKaiFa has just found this record.
  CGardenMgr::GetLand(static_cast<BYTE>(land), rec);
  CropRecord crop;
  const bool hasCrop = CGardenMgr::GetCrop(static_cast<BYTE>(land), crop);
  if (CGardenMgr::IsOwnGarden()) {
    if (rec.Kind() == LandRecord::KIND_TO_PLOW) {
      SendLandVisiting(REQ_PLOW, land);
    } else if (rec.Kind() == LandRecord::KIND_READY && hasCrop) {
      AskPlow(land);
    }
    return;
  }
  if (!IsLoveLand(land)) {
    PopLandInfo(land, "不能对好友的土地进行犁地操作");
  } else if (rec.Kind() == LandRecord::KIND_READY && hasCrop && SowedByMe(crop)) {
    AskPlow(land);
  } else {
    SendLandVisiting(REQ_PLOW, land);
  }
}

// The checks run from general to specific, and the first that fits gives the message. A running
// level-up comes first because it blocks sowing in own and visited gardens alike.
void CGardenWnd::DoOperPlant(int land) {
  if (!IsLandKaiFa(land)) return;
  LandRecord rec;
  CGardenMgr::GetLand(static_cast<BYTE>(land), rec);
  const bool hasCrop = CGardenMgr::HasCrop(static_cast<BYTE>(land));
  if (rec.LevelUpRunning()) {
    PopLandInfo(land, "土地升级中，升级完成后才可种植");
  } else if (CGardenMgr::IsOwnGarden()) {
    // Love lands are left out here so that they reach the next branch: land 12 in the own garden
    // gets the love land message whether or not it has a crop.
    if (hasCrop && !IsLoveLand(land)) {
      PopLandInfo(land, "这里已经有作物了，请收获后再播种");
    } else if (IsLoveLand(land)) {
      PopLandInfo(land, "爱心地只能让好友种植，收获后一人一半");
    } else if (rec.Kind() == LandRecord::KIND_TO_PLOW) {
      PopLandInfo(land, "请犁地后再播种");
    } else {
      SendLandVisiting(REQ_SOW, land, m_wSeed);
    }
  } else if (!IsLoveLand(land)) {
    PopLandInfo(land, "这里不可以播种");
  } else if (hasCrop) {
    PopLandInfo(land, "这里已经有作物了，请稍后后再播种");
  } else {
    SendLandVisiting(REQ_SOW, land, m_wSeed);
  }
}

void CGardenWnd::DoOperWater(int land) { DoOperCare(land, TOOL_WATER); }
void CGardenWnd::DoOperWeed(int land) { DoOperCare(land, TOOL_WEED); }
void CGardenWnd::DoOperBugs(int land) { DoOperCare(land, TOOL_BUGS); }

// Water, weed and bugs act on every land that needs it.
void CGardenWnd::DoOperCare(int land, int tool) {
  // The clicked land only decides whether the tool may act; the loop does not use it. Clicking
  // land 3 with the water tool sends one request for each recorded land whose moisture is not 3.
  if (!IsLandKaiFa(land)) return;
  for (int n = 1; n <= CGardenMgr::kLands; ++n) {
    LandRecord rec;
    if (!CGardenMgr::GetLand(static_cast<BYTE>(n), rec)) continue;
    if (tool == TOOL_WATER && rec.Moisture() != kFullWater) SendLandVisiting(REQ_WATER, n);
    if (tool == TOOL_WEED && rec.HasWeeds()) SendLandVisiting(REQ_WEED, n);
    if (tool == TOOL_BUGS && rec.HasBugs()) SendLandVisiting(REQ_BUGS, n);
  }
}

// As with the care tools, one click on a developed land covers the whole garden. Lands without a
// crop, still to be plowed or not yet ripe are passed over.
void CGardenWnd::DoOperReap(int land) {
  if (!IsLandKaiFa(land)) return;
  for (int n = 1; n <= CGardenMgr::kLands; ++n) {
    LandRecord rec;
    if (!CGardenMgr::GetLand(static_cast<BYTE>(n), rec) || !CGardenMgr::HasCrop(static_cast<BYTE>(n))) continue;
    if (rec.Kind() == LandRecord::KIND_TO_PLOW || !CGardenMgr::IsPlantMature(static_cast<BYTE>(n))) continue;
    // The third parameter 0 means no picking card, and the owner's name is sent even for the own
    // garden.
    SendLand(REQ_REAP, n, 0, true);
  }
}

void CGardenWnd::PopNoStealCard() {
  // Static because Post receives its address: the notice has to outlive this call. A second call
  // refills the same object.
  static PopNoticeData notice;
  notice.nKind = kStealCardKind;
  notice.nX = 0;
  notice.nY = kNoCardNoticeY;
  notice.strText = "您没有幻影助收卡！采摘时使用幻影助收卡可以获得双倍的果实哦！";
  CGardenMgr::Post(kPopNotice, 1, reinterpret_cast<intptr_t>(&notice));
}

void CGardenWnd::SendSteal(int land, bool useCard) {
  SendLand(REQ_REAP, land, useCard ? 1 : 0, true);
  // Written for both choices, so a pick without the card clears the mark of an earlier pick with
  // it.
  CGardenMgr::s_bPickingCard = useCard;
}

// Acts on the clicked land alone. After the crop and ripeness checks, either the question box
// opens and OnStealCardAnswer finishes the pick, or the automatic setting decides here.
void CGardenWnd::DoOperSteal(int land) {
  CropRecord crop;
  if (!CGardenMgr::GetCrop(static_cast<BYTE>(land), crop)) {
    PopLandInfo(land, IsLoveLand(land) ? "这块地上没有东西可收获" : "这块地上没有东西可采摘");
    return;
  }
  if (!CGardenMgr::IsPlantMature(static_cast<BYTE>(land))) {
    PopLandInfo(land, "作物尚未成熟");
    return;
  }
  if (g_pGameData && g_pGameData->m_bOpenStealCardTip && !IsLoveLand(land)) {
    tagMsgBoxInfo box;
    // Both buttons report back with the land, since "no" is an answer too: it picks without the
    // card.
    box.nOkCode = box.nCancelCode = AUTO_GARDEN;
    box.nOkType = kCardYes;
    box.nCancelType = kCardNo;
    box.nOkData = box.nCancelData = land;
    box.dwFlags = kCardBoxFlags;
    box.strText = "使用[幻影助收卡]后采摘果实数量翻倍，确定要使用吗？设置选项内可以设置幻影助收卡的使用。";
    box.strCheckText = "以后不再显示";
    CMsgBoxMgr::PushMsg(box);
    return;
  }
  // The card is not spent on the player's own crop. Without game data the pick goes ahead without
  // a card.
  const bool use = g_pGameData && g_pGameData->m_bAutoUseStealCard && !SowedByMe(crop);
  // With the setting on and no card in the pack, nothing is picked; the player just gets the
  // notice.
  if (use && !CGardenMgr::HasStealCard()) {
    PopNoStealCard();
    return;
  }
  SendSteal(land, use);
}

void CGardenWnd::OnStealCardAnswer(int land, bool yes) {
  if (CMsgBoxMgr::IsLastAnsweredChecked()) {
    // The tick counts with either answer. OnCreate compares the stored value with "yes", so "No"
    // keeps the question off the next time the garden opens.
    SetConfigExString("OpenStealCardTip", "No");
    if (g_pGameData) g_pGameData->m_bOpenStealCardTip = 0;
  }
  if (!yes) {
    SendSteal(land, false);
  } else if (CGardenMgr::HasStealCard()) {
    SendSteal(land, true);
  } else {
    PopNoStealCard();
  }
}

// The level record that leaving the garden's level needs; null when there
// are fewer records than k.
const CLevelDetail* CGardenWnd::NextLevelRecord() const {
  const auto& records = g_XmlGardenMgr.GetLevelDetails();
  const GardenInfoBlock& info = CGardenMgr::ShownInfo();
  // Flag 0x4 moves the need one level up. At level 2 without the flag k is 2 and record index 1 is
  // returned; with it, index 2. Level 0 is raised to k = 1.
  const int k = std::max(info.Level() + ((info.Flags() & 0x4) ? 1 : 0), 1);
  if (k > static_cast<int>(records.size())) return nullptr;
  return &records[static_cast<size_t>(k - 1)];
}

// The love need of record k - 1, k limited to the records.
bool CGardenWnd::IsLoveEnough() const {
  const auto& records = g_XmlGardenMgr.GetLevelDetails();
  // Needed before the clamp, whose upper limit must not be below 1.
  if (records.empty()) return false;
  const GardenInfoBlock& info = CGardenMgr::ShownInfo();
  // Unlike NextLevelRecord, a level beyond the table uses the last record: with 5 records and
  // level 6, k is 5 and the index 4.
  const int k = std::clamp(info.Level() + ((info.Flags() & 0x4) ? 1 : 0), 1, static_cast<int>(records.size()));
  const int need = records[static_cast<size_t>(k - 1)].m_nLoveNeed;
  // A negative need counts as 0; cast directly to DWORD, -1 would become 4294967295 and could
  // hardly be met.
  return info.Love() >= static_cast<DWORD>(need < 0 ? 0 : need);
}

bool CGardenWnd::IsLandNeed() const {
  const CLevelDetail* r = NextLevelRecord();
  if (!r) return false;
  int developed = 0, leveled = 0;
  for (const auto& [number, land] : CGardenMgr::Lands()) {
    if (land.Kind() != LandRecord::KIND_CLOSED) ++developed;
    // LandLevel() counts from 0 here: for a required level 2, a land whose LandLevel() is 1
    // qualifies.
    if (land.LandLevel() + 1 >= r->m_nYieldLvl) ++leveled;
  }
  return developed >= r->m_nYieldNeed1 && leveled >= r->m_nYieldNeed2;
}

bool CGardenWnd::CanGardenLvlup() const { return IsLoveEnough() && IsLandNeed(); }

// The blink flag doubles as the result of the last check: DrawInfo sets it from CanGardenLvlup on
// each draw, so a button that does not blink means the needs are not met.
void CGardenWnd::OnGardenLevelUp() {
  if (!m_pLevelUp->m_bBlink) {
    CMsgBoxMgr::PopSimpleAlert("目前未满足升级条件！", 0, 0, 0, 0);
    return;
  }
  const GardenInfoBlock& info = CGardenMgr::ShownInfo();
  // While an upgrade runs, the record after the current one is meant: level 3 gives index 3,
  // otherwise index 2.
  const int i = info.UpgradeSeconds() > 0 ? info.Level() : info.Level() - 1;
  const auto& records = g_XmlGardenMgr.GetLevelDetails();
  if (i < 0 || i >= static_cast<int>(records.size()) || i >= kTopLevelRecord) {
    CMsgBoxMgr::PopSimpleAlert("已达最高级！", 0, 0, 0, 0);
    return;
  }
  char text[160];
  std::snprintf(text, sizeof text, "升级花园需要扣除%d点爱心值\n升级花园需要等待时间%d分钟",
                records[static_cast<size_t>(i)].m_nLoveNeed, records[static_cast<size_t>(i)].m_nTimeNeed);
  // Agreeing returns kLvlupOk to Msg, which sends the request.
  CMsgBoxMgr::PopSimpleComfirm(text, kLvlupOk, 0, 0, 0, 4, 5);
}

// The owner hears of it through a private chat line; a name that would break
// the "/name text" command is not used.
void CGardenWnd::NotifyOwner() {
  const std::string owner = Owner();
  if (CGardenMgr::IsOwnGarden() || !IsPlainName(owner)) return;
  const std::string line = "/" + owner + " 你花园中的果实已经成熟或者土地应该播种啦！赶快到花园里看一看吧！";
  if (g_pGameControl) g_pGameControl->SEND_Message_Private(line.c_str());
  // Hidden after the message so it is not sent repeatedly; UpdateLand shows the button again if a
  // later update still finds ripe or empty land.
  m_pNotify->SetShow(0);
}
