/*
 * Shows the partner entry of the club windows and answers its clicks, beside two entries that
 * cannot be toggled and a folder page that acts as a button. Opening the partner entry scans three
 * partner slots, picks the dating step to highlight and lays out the fixed links. Each draw of the
 * open entry rereads the records and rewrites the partner links; the mouse handlers test the same
 * link table, so a click meets what was last laid out. Link rectangles are relative to the entry,
 * not the screen.
 */
#include "social/ClubPartnerItem.h"
#include "engine/gfx/Texture.h"
#include "social/ClubFriendItems.h"
#include "social/LoverWnd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/core/ExceptionLog.h"
#include "engine/core/SharedTables.h"
#include "engine/game/GlobalData.h"
#include "gui/CtrlWindow.h"
#include "model/help/HelpState.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/bytes/ByteReader.h"
#include "model/social/LoverData.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

REGISTER_TAG_CLASS(CClubPartnerItem, CClubGroupItem, "CClubPartnerItem", 1);
REGISTER_TAG_CLASS(CClubMsgItem, CClubPartnerItem, "CClubMsgItem", 1);
REGISTER_TAG_CLASS(CElfItem, CCtrlSingleItem, "CElfItem", 1);
REGISTER_TAG_CLASS(CFolderElf, CCtrlFolderR, "CFolderElf", 1);

namespace {

constexpr UINT kDatingCentre = 852, kDatingCentreSecond = 853, kHelpWnd = 800, kHelpAssistant = 918;
constexpr UINT kPartnerTalk = 2055;
constexpr int kPartnerStatusBit = 7, kPartnerStatusPage = 29, kPartnerLockBit = 13;
constexpr int kStepArrowPack = 4, kStepArrow = 166, kMarkerPicture = 188;
constexpr DWORD kPartnerHover = 0xffffff00, kPartnerBright = 0xffdeded6, kPartnerDim = 0xffb5a595;
constexpr DWORD kPartnerGreen = 0xff00ff00, kPartnerCyan = 0xff00ffff, kLinkThird = 0xff526ba5;
// The record's places.
constexpr int kBrightAt = 118, kTitleAt = 920, kTitleSize = 16, kFatigueAt = 936, kIntimacyAt = 940,
              kStateAt = 948, kMarkerAt = 952;
// Both step tables are indexed by link number minus LINK_STEP, so a text and its help file must
// keep the same place.
const char* const kStepTexts[] = {"找到你的奥维宝贝", "开始和他约会吧", "一起种一颗友谊树", "让我们恋爱吧",
                                  "让我们结婚吧"};
const char* const kStepHelp[] = {"help/mclub.txt", "help/tryst.txt", "help/tree.txt", "help/lianai.txt",
                                 "help/jiehun.txt"};
// One fatigue band. The bound is exclusive and the first match wins, so the table must stay in
// rising order; ratios from 0.8 up fall through to the rested picture.
struct SFatigueStep {
  double below;
  int texture;
  const char* tip;
};
const SFatigueStep kFatigueSteps[] = {{0.2, 4900, "疲劳度：极度"}, {0.4, 4901, "疲劳度：重度"},
                                      {0.6, 4904, "疲劳度：中度"}, {0.8, 4903, "疲劳度：轻度"}};
constexpr int kRestedTexture = 4902;
const char* const kRestedTip = "疲劳度：轻松";

bool PointIn(int x, int y, int left, int top, int width, int height) {
  return x >= left && x <= left + width && y >= top && y <= top + height;
}

}  // namespace

// The facts hold a borrowed title pointer, not a copy of the text, so use them only while the
// record stays unchanged and alive.
SPartnerFacts ReadPartnerFacts(const CLoverData& record) {
  SPartnerFacts facts;
  const int size = CLoverData::kSize;
  ByteReader r(record.m_Bytes, size);
  r.Seek(kBrightAt);
  facts.bBright = r.U8() != 0;
  // The title is a text field: its bytes end at a zero or the field's end.
  facts.pszTitle = record.TextAt(kTitleAt);
  // Sixteen bytes without a zero mean an unterminated title; it becomes empty, because the drawing
  // code runs strlen on it.
  if (strnlen(facts.pszTitle, kTitleSize) == kTitleSize) facts.pszTitle = "";
  // No further Seek follows: the reads step through 936 and 938 (16 bits each), then 940, 944, 948
  // and 952, so their order must stay that of the record.
  r.Seek(kFatigueAt);
  facts.nFatigue = r.U16();
  facts.nFatigueMax = r.U16();
  facts.nIntimacy = r.I32();
  facts.nIntimacyMax = r.I32();
  facts.dwState = r.U32();
  facts.dwMarker = r.U32();
  return facts;
}

// ---- the partner entry ----

CClubPartnerItem::CClubPartnerItem()
    : CCtrlSingleItem(KIND_PARTNER),
      m_Links{{kLinkColour, CVTextLink::kHoverColour, kLinkThird}, {kLinkColour, CVTextLink::kHoverColour, kLinkThird},
              {kLinkColour, CVTextLink::kHoverColour, kLinkThird}, {kLinkColour, CVTextLink::kHoverColour, kLinkThird},
              {kLinkColour, CVTextLink::kHoverColour, kLinkThird}, {kLinkColour, CVTextLink::kHoverColour, kLinkThird},
              {kLinkColour, CVTextLink::kHoverColour, kLinkThird}, {kLinkColour, CVTextLink::kHoverColour, kLinkThird},
              {kLinkColour, CVTextLink::kHoverColour, kLinkThird}, {kLinkColour, CVTextLink::kHoverColour, kLinkThird}} {
  m_byHasBody = 1;
  // Read once, at construction: a later change of the status bit does not reach this flag here.
  // Without a character it is 0.
  m_byMayToggle = g_pCharacter && g_pCharacter->m_SelfHelper.CheckStatus(kPartnerStatusBit);
}

void CClubPartnerItem::OnCreate() {
  SetMainBT(2, 372, kPartnerLockBit, nullptr);
  SetMainBT(0, 250, 0, "点击进入奥维交友中心");
}

// Slots count from 0 but the manager's names from 1, hence the shift. Null means no character, a
// bad slot, an unused name or a name whose record is not found.
const CLoverData* CClubPartnerItem::PartnerRecord(int slot) const {
  if (!g_pCharacter || slot < 0 || slot > 2) return nullptr;
  const CLoverDataMgr& lovers = g_pCharacter->m_LoverData;
  const std::string& name = lovers.GetName(slot + 1);
  return name.empty() ? nullptr : lovers.FindByName(name.c_str());
}

void CClubPartnerItem::OnOpenItem() {
  GUARD("CClubPartnerItem::OnOpenItem");
  if (!IsOpen()) return;
  m_nStep = -1;
  for (int picture = 4900; picture <= 4904; picture++) GetInterfaceTex(picture);
  DrawTexById(-10000, -10000, kStepArrow, kStepArrowPack, 0);  // asks for the arrow
  bool partner = false, bonded = false;
  int intimacy = 0;
  if (g_pCharacter) {
    for (int slot = 0; slot < 3; slot++) {
      if (g_pCharacter->m_LoverData.GetName(slot + 1).empty()) continue;
      // A name alone counts as a partner. If its record is missing, the entry still moves on from
      // the "find a partner" step.
      partner = true;
      if (const CLoverData* record = PartnerRecord(slot)) {
        const SPartnerFacts facts = ReadPartnerFacts(*record);
        bonded = bonded || facts.dwState == 1;
        intimacy = std::max(intimacy, facts.nIntimacy);
      }
    }
  }
  // The love step (link 7) is never the active one.
  const int active = !partner ? 4 : bonded ? 8 : intimacy >= kIntimacyForTree ? 6 : 5;
  // For example, a partner with intimacy 3600 and no bond gives active link 6, so step 2: the
  // arrow is drawn at m_nBaseY + 195, four above that link's top at m_nBaseY + 199.
  m_nStep = active - LINK_STEP;
  for (int k = LINK_STEP; k < LINK_CENTRE; k++) {
    m_Links[k] = tagTextLink(28, m_nBaseY + 167 + 16 * (k - LINK_STEP), kStepTexts[k - LINK_STEP], 1,
                             k == active ? kActive : kPassive, kPartnerHover, kLinkThird);
  }
  m_Links[LINK_CENTRE] = tagTextLink(28, m_nBaseY + 247, "奥维交友中心", 1, kActive, kPartnerHover, kLinkThird);
  m_Links[LINK_CARD] = tagTextLink(28, m_nBaseY + 263, "我的名片", 1, kActive, kPartnerHover, kLinkThird);
  if (g_pGameControl) g_pGameControl->SEND_Player_StatusEx(kPartnerStatusPage);
}

// A higher ratio means less tired: 50 of 100 gives 0.5, which passes 0.2 and 0.4 and stops below
// 0.6 at picture 4904. Exactly 0.2 already belongs to the second band. The tip pointer may be
// null.
int CClubPartnerItem::FatigueTexture(int fatigue, int maximum, const char** tip) {
  const double ratio = static_cast<double>(fatigue) / (maximum == 0 ? 1 : maximum);
  for (const SFatigueStep& step : kFatigueSteps) {
    if (ratio < step.below) {
      if (tip) *tip = step.tip;
      return step.texture;
    }
  }
  if (tip) *tip = kRestedTip;
  return kRestedTexture;
}

void CClubPartnerItem::OnDraw() {
  GUARD("CClubPartnerItem::OnDraw");
  SetTips(nullptr);
  if (!IsOpen()) return;
  // The pointer is made relative to the entry to match the link rectangles. Without a root both
  // values are -1, outside the picture and text areas tested below.
  const int mx = m_pRoot ? m_pRoot->m_nPointerX - m_nScreenX : -1;
  const int my = m_pRoot ? m_pRoot->m_nPointerY - m_nScreenY : -1;
  if (m_nStep >= 0) DrawTexById(10, m_nBaseY + 163 + 16 * m_nStep, kStepArrow, kStepArrowPack, 0xFFFFFFFF);
  const char* tip = nullptr;
  SPartnerFacts facts[3];
  bool present[3] = {};
  for (int slot = 0; slot < 3; slot++) {
    const int k = slot + LINK_PARTNER;
    const CLoverData* record = PartnerRecord(slot);
    tagTextLink& link = m_Links[k];
    if (!record) {
      // An unused slot loses its text and rectangle, so LinkAt cannot report a partner who has
      // gone.
      link.text.clear();
      link.left = link.top = link.right = link.bottom = 0;
      continue;
    }
    present[slot] = true;
    facts[slot] = ReadPartnerFacts(*record);
    const SPartnerFacts& f = facts[slot];
    // k starts at 1, so with m_nBaseY at 35 the first block has base 90: its name stands at 49,
    // its fatigue picture at 43 and its intimacy line at 65. The next block lies 55 lower.
    const int base = 55 * k + m_nBaseY;
    link.left = 10;
    link.top = base - 41;
    link.text = record->GetName();
    // The width is counted in bytes, not characters. The name's length thus sets both the
    // clickable area and the place of the marker picture.
    link.right = link.left + tagTextLink::kByteWidth * static_cast<int>(link.text.size());
    link.bottom = link.top + tagTextLink::kHeight;
    if (link.Holds(mx, my)) tip = "点击右键查看宝贝名片";
    const char* fatigueTip = nullptr;
    const int picture = FatigueTexture(f.nFatigue, f.nFatigueMax, &fatigueTip);
    DrawTexById(160, base - 47, picture, kInterfacePack, 0xFFFFFFFF);
    if (CTexture* tex = GetInterfaceTex(picture)) {
      // Tips share one variable and the last hit wins; it is handed over only once, after all
      // links are drawn.
      if (PointIn(mx, my, 160, base - 47, tex->GetImageWidth(), tex->GetImageHeight())) tip = fatigueTip;
    }
    char text[64];
    std::snprintf(text, sizeof text, "亲密：%d/%d", f.nIntimacy, f.nIntimacyMax);
    TextOut(120, base - 40, "疲劳：", kPartnerGreen, 0, 0, 0, 1);
    TextOut(10, base - 25, text, kPartnerGreen, 0, 0, 0, 1);
    if (PointIn(mx, my, 10, base - 25, 6 * static_cast<int>(std::strlen(text)), 12)) tip = "亲密度";
    TextOut(120, base - 25, f.pszTitle, kPartnerCyan, 0, 0, 0, 1);
    if (PointIn(mx, my, 120, base - 25, 6 * static_cast<int>(std::strlen(f.pszTitle)), 12)) {
      tip = "两个人在约会类活动中获得的名号";
    }
  }
  for (int k = 0; k < kLinks; k++) {
    const tagTextLink& link = m_Links[k];
    const bool inside = link.Holds(mx, my);
    const bool partnerLink = k >= LINK_PARTNER && k < LINK_STEP;
    if (partnerLink) {
      if (!present[k - 1]) continue;
      const SPartnerFacts& f = facts[k - 1];
      // DrawTextLink gets screen coordinates, while DrawTexById and TextOut get entry coordinates.
      // Mixing the two would shift the text by the entry's position.
      DrawTextLink(m_nScreenX + link.left, m_nScreenY + link.top, link.text.c_str(),
                   inside ? kPartnerHover : f.bBright ? kPartnerBright : kPartnerDim);
      if (f.dwMarker) DrawTexById(link.right + 3, link.top - 2, kMarkerPicture, kStepArrowPack, 0xFFFFFFFF);
    } else {
      DrawTextLink(m_nScreenX + link.left, m_nScreenY + link.top, link.text.c_str(),
                   inside ? link.colours[1] : link.colours[0]);
    }
  }
  if (tip) SetTips(tip);
}

int CClubPartnerItem::LinkAt(int x, int y) const {
  for (int k = 0; k < kLinks; k++) {
    if (!m_Links[k].text.empty() && m_Links[k].Holds(x, y)) return k;
  }
  return -1;
}

// Needs the player's own record: without one nothing opens. Whether its fields are empty selects
// type 4 or 6 of the message.
void CClubPartnerItem::OpenDatingCentre() {
  if (!g_pCharacter) return;
  CLoverDataMgr& lovers = g_pCharacter->m_LoverData;
  const CLoverData* own = lovers.FindByName(g_pCharacter->GetName());
  if (own) MainMsg(kDatingCentreSecond, own->IsEmptyFields() ? 4 : 6, 1);
}

bool CClubPartnerItem::OnLeftButtonUp(int x, int y) {
  GUARD("CClubPartnerItem::OnLeftButtonUp");
  // A closed entry yields no link, since the table keeps its old rectangles after closing. The
  // base handler runs in every case, whatever link was hit.
  const int k = IsOpen() ? LinkAt(x, y) : -1;
  if (k == LINK_CARD) {
    m_byHover = 0;
    MainMsg(kDatingCentre, 0, 0);
  } else if (k >= LINK_STEP && k < LINK_CENTRE) {
    MainMsg(kHelpWnd, 1, 0);
    // The file name is written between the two messages, so it is already in the shared text when
    // the second one goes out. The write is cut to the buffer's size and always terminated.
    if (g_pShareText && g_nShareTextSize > 0) {
      std::snprintf(g_pShareText, static_cast<size_t>(g_nShareTextSize), "%s", kStepHelp[k - LINK_STEP]);
    }
    MainMsg(kHelpWnd, 3, 5);
  } else if (k == LINK_CENTRE) {
    OpenDatingCentre();
  } else if (k >= LINK_PARTNER && k < LINK_STEP && g_pGlobalData &&
             g_pGlobalData->m_TalkMgr.SetTalkTarget(m_Links[k].text.c_str())) {
    // Reached only if the talk manager accepts the name as its target; otherwise no chat code is
    // sent.
    MainMsg(kPartnerTalk, 0, 0);
  }
  return CCtrlClubItem::OnLeftButtonUp(x, y);
}

bool CClubPartnerItem::OnRightButtonUp(int x, int y) {
  GUARD("CClubPartnerItem::OnRightButtonUp");
  const int k = IsOpen() ? LinkAt(x, y) : -1;
  if (k >= LINK_PARTNER && k < LINK_STEP) {
    m_byHover = 0;
    // The profile page of the dating centre, showing the partner's record.
    MainMsg(kDatingCentre, 7, 2);
    // The record is looked up by the name on the link, and it is copied only after the page
    // request, if both the card and the record exist.
    const CLoverData* record = g_pCharacter ? g_pCharacter->m_LoverData.FindByName(m_Links[k].text.c_str()) : nullptr;
    if (CLoverWnd::Card() && record) *CLoverWnd::Card() = *record;
  }
  return CCtrlClubItem::OnRightButtonUp(x, y);
}

bool CClubPartnerItem::Msg(UINT code, intptr_t type, intptr_t data) {
  // The title bar button works even while the entry is closed, as no open state is tested here.
  if (code == CN_CLICK && IsMainButton(0, data)) {
    OpenDatingCentre();
    return true;
  }
  return CCtrlClubItem::Msg(code, type, data);
}

// ---- the message and assistant entries ----

CClubMsgItem::CClubMsgItem() : CCtrlSingleItem(KIND_MSG) {
  m_byHasBody = 1;
  m_byMayToggle = 0;
}

void CClubMsgItem::OnCreate() { SetTips("消息留言（未开放）"); }

CElfItem::CElfItem() : CCtrlSingleItem(KIND_ELF) {
  m_nPicture = kPictureNumber;
  m_byHasBody = 1;
  m_byMayToggle = 0;
}

bool CElfItem::OnLeftButtonUp(int x, int y) {
  GUARD("CElfItem::OnLeftButtonUp");
  // The base handler goes first and its result is returned on both paths. There is no test of the
  // position here, so each release that reaches this handler asks for the assistant or shows the
  // alert.
  const bool result = CCtrlClubItem::OnLeftButtonUp(x, y);
  if (g_nHelpAssistantAvailable) CSelfHelper::PushFrameMsg(kHelpAssistant, 1, 0);
  else CMsgBoxMgr::PopSimpleAlert("晴岚帮助调整中,暂不开放", 0, 0, 0, 0);
  return result;
}

void CFolderElf::OnOpenFolder() {
  if (m_pRoot) m_pRoot->Msg(kHelpAssistant, 1, 0);
  // Folding the page again at once leaves it ready to be opened, and so to send its message, the
  // next time. This happens even without a root.
  SetOpen(false);
}
