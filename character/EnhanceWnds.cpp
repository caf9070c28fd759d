/*
 * Implements three windows that apply one item to another: boring or inlaying a garment, using a
 * ball on equipment, and blessing equipment with oil. The garment window keeps both items in its
 * own pack and sends its request after a timed bar fills. The ball and oil windows share the
 * global goods buffer, with the consumable in slot 0 and the equipment in slot 1; they set it up
 * in OnCreate and free it on destruction. Their requests go out through SEND_JEWEL_OPERATE, and
 * messages under each window's own code bring them back to refresh (type 6) or take a result (type
 * 7).
 */
#include "character/EnhanceWnds.h"

#include <algorithm>
#include <cstdio>

#include "engine/gfx/Graphic.h"
#include "engine/core/GbkText.h"
#include "character/PetJobWnds.h"
#include "controls/CtrlGoodIcon.h"
#include "controls/ItemTip.h"
#include "controls/PropText.h"
#include "data/ClientGoodBuf.h"
#include "engine/core/Config.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GlobalData.h"
#include "gui/PlainPanel.h"
#include "controls/GuildCardCtrls.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlScroll.h"
#include "engine/game/RootWindow.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/win32/Clock.h"
#include "platform/win32/Shell.h"
#include "world/SelfHelper.h"
#include "gui/CtrlWindow.h"

namespace {

constexpr DWORD kEnhBlack = 0xFF000000, kEnhWhite = 0xFFFFFFFF, kEnhBlue = 0xFF0000FF, kEnhRed = 0xFFFF0000;
constexpr int kEnhLineHeight = 14;
constexpr int kGoodsBufferPack = 40;

// The slot is added to its parent before Create. The parent's container holds it from then on, and
// callers keep the pointer just to reach it.
CCtrlGoodIcon* EnhSlot(CControlContainer* parent, int x, int y, int pack, int index, const char* tip) {
  auto* slot = new CCtrlGoodIcon;
  parent->AddControl(slot, -1);
  slot->Create(parent, x, y, pack, index);
  slot->SetTips(tip);
  return slot;
}

void EnhShow(CControl* control, bool on) {
  if (!control) return;
  control->SetShow(on ? 1 : 0);
  control->SetEnable(on ? 1 : 0);
}

// Readies the goods buffer for a consumable and one piece of equipment: the
// consumable goes into slot 0 quietly, and every later item put in tells the
// window with its refresh code.
const tagGood* PrepareGoodsBuffer(DWORD consumable, UINT code) {
  // Two slots, one for the consumable and one for the equipment. Setting them up replaces what the
  // shared buffer was ready for, so the ball and oil windows cannot both use it at once.
  g_ClientGoodBufMgr.InitBuf(2, 0);
  g_ClientGoodBufMgr.PutGood(consumable, false);
  // The 6 is the message type that the Msg of the ball and oil windows answers with Refresh.
  // Setting this before PutGood would let the consumable's own arrival trigger it.
  g_ClientGoodBufMgr.SetNotify(code, 6, 0);
  return g_ClientGoodBufMgr.GetBuf();
}

// Slot 0 of the goods buffer while it is set up.
const tagGood* BufferedConsumable() { return g_ClientGoodBufMgr.GetSlotCount() > 0 ? g_ClientGoodBufMgr.GetBuf() : nullptr; }

void EnhAlert(const char* text) { CMsgBoxMgr::PopSimpleAlert(text, 0, 0, 0, 0); }

std::string EnhName(const tagGood& good) {
  char name[GOOD_NAME_SIZE + 1] = {};
  good.GetName(name, sizeof name);
  return name;
}

// ---- deco

constexpr int kDecoPanelWidth = 270, kDecoPanelHeight = 220;
constexpr int kDecoCloseX = 240, kDecoCloseY = 3, kDecoTitleY = 12;
// Slot 0 takes the garment and slot 1 the tool or gem; Start, SendMsg and Result rely on that
// order.
constexpr POINT kDecoSlotPlaces[2] = {{53, 112}, {172, 112}};
constexpr int kDecoButtonX = 88, kDecoButtonY = 166, kDecoBoreLook = 771, kDecoInlayLook = 772;
constexpr RECT kDecoInfoBox = {20, 45, 230, 50};  // x, y, width, height
// Read as x, y, width and height too: right is the full length of 230 pixels and bottom the
// thickness of 9.
constexpr RECT kDecoBar = {19, 201, 230, 9};
constexpr int kDecoPackGap = 58;
constexpr POINT kDecoPackCorner = {50, 60};
constexpr int kDecoEffect = 3979;

// ---- ball

constexpr int kBallCloseX = 373, kBallCloseY = 2;
constexpr int kBallPanelWidth = 400, kBallPanelHeight = 220;
constexpr POINT kBallEquipAt = {81, 105};
constexpr POINT kBallUseAt = {55, 180};
constexpr int kBallResetLook = 841, kBallEnchantLook = 1017, kBallTopLook = 767;
constexpr RECT kBallScroll = {375, 86, 18, 114};
constexpr POINT kBallLinkAt = {205, 58};
constexpr RECT kBallKindBox = {205, 43, 190, 40}, kBallResetBox = {205, 43, 168, 60}, kBallPromptBox = {20, 130, 170, 60};
constexpr POINT kBallUsedUpAt = {20, 56};
constexpr int kBallRowsX = 200, kBallRowsY = 85, kBallRowStep = 17;
constexpr int kBallSubEnchant = 6, kBallSubSuper = 7, kBallSubFirstNumbered = 8, kBallSubReset = 14;
constexpr int kBallDecoFirstKind = 11;  // slot kinds above 10 are decorations
const char kResetGuideKey[] = "ResetBallGuidePage";

struct SBallMaxLevel {
  int nTemplate, nLevel;
};
// Pairs an item's template with the highest equipment level it serves. A ball of the top kind
// whose template is not listed makes its window close, so a new one needs a row here.
constexpr SBallMaxLevel kBallMaxLevels[] = {{3703, 99}, {6179, 99}, {6106, 60},  {6194, 60},  {6107, 80},
                                            {6195, 80}, {6108, 90}, {6183, 90},  {20086, 105}, {20087, 105}};

// Kinds 8 to 13 are sub-class numbers that KindOfSubClass passes through unchanged; the range
// stops short of 14, the resetting one.
bool IsEnchantKind(int kind) { return kind == 1 || kind == 3 || (kind >= 8 && kind <= 13); }

// The last text is the fallback for the top kind. The reset kind has its own text in OnDraw and
// does not come here.
const char* BallKindText(int kind) {
  if (kind == 1) return "使用附魔后装饰的某一项属性会变为以下1项的极品属性：";
  if (kind == 3) return "使用超级附魔后装饰的某一项属性会变为以下1项的极品属性：";
  if (kind >= 8 && kind <= 13) return "使用此附魔后装饰的某一项属性会变为以下1项的极品属性：";
  return "使用后升级装备的某一项属性会变为以下1项的极品属性：";
}

const char* BallUsedUpText(int kind) {
  if (kind == 1) return "附魔珠已经使用完，请购买更多的附魔球进行装备附魔。";
  if (kind == 3) return "超级附魔珠已经使用完，请购买更多的附魔球进行装备附魔。";
  if (kind >= 8 && kind <= 13) return "附魔珠已经使用完，请购买更多的附魔珠进行装备附魔。";
  if (kind == CNonsuchBallWnd::KIND_RESET) return "相关道具已经使用完，请购买更多此类道具";
  return "极品球已经使用完，请购买更多的极品球进行装备升级。";
}

// ---- oil

constexpr int kOilPanelWidth = 240, kOilPanelHeight = 200;
constexpr int kOilCloseX = 217, kOilCloseY = 5, kOilTitleX = 110, kOilTitleY = 13;
constexpr POINT kOilEquipAt = {167, 60}, kOilUseAt = {89, 58};
constexpr int kOilUseLook = 725, kOilPicture = 7394;
constexpr RECT kOilTextBox = {26, 142, 194, 60};
constexpr int kOilLinesX = 20, kOilHeadY = 128, kOilLevelY = 142, kOilDegreeY = 156, kOilNoteY = 170;
constexpr int kOilStepMs = 15, kOilBaseMs = 500;

}  // namespace

// ---- CDecoWnd ------------------------------------------------------------------

CDecoWnd::CDecoWnd() { Mode() = 0; }

// The items are handed back before the pack is cleared, so closing the window with a garment and
// gem still in it does not drop them.
CDecoWnd::~CDecoWnd() {
  CCtrlGoodIcon::ReturnItems(kPack, 0);
  CCtrlGoodIcon::ClearItems(kPack, 0);
}

// Has to run before OnCreate, which picks title, hints and button by the mode. Any other value
// leaves the mode unset and closes the window through a pushed message.
void CDecoWnd::ProcessParameter(intptr_t mode) {
  if (mode == MODE_BORE || mode == MODE_INLAY) {
    Mode() = static_cast<int>(mode);
  } else {
    CSelfHelper::PushFrameMsg(AUTO_DECO, AUTO_TYPE_CLOSE, 0);
  }
}

void CDecoWnd::OnCreate() {
  GUARD("CDecoWnd::OnCreate");
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kDecoPanelWidth, kDecoPanelHeight);
  SetCloseButton(kDecoCloseX, kDecoCloseY, 1);
  // Anything but inlaying counts as boring here, and just one of the two buttons is made. The
  // other pointer stays null, which EnableSlots and Msg allow for.
  const bool bore = Mode() != MODE_INLAY;
  SetAutoTitle(bore ? "装饰服饰打孔" : "装饰服饰宝石镶嵌");
  SetTitlePos((m_nWidth - STRLEN(m_strTitle.c_str(), 1)) / 2, kDecoTitleY);
  m_pSlots[0] = EnhSlot(this, kDecoSlotPlaces[0].x, kDecoSlotPlaces[0].y, kPack, 0, "服饰栏");
  m_pSlots[1] = EnhSlot(this, kDecoSlotPlaces[1].x, kDecoSlotPlaces[1].y, kPack, 1, bore ? "道具栏" : "宝石栏");
  if (bore) {
    m_pBore = NewPetButton(this, kDecoButtonX, kDecoButtonY, kDecoBoreLook);
  } else {
    m_pInlay = NewPetButton(this, kDecoButtonX, kDecoButtonY, kDecoInlayLook);
  }
  AdjustPos();
}

// Opens the bag beside the window so that items can be dragged across. With the bag at (50, 60)
// and, say, 200 wide, this window goes to x = 50 + 200 + 58 = 308 and y = 60.
void CDecoWnd::AdjustPos() {
  CCtrlWindowSAuto* pack = m_pRoot ? OpenPackWnd() : nullptr;
  if (!pack) return;
  pack->Move(kDecoPackCorner.x, kDecoPackCorner.y);
  Move(pack->m_nX + pack->m_nWidth + kDecoPackGap, pack->m_nY);
}

void CDecoWnd::EnableSlots(bool on) {
  for (CCtrlGoodIcon* slot : m_pSlots) {
    if (slot) slot->SetEnable(on ? 1 : 0);
  }
  if (m_pBore) m_pBore->SetEnable(on ? 1 : 0);
  if (m_pInlay) m_pInlay->SetEnable(on ? 1 : 0);
}

// Begins the waiting time but sends nothing; DrawTimeLine calls SendMsg when the time is up. Slots
// and buttons are locked meanwhile, so the pair cannot be swapped or started twice.
void CDecoWnd::Start() {
  tagGood* deco = CCtrlGoodIcon::FindPackHead(kPack);
  if (!deco) return;
  // An unusable garment goes back first. The slots are then read again, so an emptied slot 0 leads
  // to the alert instead of a running bar.
  if (deco[0].GetSerial() && deco[1].GetSerial() && !CDecoRules::IsUsable(&deco[0], 0)) {
    CCtrlGoodIcon::ReturnItems(kPack, deco[0].GetSerial());
  }
  if (deco[0].GetSerial() && deco[1].GetSerial()) {
    EnableSlots(false);
    m_bInProgress = 1;
    m_dwStart = GetTickCount();
  } else {
    EnhAlert("请在物品栏中放入相应物品。");
  }
}

void CDecoWnd::StartBore() { Start(); }
void CDecoWnd::StartEnchase() { Start(); }

// Checks both slots again because time has passed since Start. The controls are unlocked even if
// nothing could be sent, or the window would stay locked.
void CDecoWnd::SendMsg() {
  const tagGood* deco = CCtrlGoodIcon::FindPackHead(kPack);
  if (deco && deco[0].GetSerial() && deco[1].GetSerial() && g_pGameControl) {
    // Operation 7 inlays a gem and 6 bores a hole; the garment goes as the first id and the tool
    // or gem as the second.
    const BYTE operation = Mode() == MODE_INLAY ? 7 : 6;
    g_pGameControl->SEND_JEWEL_OPERATE(static_cast<int32_t>(deco[0].GetSerial()), deco[1].GetSerial(), operation);
  }
  EnableSlots(true);
}

// Success is read from the garment itself, not from the message. A bored garment closes the
// window, an inlaid one starts the effect, and an unchanged one does nothing.
void CDecoWnd::Result() {
  const tagGood* deco = CCtrlGoodIcon::FindPackHead(kPack);
  if (!deco) return;
  if (Mode() == MODE_BORE && CDecoRules::IsBored(deco[0])) {
    CSelfHelper::PushFrameMsg(AUTO_DECO, AUTO_TYPE_CLOSE, 0);
  } else if (Mode() == MODE_INLAY && CDecoRules::InlaidGem(deco[0])) {
    m_Effect.Clear();
    m_Effect.Push(kDecoEffect);
    m_Effect.SetPlayMode(CMagicEffectPlayer::MODE_STOP);
    m_bEffect = 1;
  }
}

bool CDecoWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CDecoWnd::Msg");
  auto* from = reinterpret_cast<CControl*>(data);
  if (code == CN_CLICK && from && from == m_pBore) {
    StartBore();
    return true;
  }
  if (code == CN_CLICK && from && from == m_pInlay) {
    StartEnchase();
    return true;
  }
  if (static_cast<int>(code) == AUTO_DECO && type == 6) {
    Result();
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}

void CDecoWnd::DrawInfo() {
  const bool bore = Mode() != MODE_INLAY;
  DrawWrapText(*this, kDecoInfoBox.left, kDecoInfoBox.top,
               bore ? "    在服饰栏和道具栏放入装饰类服饰和道具，可进行服饰打孔操作。"
                    : "    在服饰栏和宝石栏放入装饰类服饰和宝石，可进行服饰镶嵌操作。镶嵌成功后，服饰将具有宝石数值。",
               kDecoInfoBox.right, kEnhLineHeight, kEnhBlack);
  TextOut(55, 125, "服饰栏", kEnhBlack, 0, 0, 0, 1);
  TextOut(175, 125, bore ? "道具栏" : "宝石栏", kEnhBlack, 0, 0, 0, 1);
}

// Drives the timing as well as the bar, so the request depends on the window being drawn. The
// unsigned difference stays right when the tick count wraps round to 0.
void CDecoWnd::DrawTimeLine() {
  const DWORD now = GetTickCount();
  if (!m_bInProgress) {
    // While idle the start follows the clock, so the elapsed time is 0 and the bar is empty.
    m_dwStart = now;
  } else if (now - m_dwStart > kProgressMs) {
    m_bInProgress = 0;
    SendMsg();
  }
  // The cap holds the bar at its full 230 pixels in the draw that ends the wait, however late it
  // comes. Halfway through the wait it is 115 pixels long.
  const DWORD elapsed = std::min<DWORD>(now - m_dwStart, kProgressMs);
  const int filled = static_cast<int>(static_cast<int64_t>(kDecoBar.right) * elapsed / kProgressMs);
  if (g_pGraphic && filled > 0) {
    g_pGraphic->FillRect(0xFF30C030, m_nScreenX + kDecoBar.left, m_nScreenY + kDecoBar.top,
                         m_nScreenX + kDecoBar.left + filled, m_nScreenY + kDecoBar.top + kDecoBar.bottom);
  }
}

void CDecoWnd::DrawResultEffect() {
  if (!m_bEffect || !m_pRoot) return;
  // Plays in the middle of the root window, not of this one, until Draw returns false.
  if (!m_Effect.Draw(m_pRoot->m_nWidth / 2, m_pRoot->m_nHeight / 2)) m_bEffect = 0;
}

void CDecoWnd::OnDraw() {
  GUARD("CDecoWnd::OnDraw");
  DrawInfo();
  DrawTimeLine();
  DrawResultEffect();
}

// ---- CNonsuchBallWnd ------------------------------------------------------------------

int CNonsuchBallWnd::MatchingClass(int itemClass, int subClass) {
  // Items of class 35 with a listed sub-class are looked up as class 200: (35, 400) gives 200,
  // while (35, 100) stays 35. Other classes pass through.
  if (itemClass != 35) return itemClass;
  const bool listed = (subClass >= 355 && subClass <= 650) || (subClass >= 159 && subClass <= 162) || subClass == 148 ||
                      subClass == 172 || subClass == 177 || subClass == 178;
  return listed ? 200 : itemClass;
}

// Sub-classes 6 and 7 have named kinds, 8 to 14 serve as their own kind, and the rest fall to the
// top kind: 9 gives 9, 3 gives KIND_TOP.
int CNonsuchBallWnd::KindOfSubClass(int subClass) {
  if (subClass == kBallSubEnchant) return KIND_ENCHANT;
  if (subClass == kBallSubSuper) return KIND_SUPER;
  if (subClass >= kBallSubFirstNumbered && subClass <= kBallSubReset) return subClass;
  return KIND_TOP;
}

// Finds which slot kind's attribute list fits the equipment: the first kind in list order that
// holds its class, meets the rule on need and is on the ball's side. 0 means none, and is the
// answer for a reset ball too.
int CNonsuchBallWnd::FindSlotKind(int ballKind, int itemClass, int subClass, int need) {
  if (ballKind == KIND_RESET || !g_pGlobalData) return 0;
  const CNonsuchBallMgr& balls = g_pGlobalData->m_NonsuchBall;
  const int matching = MatchingClass(itemClass, subClass);
  for (int kind : balls.GetSlotList()) {
    const std::vector<int>& classes = balls.GetSlotStdModes(kind);
    if (std::find(classes.begin(), classes.end(), matching) == classes.end()) continue;
    // Kinds 1 and 11 demand a need of 1, kinds 2 and 12 a need of 2, which splits kinds that may
    // list the same class.
    if ((kind == 1 || kind == 11) && need != 1) continue;
    if ((kind == 2 || kind == 12) && need != 2) continue;
    // Enchanting balls go with decorations, kinds 11 and up, and other balls with 1 to 10. If a
    // class with need 2 is listed under 2 and 12, a top ball gets 2 and an enchanting one 12.
    const bool suits = IsEnchantKind(ballKind) ? kind >= kBallDecoFirstKind : kind >= 1 && kind < kBallDecoFirstKind;
    if (suits) return kind;
  }
  return 0;
}

void CNonsuchBallWnd::ProcessParameter(intptr_t ballId) { m_dwBallId = static_cast<DWORD>(ballId); }

const tagGood* CNonsuchBallWnd::Ball() const { return BufferedConsumable(); }

CNonsuchBallWnd::~CNonsuchBallWnd() { g_ClientGoodBufMgr.FreeBuf(); }

void CNonsuchBallWnd::OnCreate() {
  GUARD("CNonsuchBallWnd::OnCreate");
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kBallPanelWidth, kBallPanelHeight);
  SetCloseButton(kBallCloseX, kBallCloseY, 1);
  // m_dwBallId comes from ProcessParameter, which therefore has to run first. The ball's shape is
  // its sub-class, and title, kind and button picture follow from it.
  const tagGood* ball = PrepareGoodsBuffer(m_dwBallId, AUTO_NONSUCH_BALL);
  m_nSubClass = ball ? ball->GetShape() : 0;
  m_nKind = KindOfSubClass(m_nSubClass);
  m_strTitle = m_nKind == KIND_ENCHANT ? "附魔珠" : m_nKind == KIND_SUPER ? "超级附魔珠" : m_nKind == KIND_TOP ? "极品球" : "";
  // The numbered kinds have no fixed title, so they take the item's own name.
  if (m_strTitle.empty() && ball) m_strTitle = EnhName(*ball);
  SetAutoTitle(m_strTitle.c_str());
  SetTitlePos((m_nWidth - STRLEN(m_strTitle.c_str(), 1)) / 2, 12);
  m_pEquip = EnhSlot(this, kBallEquipAt.x, kBallEquipAt.y, kGoodsBufferPack, 1, "放入装备");
  // Sub-class 14 gets the reset picture, 6 to 13 the enchanting one, the rest the top one.
  const int look = m_nSubClass == kBallSubReset                                      ? kBallResetLook
                   : m_nSubClass >= kBallSubEnchant && m_nSubClass < kBallSubReset ? kBallEnchantLook
                                                                                    : kBallTopLook;
  m_pUse = NewPetButton(this, kBallUseAt.x, kBallUseAt.y, look);
  m_pScroll = new CCtrlScroll(SCROLL_DEFAULT_SKIN);
  AddControl(m_pScroll, -1);
  m_pScroll->Create(this, kBallScroll.left, kBallScroll.top, kBallScroll.right, kBallScroll.bottom, 0);
  m_pScroll->SetRange(0);
  if (m_nSubClass == kBallSubReset) m_Link.AddLink(kBallLinkAt.x, kBallLinkAt.y, "装饰合成\n功能攻略", 0, 0xFF0000FF);
  InitMaxLevel();
}

// Looks the ball up by template. Just the top kind prints the level in its prompt, so just that
// kind closes the window when no row matches.
void CNonsuchBallWnd::InitMaxLevel() {
  const tagGood* ball = Ball();
  const int index = ball ? ball->GetIndex() : 0;
  m_nMaxLevel = 0;
  for (const SBallMaxLevel& row : kBallMaxLevels) {
    if (row.nTemplate == index) m_nMaxLevel = row.nLevel;
  }
  if (m_nKind == KIND_TOP && !m_nMaxLevel) CSelfHelper::PushFrameMsg(AUTO_NONSUCH_BALL, AUTO_TYPE_CLOSE, 0);
}

// Runs when the buffer reports a change. The old equipment's data is dropped first, so an early
// return leaves no stale id for Use to send and no stale rows to draw.
void CNonsuchBallWnd::Refresh() {
  m_dwEquipId = 0;
  m_nSlotKind = 0;
  m_Attributes.clear();
  if (g_ClientGoodBufMgr.GetGoodCount() < 2 || g_ClientGoodBufMgr.GetSlotCount() < 2) {
    if (m_pScroll) m_pScroll->SetRange(0);
    return;
  }
  const tagGood& equip = g_ClientGoodBufMgr.GetBuf()[1];
  m_dwEquipId = equip.GetSerial();
  // A reset ball has no attribute list to show; it sends a query about the equipment instead, as
  // soon as that is put in.
  if (m_nKind == KIND_RESET) {
    if (g_pGameControl && m_dwEquipId) {
      const tagGood* ball = Ball();
      g_pGameControl->SEND_JEWEL_OPERATE(static_cast<int32_t>(m_dwEquipId), ball ? ball->GetSerial() : 0, kResetQuery);
    }
  } else {
    m_nSlotKind = FindSlotKind(m_nKind, equip.GetStdMode(), equip.GetShape(), equip.GetNeed());
  }
  if (m_nSlotKind && g_pGlobalData) m_Attributes = g_pGlobalData->m_NonsuchBall.GetSlotName(m_nSlotKind);
  if (m_pScroll) {
    // The range is the number of rows that do not fit; a list of kRows or fewer gives 0. The
    // position goes back to the top because the list is a new one.
    m_pScroll->SetRange(std::max(static_cast<int>(m_Attributes.size()) - kRows, 0));
    m_pScroll->SetPos(0);
  }
}

void CNonsuchBallWnd::CheckUsedUp() {
  const tagGood* ball = Ball();
  if (!ball || !ball->GetSerial()) EnhShow(m_pUse, false);
}

// Checks the ball before the equipment, so a spent ball is reported even with an empty equipment
// slot. Full slots without an equipment id do not fit together, and the window closes rather than
// send a request with id 0.
void CNonsuchBallWnd::Use() {
  const tagGood* ball = Ball();
  if (!ball || !ball->GetSerial()) {
    EnhAlert(BallUsedUpText(m_nKind));
    EnhShow(m_pUse, false);
    return;
  }
  if (g_ClientGoodBufMgr.GetGoodCount() < 2) {
    EnhAlert("请放入需要升级的装备。");
  } else if (m_dwEquipId) {
    if (g_pGameControl) g_pGameControl->SEND_JEWEL_OPERATE(static_cast<int32_t>(m_dwEquipId), ball->GetSerial(), kUse);
  } else {
    EnhShow(m_pUse, false);
    CSelfHelper::PushFrameMsg(AUTO_NONSUCH_BALL, AUTO_TYPE_CLOSE, 0);
  }
}

bool CNonsuchBallWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CNonsuchBallWnd::Msg");
  if (code == CN_CLICK && data && reinterpret_cast<CControl*>(data) == m_pUse) {
    Use();
    return true;
  }
  if (static_cast<int>(code) == AUTO_NONSUCH_BALL && type == 6) {
    Refresh();
    return true;
  }
  if (static_cast<int>(code) == AUTO_NONSUCH_BALL && type == 7) {
    // Nonzero data asks for the equipment to go back to its pack. The ball is checked either way,
    // as the use may have spent the last one.
    if (data && m_dwEquipId) CCtrlGoodIcon::ReturnItems(kGoodsBufferPack, m_dwEquipId);
    CheckUsedUp();
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}

bool CNonsuchBallWnd::OnLeftButtonUp(int x, int y) {
  if (m_nKind == KIND_RESET && m_Link.HitTest(x, y)) {
    // The guide is a page of the operator's site, named in the settings.
    char address[512];
    // A missing setting opens nothing, yet the click on the link still counts as handled.
    if (GetGameIniText(kResetGuideKey, address, sizeof address)) platform::OpenWebPage(address);
    return true;
  }
  return CCtrlWindowSAuto::OnLeftButtonUp(x, y);
}

void CNonsuchBallWnd::OnDraw() {
  GUARD("CNonsuchBallWnd::OnDraw");
  if (m_nState != STATE_S_NORMAL) return;
  const tagGood* ball = Ball();
  const bool left = ball && ball->GetSerial();
  if (m_nKind == KIND_RESET) {
    m_Link.Draw(m_nScreenX, m_nScreenY);
    DrawWrapText(*this, kBallResetBox.left, kBallResetBox.top + 30,
                 "放入已合成带有额外基础属性的装饰，该合成装饰原有基础属性值将随机重置一次。", kBallResetBox.right,
                 kEnhLineHeight, kEnhBlack);
  } else {
    DrawWrapText(*this, kBallKindBox.left, kBallKindBox.top, BallKindText(m_nKind), kBallKindBox.right, kEnhLineHeight,
                 kEnhBlack);
  }
  if (left && m_pUse && m_pUse->IsShow()) {
    char prompt[64];
    if (m_nKind == KIND_ENCHANT || m_nKind == KIND_SUPER) {
      std::snprintf(prompt, sizeof prompt, "%s", "请放入装饰进行附魔");
    } else if (m_nKind == KIND_RESET) {
      std::snprintf(prompt, sizeof prompt, "%s", "请放入需要重置属性的合成装饰");
    } else if (IsEnchantKind(m_nKind)) {
      std::snprintf(prompt, sizeof prompt, "%s", "请放入需要进行附魔装饰");
    } else {
      // Just the top kind reaches this prompt; with template 6107, for example, the level printed
      // is 80.
      std::snprintf(prompt, sizeof prompt, "请放入%d级以下的装备进行升级", m_nMaxLevel);
    }
    DrawWrapText(*this, kBallPromptBox.left, kBallPromptBox.top, prompt, kBallPromptBox.right, kEnhLineHeight, kEnhBlack);
  }
  // Also hides the button here, so a ball that runs out without any message is noticed at the next
  // draw.
  if (!left) {
    TextOut(kBallUsedUpAt.x, kBallUsedUpAt.y, BallUsedUpText(m_nKind), kEnhBlack, 0, 0, 0, 1);
    EnhShow(m_pUse, false);
  }
  if (m_dwEquipId && m_nKind != KIND_RESET) {
    const int first = m_pScroll ? m_pScroll->GetPos() : 0;
    // Draws from the scroll position on and stops at the end of the list, so a short list leaves
    // the lower rows blank.
    for (int row = 0; row < kRows && first + row < static_cast<int>(m_Attributes.size()); ++row) {
      TextOut(kBallRowsX, kBallRowsY + kBallRowStep * row, m_Attributes[first + row].c_str(), kEnhWhite, 0, 0, 0, 1);
    }
  }
}

// ---- CBlessOilWnd ------------------------------------------------------------------

void CBlessOilWnd::PreviewLines(int level, int degree, int newLevel, int newDegree, std::string lines[2], bool red[2]) {
  char text[64];
  red[0] = newLevel != level;
  std::snprintf(text, sizeof text, red[0] ? "等级：+%d -> +%d" : "等级：+%d -- +%d", level, newLevel);
  lines[0] = text;
  const bool changed = newDegree != degree;
  std::snprintf(text, sizeof text, changed ? "加持度：%d%% -> %d%%" : "加持度：%d%% -- %d%%", degree, newDegree);
  lines[1] = text;
  // A rise in level resets the meaning of the degree, so the level line alone is marked: from +3
  // and 90% to +4 and 10% the first line is red and the second black. From 40% to 55% at the same
  // level the second is red.
  red[1] = changed && !red[0];
}

void CBlessOilWnd::ProcessParameter(intptr_t oilId) { m_dwOilId = static_cast<DWORD>(oilId); }

const tagGood* CBlessOilWnd::Oil() const { return BufferedConsumable(); }

CBlessOilWnd::~CBlessOilWnd() { g_ClientGoodBufMgr.FreeBuf(); }

void CBlessOilWnd::OnCreate() {
  GUARD("CBlessOilWnd::OnCreate");
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kOilPanelWidth, kOilPanelHeight);
  SetCloseButton(kOilCloseX, kOilCloseY, 1);
  const tagGood* oil = PrepareGoodsBuffer(m_dwOilId, AUTO_BLESS_OIL);
  const std::string title = oil && oil->GetSerial() ? EnhName(*oil) : "祝福油";
  SetAutoTitle(title.c_str());
  // Centres the title on x = 110 rather than on the window's width.
  SetTitlePos(kOilTitleX - STRLEN(title.c_str(), 1) / 2, kOilTitleY);
  m_pEquip = EnhSlot(this, kOilEquipAt.x, kOilEquipAt.y, kGoodsBufferPack, 1, "放入装备");
  m_pUse = NewPetButton(this, kOilUseAt.x, kOilUseAt.y, kOilUseLook);
  UpdateUseButton();
  TakeResult();
  Refresh();
}

// Reads level and degree from the equipment in slot 1 and asks the server for a preview when both
// items are there. The oil's id is read again each time, since the one given at opening may no
// longer be in slot 0.
void CBlessOilWnd::Refresh() {
  m_dwEquipId = 0;
  if (g_ClientGoodBufMgr.GetSlotCount() < 2) return;
  const tagGood& equip = g_ClientGoodBufMgr.GetBuf()[1];
  if (equip.GetSerial()) {
    m_dwEquipId = equip.GetSerial();
    m_nLevel = equip.GetByte(GOOD_OFS_ENHANCEMENT);
    m_nDegree = equip.GetByte(GOOD_OFS_BLESSING);
    // Level and degree make one number, 100 to a level: +3 with 45% is 345. The animation in
    // OnDraw counts from it.
    m_nTotalBefore = m_nLevel * 100 + m_nDegree;
  }
  const tagGood* oil = Oil();
  m_dwOilId = oil ? oil->GetSerial() : 0;
  if (m_dwEquipId && m_dwOilId && g_pGameControl) {
    g_pGameControl->SEND_JEWEL_OPERATE(static_cast<int32_t>(m_dwEquipId), m_dwOilId, kPreview);
  }
}

// The result word holds the new level in its lowest byte, the degree in the next and a flag in the
// third: 0x00002D04 means +4 with 45% and no flag. A set flag sends the equipment back, and
// Refresh then rereads the slots.
void CBlessOilWnd::TakeResult() {
  if (!((m_dwResult >> 16) & 0xFF)) return;
  if (m_dwEquipId) CCtrlGoodIcon::ReturnItems(kGoodsBufferPack, m_dwEquipId);
  Refresh();
}

void CBlessOilWnd::UpdateUseButton() {
  const tagGood* oil = Oil();
  EnhShow(m_pUse, oil && oil->GetSerial());
}

void CBlessOilWnd::Use() {
  if (!m_dwEquipId) {
    EnhAlert("请放入需要升级的装备。");
    return;
  }
  if (g_pGameControl) g_pGameControl->SEND_JEWEL_OPERATE(static_cast<int32_t>(m_dwEquipId), m_dwOilId, kUse);
  // The animation starts with the request, without waiting for the answer. Its target is read from
  // m_dwResult at each draw, so a result that arrives meanwhile changes where it is heading.
  m_bAnimating = 1;
  m_dwAnimStart = GetTickCount();
  UpdateUseButton();
  if (m_pEquip) m_pEquip->SetEnable(0);
}

bool CBlessOilWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CBlessOilWnd::Msg");
  if (code == CN_CLICK && data && reinterpret_cast<CControl*>(data) == m_pUse) {
    Use();
    return true;
  }
  if (static_cast<int>(code) == AUTO_BLESS_OIL && type == 6) {
    Refresh();
    return true;
  }
  if (static_cast<int>(code) == AUTO_BLESS_OIL && type == 7) {
    // Stored even when TakeResult does nothing, because OnDraw takes the new level and degree from
    // it.
    m_dwResult = static_cast<DWORD>(data);
    TakeResult();
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}

void CBlessOilWnd::OnDraw() {
  GUARD("CBlessOilWnd::OnDraw");
  if (m_nState != STATE_S_NORMAL) return;
  DrawTexById(32, 41, kOilPicture, kInterfacePack, 0xFFFFFFFF);
  const tagGood* oil = Oil();
  const bool oilLeft = oil && oil->GetSerial();
  char text[160];
  // Without equipment there is nothing to compare, so a hint is drawn instead, naming the oil if
  // one is left.
  if (!m_dwEquipId) {
    if (m_pUse && m_pUse->IsShow()) {
      if (oilLeft) {
        std::snprintf(text, sizeof text, "%s可使装备的永久属性增加，放入装备后点击使用箭头，将使装备获得祝福加持。",
                      EnhName(*oil).c_str());
      } else {
        std::snprintf(text, sizeof text, "%s", "祝福油可使装备的永久属性增加，放入装备后点击使用箭头，将使装备获得祝福加持。");
      }
      DrawWrapText(*this, kOilTextBox.left, kOilTextBox.top, text, kOilTextBox.right, kEnhLineHeight, kEnhBlack);
    }
    return;
  }
  if (oilLeft && m_pUse) {
    // An amount of 0 reads as 1, since an oil that is in the slot counts as at least one.
    std::snprintf(text, sizeof text, "剩余：%d个祝福油", std::max<int>(oil->GetAmount(), 1));
    TextOut(m_pUse->m_nX - 10, m_pUse->m_nY - 20, text, kEnhBlack, 0, 0, 0, 1);
  }
  TextOut(kOilLinesX, kOilHeadY, "装备提升：", kEnhBlue, 0, 0, 0, 1);
  const int newLevel = static_cast<int>(m_dwResult & 0xFF), newDegree = static_cast<int>((m_dwResult >> 8) & 0xFF);
  if (m_bAnimating) {
    const int target = newLevel * 100 + newDegree;
    const int difference = std::abs(target - m_nTotalBefore);
    // Bigger changes run longer: from 345 to 420 the difference is 75, which gives 75 * 15 + 500 =
    // 1625 ms.
    const DWORD length = static_cast<DWORD>(difference * kOilStepMs + kOilBaseMs);
    const DWORD elapsed = GetTickCount() - m_dwAnimStart;
    int running = target;
    if (elapsed < length) {
      // Moves in a straight line between the totals: 650 ms into those 1625 it is 345 + 75 * 650 /
      // 1625 = 375, shown as 75%. The 64-bit signed product cannot overflow here and also lets the
      // count run downwards.
      running = m_nTotalBefore + static_cast<int>(static_cast<int64_t>(target - m_nTotalBefore) * elapsed / length);
    } else {
      m_bAnimating = 0;
      // Type 6 leads to Refresh through Msg, so the new values are read and the next preview is
      // asked for outside the drawing code.
      CSelfHelper::PushFrameMsg(AUTO_BLESS_OIL, 6, 0);
    }
    std::snprintf(text, sizeof text, "等级：%d", m_nLevel);
    TextOut(kOilLinesX, kOilLevelY, text, kEnhBlack, 0, 0, 0, 1);
    std::snprintf(text, sizeof text, "加持度：%d%%", running % 100);
    TextOut(kOilLinesX, kOilDegreeY, text, kEnhBlack, 0, 0, 0, 1);
    return;
  }
  std::string lines[2];
  bool red[2];
  PreviewLines(m_nLevel, m_nDegree, newLevel, newDegree, lines, red);
  TextOut(kOilLinesX, kOilLevelY, lines[0].c_str(), red[0] ? kEnhRed : kEnhBlack, 0, 0, 0, 1);
  TextOut(kOilLinesX, kOilDegreeY, lines[1].c_str(), red[1] ? kEnhRed : kEnhBlack, 0, 0, 0, 1);
  TextOut(kOilLinesX, kOilNoteY, "（加持度达到100%时等级提升）", kEnhBlack, 0, 0, 0, 1);
}
