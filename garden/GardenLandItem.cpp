/*
 * Shows one garden plot and turns clicks on it into messages for the garden window. UpdateData
 * copies the plot's land and crop records from CGardenMgr, and the drawing code and the tests for
 * ripeness, sowing and picking work on those copies. The tile, a CLandItem child, takes the mouse
 * and reports hovers and clicks to its plot, which then opens a row of action buttons or closes
 * it. Opening and level-up ask the player first, while fertilising looks for a suitable item in
 * the bag before it posts. Button flight and the fertiliser animation advance from OnDraw, by
 * elapsed time.
 */
#include "garden/GardenLandItem.h"

#include <algorithm>
#include <cstdio>

#include "controls/AutoTip.h"
#include "controls/CtrlGoodIcon.h"
#include "data/Good.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/TexManage.h"
#include "engine/gfx/Texture.h"
#include "garden/GardenMgr.h"
#include "garden/GardenWnd.h"
#include "gui/CtrlWindow.h"
#include "model/help/NewBieGuide.h"
#include "engine/game/MsgBoxMgr.h"
#include "platform/win32/Clock.h"
#include "world/AutoFightState.h"

namespace {

constexpr int kPlotsPerRow = 5, kStepX = 90, kRowShiftX = 86, kStepY = 48, kRowShiftY = 47, kOriginX = 210,
              kOriginY = 30;
constexpr int kMaxLandLevel = 5, kGardenTopLevel = 6;
constexpr int kTileInputStyle = 16388, kGuideTileAim = 4, kGuideMarkAim = 10;
constexpr DWORD kPulsePeriod = 2500, kPulseAlpha = 160;
constexpr DWORD kHoverColor = 0x90909090, kGeneHoverColor = 0x50505050, kPlain = 0xFFFFFFFF;
constexpr int kBlendNormal = 0, kBlendAdd = 3;
constexpr POINT kCropAnchor{30, 15}, kGeneMarkAnchor{105, 20}, kGeneIconAnchor{113, 17}, kWeedAnchor{10, 102},
    kBugAnchor{65, 140}, kUntilledAnchor{30, 40}, kStealHint{110, 120}, kPopAnchor{95, 120};
constexpr int kUntilledPic = 499, kGeneMarkPic = 498, kWeedPic = 1, kBugPic = 2, kRipeStage = 8, kGeneStage = 6;
constexpr int kFuncStep = 60, kFuncRise = 100, kFuncTextStyle = 43;
constexpr intptr_t kClickLand = 8, kToolView = 15, kOpenLand = 24, kLevelUpLand = 25, kManure = 26,
                   kSuperManure = 44;
constexpr WORD kPlotNotices = 4463;
// What data holds depends on the type: a GardenNotice for NOTE_POP and NOTE_SHIFEI, the tile or
// button (0 on leaving) for the two hover notes. NOTE_GUIDE does not use it.
enum : intptr_t { NOTE_POP = 6, NOTE_HOVER = 7, NOTE_FUNC_HOVER = 8, NOTE_SHIFEI = 9, NOTE_GUIDE = 10 };
constexpr int kManureItems[] = {7437, 7583, 7584, 20157};
constexpr int kSuperManureItems[] = {6763, 6813};
constexpr DWORD kPopColor = 0xFFFF0000, kPopMs = 3000, kBubbleColor = 0xFFFF0000;
constexpr int kPopFont = 1, kPopArrowBelow = 2, kPopLineBytes = 34;
constexpr WORD kPopPicture = 2641;
constexpr int kBubbleCell = 32;
constexpr int kManurePic = 15329, kManurePack = 5, kSackPic = 8003, kSackPack = 6, kDigitBase = 901, kDigitPack = 34;
constexpr int kMsgBoxFlags = 544;

// A question whose OK goes to the garden window as (4453, type, land).
void AskGarden(const char* text, intptr_t type, int land) {
  tagMsgBoxInfo box;
  box.nOkCode = AUTO_GARDEN;
  box.nOkType = type;
  box.nOkData = land;
  box.dwFlags = kMsgBoxFlags;
  box.strText = text;
  CMsgBoxMgr::PushMsg(box);
}

}  // namespace

// ---- CLandItem -------------------------------------------------------------------------

bool CLandItem::IsOpenableLand(int land, int gardenLevel) {
  // The garden level is the number of columns that may be opened, in each row of five. At level 2,
  // land 7 has j = 6 % 5 = 1 and qualifies; land 8 has j = 2 and does not.
  const int j = (land - 1) % kPlotsPerRow;
  return land >= 1 && land <= CGardenMgr::kLands && j < gardenLevel;
}

void CLandItem::SetLandData(const LandRecord& land) {
  m_Land = land;
  m_bOpenable = CGardenMgr::IsOwnGarden() && land.Kind() == LandRecord::KIND_CLOSED &&
                IsOpenableLand(land.Number(), CGardenMgr::ShownInfo().Level());
}

bool CLandItem::OnMouseEnter(int x, int y) {
  // The plot hears of the hover first and hands this tile to its tips; OnMouseOut sends 0 to take
  // it back.
  if (GetParent()) GetParent()->Msg(kPlotNotices, NOTE_HOVER, reinterpret_cast<intptr_t>(this));
  return CControl::OnMouseEnter(x, y);
}

bool CLandItem::OnMouseOut(int x, int y, CControl* newHover) {
  if (GetParent()) GetParent()->Msg(kPlotNotices, NOTE_HOVER, 0);
  return CControl::OnMouseOut(x, y, newHover);
}

void CLandItem::OnRepondGardenNewbie() {
  // An inactive guide counts as step 0, which matches neither aim. The land number is not tested,
  // so a click on another tile advances these steps too.
  const int step = g_GardenGuide.m_nActive ? g_GardenGuide.m_nCurStep : 0;
  if (step == kGuideTileAim || step == kGuideMarkAim) g_GardenGuide.NextStep();
}

bool CLandItem::OnRightButtonUp(int x, int y) {
  GUARD("CLandItem::OnRightButtonUp");
  CGardenMgr::Post(AUTO_GARDEN, kToolView, 0);
  OnRepondGardenNewbie();
  return CControl::OnRightButtonUp(x, y);
}

bool CLandItem::OnClick(int) {
  GUARD("CLandItem::OnClick");
  // The garden window is told by a posted message and the plot by a direct one, which brings
  // OnClickLand into play before this returns.
  CGardenMgr::Post(AUTO_GARDEN, kClickLand, m_Land.Number());
  OnRepondGardenNewbie();
  if (GetParent()) GetParent()->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(this));
  return true;
}

// The tile's own picture (OnDraw draws its background), and the garden guide's
// aim at land 1's tile.
void CLandItem::Draw() {
  OnDraw();
  RecordGuideAims();
}

void CLandItem::OnDraw() {
  if (!m_pBackTex) return;
  DWORD color = kPlain;
  if (m_bOpenable && CGardenMgr::IsOwnGarden()) {
    // The alpha climbs from 0 to 159 over 2500 ms and then starts again at 0; 1250 ms into the
    // period it is 1250 * 160 / 2500 = 80. This makes a plot that can be opened pulse.
    const DWORD alpha = GetTickCount() % kPulsePeriod * kPulseAlpha / kPulsePeriod;
    color = alpha << 24 | 0xFFFFFF;
  }
  DrawTex(0, 0, m_pBackTex, color);
  if (IsHoverWnd() && g_pGraphic) {
    // Drawing the same picture again in additive mode brightens it. The mode must be set back, or
    // whatever is drawn next would be added as well.
    g_pGraphic->SetBlendMode(kBlendAdd);
    DrawTex(0, 0, m_pBackTex, kHoverColor);
    g_pGraphic->SetBlendMode(kBlendNormal);
  }
}

// ---- CLandButtonS ----------------------------------------------------------------------

bool CLandButtonS::OnMouseEnter(int x, int y) {
  if (GetParent()) GetParent()->Msg(kPlotNotices, NOTE_FUNC_HOVER, reinterpret_cast<intptr_t>(this));
  return CCtrlButtonS::OnMouseEnter(x, y);
}

bool CLandButtonS::OnMouseOut(int x, int y, CControl* newHover) {
  if (GetParent()) GetParent()->Msg(kPlotNotices, NOTE_FUNC_HOVER, 0);
  return CCtrlButtonS::OnMouseOut(x, y, newHover);
}

// ---- CGardenLandItem -------------------------------------------------------------------

POINT CGardenLandItem::Placement(int land) {
  // Five plots to a slanted row: a step along the row moves right and down, a new row moves left
  // and down. Land 7 has a = 6, column 1, row 1, so x = 90 - 86 + 210 = 214 and y = 48 + 47 + 30 =
  // 125.
  const int a = land - 1;
  return POINT{(a % kPlotsPerRow) * kStepX - (a / kPlotsPerRow) * kRowShiftX + kOriginX,
               (a % kPlotsPerRow) * kStepY + (a / kPlotsPerRow) * kRowShiftY + kOriginY};
}

// Picks the ground picture's stage. KIND_KEEP_TILE keeps the one already shown, which is why the
// caller passes it in. Otherwise it is moisture plus one, and a result outside 0 to 4 becomes 3:
// moisture 1 gives 2, moisture 7 gives 8 and so 3.
int CGardenLandItem::StageOf(const LandRecord* land, int current) {
  if (!land) return 0;
  switch (land->Kind()) {
    case LandRecord::KIND_CLOSED: return 0;
    case LandRecord::KIND_KEEP_TILE: return current;
    default: {
      const int stage = land->Moisture() + 1;
      return stage >= 0 && stage <= 4 ? stage : 3;
    }
  }
}

// The order of the codes is the order of the buttons from left to right. An unknown land or
// someone else's garden gets none.
std::vector<int> CGardenLandItem::FuncCodes(const LandRecord* land, bool hasCrop, bool openable, bool ownGarden,
                                            int gardenLevel) {
  std::vector<int> codes;
  if (!land || !ownGarden) return codes;
  const int kind = land->Kind();
  if (openable) codes.push_back(FUNC_OPEN);
  // LandLevel counts from 0, and the level after the upgrade must stay within the garden's: with
  // LandLevel 1, garden level 3 passes (2 < 3) and level 2 does not. The two counters must also be
  // equal and not zero.
  if ((kind == LandRecord::KIND_READY || kind == LandRecord::KIND_TO_PLOW) && land->LandLevel() < kMaxLandLevel &&
      land->LandLevel() + 1 < gardenLevel && !land->LevelUpRunning() && land->Counter1() == land->Counter2() &&
      land->Counter1() != 0) {
    codes.push_back(FUNC_LEVELUP);
  }
  if (hasCrop && kind == LandRecord::KIND_READY) {
    codes.push_back(FUNC_MANURE);
    codes.push_back(FUNC_SUPER_MANURE);
  }
  return codes;
}

CGardenLandItem::~CGardenLandItem() { m_Funcs.clear(); }

// Null when there is no parent or it is another kind of window; callers have to check.
CGardenWnd* CGardenLandItem::Garden() const { return dynamic_cast<CGardenWnd*>(GetParent()); }

// The tile covers the plot's ground and takes the pointer, so the plot counts as hovered while its
// tile is. Over one of the action buttons this is false.
bool CGardenLandItem::IsHoverWnd() {
  CCtrlMainWin* root = GetRoot();
  return root && m_pTile && root->GetHoverWnd() == m_pTile;
}

void CGardenLandItem::OnCreate() {
  // The position comes from m_nLand, so the land number must be set before the window is created.
  const POINT at = Placement(m_nLand);
  Move(at.x, at.y);
  ReSize(kSize, kSize);
  if (!m_pTips) {
    m_pTips = new CGardenTipsWnd;
    AddControl(m_pTips, -1);
    m_pTips->Create(this, 0, 0, 0, 0, CS_NOBACK, 0xFFFFFFFF, nullptr);
  }
}

void CGardenLandItem::DrawTips() {
  if (m_pTips && m_pTips->IsShow()) m_pTips->Draw();
}

// These four refuse the event unless the pointer is on the tile, so the empty parts of the plot's
// square do not react.
bool CGardenLandItem::OnLeftButtonDown(int x, int y) { return IsHoverWnd() && CControl::OnLeftButtonDown(x, y); }
bool CGardenLandItem::OnLeftButtonUp(int x, int y) { return IsHoverWnd() && CControl::OnLeftButtonUp(x, y); }
bool CGardenLandItem::OnRightButtonDown(int x, int y) { return IsHoverWnd() && CControl::OnRightButtonDown(x, y); }
bool CGardenLandItem::OnRightButtonUp(int x, int y) { return IsHoverWnd() && CControl::OnRightButtonUp(x, y); }

void CGardenLandItem::UpdateData() {
  GUARD("CGardenLandItem::UpdateData");
  // The flags are cleared first because the plant and level lookups are skipped without a crop; a
  // harvested plot would otherwise keep its old plant.
  m_bHasLand = m_bHasCrop = m_bHasPlant = m_bHasLevel = false;
  m_bHasLand = CGardenMgr::GetLand(static_cast<BYTE>(m_nLand), m_LandRec);
  m_bHasCrop = CGardenMgr::GetCrop(static_cast<BYTE>(m_nLand), m_CropRec);
  if (m_bHasCrop) {
    m_bHasPlant = g_XmlGardenMgr.GetPlant(m_CropRec.PlantId(), m_Plant);
    const int level = CGardenMgr::GetPlantKindLevel(m_CropRec.PlantId());
    m_bHasLevel = g_XmlGardenMgr.GetLevel(static_cast<WORD>(level), m_Level);
  }
  // Comes before UpdateLand, which picks the tile's texture by this stage.
  m_nStage = StageOf(m_bHasLand ? &m_LandRec : nullptr, m_nStage);
  UpdateLand();
  // Hands the tile to the tips again, since the records changed while the pointer was resting on
  // it.
  if (m_pTile && IsHoverWnd() && m_pTips) m_pTips->SetHoverLand(m_pTile);
}

void CGardenLandItem::UpdateLand() {
  if (!m_pTile) {
    m_pTile = new CLandItem;
    AddControl(m_pTile, -1);
    m_pTile->Create(this, 0, 0, 1, 1, CS_NOBACK, 0, nullptr);
    m_pTile->m_dwStyle = kTileInputStyle;
    if (m_nLand == 1) m_pTile->m_nGardenGuideAimStep = kGuideTileAim;
  }
  LandRecord land = m_LandRec;
  if (!m_bHasLand) land.SetU16(0, static_cast<WORD>(m_nLand));
  // Without a land record or a texture the tile keeps its last picture, size and place. The size
  // includes the texture's offset; the tile is centred across the plot and stands on its bottom
  // edge, so in a plot 200 wide a tile of 180 starts at x 10.
  if (CTexture* tex = m_bHasLand ? CGardenMgr::GetLandTex(m_LandRec, m_nStage) : nullptr) {
    const int w = tex->GetImageWidth() + tex->GetOffsetX(), h = tex->GetImageHeight() + tex->GetOffsetY();
    m_pTile->ReSize(w, h);
    m_pTile->Move((m_nWidth - w) / 2, m_nHeight - h);
    m_pTile->SetBack(0xFFFFFFFF, tex);
  }
  if (m_bHasLand) m_pTile->SetLandData(m_LandRec);
  // The buttons and the fertiliser animation belong to the player's own garden, so they go when
  // another one is shown.
  if (!CGardenMgr::IsOwnGarden()) {
    ClearFunc();
    m_dwShifeiStart = 0;
  }
}

std::vector<int> CGardenLandItem::ShownFuncs() const {
  std::vector<int> codes;
  for (const LandFuncButton& f : m_Funcs) codes.push_back(f.nCode);
  return codes;
}

CLandButtonS* CGardenLandItem::FuncButton(int code) const {
  for (const LandFuncButton& f : m_Funcs) {
    if (f.nCode == code) return f.pButton;
  }
  return nullptr;
}

// Button pointers taken from m_Funcs must not be used after this call.
void CGardenLandItem::ClearFunc() {
  for (LandFuncButton& f : m_Funcs) DeleteControl(f.pButton);
  m_Funcs.clear();
  m_bFuncRunning = false;
}

bool CGardenLandItem::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CGardenLandItem::Msg");
  if (code == CN_CLICK) {
    if (m_pTile && data == reinterpret_cast<intptr_t>(m_pTile)) {
      OnClickLand();
      return true;
    }
    for (LandFuncButton& f : m_Funcs) {
      if (data == reinterpret_cast<intptr_t>(f.pButton)) {
        // OnClickFunc empties m_Funcs, which ends the life of f and of the loop's iterators, so
        // the return must follow at once.
        OnClickFunc(f.pButton);
        return true;
      }
    }
  }
  if (code != kPlotNotices) return CControl::Msg(code, type, data);
  // For the hover notes data is really a control; this pointer is passed on just for the two notes
  // that carry a notice.
  const auto* notice = reinterpret_cast<const GardenNotice*>(data);
  switch (type) {
    case NOTE_POP: OnSetPopInfo(notice); return true;
    case NOTE_HOVER: OnSetLandInfo(reinterpret_cast<CLandItem*>(data)); return true;
    case NOTE_FUNC_HOVER: OnSetLandFuncInfo(reinterpret_cast<const CLandButtonS*>(data)); return true;
    case NOTE_SHIFEI: OnSetFlyShifei(notice); return true;
    case NOTE_GUIDE: MarkGuideLand(); return true;
    default: return CControl::Msg(code, type, data);
  }
}

void CGardenLandItem::OnSetPopInfo(const GardenNotice* notice) {
  // The garden sends a notice without knowing the plot: wA names the land, value points to the
  // text and wB limits its bytes. The text need not end in a zero, as strnlen stops at the limit.
  if (!notice || notice->wA != m_nLand || !notice->value) return;
  const char* text = reinterpret_cast<const char*>(notice->value);
  const std::string line(text, strnlen(text, notice->wB));
  m_Pop.PushBack(line.c_str(), m_nScreenX + kPopAnchor.x, m_nScreenY + kPopAnchor.y, kPopFont, kPopPicture, kPopColor,
                 kPopMs, kPopArrowBelow, kPopLineBytes);
}

void CGardenLandItem::OnSetLandInfo(CLandItem* tile) {
  if (m_pTips) m_pTips->SetHoverLand(tile);
}

// Only the opening, level-up and fertiliser buttons keep the tips.
void CGardenLandItem::OnSetLandFuncInfo(const CLandButtonS* button) {
  const int style = button ? button->m_nSkinType : 0;
  if (m_pTips && style != FUNC_OPEN && style != FUNC_LEVELUP && style != FUNC_MANURE) m_pTips->SetHoverLand(nullptr);
}

// Another land's notice leaves this plot's animation alone.
void CGardenLandItem::OnSetFlyShifei(const GardenNotice* notice) {
  if (!CGardenMgr::IsOwnGarden() || !notice) {
    m_dwShifeiStart = 0;
  } else if (notice->value == m_nLand) {
    // A start of 0 means that no animation runs, so the low bit is set to keep a tick count of 0
    // from reading as none.
    m_dwShifeiStart = GetTickCount() | 1;
    m_nShifeiNumber = notice->wB;
  }
}

void CGardenLandItem::MarkGuideLand() {
  if (m_nLand == 1 && m_pTile) m_pTile->m_nGardenGuideAimStep = kGuideMarkAim;
}

void CGardenLandItem::OnClickLand() {
  // A second click on the same tile closes its buttons and does nothing more.
  if (!m_Funcs.empty()) {
    ClearFunc();
    return;
  }
  CGardenWnd* garden = Garden();
  // Closes the buttons through the garden window before the tool test, so this happens even when a
  // tool is in use and the click opens none here.
  if (garden) garden->ClearLandFunc();
  if (garden && garden->ToolMode() != 0) return;
  const std::vector<int> codes =
      FuncCodes(m_bHasLand ? &m_LandRec : nullptr, m_bHasCrop, m_pTile && m_pTile->IsOpenable(),
                CGardenMgr::IsOwnGarden(), CGardenMgr::ShownInfo().Level());
  for (int code : codes) {
    const char* text = code == FUNC_OPEN      ? "开启土地"
                       : code == FUNC_LEVELUP ? "土地升级"
                       : code == FUNC_MANURE  ? "使用农家肥"
                                              : "超级农家肥";
    CreateFunc(code, text);
  }
  // Has to wait for the last button, because each target depends on how many there are.
  ArrangeFunc();
}

void CGardenLandItem::CreateFunc(int code, const char* text) {
  auto* button = new CLandButtonS;
  AddControl(button, 0);
  button->Create(this, 0, 0, code, 0);
  // Needs the button's size, so it comes after Create. The button starts centred at the plot's
  // bottom, and its target is the same spot until ArrangeFunc sets the real one.
  const int x = (m_nWidth - button->m_nWidth) / 2, y = m_nHeight - button->m_nHeight;
  button->Move(x, y);
  button->SetText(text);
  button->SetFont(kFuncTextStyle, -1);
  m_Funcs.push_back(LandFuncButton{button, code, x, y, x, y});
  m_bFuncRunning = true;
  m_dwFuncStart = GetTickCount();
}

void CGardenLandItem::ArrangeFunc() {
  const int n = static_cast<int>(m_Funcs.size());
  for (int i = 0; i < n; ++i) {
    LandFuncButton& f = m_Funcs[static_cast<size_t>(i)];
    // Spaces the button centres 60 apart around the middle of the plot: three buttons have their
    // centres at middle - 60, middle and middle + 60, two at middle - 30 and middle + 30. Half the
    // button's width then turns a centre into a left edge.
    f.nTargetX = i * kFuncStep + (m_nWidth - n * kFuncStep + kFuncStep) / 2 - f.pButton->m_nWidth / 2;
    f.nTargetY = m_nHeight - kFuncRise;
  }
}

void CGardenLandItem::FlyFunc() {
  if (!m_bFuncRunning) return;
  // Unsigned subtraction gives the right time even when the tick count wraps round to 0.
  const DWORD elapsed = GetTickCount() - m_dwFuncStart;
  for (LandFuncButton& f : m_Funcs) {
    if (elapsed < kFlyMs) {
      const int e = static_cast<int>(elapsed);
      // Straight-line motion: from 100 to 40, a quarter of the way through kFlyMs, x is 100 - 60 /
      // 4 = 85.
      f.pButton->Move(f.nStartX + (f.nTargetX - f.nStartX) * e / static_cast<int>(kFlyMs),
                      f.nStartY + (f.nTargetY - f.nStartY) * e / static_cast<int>(kFlyMs));
    } else {
      f.pButton->Move(f.nTargetX, f.nTargetY);
    }
  }
  // Cleared after the loop, so that the buttons have been put exactly on their targets before the
  // flight stops.
  if (elapsed >= kFlyMs) m_bFuncRunning = false;
}

void CGardenLandItem::OnClickFunc(CLandButtonS* button) {
  int code = 0;
  for (const LandFuncButton& f : m_Funcs) {
    if (f.pButton == button) code = f.nCode;
  }
  switch (code) {
    case FUNC_OPEN: DoLandKaifa(); break;
    case FUNC_LEVELUP: DoLandLevelUp(); break;
    case FUNC_MANURE:
      DoLandShifei(kManureItems, static_cast<int>(std::size(kManureItems)), kManure, "您的农家肥数量不足,请至商城购买吧");
      break;
    case FUNC_SUPER_MANURE:
      DoLandShifei(kSuperManureItems, static_cast<int>(std::size(kSuperManureItems)), kSuperManure,
                   "您的超级农家肥数量不足,请至商城购买吧");
      break;
    default: break;
  }
  // Comes last because it deletes the clicked button along with the others.
  ClearFunc();
}

void CGardenLandItem::DoLandKaifa() {
  char text[160];
  // The price depends on the garden's level, not on the land. Nothing is opened here: the OK of
  // the question sends kOpenLand with the land number.
  std::snprintf(text, sizeof text, "开启本块土地需要%d点财富，确定开启吗？",
                g_XmlGardenMgr.GetKaifaPrice(CGardenMgr::ShownInfo().Level()));
  AskGarden(text, kOpenLand, m_nLand);
}

void CGardenLandItem::DoLandLevelUp() {
  // FuncCodes offers the level-up without looking at the crop, so a planted plot is turned away
  // here.
  if (m_bHasCrop) {
    CMsgBoxMgr::PopSimpleAlert("当前土地上有农作物，不能进行升级", 0, 0, 0, 0);
    return;
  }
  // Stored levels count from 0 and shown ones from 1: a stored 1 reads as 2 --> 3, and the yield
  // and price are looked up under 2.
  const int level = m_LandRec.LandLevel();
  char text[400];
  std::snprintf(text, sizeof text,
                "%19s土地升级\n%17s等级%d --> 等级%d\n%5s升级效果：农作物产量提升至%d%%\n%5s升级需要%d点财富，确定升级吗？", "",
                "", level + 1, level + 2, "", g_XmlGardenMgr.GetLevelupPlus(level + 1), "",
                g_XmlGardenMgr.GetLevelupPrice(level + 1));
  AskGarden(text, kLevelUpLand, m_nLand);
}

// The first bag slot (pack 47, 43 slots) holding one of the items decides.
void CGardenLandItem::DoLandShifei(const int* items, int count, intptr_t type, const char* shortage) {
  const tagGood* bag = CCtrlGoodIcon::FindPackHead(kBagHeadPack);
  for (int i = 0; bag && i < kBagSlots; ++i) {
    if (bag[i].GetKind() != GOOD_KIND_ITEM) continue;
    if (std::find(items, items + count, bag[i].GetIndex()) == items + count) continue;
    // A match with serial 0 ends the search with the shortage tip, even if a later slot holds
    // another of the items. A missing bag ends there too. The item is not used up here; the garden
    // window gets the request.
    if (bag[i].GetSerial() != 0) {
      CGardenMgr::Post(AUTO_GARDEN, type, m_nLand);
      return;
    }
    break;
  }
  g_AutoTip.AddTitle(shortage);
}

int CGardenLandItem::CropStage() const { return m_bHasPlant ? m_Plant.GetGrowStage(m_CropRec.GrowSeconds()) : 0; }

bool CGardenLandItem::ShowsStealHint() const {
  if (CGardenMgr::IsOwnGarden() || !m_bHasLand || !m_bHasCrop || !m_bHasPlant || !m_bHasLevel) return false;
  if (CropStage() != kRipeStage || m_CropRec.PickedByMe() || m_LandRec.Kind() != LandRecord::KIND_READY ||
      m_LandRec.NoPickHint()) {
    return false;
  }
  // The owner's guard time must be over before the hint shows. The growth cycle is in hours and
  // the guard in minutes: 10 and 30 give 36000 + 1800 = 37800, so the hint starts at 37801 grown
  // seconds. A guard of 0 lets it show as soon as the crop is ripe.
  const int64_t guard = m_Level.GetGuardTime(m_Plant);
  return guard == 0 || int64_t{m_Plant.m_nGrowthCycle} * 3600 + guard * 60 < int64_t{m_CropRec.GrowSeconds()};
}

bool CGardenLandItem::IsRipeForOwner() const {
  // Does not test whose garden is shown. Unlike ShowsStealHint it accepts any land kind except
  // closed.
  return m_bHasLand && m_LandRec.Kind() != LandRecord::KIND_CLOSED && !m_LandRec.NoPickHint() && m_bHasCrop &&
         m_bHasPlant && CropStage() == kRipeStage;
}

bool CGardenLandItem::IsWaitingForSowing() const {
  // Land still to be plowed counts even if a crop record exists; other open land counts when it
  // has none.
  return m_bHasLand && m_LandRec.Kind() != LandRecord::KIND_CLOSED && !m_LandRec.NoPickHint() &&
         !m_LandRec.LevelUpRunning() && (m_LandRec.Kind() == LandRecord::KIND_TO_PLOW || !m_bHasCrop);
}

void CGardenLandItem::Draw() {
  if (!m_bVisible) return;
  if (m_pTile && m_pTile->m_bVisible) m_pTile->Draw();
  // The order is the stacking: ground, crop with its marks, then the buttons. OnDraw also moves
  // the buttons, so they are drawn at this frame's places.
  OnDraw();
  for (LandFuncButton& f : m_Funcs) f.pButton->Draw();
}

void CGardenLandItem::DrawControls() {
  if (m_pTile) m_pTile->Draw();
}

void CGardenLandItem::DrawLand(DWORD color, DWORD geneColor) {
  if (!m_bHasLand) return;
  const int kind = m_LandRec.Kind();
  // Land to be plowed shows the untilled picture in place of any crop.
  if (kind == LandRecord::KIND_TO_PLOW) {
    DrawTexById(kUntilledAnchor.x, kUntilledAnchor.y, kUntilledPic, CGardenMgr::kLandPack, color);
  } else if (m_bHasCrop && m_bHasPlant) {
    DrawTexById(kCropAnchor.x, kCropAnchor.y, m_Plant.GetCurTex(m_CropRec.GrowSeconds()), CGardenMgr::kLandPack,
                color);
    // The gene mark and its icon need a plant of type 1 to 3, a gene change and a stage of 7 or
    // more. They have their own colour because the hover pass brightens them less than the rest.
    if (m_Plant.m_nType >= 1 && m_Plant.m_nType <= 3 && m_CropRec.GeneChangeId() != 0 && CropStage() > kGeneStage &&
        kind == LandRecord::KIND_READY) {
      DrawTexById(kGeneMarkAnchor.x, kGeneMarkAnchor.y, kGeneMarkPic, CGardenMgr::kLandPack, geneColor);
      DrawTexById(kGeneIconAnchor.x, kGeneIconAnchor.y, g_XmlGardenMgr.GetGeneChangePlantIcon(m_CropRec.GeneChangeId()),
                  CGardenMgr::kLandPack, geneColor);
    }
  }
  const bool tilled = kind == LandRecord::KIND_READY || kind == LandRecord::KIND_TO_PLOW;
  if (tilled && m_LandRec.HasWeeds()) DrawTexById(kWeedAnchor.x, kWeedAnchor.y, kWeedPic, CGardenMgr::kLandPack, color);
  if (tilled && m_LandRec.HasBugs()) DrawTexById(kBugAnchor.x, kBugAnchor.y, kBugPic, CGardenMgr::kLandPack, color);
}

void CGardenLandItem::OnDraw() {
  GUARD("CGardenLandItem::OnDraw");
  DrawLand(kPlain, kPlain);
  // The hover light is a second, additive pass over the same pictures. Blending returns to normal
  // before the bubble and the pop text are drawn.
  if (m_pTile && IsHoverWnd() && g_pGraphic) {
    g_pGraphic->SetBlendMode(kBlendAdd);
    DrawLand(kHoverColor, kGeneHoverColor);
    g_pGraphic->SetBlendMode(kBlendNormal);
  }
  if (ShowsStealHint()) DrawBubble(kStealHint.x, kStealHint.y, "可采摘");
  m_Pop.DrawPop();
  FlyFunc();
  FlyShifei();
}

void CGardenLandItem::FlyShifei() {
  if (m_dwShifeiStart == 0) return;
  const DWORD elapsed = GetTickCount() - m_dwShifeiStart;
  // This test must come before the alpha below, which would wrap below zero once the time is over.
  if (elapsed >= kShifeiMs) {
    m_dwShifeiStart = 0;
    return;
  }
  // The pictures rise one pixel every 32 ms, so 20 pixels after 640 ms, while the alpha falls from
  // 255 towards 0.
  const int rise = static_cast<int>(elapsed / 32);
  const DWORD alpha = 255 - elapsed * 255 / kShifeiMs;
  const DWORD color = alpha << 24 | 0xFFFFFF;
  DrawTexById(55, 125 - rise, kManurePic, kManurePack, color);
  DrawTexById(100, 135 - rise, kSackPic, kSackPack, color);
  DrawTexById(125, 130 - rise, kDigitBase + m_nShifeiNumber, kDigitPack, color);
}

void CGardenLandItem::DrawBubble(int x, int y, const char* text) {
  const int w = STRLEN(text, 1);
  // The bubble is built from 32-pixel cells, with at least two so that both end pieces fit. A text
  // 70 wide gives 70 / 32 + 1 = 3 cells, or 96 pixels; left is then x - 48 and the text starts (96
  // - 70) / 2 = 13 pixels in.
  int k = w / kBubbleCell;
  k = k > 0 ? k + 1 : 2;
  const int left = x - (k / 2) * kBubbleCell + 16 - kBubbleCell;
  for (int row = 0; row < 2; ++row) {
    // Both rows are made the same way: first is the left end, first + 1 repeats in the middle and
    // first + 2 is the right end. With two cells the middle loop does not run.
    const int first = row == 0 ? 2641 : 2647, top = row == 0 ? y - 48 : y - 32;
    DrawTexById(left, top, first, kInterfacePack, kPlain);
    for (int i = 1; i < k - 1; ++i) DrawTexById(left + i * kBubbleCell, top, first + 1, kInterfacePack, kPlain);
    DrawTexById(left + (k - 1) * kBubbleCell, top, first + 2, kInterfacePack, kPlain);
  }
  DrawTexById(x - 16, y - 16, 2650, kInterfacePack, kPlain);
  TextOut(left + (k * kBubbleCell - w) / 2, y - 39, text, kBubbleColor, 0, 0, 0, 1);
}
