/*
 * Compares yesterday's best-earning restaurant with the player's own. Creating the window sends
 * the request; when the notice of the answer arrives, OnGetChampion takes the curves, the chart's
 * scale and the star chef from the byte image held by g_RestaurantMgr and decides whether the
 * player is the champion. Drawing reads the remaining figures straight from the same image by
 * offset, so the offsets used here must agree with its layout. Until the first answer m_bData is 0
 * and only the panel and its fixed labels appear.
 */
#include "restaurant/RestaurantChampionWnd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/DrawHelpers.h"
#include "gui/CtrlButton.h"
#include "restaurant/RestaurantGoodCtrl.h"
#include "model/restaurant/RestaurantMgr.h"
#include "world/SelfHelper.h"

REGISTER_TAG_CLASS(CRestaurantChampionWnd, CRestaurantContainer, "CRestaurantChampionWnd", 1);

namespace {

enum : WORD { REQ_CHAMPION = 33 };
constexpr intptr_t kChampionNote = 127;
constexpr int kInfoSize = CRestaurantMgr::kChampionInfoSize, kNameBytes = 16, kChampionPack = 3;
constexpr int kChampionMarker = 8988, kOwnMarkerTex = 8989, kOverlayTex = 8987, kDigitTex = 8990;
constexpr DWORD kChWhite = 0xFFFFFFFF, kChYellow = 0xFFFFFF00, kChGreen = 0xFF00FF00, kChRed = 0xFFFF0000,
                kChHeading = 0xFF00FAFF, kChCyan = 0xFF00FFFF, kChMagenta = 0xFFFF00FF;

std::string ChampionName(const BYTE* info) { return ImageText(info, kInfoSize, 0, kNameBytes); }
DWORD InfoDword(const BYTE* info, int offset) { return ImageDword(info, kInfoSize, offset); }
WORD InfoWord(const BYTE* info, int offset) { return ImageWord(info, kInfoSize, offset); }

// Reads seven values of four bytes each: offset 38 covers bytes 38 to 65, and the second curve
// follows directly at 66.
std::vector<DWORD> ChampionCurveAt(const BYTE* info, int offset) {
  std::vector<DWORD> values;
  for (int i = 0; i < CRestaurantChampionWnd::kCurvePoints; i++) values.push_back(InfoDword(info, offset + 4 * i));
  return values;
}

}  // namespace

void CRestaurantChampionWnd::RequestChampion() { SendRestaurantRequest(REQ_CHAMPION, 0, 0, 0, nullptr, 0); }

void CRestaurantChampionWnd::OnCreate() {
  GUARD("CRestaurantChampionWnd::OnCreate");
  SetPageTex(8506, 0);
  // The width must be known before centring and before the close button is placed; with the
  // fallback size that button stands at 640 - 29 = 611.
  if (m_nWidth <= 0 || m_nHeight <= 0) ReSize(640, 400);  // no picture: a panel of its size
  MoveToParentCenter();
  SetCloseButton(m_nWidth - 29, 4, 1);
  // The cells stand 55 apart, at x 403, 458, 513 and 568, and each is given its index.
  for (int i = 0; i < 4; i++) {
    m_pCells[i] = new CRestaurantGoodCtrl;
    m_pCells[i]->m_bNoMenu = 1;
    AddControl(m_pCells[i], -1);
    m_pCells[i]->Create(this, 403 + 55 * i, 331, CRestaurantGoodCtrl::KIND_CHAMPION, i);
  }
  // Both flags start at 0 and are set by OnGetChampion, once it is known whose restaurant won.
  CreateButton(133, 350, &m_pVisit, 979, 0, 0, nullptr);
  // Sent last, so that the cells and the visit button exist when the answer is handled.
  RequestChampion();
}

void CRestaurantChampionWnd::OnGetChampion() {
  const BYTE* info = g_RestaurantMgr.ChampionInfo();
  m_bData = 1;
  // Everything derived from an earlier answer is reset first. m_Second in particular has to be
  // empty when the player is the champion, as it is not filled then.
  m_bOwnChampion = 0;
  m_dwChartMax = 0;
  m_First.clear();
  m_Second.clear();
  BYTE own[kNameBytes] = {};
  const std::string owner = g_RestaurantMgr.GetRestaurant(true).GetOwnerName();
  // The buffer starts as zeros and takes at most 16 bytes of the name. Since all 16 are compared,
  // the image's name must be padded with zeros too; a longer name is compared by its first 16
  // bytes.
  std::memcpy(own, owner.data(), std::min<size_t>(owner.size(), kNameBytes));
  m_bOwnChampion = std::memcmp(info, own, kNameBytes) == 0;
  m_First = ChampionCurveAt(info, 38);
  m_dwChartMax = GetChartMax(m_First);
  if (!m_bOwnChampion) {
    m_Second = ChampionCurveAt(info, 66);
    // Both curves share one scale, so the larger maximum counts: 300 and 500 give 500.
    m_dwChartMax = std::max(m_dwChartMax, GetChartMax(m_Second));
  }
  m_StarChef.SetDirection(4);
  m_StarChef.SetSex(info[123]);
  m_StarChef.SetLook(info[124]);
  m_StarChef.SetLooks(info + 110);
  m_StarChef.m_Record.nKind = 2;
  // Both flags are 1 for another player's restaurant and 0 for the player's own, which leaves
  // nothing to visit.
  SetBotton(m_pVisit, !m_bOwnChampion, !m_bOwnChampion);
}

void CRestaurantChampionWnd::OnVisit() {
  // The temporary name lives until the end of this statement, so its c_str() is valid throughout
  // the call but must not be kept beyond it.
  VisitRestaurant(ChampionName(g_RestaurantMgr.ChampionInfo()).c_str());
  OnCloseButton();
}

bool CRestaurantChampionWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CRestaurantChampionWnd::Msg");
  // The comma runs the handler, which returns nothing, and then yields true to mark the message as
  // handled.
  if (code == CN_CLICK && m_pVisit && data == reinterpret_cast<intptr_t>(m_pVisit)) return OnVisit(), true;
  if (code == AUTO_RESTAURANT && type == kChampionNote && data == RRP_CHAMPION_INFO) return OnGetChampion(), true;
  return CRestaurantContainer::Msg(code, type, data);
}

void CRestaurantChampionWnd::DrawIncome(const BYTE* info) {
  const std::string name = ChampionName(info);
  char line[48];
  // For an own champion the figure at offset 30 is the player's income and no guest count is
  // shown. Otherwise 30 and 128 hold the champion's income and guests, 34 and 130 the player's.
  if (m_bOwnChampion) {
    DrawTexById(143, 49, kOwnMarkerTex, kChampionPack, kChWhite);
    TextOut(158, 47, "我的收入", kChWhite, 0, 0, 0, 1);
    // Drawn ahead of the congratulation and the income, so that these come out over it.
    DrawTexById(0, 0, kOverlayTex, kChampionPack, kChWhite);
    TextOut(58, 264, "恭喜你！你是昨日本服餐厅收入最高的玩家！", kChRed, 0, 0, 0, 1);
    TextOut(83, 285, "昨日我的餐厅收入：", kChWhite, 0, 0, 0, 1);
    TextOut(192, 285, FormatThousands(InfoDword(info, 30)), kChGreen, 0, 0, 0, 1);
    return;
  }
  DrawTexById(49, 49, kOwnMarkerTex, kChampionPack, kChWhite);
  TextOut(64, 47, "我的收入", kChWhite, 0, 0, 0, 1);
  DrawTexById(168, 49, kChampionMarker, kChampionPack, kChWhite);
  TextOut(182, 47, name.c_str(), kChYellow, 0, 0, 0, 1);
  // The words after the name start at 182 plus the length STRLEN gives for it, so they move along
  // with longer names.
  TextOut(182 + STRLEN(name.c_str(), 1), 47, "的收入", kChWhite, 0, 0, 0, 1);
  TextOut(130, 265, "昨日我的餐厅", kChWhite, 0, 0, 0, 1);
  TextOut(67, 285, "收入资金：", kChWhite, 0, 0, 0, 1);
  TextOut(135, 285, FormatThousands(InfoDword(info, 34)), kChGreen, 0, 0, 0, 1);
  TextOut(220, 285, "客流量：", kChWhite, 0, 0, 0, 1);
  std::snprintf(line, sizeof line, "%d人", InfoWord(info, 130));
  TextOut(270, 285, line, kChGreen, 0, 0, 0, 1);
  TextOut(85, 315, "昨日奥维餐厅收入最高玩家：", kChWhite, 0, 0, 0, 1);
  TextOut(240, 315, name.c_str(), kChYellow, 0, 0, 0, 1);
  TextOut(67, 333, "收入资金：", kChWhite, 0, 0, 0, 1);
  TextOut(135, 333, FormatThousands(InfoDword(info, 30)), kChGreen, 0, 0, 0, 1);
  TextOut(220, 333, "客流量：", kChWhite, 0, 0, 0, 1);
  std::snprintf(line, sizeof line, "%d人", InfoWord(info, 128));
  TextOut(270, 333, line, kChGreen, 0, 0, 0, 1);
}

void CRestaurantChampionWnd::DrawChampion(const BYTE* info) {
  CSelfHelper::DrawPortait(this, 409, 57, 64, 64, InfoWord(info, 16), InfoWord(info, 18), info[20], 0.8f);
  char line[32];
  TextOut(528, 52, ChampionName(info).c_str(), kChYellow, 0, 0, 0, 1);
  std::snprintf(line, sizeof line, "%d", info[21]);
  TextOut(528, 73, line, kChWhite, 0, 0, 0, 1);
  TextOut(528, 94, FormatThousands(InfoDword(info, 22)), kChWhite, 0, 0, 0, 1);
  std::snprintf(line, sizeof line, "%u", InfoDword(info, 26));
  TextOut(528, 115, line, kChWhite, 0, 0, 0, 1);
  // The figure and the number below take screen coordinates, hence the added window origin; the
  // TextOut calls take positions within the window.
  m_StarChef.Draw(m_nScreenX + 337, m_nScreenY + 135);
  const WORD talent = InfoWord(info, 126);
  // The chef's name is coloured by the talent, not by the level.
  TextOut(530, 164, ImageText(info, kInfoSize, 94, kNameBytes).c_str(), CRestaurantMgr::GetLevelArgb(talent), 0, 0, 0, 1);
  TextOut(570, 183, info[123] == 0 ? "男" : "女", kChWhite, 0, 0, 0, 1);
  std::snprintf(line, sizeof line, "%d", info[125]);
  TextOut(570, 203, line, kChWhite, 0, 0, 0, 1);
  std::snprintf(line, sizeof line, "%d", talent);
  TextOut(570, 223, line, kChWhite, 0, 0, 0, 1);
  DrawNumTex(m_nScreenX + 575, m_nScreenY + 260, InfoWord(info, 276), kChampionPack, kDigitTex, 1);
}

void CRestaurantChampionWnd::DrawChart() {
  char top[16];
  std::snprintf(top, sizeof top, "%u", m_dwChartMax);
  TextOutAlign(0, 197, 82, "0", 2, kChGreen, 0, 0, 0, 1);
  TextOutAlign(0, 75, 82, top, 2, kChGreen, 0, 0, 0, 1);
  TextOut(65, 215, "昨日0点", kChWhite, 0, 0, 0, 1);
  TextOut(285, 215, "昨日24点", kChWhite, 0, 0, 0, 1);
  // Clears the tip of the previous draw before the curves' points are checked again.
  SetTips(nullptr);
  const int x0 = m_nScreenX + kChartX, y0 = m_nScreenY + kChartY;
  // The first curve is the champion's. It is magenta with the champion's marker, or cyan with the
  // own marker when the player is the champion, so the player's curve is cyan either way.
  DrawCurveChart(x0, y0, kChartWidth, kChartHeight, m_First, m_dwChartMax, m_bOwnChampion ? kChCyan : kChMagenta,
                 kChampionPack, m_bOwnChampion ? kOwnMarkerTex : kChampionMarker, m_Points);
  // m_Points serves both curves, so the tips of the first must be done before the second is drawn
  // with the same vector.
  DrawPointTips(m_Points, m_First, true);
  if (m_bOwnChampion) return;
  DrawCurveChart(x0, y0, kChartWidth, kChartHeight, m_Second, m_dwChartMax, kChCyan, kChampionPack, kOwnMarkerTex,
                 m_Points);
  DrawPointTips(m_Points, m_Second, true);
}

void CRestaurantChampionWnd::OnDraw() {
  DrawPlainPanel();
  const BYTE* info = g_RestaurantMgr.ChampionInfo();
  // Comes before the labels because its overlay starts at the window's corner and could otherwise
  // cover them.
  if (m_bData) DrawIncome(info);
  struct SLabel {
    int x, y;
    const char* text;
    DWORD colour;
  };
  static const SLabel kLabels[] = {{490, 52, "老板：", kChWhite},      {490, 73, "等级：", kChWhite},
                                   {490, 94, "资金：", kChWhite},      {490, 115, "名气：", kChWhite},
                                   {486, 138, "明星厨师", kChHeading}, {530, 183, "性别：", kChWhite},
                                   {530, 203, "等级：", kChWhite},     {530, 223, "天赋：", kChWhite},
                                   {530, 243, "知名度：", kChWhite},   {486, 310, "神厨利器", kChHeading}};
  for (const SLabel& l : kLabels) TextOut(l.x, l.y, l.text, l.colour, 0, 0, 0, 1);
  if (!m_bData) return;
  DrawChampion(info);
  DrawChart();
}
