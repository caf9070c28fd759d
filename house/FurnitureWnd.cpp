/*
 * Runs the furniture handbook: a contents window that lists series and shows the picked page, a
 * window for one series with its furniture and grades, and a small window for identifying cards.
 * The first two share a base that owns the compose frame, the compose button and the question put
 * before composing. Links, buttons and message box answers arrive in Msg, which changes the view,
 * page or selection and then calls the update method that rebuilds links or shows and hides
 * controls. Items live in packs outside the windows, so a window clears or frees its pack when it
 * goes. The two handbook windows also share one remembered screen position.
 */
#include "house/FurnitureWnd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "controls/ComposeFrame.h"
#include "controls/CtrlGoodIcon.h"
#include "data/ClientGoodBuf.h"
#include "data/Good.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/Texture.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlRadioGroup.h"
#include "gui/PlainPanel.h"
#include "model/help/NewBieGuide.h"
#include "model/house/HomeHelp.h"
#include "house/HomeHelpAssisWnd.h"
#include "model/house/HouseData.h"
#include "controls/HouseDrawing.h"
#include "engine/game/RootWindow.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/win32/Clock.h"
#include "model/shop/ShopData.h"

REGISTER_TAG_CLASS(CFurnitureBaseWnd, CCtrlWindowSAuto, "CFurnitureBaseWnd", 1);
REGISTER_TAG_CLASS(CFurnitureContentWnd, CFurnitureBaseWnd, "CFurnitureContentWnd", 1);
REGISTER_TAG_CLASS(CFurnitureHelpWnd, CFurnitureBaseWnd, "CFurnitureHelpWnd", 1);
REGISTER_TAG_CLASS(CFurnitureCardWnd, CCtrlWindowSAuto, "CFurnitureCardWnd", 1);

namespace {

constexpr int kFwCloseX = 500, kFwCloseY = 9, kFwCloseLook = 455;
constexpr int kFwComposeLook = 661;
constexpr int kFwGoodsPack = 40;  // the client goods buffer
constexpr int kFwBagPack = 47;
constexpr int kFwFont = 1;
constexpr int kFwPageLabelDrop = 2;  // the label's top below the page buttons' top
// Colours are packed as alpha, red, green, blue from the high byte down: 0xFF00FFFF is opaque with
// no red and full green and blue, hence cyan.
constexpr DWORD kFwBlack = 0xFF000000, kFwWhite = 0xFFFFFFFF, kFwCyan = 0xFF00FFFF, kFwYellow = 0xFFFFFF00;
constexpr DWORD kFwPurple = 0xFFD900EC, kFwHover = 0xFFFF7D00, kFwPressed = 0xFFCF4E00;
constexpr int kFwListY = 85, kFwRowHeight = 18, kFwHeadingX = 30, kFwEntryX = 54;
constexpr int kFwPrevX = 40, kFwNextX = 200, kFwPageButtonY = 366, kFwPrevLook = 97, kFwNextLook = 98;
constexpr int kFwZoomX = 490, kFwZoomY = 41, kFwZoomLook = 111, kFwZoomedLook = 112;
constexpr int kFwSlotX = 378, kFwSlotY = 42, kFwIdentifyLook = 662, kFwIdentifyGap = 4;
constexpr int kFwEnterX = 444, kFwEnterY = 380, kFwEnterLook = 654;
// The first value is a centre line: titles are drawn at 140 minus half their measured width, so an
// 80 wide title starts at 100.
constexpr int kFwTitleCentre = 140, kFwTitleY = 41, kFwTotalY = 58;
constexpr int kFwSeriesBack = 4490, kFwSilhouetteOverlay = 7303, kFwCardFrame = 4459, kFwComposeBack = 7311;
constexpr int kFwTextX = 286, kFwTextW = 226, kFwSeriesTextY = 238, kFwSeriesTextH = 64, kFwScrollMs = 128;
constexpr int kFwScrollGap = 16, kFwLineSpacing = 4;  // as every house window's text boxes
// These are handed to SetBlendMode around scaled drawing: the linear one goes on first and the
// point one is put back afterwards.
constexpr int kFwLinearFilter = 20, kFwPointFilter = 21;
constexpr int kFwCardTextY = 124, kFwComposeTextY = 44, kFwPageTextH = 260;
constexpr int kFwGuideCard = 2626, kFwGuideCardRunning = 2805;
// Inclusive range of guide steps in which PlaceGuideCard looks for the guide's own card instead of
// the ordinary one.
constexpr int kFwGuideFirstStep = 10, kFwGuideLastStep = 13, kFwGuideCardStep = 13;
constexpr int kFwCardX = 150, kFwCardY = 200, kFwCardIdentifyX = 63, kFwCardIdentifyY = 300, kFwCardIdentifyLook = 630;
constexpr int kFwCardBackX = 155, kFwCardBackY = 530, kFwCardW = 340, kFwCardH = 560;
constexpr int kFwGuideMaterialA = 1379, kFwGuideMaterialB = 1373;
constexpr int kFwGuideCardSlotStep = 12, kFwGuideIdentifyStep = 13;
constexpr int kFwGuideFrameSlot0Step = 15, kFwGuideFrameSlot1Step = 17, kFwGuideComposeStep = 19;

// Searched for inside item names with strstr, which compares bytes, so this literal has to be in
// the same encoding as the names.
const char kFwGift[] = "(赠)";
const char kFwGuideAlert[] = "请放入精纯铁块(赠)*5和精纯木板(赠)*2后再点击合成！";
const char kFwAskUseBlueprint[] =
    "   合成过程有可能会失败！如果使用“家具图纸”将可确保一件家具100%合成成功。您的包裹中有家具图纸，是否要使用？(点击取消则不加入图纸直接合成)";
const char kFwAskBuyBlueprint[] =
    "  合成过程有可能会失败！如果使用“家具图纸”将可确保一件家具100%合成成功。您的包裹中尚无家具图纸，是否要进入商城购买一张图纸？(点击取消则不购买图纸直接合成)";
const char kFwIdentifyTip[] = "能鉴定出精灵书签所记录的家具信息";
constexpr uint32_t kFwMsgBoxFlags = 32;

// Last screen position of a handbook window. The flag tells a position that was really saved from
// the initial zeros.
struct SHandbookPlace {
  int x = 0, y = 0;
  bool bFirstOpen = true;
};

// A function-local static outlives the windows, so the contents window and the series window hand
// their position to one another through it.
SHandbookPlace& HandbookPlace() {
  static SHandbookPlace place;
  return place;
}

void FwSend(UINT code, intptr_t type, intptr_t data) {
  PostWnd(code, type, data);
}

// Visibility and input are switched together, so a hidden control cannot be left enabled. A null
// control is accepted, which lets callers skip the check for buttons that were not created.
void FwShow(CControl* control, bool on) {
  if (!control) return;
  control->SetShow(on ? 1 : 0);
  control->SetEnable(on ? 1 : 0);
}

bool FwHouseGuideRunning() { return g_HouseGuide.IsActive(); }

// Gives 0 when the guide has no current step; that lies outside the range tested in
// PlaceGuideCard.
int FwHouseGuideStep() {
  CNewBieGuideSeq* step = g_HouseGuide.GetCurStep();
  return step ? step->m_wStep : 0;
}

// Whether the compose pack holds an item with that picture and "(赠)" in its name.
bool FwFrameHoldsGift(int looks) {
  int slots = 0;
  const tagGood* head = CCtrlGoodIcon::FindPack(CFurnitureBaseWnd::COMPOSE_PACK, slots);
  for (int i = 0; head && i < slots; ++i) {
    // A zero serial marks an empty slot, here and in the other pack scans. The name is fetched
    // just for slots whose picture already matches.
    if (!head[i].GetSerial() || head[i].GetLooks() != looks) continue;
    char name[64] = {};
    head[i].GetName(name, sizeof(name));
    if (std::strstr(name, kFwGift)) return true;
  }
  return false;
}

// Returns the first matching slot, or -1 when the pack is missing or holds no blueprint. Callers
// test the sign, because slot 0 is a valid answer.
int FwFindBluePrint(int pack) {
  int slots = 0;
  const tagGood* head = CCtrlGoodIcon::FindPack(pack, slots);
  for (int i = 0; head && i < slots; ++i) {
    if (head[i].GetSerial() && CFurnitureBaseWnd::IsBluePrint(head[i])) return i;
  }
  return -1;
}

// Both identify pages build their slot here, bound to position 0 of the goods buffer, which is the
// buffer SendFurnitureCards reads. The callers run InitBuf before this so that the buffer is ready
// when the slot is tied to it.
CCtrlGoodIcon* FwCardSlot(CControlContainer* parent, int x, int y, const char* tip) {
  auto* slot = new CCtrlGoodIcon;
  parent->AddControl(slot, -1);
  slot->Create(parent, x, y, kFwGoodsPack, 0);
  slot->SetTips(tip);
  return slot;
}

}  // namespace

// Sends the serials of the items in the goods buffer in a single house operation 24, then frees
// the buffer. An empty buffer sends nothing and is left as it is. The body has to be complete
// before FreeBuf, since the serials are read straight out of the buffer.
void SendFurnitureCards() {
  const int count = g_ClientGoodBufMgr.GetSlotCount();
  std::string body;
  const tagGood* goods = g_ClientGoodBufMgr.GetBuf();
  for (int i = 0; i < count; ++i) {
    const DWORD serial = goods[i].GetSerial();
    if (!serial) continue;
    // Lowest byte first, four bytes per item: serial 0x12345678 is appended as 78 56 34 12. Empty
    // slots add nothing, so the body length is four times the number of items.
    for (int b = 0; b < 4; ++b) body.push_back(static_cast<char>(serial >> (8 * b)));
  }
  if (body.empty()) return;
  if (g_pGameControl) g_pGameControl->SEND_HouseOper(24, body.data(), static_cast<int>(body.size()));
  g_ClientGoodBufMgr.FreeBuf();
}

// ---- CFurnitureBaseWnd --------------------------------------------------------------------

bool CFurnitureBaseWnd::IsBluePrint(const tagGood& good) {
  // Both values have to match, as the class alone may cover other kinds of item.
  return good.GetStdMode() == BLUEPRINT_CLASS && good.GetShape() == BLUEPRINT_SUBTYPE;
}

// Called from OnCreate of both handbook windows. The compose kind is set before the frame is
// created, and the frame before the button that is placed inside it.
void CFurnitureBaseWnd::CreateComposeFrame() {
  m_pComposeFrame = new CComposeFrame;
  m_pComposeFrame->SetComposeType(COMPOSE_KIND);
  AddControl(m_pComposeFrame, -1);
  m_pComposeFrame->Create(this, kFrameX, kFrameY, kFrameSize, kFrameSize, CS_NOBACK, 0, nullptr);
  CreateButton(0, 0, &m_pComposeButton, kFwComposeLook, 1, 1, "放置对应材料点击即可开始合成");
  if (m_pComposeButton) {
    // The button is created at 0, 0 and moved afterwards because its size is known only once it
    // exists. In a frame 200 wide, for example, a button 60 wide would start 70 from the frame's
    // left edge.
    m_pComposeButton->Move(kFrameX + (kFrameSize - m_pComposeButton->m_nWidth) / 2,
                             kFrameY + (kFrameSize - m_pComposeButton->m_nHeight) / 2);
  }
}

// "page / pages" (0 / 0 without pages), centred in the gap between the page buttons.
void CFurnitureBaseWnd::DrawPageLabel(int page, int pages, const CControl* prev, const CControl* next) {
  if (!prev || !next) return;
  char label[32];
  std::snprintf(label, sizeof(label), "%d / %d", pages ? page + 1 : 0, pages);
  // Midpoint between the right edge of the left button and the left edge of the right one. With
  // buttons at 40 and 200 and a left button 20 wide, that is (60 + 200) / 2 = 130, and the label
  // then starts half its own width before it.
  const int between = (prev->m_nX + prev->m_nWidth + next->m_nX) / 2;
  TextOut(between - STRLEN(label, kFwFont) / 2, prev->m_nY + kFwPageLabelDrop, label, kFwBlack, 0, 0, 0, kFwFont);
}

// Keeps the button away while the frame is counting down, even if the caller asks for it. The
// drawing code calls this repeatedly, which is what brings the button back once the countdown has
// ended.
void CFurnitureBaseWnd::ShowComposeButton(bool shown) {
  FwShow(m_pComposeButton, shown && !(m_pComposeFrame && m_pComposeFrame->GetState() == CComposeFrame::kCountDown));
}

// The first handbook window of the run keeps its default place; later ones take the saved one. The
// position is written by the destructors of the two windows, so the old window must be gone before
// the next one is created if the next is to appear on the same spot.
void CFurnitureBaseWnd::RestoreHandbookPlace() {
  SHandbookPlace& place = HandbookPlace();
  if (!place.bFirstOpen) MoveScreen(place.x, place.y);
  place.bFirstOpen = false;
}

void CFurnitureBaseWnd::SaveHandbookPlace() {
  HandbookPlace().x = m_nScreenX;
  HandbookPlace().y = m_nScreenY;
}

// Receives the answers to the question asked in CheckAndCompose, which come back under the
// window's own code. The derived windows handle their own types first and pass the rest here, so
// their type values must not coincide with these three.
bool CFurnitureBaseWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CFurnitureBaseWnd::Msg");
  if (static_cast<int>(code) == m_nWndCode) {
    switch (type) {
      case TYPE_COMPOSE:
        if (m_pComposeFrame) m_pComposeFrame->DoCompose();
        return true;
      case TYPE_BLUEPRINT_COMPOSE:
        // The blueprint has to be in the frame before DoCompose runs in order to count for this
        // attempt. If it cannot be moved, composing goes on with what the frame already holds.
        PutBluePrintFromPkg();
        if (m_pComposeFrame) m_pComposeFrame->DoCompose();
        return true;
      case TYPE_MALL:
        CTradeHelper::OpenMall();
        return true;
      default:
        break;
    }
  }
  if (code == CN_CLICK && m_pComposeButton && data == reinterpret_cast<intptr_t>(m_pComposeButton)) {
    CheckAndCompose();
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}

// Empties the compose frame before the window goes, then closes the assistant window that
// OnAfterCreate may have opened. Without a root window or an assistant there is nothing more to
// do.
void CFurnitureBaseWnd::DoBeforeClose() {
  GUARD("CFurnitureBaseWnd::DoBeforeClose");
  if (m_pComposeButton && m_pComposeFrame) m_pComposeFrame->Clear();
  if (!RootWindow()) return;
  CCtrlWindowSAuto* assistant = RootWindow()->FindAutoWnd(AUTO_HOME_HELP_ASSIS);
  if (!assistant) return;
  // The link to the assistant is dropped before it is told to close, so this window does not keep
  // a tab target that is going away.
  RemoveTabTarget(assistant);
  FwSend(AUTO_HOME_HELP_ASSIS, AUTO_TYPE_CLOSE, 0);
}

// The assistant window is opened only when there is house text to show. DoBeforeClose looks it up
// again by its code, so no pointer to it is kept here.
void CFurnitureBaseWnd::OnAfterCreate() {
  if (!HouseText().empty()) CHomeHelpAssisWnd::ShowForHandbook();
}

// Moves the first blueprint in the bag into the first empty slot of the compose frame. It gives up
// without changing either pack when the bag has none, the frame pack is missing, or the frame is
// full.
void CFurnitureBaseWnd::PutBluePrintFromPkg() {
  GUARD("CFurnitureBaseWnd::PutBluePrintFromPkg");
  FwShow(m_pComposeButton, true);
  const int slot = FwFindBluePrint(BAG_PACK);
  if (slot < 0) return;
  int frameSlots = 0;
  tagGood* frame = CCtrlGoodIcon::FindPack(COMPOSE_PACK, frameSlots);
  // The reserve is the pack's count of items in use. It is tested against the smaller of the pack
  // size and the frame's slot count, so an item is never put into a pack slot that the frame does
  // not have.
  const int held = CCtrlGoodIcon::GetReserve(COMPOSE_PACK);
  if (!frame || held >= std::min(frameSlots, CComposeFrame::kSlotCount)) return;
  int free = -1;
  for (int i = 0; i < std::min(frameSlots, CComposeFrame::kSlotCount) && free < 0; ++i) {
    if (!frame[i].GetSerial()) free = i;
  }
  if (free < 0) return;
  tagGood& bag = CCtrlGoodIcon::FindPackHead(BAG_PACK)[slot];
  // The order matters: the item is copied, its origin is noted on the copy, and then the bag slot
  // is blanked. Blanking first would lose the item, and without the origin the frame's copy would
  // not say which bag slot it came from.
  frame[free] = bag;
  frame[free].SetFromPack(BAG_PACK);
  frame[free].SetFromPos(slot);
  bag = tagGood();
  // The count has to follow the move by hand, for instance from 2 to 3, because the full test
  // above relies on it.
  CCtrlGoodIcon::SetReserve(COMPOSE_PACK, held + 1);
}

// Decides whether to compose at once or ask first. During the house guide both gift materials must
// be in the frame, and no blueprint is mentioned. Otherwise a blueprint already in the frame means
// there is nothing to ask. In the remaining case the player is asked, and the answer comes back
// through Msg.
void CFurnitureBaseWnd::CheckAndCompose() {
  GUARD("CFurnitureBaseWnd::CheckAndCompose");
  if (FwHouseGuideRunning()) {
    if (!FwFrameHoldsGift(kFwGuideMaterialA) || !FwFrameHoldsGift(kFwGuideMaterialB)) {
      CMsgBoxMgr::PopSimpleAlert(kFwGuideAlert, 0, 0, 0, 0);
      return;
    }
    // Goes through the virtual Msg, so the request takes the same path as an answer from the
    // message box.
    Msg(m_nWndCode, TYPE_COMPOSE, 0);
    return;
  }
  if (FwFindBluePrint(COMPOSE_PACK) >= 0) {
    Msg(m_nWndCode, TYPE_COMPOSE, 0);
    return;
  }
  tagMsgBoxInfo box;
  box.dwFlags = kFwMsgBoxFlags;
  const bool inBag = FwFindBluePrint(BAG_PACK) >= 0;
  box.strText = inBag ? kFwAskUseBlueprint : kFwAskBuyBlueprint;
  box.nOkCode = m_nWndCode;
  // The meaning of OK depends on the bag: with a blueprint there it moves it in and composes,
  // without one it opens the mall and does not compose.
  box.nOkType = inBag ? TYPE_BLUEPRINT_COMPOSE : TYPE_MALL;
  box.nCancelCode = m_nWndCode;
  // Cancel turns down the blueprint, not the composing: the items in the frame are used all the
  // same.
  box.nCancelType = TYPE_COMPOSE;
  CMsgBoxMgr::PushMsg(box);
}

// ---- CFurnitureContentWnd -----------------------------------------------------------------

int& CFurnitureContentWnd::NextView() {
  // A request for the view in which the next contents window opens. Set it before the window is
  // constructed; the constructor reads it once and puts the card view back, so one request affects
  // one opening.
  static int view = VIEW_CARD;
  return view;
}

CFurnitureContentWnd::CFurnitureContentWnd() {
  m_nView = NextView();
  NextView() = VIEW_CARD;
  // A window opened directly on the help view has had no link clicked to choose a text, so it
  // starts with the first.
  if (m_nView == VIEW_HELP) m_nHelpIndex = 0;
}

// The screen position is still readable here and is kept for the next handbook window. Freeing the
// goods buffer deals with a card still lying in the slot.
CFurnitureContentWnd::~CFurnitureContentWnd() {
  SaveHandbookPlace();
  g_ClientGoodBufMgr.FreeBuf();
}

void CFurnitureContentWnd::OnCreate() {
  GUARD("CFurnitureContentWnd::OnCreate");
  // The plain panel is a fallback for a window that has not been given a size; an existing size is
  // left alone.
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kWidth, kHeight);
  SetCloseButton(kFwCloseX, kFwCloseY, kFwCloseLook);
  CreateButton(kFwPrevX, kFwPageButtonY, &m_pPrev, kFwPrevLook, 1, 1, nullptr);
  CreateButton(kFwNextX, kFwPageButtonY, &m_pNext, kFwNextLook, 1, 1, nullptr);
  CreateButton(kFwZoomX, kFwZoomY, &m_pZoom, kFwZoomLook, 1, 1, nullptr);
  // Must come before the card slot is created, as the slot shows an item of this buffer.
  g_ClientGoodBufMgr.InitBuf(1, 1);
  m_pCardSlot = FwCardSlot(this, kFwSlotX, kFwSlotY, "未鉴定精灵书签");
  CreateButton(0, 0, &m_pIdentify, kFwIdentifyLook, 1, 1, kFwIdentifyTip);
  // Centred under the slot by both controls' own sizes (the picture's width is the button's).
  if (m_pIdentify) {
    m_pIdentify->Move(m_pCardSlot->m_nX + (m_pCardSlot->m_nWidth - m_pIdentify->m_nWidth) / 2,
                      m_pCardSlot->m_nY + m_pCardSlot->m_nHeight + kFwIdentifyGap);
  }
  // The house guide points at the card slot, then at the identify button.
  m_pCardSlot->m_nHomeGuideAimStep = kFwGuideCardSlotStep;
  if (m_pIdentify) m_pIdentify->m_nHomeGuideAimStep = kFwGuideIdentifyStep;
  CreateButton(kFwEnterX, kFwEnterY, &m_pEnterCompose, kFwEnterLook, 1, 1, "点击可进入该主题家具的制造");
  CreateComposeFrame();
  // Runs after the controls exist because it ends in OnSeriesPick, which shows or hides them for
  // the current view. Controls created later would miss that. It also fills the entry list that
  // OnUpdatePage reads next.
  InitPage();
  OnUpdatePage();
  UpdateZoomState();
  RestoreHandbookPlace();
  PlaceGuideCard();
  // Opened at the screen's corner, where the HUD's buttons stand over a
  // window this wide on a small screen, it moves the least way clear of them.
  MoveClearOfHudWhenUnplaced(*this, EHudMove::kAnyWay);
}

// Puts a card from the bag into the identify slot when the window opens. In guide steps 10 to 13
// it looks for item 2805, otherwise for 2626. At step 11 with 2805 in the bag, the guide jumps to
// 13 and the card goes into the slot; at step 14 the search is for 2626.
void CFurnitureContentWnd::PlaceGuideCard() {
  const int step = FwHouseGuideStep();
  const bool guideCard = FwHouseGuideRunning() && step >= kFwGuideFirstStep && step <= kFwGuideLastStep;
  const int index = guideCard ? kFwGuideCardRunning : kFwGuideCard;
  const DWORD serial = CClientGoodBufMgr::FindItemByIndex(kFwBagPack, index);
  if (serial) {
    if (guideCard) {
      // The card slot is the guide's target for step 12 and the identify button for step 13. As
      // the card is placed automatically, the guide goes straight to the button and the ordinary
      // step check below is skipped.
      g_HouseGuide.GotoStep(kFwGuideCardStep);
      g_ClientGoodBufMgr.PutGood(serial, false);
      return;
    }
    g_ClientGoodBufMgr.PutGood(serial, false);
  }
  g_HouseGuide.CheckWndStep(AUTO_FURNITURE_CONTENT, 1);
}

// Flattens the contents into one list of lines so that paging is plain arithmetic. The order is
// heading, card page, help texts, compose page, then for each folder a blank line, its name and
// its series, and last the optional closing line.
void CFurnitureContentWnd::InitPage() {
  GUARD("CFurnitureContentWnd::InitPage");
  m_Entries.clear();
  const CSeriesContentMgr& content = g_SeriesContentMgr;
  m_Entries.push_back({ENTRY_HEADING, -1, -1});
  m_Entries.push_back({ENTRY_CARD, -1, -1});
  for (int i = 0; i < static_cast<int>(content.m_HelpTexts.size()); ++i) m_Entries.push_back({ENTRY_HELP, -1, i});
  m_Entries.push_back({ENTRY_COMPOSE, -1, -1});
  int firstSeries = -1;
  for (int f = 0; f < static_cast<int>(content.m_Folders.size()); ++f) {
    // The blank line is a series entry with folder -1. It takes up a place in the list, and so a
    // row on the page, but OnUpdatePage finds no folder for it and adds no link.
    m_Entries.push_back({ENTRY_SERIES, -1, -1});
    m_Entries.push_back({ENTRY_SERIES, f, -1});
    const CSeriesFolder& folder = content.m_Folders[f];
    for (int j = 0; j < static_cast<int>(folder.m_Series.size()); ++j) m_Entries.push_back({ENTRY_SERIES, f, j});
    if (firstSeries < 0 && !folder.m_Series.empty()) firstSeries = folder.m_Series.front().m_nSeriesId;
  }
  if (!content.m_strMore.empty()) m_Entries.push_back({ENTRY_MORE, -1, -1});
  // Rounds up so that a part-filled last page counts. If a page held 15 entries, 31 entries would
  // give (31 + 14) / 15 = 3 pages.
  m_nPageCount = (static_cast<int>(m_Entries.size()) + kPageEntries - 1) / kPageEntries;
  m_nPage = 0;
  // Outside the series view this just records the series and sets up the controls, with no search.
  // The value is -1 when no folder has a series.
  OnSeriesPick(firstSeries);
}

// Rebuilds the links of the current page from the entry list. Call it after changing m_nPage; it
// does not check the page itself, so callers must keep it within the page count.
void CFurnitureContentWnd::OnUpdatePage() {
  GUARD("CFurnitureContentWnd::OnUpdatePage");
  m_Links.clear();
  const CSeriesContentMgr& content = g_SeriesContentMgr;
  const int first = m_nPage * kPageEntries;
  const int last = std::min(static_cast<int>(m_Entries.size()), first + kPageEntries);
  for (int i = first; i < last; ++i) {
    const SEntry& e = m_Entries[i];
    // The row comes from the position on the page, so skipped entries still leave a gap. The third
    // entry of a page stands at 85 + 18 * 2 = 121.
    const int y = kFwListY + kFwRowHeight * (i - first);
    std::string text;
    int x = kFwEntryX;
    DWORD colour = kFwBlack;
    const char* tip = "点击显示详细";
    // Stays at its default for entries that are plain text, such as headings; the others fill it
    // with the message that Msg acts on.
    SLinkCommand command;
    switch (e.nKind) {
      case ENTRY_HEADING:
        text = "家具制造", x = kFwHeadingX, colour = kFwCyan, tip = "图册相关功能介绍";
        break;
      case ENTRY_CARD:
        text = "鉴定精灵书签", tip = "点击鉴定", command = {AUTO_FURNITURE_CONTENT, TYPE_CARD, 0};
        break;
      case ENTRY_HELP: {
        const CHomeHelpText* help = content.GetHelpText(e.nB);
        text = help ? help->m_strName : "";
        command = {AUTO_FURNITURE_CONTENT, TYPE_HELP, e.nB};
        break;
      }
      case ENTRY_COMPOSE:
        text = "使用家具卡片制作家具", colour = kFwPurple, tip = "点击显示详细信息";
        command = {AUTO_FURNITURE_CONTENT, TYPE_FREE_COMPOSE, 0};
        break;
      case ENTRY_MORE:
        text = content.m_strMore, colour = kFwPurple, tip = "点击显示详细信息";
        break;
      default: {
        const CSeriesFolder* folder = content.GetFolder(e.nA);
        if (!folder) continue;  // the blank line before a folder
        // A folder index with series index -1 is the folder's own name, set further left than its
        // series.
        if (e.nB < 0) {
          text = folder->m_strName, x = kFwHeadingX, colour = kFwCyan;
          break;
        }
        const CSeriesIdInContent* entry = folder->GetSeries(e.nB);
        if (!entry) continue;
        const CFurnitureSeries* series = g_HomeHelpMgr.FindSeries(entry->m_nSeriesId);
        char line[160];
        // The number in brackets is added only when the series is known to the catalogue and has a
        // card; otherwise the name stands alone.
        if (series && series->HasCard()) {
          std::snprintf(line, sizeof(line), "%s(%d)", entry->m_strName.c_str(), series->m_nCardNum);
        } else {
          std::snprintf(line, sizeof(line), "%s", entry->m_strName.c_str());
        }
        text = line;
        command = {AUTO_FURNITURE_CONTENT, TYPE_PICK_SERIES, entry->m_nSeriesId};
        break;
      }
    }
    AddLinkedText(text.c_str(), x, y, "", command, tip);
    // Relies on AddLinkedText having just appended this link at the end of m_Links, so nothing may
    // be added between the two calls.
    m_Links.back().SetColors(colour, kFwHover, kFwPressed);
  }
}

// Selects a series, or none with 0, and brings the controls in line with m_nView. The view must
// therefore be set before the call. Zoom is switched off, and the pick time restarts the scrolling
// text from its beginning.
void CFurnitureContentWnd::OnSeriesPick(int seriesId) {
  GUARD("CFurnitureContentWnd::OnSeriesPick");
  m_bZoom = false;
  m_dwPickTime = GetTickCount();
  m_nPickFolder = m_nPickEntry = -1;
  m_nPickSeriesId = seriesId;
  bool hasCard = false, picture = false;
  m_bThumbnail = false;
  // The card, help and compose pages pass 0 and skip the search, which leaves folder and entry at
  // -1 and the picture flags off.
  if (m_nView == VIEW_SERIES && seriesId != 0) {
    const CSeriesContentMgr& content = g_SeriesContentMgr;
    // The outer loop ends as soon as a folder has been found and the inner one breaks at the
    // match, so a series listed twice is shown at its first place.
    for (int f = 0; f < static_cast<int>(content.m_Folders.size()) && m_nPickFolder < 0; ++f) {
      const auto& list = content.m_Folders[f].m_Series;
      for (int j = 0; j < static_cast<int>(list.size()); ++j) {
        if (list[j].m_nSeriesId != seriesId) continue;
        m_nPickFolder = f, m_nPickEntry = j;
        break;
      }
    }
    // Works from m_nPickSeriesId, which was stored above. A series missing from the catalogue
    // keeps the flags off, so neither the zoom nor the compose button appears.
    if (const CFurnitureSeries* series = FindCurPickSeries()) {
      hasCard = series->HasCard();
      m_bThumbnail = series->CanViewThumbnail();
      picture = series->CanViewPicture();
    }
  }
  FwShow(m_pZoom, picture);
  FwShow(m_pEnterCompose, hasCard);
  FwShow(m_pCardSlot, m_nView == VIEW_CARD);
  FwShow(m_pIdentify, m_nView == VIEW_CARD);
  FwShow(m_pComposeFrame, m_nView == VIEW_COMPOSE);
  ShowComposeButton(m_nView == VIEW_COMPOSE);
}

const CFurnitureSeries* CFurnitureContentWnd::FindCurPickSeries() {
  return g_HomeHelpMgr.FindSeries(m_nPickSeriesId);
}

// Call after changing m_bZoom. It also puts the visible part back to the picture's top left
// corner, so an earlier drag is forgotten whenever zoom is switched.
void CFurnitureContentWnd::UpdateZoomState() {
  m_rcSource = {0, 0, kBoxWidth, kBoxHeight};
  if (m_pZoom) m_pZoom->ChangeType(m_bZoom ? kFwZoomedLook : kFwZoomLook);
}

void CFurnitureContentWnd::OnCard() {
  GUARD("CFurnitureContentWnd::OnCard");
  SendFurnitureCards();
}

// Buttons come as CN_CLICK with the control's address in data, list links under the window's code
// with a type. Whatever is not handled goes to the base, which deals with the compose button and
// the message box answers.
bool CFurnitureContentWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CFurnitureContentWnd::Msg");
  if (code == CN_CLICK && data) {
    const auto* control = reinterpret_cast<CControl*>(data);
    if (control == m_pNext) {
      // The page stops at the last one instead of wrapping; with no pages it stays at 0.
      if (m_nPage + 1 < m_nPageCount) ++m_nPage;
      OnUpdatePage();
      return true;
    }
    if (control == m_pPrev) {
      if (m_nPage > 0) --m_nPage;
      OnUpdatePage();
      return true;
    }
    if (control == m_pZoom) {
      m_bZoom = !m_bZoom;
      UpdateZoomState();
      return true;
    }
    if (control == m_pIdentify) {
      OnCard();
      return true;
    }
    if (control == m_pEnterCompose) {
      FwSend(AUTO_FURNITURE_CONTENT, TYPE_ENTER_COMPOSE, 0);
      return true;
    }
  }
  if (code == AUTO_FURNITURE_CONTENT) {
    switch (type) {
      case TYPE_UPDATE_PAGE:
        OnUpdatePage();
        return true;
      case TYPE_PICK_SERIES:
        // Set before OnSeriesPick, which reads the view to choose the controls and to decide
        // whether to search. The cases below keep the same order.
        m_nView = VIEW_SERIES;
        OnSeriesPick(static_cast<int>(data));
        return true;
      case TYPE_ENTER_COMPOSE:
        if (m_nPickSeriesId != 0) {
          // Copied before the close so that the open message does not read a member of a window
          // that has been closed. The id travels as the data of that message.
          const int series = m_nPickSeriesId;
          OnClickCloseButton();
          FwSend(AUTO_FURNITURE_HELP, AUTO_TYPE_OPEN, series);
        } else {
          CMsgBoxMgr::PopSimpleAlert("您还没有选择家具", 0, 0, 0, 0);
        }
        return true;
      case TYPE_CARD:
        m_nView = VIEW_CARD;
        OnSeriesPick(0);
        return true;
      case TYPE_HELP:
        m_nHelpIndex = static_cast<int>(data);
        m_nView = VIEW_HELP;
        OnSeriesPick(0);
        return true;
      case TYPE_FREE_COMPOSE:
        m_nView = VIEW_COMPOSE;
        OnSeriesPick(0);
        return true;
      default:
        break;
    }
  }
  return CFurnitureBaseWnd::Msg(code, type, data);
}

// A press inside the picture box starts a drag while zoomed and is not passed on to the base. The
// box's edge pixels on the left and top do not count. Other presses end a drag and get the usual
// handling.
bool CFurnitureContentWnd::OnLeftButtonDown(int x, int y) {
  const int lx = x, ly = y;  // the window's own coordinates
  if (m_bZoom && lx > kBoxLeft && lx < kBoxLeft + kBoxWidth && ly > kBoxTop && ly < kBoxTop + kBoxHeight) {
    m_bDragging = true;
    m_nLastX = x, m_nLastY = y;
    return true;
  }
  m_bDragging = false;
  return CFurnitureBaseWnd::OnLeftButtonDown(x, y);
}

bool CFurnitureContentWnd::OnLeftButtonUp(int x, int y) {
  m_bDragging = false;
  return CFurnitureBaseWnd::OnLeftButtonUp(x, y);
}

bool CFurnitureContentWnd::OnMouseMove(int x, int y) {
  if (!m_bZoom || !m_bDragging) return CFurnitureBaseWnd::OnMouseMove(x, y);
  // The source moves against the mouse so the picture follows it: with left at 50, moving the
  // mouse from 100 to 110 gives 50 + 100 - 110 = 40. The limit uses the picture size that OnDraw
  // stored when it last drew the picture, for example 200 for a picture 600 wide in a box 400
  // wide.
  const int left = static_cast<int>(m_rcSource.left) + m_nLastX - x;
  const int top = static_cast<int>(m_rcSource.top) + m_nLastY - y;
  // A picture smaller than the box leaves the source at 0.
  m_rcSource.left = std::max(0, std::min(left, m_nPicWidth - kBoxWidth));
  m_rcSource.top = std::max(0, std::min(top, m_nPicHeight - kBoxHeight));
  m_rcSource.right = m_rcSource.left + kBoxWidth;
  m_rcSource.bottom = m_rcSource.top + kBoxHeight;
  m_nLastX = x, m_nLastY = y;
  return true;
}

// Draws the page label and titles, then the right-hand page for m_nView. TextOut and the DrawTex
// calls take positions within the window, while the font cache and g_pGraphic take screen
// positions, which is why just those add sx and sy.
void CFurnitureContentWnd::OnDraw() {
  GUARD("CFurnitureContentWnd::OnDraw");
  const int sx = m_nScreenX, sy = m_nScreenY;
  DrawPageLabel(m_nPage, m_nPageCount, m_pPrev, m_pNext);
  const char* title = g_SeriesContentMgr.m_strName.c_str();
  TextOut(kFwTitleCentre - STRLEN(title, kFwFont) / 2, kFwTitleY, title, kFwYellow, 0, 0, 0, kFwFont);
  char total[48];
  // Despite its name the value is printed as a percentage; the doubled sign in the format yields a
  // single one.
  std::snprintf(total, sizeof(total), "收集完成度: %d%%", g_HomeHelpMgr.m_nTotalCardNum);
  TextOut(kFwTitleCentre - STRLEN(total, kFwFont) / 2, kFwTotalY, total, kFwBlack, 0, 0, 0, kFwFont);
  switch (m_nView) {
    case VIEW_SERIES: {
      DrawTexById(0, 0, kFwSeriesBack, kInterfacePack, kFwWhite);
      const CSeriesFolder* folder = g_SeriesContentMgr.GetFolder(m_nPickFolder);
      const CSeriesIdInContent* entry = folder ? folder->GetSeries(m_nPickEntry) : nullptr;
      // Without a picked entry, as after a pick that matched no listed series, the page shows its
      // background alone.
      if (!entry) break;
      if (g_pFontCache && *entry->GetText()) {
        // The offset grows by one for each 128 ms since the pick, so it is 10 after 1280 ms.
        const int offset = static_cast<int>((GetTickCount() - m_dwPickTime) / kFwScrollMs);
        g_pFontCache->DrawScrollText(sx + kFwTextX, sy + kFwSeriesTextY, entry->GetText(), kFwBlack,
                                     kFwTextW, kFwSeriesTextH, offset, kFwScrollGap, kFwLineSpacing, 0);
      }
      const int picId = entry->m_nPicId + CSeriesIdInContent::PICTURE_BASE;
      // A series whose thumbnail may not be viewed yet is drawn with a black tint and gets the
      // overlay further down.
      const DWORD tint = m_bThumbnail ? kFwWhite : kFwBlack;
      if (CTexture* picture = GetInterfaceTex(picId)) {
        // Kept for OnMouseMove, which needs the size to limit dragging.
        m_nPicWidth = picture->GetWidth(), m_nPicHeight = picture->GetHeight();
        if (m_bZoom && g_pGraphic) {
          g_pGraphic->DrawTextureRect(sx + kBoxLeft, sy + kBoxTop, picture, m_rcSource.left, m_rcSource.top,
                                      m_rcSource.right, m_rcSource.bottom, 0, 0, tint);
        } else if (m_nPicWidth > 0 && m_nPicHeight > 0) {
          // The smaller ratio makes the whole picture fit without distortion, and a small picture
          // is enlarged. The size test before it also prevents a division by zero.
          const float scale = std::min(float(kBoxWidth) / m_nPicWidth, float(kBoxHeight) / m_nPicHeight);
          const int w = static_cast<int>(m_nPicWidth * scale), h = static_cast<int>(m_nPicHeight * scale);
          if (g_pGraphic) g_pGraphic->SetBlendMode(kFwLinearFilter);
          DrawTexZoom(kBoxLeft + (kBoxWidth - w) / 2, kBoxTop + (kBoxHeight - h) / 2, scale, scale, picId,
                      kInterfacePack, tint);
          if (g_pGraphic) g_pGraphic->SetBlendMode(kFwPointFilter);
        }
      }
      if (!m_bThumbnail) {
        if (CTexture* overlay = GetInterfaceTex(kFwSilhouetteOverlay)) {
          DrawTexById(kBoxLeft + (kBoxWidth - overlay->GetWidth()) / 2, kBoxTop + (kBoxHeight - overlay->GetHeight()) / 2,
                      kFwSilhouetteOverlay, kInterfacePack, kFwWhite);
        }
      }
      break;
    }
    case VIEW_HELP: {
      const CHomeHelpText* help = g_SeriesContentMgr.GetHelpText(m_nHelpIndex);
      if (help && g_pFontCache && *help->GetText()) {
        g_pFontCache->DrawScrollText(sx + kFwTextX, sy + kBoxTop, help->GetText(), kFwBlack, kFwTextW,
                                     m_nHeight, 0, kFwScrollGap, kFwLineSpacing, 0);
      }
      break;
    }
    case VIEW_CARD: {
      // The frame starts 4 above and to the left of the slot, at 374, 38, so that it surrounds the
      // slot.
      DrawTexById(kFwSlotX - 4, kFwSlotY - 4, kFwCardFrame, kInterfacePack, kFwWhite);
      const char* text = g_SeriesContentMgr.GetNamed(CSeriesContentMgr::TEXT_CARD).GetText();
      if (g_pFontCache && *text) {
        g_pFontCache->DrawScrollText(sx + kFwTextX, sy + kFwCardTextY, text, kFwBlack, kFwTextW,
                                     kFwPageTextH, 0, kFwScrollGap, kFwLineSpacing, 0);
      }
      break;
    }
    case VIEW_COMPOSE: {
      DrawTexById(0, 0, kFwComposeBack, kInterfacePack, kFwWhite);
      const char* text = g_SeriesContentMgr.GetNamed(CSeriesContentMgr::TEXT_COMPOSE).GetText();
      if (g_pFontCache && *text) {
        g_pFontCache->DrawScrollText(sx + kFwTextX, sy + kFwComposeTextY, text, kFwBlack, kFwTextW,
                                     kFwPageTextH, 0, kFwScrollGap, kFwLineSpacing, 0);
      }
      // Asked again on each draw of this view, so the button disappears during the countdown and
      // returns after it.
      ShowComposeButton(true);
      break;
    }
    default:
      break;
  }
}

// ---- CFurnitureHelpWnd -------------------------------------------------------------------

namespace {

constexpr int kFhPrevX = 55, kFhNextX = 160, kFhPageY = 385;
constexpr int kFhCopyX = 310, kFhCopyY = 378, kFhCopyLook = 653, kFhBackX = 435, kFhBackY = 378, kFhBackLook = 660;
constexpr int kFhGradesX = 518, kFhGradesY = 58, kFhGradeSpacing = -4;
// Indexed by a grade's button index less one, so index 3 uses look 580.
constexpr int kFhGradeLooks[4] = {578, 579, 580, 581};
constexpr int kFhHighlight1 = 7307, kFhHighlight2 = 7308, kFhBackground = 7302;
constexpr int kFhIconPack = 5, kFhMarkerPack = 3;
constexpr DWORD kFhDescColour = 0xFFFF9C00;
constexpr DWORD kFhGradeColours[5] = {0xFFFFD288, 0xFFFFE3B6, 0xFFFFB63D, 0xFFFFC258, 0xFFFF8B0E};
constexpr int kFhGradeTextY = 44, kFhGradeTextH = 64, kFhDescY = 43;
// Relative to the window, 220 wide and 135 high; DrawFurniture adds the screen position.
constexpr RECT kFhPictureRect = {32, 94, 252, 229};
constexpr int kBookmarkClass = 274;
const char kFhCopyAlert[] =
    "当前无法复制该家具卡片。#r #r请至奥维商城购买“白色书签”。#r #r白色书签是可复制各种家具制造卡片的神奇道具。";

}  // namespace

// Builds a text of exactly kLinkBytes bytes: the name at the left, the number at the right and
// dashes between. With a length of 10, "Chair" and 12 would become "Chair---12". A null name
// leaves just dashes and the number. The number's digits must fit within kLinkBytes.
std::string CFurnitureHelpWnd::PageLinkText(const char* name, int number) {
  char digits[16];
  const int n = std::snprintf(digits, sizeof(digits), "%d", number);
  std::string text(kLinkBytes, '-');
  char cut[kLinkBytes + 1] = {};
  // The name ends before the number so that no character is split by it.
  BoundedGbkCopy(cut, kLinkBytes - n + 1, name ? name : "");
  text.replace(0, std::strlen(cut), cut);
  text.replace(kLinkBytes - n, n, digits);
  return text;
}

// Grades 2 to 6 map to table entries 0 to 4, so 2 gives 0xFFFFD288 and 6 gives 0xFFFF8B0E.
// Anything else gives 0, which UpdateCurPage takes to mean that no marker is wanted.
DWORD CFurnitureHelpWnd::TopGradeColour(int topGrade) {
  return topGrade > 1 && topGrade < 7 ? kFhGradeColours[topGrade - 2] : 0;
}

CFurnitureHelpWnd::~CFurnitureHelpWnd() { SaveHandbookPlace(); }

CFurnitureSeries* CFurnitureHelpWnd::CatalogueSeries() { return g_HomeHelpMgr.FindSeries(m_nSeriesId); }

CFurniture* CFurnitureHelpWnd::CurFurniture() {
  CFurnitureSeries* series = CatalogueSeries();
  return series ? series->GetFurniture(m_nCurFurniture) : nullptr;
}

// Sets the series and goes to its first page. An unknown series gives 0 pages and an empty grid.
// The furniture shown first is chosen separately, by Scan1stFurniture in OnCreate.
void CFurnitureHelpWnd::SetSeriesId(int seriesId) {
  GUARD("CFurnitureHelpWnd::SetSeriesId");
  m_nSeriesId = seriesId;
  const CFurnitureSeries* series = CatalogueSeries();
  m_nPageCount = series ? (static_cast<int>(series->m_Furniture.size()) + kPageFurniture - 1) / kPageFurniture : 0;
  m_nPage = 0;
  UpdateCurPage();
}

void CFurnitureHelpWnd::OnCreate() {
  GUARD("CFurnitureHelpWnd::OnCreate");
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kWidth, kHeight);
  SetCloseButton(kFwCloseX, kFwCloseY, kFwCloseLook);
  CreateButton(kFhPrevX, kFhPageY, &m_pPrev, kFwPrevLook, 1, 1, nullptr);
  CreateButton(kFhNextX, kFhPageY, &m_pNext, kFwNextLook, 1, 1, nullptr);
  CreateButton(kFhCopyX, kFhCopyY, &m_pCopy, kFhCopyLook, 1, 1, "能将白色书签复制成当前页面所对应的家具卡片");
  RestoreHandbookPlace();
  CreateComposeFrame();
  // The house guide points at the frame's first two slots and its button.
  if (m_pComposeFrame) {
    if (CCtrlGoodIcon* slot = m_pComposeFrame->GetItemSlot(0)) slot->m_nHomeGuideAimStep = kFwGuideFrameSlot0Step;
    if (CCtrlGoodIcon* slot = m_pComposeFrame->GetItemSlot(1)) slot->m_nHomeGuideAimStep = kFwGuideFrameSlot1Step;
  }
  if (m_pComposeButton) m_pComposeButton->m_nHomeGuideAimStep = kFwGuideComposeStep;
  CreateButton(kFhBackX, kFhBackY, &m_pBack, kFhBackLook, 1, 1, "返回上级目录");
  // The furniture is chosen first because the grades and the compose parameter are derived from
  // it. The compose frame already exists at this point, so UpdateCurGrade can give it the grade's
  // item.
  Scan1stFurniture();
  UpdateCurPage();
  UpdateCurFurniture();
  UpdateCurGrade();
  // Opened at the screen's corner, where the HUD's buttons stand over a
  // window this wide on a small screen, it moves the least way clear of them.
  MoveClearOfHudWhenUnplaced(*this, EHudMove::kAnyWay);
}

// Starts on the first furniture the player has a card for; if there is none, the selection stays
// as it was. A clicked link stores the position in the series instead of m_nIndex, and both end up
// in GetFurniture, so the two numberings must agree.
void CFurnitureHelpWnd::Scan1stFurniture() {
  const CFurnitureSeries* series = CatalogueSeries();
  if (!series || series->m_nCardNum <= 0) return;
  for (const CFurniture& f : series->m_Furniture) {
    if (f.m_nCardNum <= 0) continue;
    m_nCurFurniture = f.m_nIndex;
    return;
  }
}

void CFurnitureHelpWnd::UpdateCurPage() {
  GUARD("CFurnitureHelpWnd::UpdateCurPage");
  m_Links.clear();
  const CFurnitureSeries* series = CatalogueSeries();
  if (series) {
    const int first = m_nPage * kPageFurniture;
    const int last = std::min(static_cast<int>(series->m_Furniture.size()), first + kPageFurniture);
    for (int i = first; i < last; ++i) {
      const CFurniture& f = series->m_Furniture[i];
      const int k = i - first;
      // Fills the grid row by row. With four columns, the sixth cell has k = 5 and lands in column
      // 1 of row 1, counting from 0.
      const int x = kGridX + kCellSize * (k % kColumns), y = kGridY + kCellSize * (k / kColumns);
      const bool cards = f.m_nCardNum > 0;
      // The link carries the position in the whole series, not on the page. Furniture without
      // cards gets an empty command and no tip, and its picture a black colour.
      const SLinkCommand command = cards ? SLinkCommand{AUTO_FURNITURE_HELP, TYPE_FURNITURE, i} : SLinkCommand{};
      AddLinkedText(PageLinkText(f.m_strName.c_str(), i + 1).c_str(), x, y, "", command,
                    cards ? f.m_strName.c_str() : nullptr);
      m_Links.back().SetPic(kFhIconPack, f.m_nItemTexId);
      m_Links.back().SetColors(cards ? kFwWhite : kFwBlack, kFwHover, kFwPressed);
      if (const DWORD colour = TopGradeColour(f.m_nTopGrade)) {
        // The marker is a second link with no text, slightly up and to the left of the item. It
        // must follow the item's own colour calls, since back() refers to the marker from here on.
        AddLinkedText("", x - 3, y - 4, "", SLinkCommand{}, nullptr);
        m_Links.back().SetPic(kFhMarkerPack, kTopGradeMarker);
        m_Links.back().SetColors(colour, kFwHover, kFwPressed);
      }
    }
  }
  // This can run while the window has no parent, for example from SetSeriesId, and focus is taken
  // only when there is one.
  if (GetParent()) SetFocus();
}

// Rebuilds the grade buttons for the current furniture and picks the grade to start with. The old
// group is removed first, because the number of grades differs between pieces of furniture.
void CFurnitureHelpWnd::UpdateCurFurniture() {
  GUARD("CFurnitureHelpWnd::UpdateCurFurniture");
  if (m_pGrades) RemoveControl(&m_pGrades);
  m_nCurGrade = 0;
  const CFurniture* furniture = CurFurniture();
  if (furniture && !furniture->m_Grades.empty()) {
    const int count = static_cast<int>(furniture->m_Grades.size());
    for (int i = 0; i < count; ++i) {
      // m_nCurGrade is a position in m_Grades, not a button index. It becomes the position whose
      // button index equals the top grade, and stays 0 when none does.
      if (furniture->m_Grades[i].m_nGradeButtonIndex == furniture->m_nTopGrade) m_nCurGrade = i;
    }
    m_pGrades = new CCtrlRadioGroup;
    AddControl(m_pGrades, -1);
    m_pGrades->Create(this, kFhGradesX, kFhGradesY, kFhGradeLooks[0], count, m_nCurGrade, kFhGradeSpacing, 0);
    for (int i = 0; i < count; ++i) {
      const CFurnitureGrade& grade = furniture->m_Grades[i];
      // The group may hold fewer buttons than there are grades, so the access is bounded and the
      // pointer tested.
      CCtrlButtonS* button = i < static_cast<int>(m_pGrades->m_Buttons.size()) ? m_pGrades->m_Buttons[i] : nullptr;
      if (grade.m_nCardNum > 0) {
        const int g = grade.m_nGradeButtonIndex;
        m_pGrades->SetRadioByttonType(g >= 1 && g <= 4 ? kFhGradeLooks[g - 1] : 0, i);
        if (button) button->SetEnable(1);
      } else {
        // A grade without a card cannot be pressed; its tip shows the text kept for that grade tab
        // instead.
        if (button) button->SetEnable(0);
        const CCardHelper* tab = g_SeriesContentMgr.GetGradeTab(i);
        m_pGrades->SetRadioTips(tab ? tab->GetText() : "", i);
      }
    }
    m_pGrades->SetState(m_nCurGrade);
  }
  // Also needed when there is no furniture, so that the copy button is hidden and the compose
  // parameter falls back to 0.
  UpdateCurGrade();
}

CFurnitureGrade* CFurnitureHelpWnd::FindCurGrade() {
  if (m_nSeriesId == 0) return nullptr;
  CFurniture* furniture = CurFurniture();
  return furniture ? furniture->GetGrade(m_nCurGrade) : nullptr;
}

// Passes the current grade's item to the compose frame, or 0 without a grade, and offers copying
// only if the player holds a card for it. Call it after any change of m_nCurGrade.
void CFurnitureHelpWnd::UpdateCurGrade() {
  const CFurnitureGrade* grade = FindCurGrade();
  const bool cards = grade && grade->m_nCardNum > 0;
  FwShow(m_pCopy, cards);
  if (m_pComposeFrame) m_pComposeFrame->SetComposeParam(static_cast<WORD>(grade ? grade->m_nItemIndex : 0));
  FwShow(m_pComposeButton, cards);
}

// Tests a grade before it is selected, for button clicks and for grade messages alike. A grade
// that cannot be found counts as one without a card.
bool CFurnitureHelpWnd::CheckGrade(int grade) {
  const CFurniture* furniture = CurFurniture();
  const CFurnitureGrade* g = furniture ? furniture->GetGrade(grade) : nullptr;
  return g && g->m_nCardNum > 0;
}

// Sends house operation 25 for the current grade. Items in the compose frame come first, and one
// message goes out for each. With an empty frame the first fitting bookmark in the bag is used. If
// neither applies, or there is no grade, an alert tells the player what is needed.
void CFurnitureHelpWnd::OnCopy() {
  GUARD("CFurnitureHelpWnd::OnCopy");
  const CFurnitureGrade* grade = FindCurGrade();
  // Uses grade without a test, so it may be called only where grade is known to exist; both loops
  // below are guarded for that. The body is the serial in four bytes and the item index in two,
  // low byte first: index 0x0203 goes out as 03 02.
  auto send = [&](DWORD serial) {
    BYTE body[6];
    for (int b = 0; b < 4; ++b) body[b] = static_cast<BYTE>(serial >> (8 * b));
    body[4] = static_cast<BYTE>(grade->m_nItemIndex);
    body[5] = static_cast<BYTE>(grade->m_nItemIndex >> 8);
    if (g_pGameControl) g_pGameControl->SEND_HouseOper(25, body, sizeof(body));
  };
  int slots = 0;
  const tagGood* frame = CCtrlGoodIcon::FindPack(COMPOSE_PACK, slots);
  bool framed = false;
  for (int i = 0; frame && i < slots; ++i) framed = framed || frame[i].GetSerial() != 0;
  if (framed && grade) {
    for (int i = 0; i < slots; ++i) {
      if (frame[i].GetSerial()) send(frame[i].GetSerial());
    }
    // Comes after the loop because the serials are read from the frame that this hands back.
    CCtrlGoodIcon::ReturnItems(COMPOSE_PACK, 0);
    return;
  }
  int bagSlots = 0;
  const tagGood* bag = grade ? CCtrlGoodIcon::FindPack(kFwBagPack, bagSlots) : nullptr;
  for (int i = 0; bag && i < bagSlots; ++i) {
    // A bookmark fits when its shape is one above the grade's button index, so grade 2 needs shape
    // 3.
    if (!bag[i].GetSerial() || bag[i].GetStdMode() != kBookmarkClass ||
        bag[i].GetShape() != grade->m_nGradeButtonIndex + 1) {
      continue;
    }
    send(bag[i].GetSerial());
    CCtrlGoodIcon::ReturnItems(COMPOSE_PACK, 0);
    return;
  }
  CMsgBoxMgr::PopSimpleAlert(kFhCopyAlert, 0, 0, 0, 0);
  CCtrlGoodIcon::ReturnItems(COMPOSE_PACK, 0);
}

bool CFurnitureHelpWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CFurnitureHelpWnd::Msg");
  if (code == CN_CLICK && data) {
    const auto* control = reinterpret_cast<CControl*>(data);
    if (control == m_pNext) {
      if (m_nPage + 1 < m_nPageCount) ++m_nPage;
      UpdateCurPage();
      return true;
    }
    if (control == m_pPrev) {
      if (m_nPage > 0) --m_nPage;
      UpdateCurPage();
      return true;
    }
    if (m_pGrades && control == m_pGrades) {
      // For the radio group the type holds the number of the button clicked, which is a position
      // in m_Grades.
      const int index = static_cast<int>(type);
      if (CheckGrade(index)) {
        m_nCurGrade = index;
        UpdateCurGrade();
        // The highlight belongs to a grade chosen through a TYPE_GRADE message; choosing one by
        // hand ends it.
        m_bHighlight = false;
      } else {
        const CCardHelper* pop = g_SeriesContentMgr.GetGradeTabPop(index);
        CMsgBoxMgr::PopSimpleAlert(pop ? pop->GetText() : "", 0, 0, 0, 0);
      }
      // Runs after a refusal too, so the group shows the grade that is really current and not the
      // button just clicked.
      if (m_pGrades) m_pGrades->SetState(m_nCurGrade);
      return true;
    }
    if (control == m_pCopy) {
      OnCopy();
      return true;
    }
    if (control == m_pBack) {
      FwSend(AUTO_FURNITURE_HELP, TYPE_BACK, 0);
      return true;
    }
  }
  if (code == AUTO_FURNITURE_HELP) {
    switch (type) {
      case TYPE_UPDATE_PAGE:
        UpdateCurPage();
        return true;
      case TYPE_FURNITURE: {
        const CFurnitureSeries* series = CatalogueSeries();
        // The position comes from a message and is checked against the current series before it is
        // used. Picking the furniture already shown changes nothing, so its grade choice survives.
        const bool exists = series && data >= 0 && data < static_cast<intptr_t>(series->m_Furniture.size());
        if (exists && data != m_nCurFurniture) {
          m_nCurFurniture = static_cast<int>(data);
          UpdateCurPage();
          UpdateCurFurniture();
        }
        return true;
      }
      case TYPE_BACK:
        OnClickCloseButton();
        FwSend(AUTO_FURNITURE_CONTENT, AUTO_TYPE_OPEN, 0);
        return true;
      case TYPE_GRADE:
        if (CheckGrade(static_cast<int>(data))) {
          m_nCurGrade = static_cast<int>(data);
          if (m_pGrades) m_pGrades->SetState(m_nCurGrade);
          UpdateCurGrade();
          m_bHighlight = true;
        }
        return true;
      default:
        break;
    }
  }
  return CFurnitureBaseWnd::Msg(code, type, data);
}

void CFurnitureHelpWnd::DrawFurniture() {
  // Without a current grade there is no item picture to draw, so the area stays empty.
  const CFurnitureGrade* grade = FindCurGrade();
  if (!grade) return;
  const RECT rect = {m_nScreenX + kFhPictureRect.left, m_nScreenY + kFhPictureRect.top,
                     m_nScreenX + kFhPictureRect.right, m_nScreenY + kFhPictureRect.bottom};
  DrawDoodadImage(static_cast<WORD>(grade->m_nItemTex), rect, true);
}

// Shows the current furniture with its grade text and picture, or the series picture when no
// furniture is selected. The background is drawn after the page label and before the remaining
// texts.
void CFurnitureHelpWnd::OnDraw() {
  GUARD("CFurnitureHelpWnd::OnDraw");
  DrawPageLabel(m_nPage, m_nPageCount, m_pPrev, m_pNext);
  DrawTexById(0, 0, kFhBackground, kInterfacePack, kFwWhite);
  if (CatalogueSeries()) {
    char total[48];
    std::snprintf(total, sizeof(total), "收集完成度: %d%%", g_HomeHelpMgr.m_nTotalCardNum);
    TextOut(kFwTitleCentre - STRLEN(total, kFwFont) / 2, kFwTitleY, total, kFwBlack, 0, 0, 0, kFwFont);
    const char* subtitle = g_SeriesContentMgr.GetText();
    TextOut(kFwTitleCentre - STRLEN(subtitle, kFwFont) / 2, kFwTotalY, subtitle, kFwBlack, 0, 0, 0, kFwFont);
  }
  if (const CFurniture* furniture = CurFurniture()) {
    TextOut(kFwTextX, kFhDescY, furniture->m_strDescription.c_str(), kFhDescColour, 0, 0, 0, kFwFont);
    const CFurnitureGrade* grade = FindCurGrade();
    if (grade && g_pFontCache && *grade->GetText()) {
      g_pFontCache->DrawScrollText(m_nScreenX + kFwTextX, m_nScreenY + kFhGradeTextY, grade->GetText(), kFwBlack,
                                   kFwTextW, kFhGradeTextH, 0, kFwScrollGap, kFwLineSpacing, 0);
    }
    DrawFurniture();
  } else if (const CSeriesIdInContent* entry = g_SeriesContentMgr.FindSeriesById(m_nSeriesId)) {
    const int picId = entry->m_nPicId + CSeriesIdInContent::PICTURE_BASE;
    CTexture* picture = GetInterfaceTex(picId);
    if (picture && picture->GetWidth() > 0 && picture->GetHeight() > 0) {
      const int boxW = kFhPictureRect.right - kFhPictureRect.left, boxH = kFhPictureRect.bottom - kFhPictureRect.top;
      // The area is 220 by 135. A picture of 440 by 135 gets min(0.5, 1) = 0.5, is drawn 220 by 67
      // and starts (135 - 67) / 2 = 34 below the top of the area, at y = 128.
      const float scale = std::min(float(boxW) / picture->GetWidth(), float(boxH) / picture->GetHeight());
      const int w = static_cast<int>(picture->GetWidth() * scale), h = static_cast<int>(picture->GetHeight() * scale);
      if (g_pGraphic) g_pGraphic->SetBlendMode(kFwLinearFilter);
      DrawTexZoom(kFhPictureRect.left + (boxW - w) / 2, kFhPictureRect.top + (boxH - h) / 2, scale, scale, picId,
                  kInterfacePack, kFwWhite);
      if (g_pGraphic) g_pGraphic->SetBlendMode(kFwPointFilter);
    }
  }
  // Every frame, over the grade's setting: usable while the frame is not composing.
  ShowComposeButton(true);
}

// Adds the grade highlight after the base has drawn, so that it lies over the grade button.
void CFurnitureHelpWnd::Draw() {
  CFurnitureBaseWnd::Draw();
  if (!m_bHighlight || !m_pGrades || !g_pGraphic) return;
  const CFurnitureGrade* grade = FindCurGrade();
  // The current grade may have no button in the group, and the lookup below must stay within the
  // list.
  if (!grade || m_nCurGrade >= static_cast<int>(m_pGrades->m_Buttons.size())) return;
  // Pictures exist for button indexes 1 and 2; for other grades nothing is drawn even while the
  // highlight is on.
  const int picture = grade->m_nGradeButtonIndex == 1 ? kFhHighlight1 : grade->m_nGradeButtonIndex == 2 ? kFhHighlight2 : 0;
  if (!picture) return;
  const CCtrlButtonS* button = m_pGrades->m_Buttons[m_nCurGrade];
  g_pGraphic->SetBlendMode(2);
  // DrawTexById takes positions within the window, so the window's screen position is subtracted
  // from the button's. The blend mode set just before is put back to 0 after this call.
  DrawTexById(button->m_nScreenX - m_nScreenX, button->m_nScreenY - m_nScreenY, picture, kInterfacePack, kFwWhite);
  g_pGraphic->SetBlendMode(0);
}

// ---- CFurnitureCardWnd --------------------------------------------------------------------

// An item left in the slot goes back to the bag.
CFurnitureCardWnd::~CFurnitureCardWnd() { g_ClientGoodBufMgr.FreeBuf(); }

void CFurnitureCardWnd::OnCreate() {
  GUARD("CFurnitureCardWnd::OnCreate");
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kFwCardW, kFwCardH);
  SetCloseButton(kFwCardW - 30, kFwCloseY, kFwCloseLook);
  // Needed before the slot is created, as in the contents window. Both windows use the same goods
  // buffer, and SendFurnitureCards sends whatever lies in it.
  g_ClientGoodBufMgr.InitBuf(1, 1);
  m_pCardSlot = FwCardSlot(this, kFwCardX, kFwCardY, "请放入未鉴定精灵书签");
  CreateButton(kFwCardIdentifyX, kFwCardIdentifyY, &m_pIdentify, kFwCardIdentifyLook, 1, 1, kFwIdentifyTip);
  AddLinkedText("返回总目录", kFwCardBackX, kFwCardBackY, "", {AUTO_FURNITURE_CARD, TYPE_BACK, 0}, nullptr);
}

bool CFurnitureCardWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CFurnitureCardWnd::Msg");
  if (code == CN_CLICK && m_pIdentify && data == reinterpret_cast<intptr_t>(m_pIdentify)) {
    BindCard();
    return true;
  }
  // The link back to the contents closes this window and then asks for the other; the message has
  // no series to pass on.
  if (code == AUTO_FURNITURE_CARD && type == TYPE_BACK) {
    OnClickCloseButton();
    FwSend(AUTO_FURNITURE_CONTENT, AUTO_TYPE_OPEN, 0);
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}

void CFurnitureCardWnd::BindCard() {
  GUARD("CFurnitureCardWnd::BindCard");
  SendFurnitureCards();
}
