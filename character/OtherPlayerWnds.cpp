/*
 * Shows another player's equipment, another player's pet and a single item's tooltip. The first
 * two windows read the shared records in g_pGlobalData, while the item window keeps a copy of its
 * own. OnCreate builds the child controls, and the first two windows' OnDraw reads the records
 * again at every draw, so a changed record shows at once in the texts and figure but not in what
 * was settled on creation. Both figures are animated by StepLooksFrame, which counts draws, not
 * time. The three visit buttons pass on their request and then queue the closing of the window.
 */
#include "character/OtherPlayerWnds.h"

#include <cstdio>
#include <cstring>

#include "world/Character.h"
#include "character/PetJobWnds.h"
#include "controls/CtrlGoodIcon.h"
#include "controls/CtrlTip.h"
#include "controls/SkillButton.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "gui/CtrlButton.h"
#include "gui/PlainPanel.h"
#include "gui/TextContext.h"
#include "engine/game/RootWindow.h"
#include "net/GameControl.h"
#include "model/restaurant/RestaurantMgr.h"
#include "world/SelfHelper.h"

namespace {

// ---- the look window

constexpr int kOpPanelWidth = 320, kOpPanelHeight = 330;
// Indexed by slot number, 0 to 9. The constructor gives the remaining slots the place of the slot
// they share with, apart from the amulet's.
constexpr POINT kOpOwnPlaces[] = {{213, 82}, {103, 82},  {103, 130}, {268, 130}, {158, 82},
                                  {103, 178}, {268, 178}, {103, 226}, {268, 226}, {268, 82}};
constexpr POINT kOpAmuletPlace = {32, 272};  // slot 17; slot 16 has no place and stays hidden
constexpr POINT kOpFurtherPlaces[] = {{207, 275}, {268, 275}};
constexpr int kOpCloseX = 290, kOpCloseY = 1;
constexpr int kOpWardrobeX = 27, kOpWardrobeY = 170, kOpWardrobeLook = 564;
constexpr int kOpVisitY = 227, kOpGardenX = 145, kOpVeltrimX = 185, kOpRestaurantX = 225;
constexpr int kOpGardenLook = 842, kOpVeltrimLook = 1015, kOpRestaurantLook = 972;
constexpr int kOpFigureX = 80, kOpFigureY = 68, kOpFigureDir = 4;
constexpr int kOpTitleX = 160, kOpTitleY = 12;
constexpr int kOpNameX = 80, kOpNameY = 39, kOpNameStyle = 6;
constexpr int kOpPartnerX = 94, kOpPartnerY = 63;
constexpr int kOpRankX = 230, kOpRankY = 39;
constexpr int kOpGuildX = 132, kOpGuildY = 278, kOpText6Y = 303;
constexpr RECT kOpPortraitBox = {25, 94, 62, 62};  // x, y, width, height
constexpr float kOpPortraitZoom = 0.7f;
constexpr int kOpBadgeX = 246, kOpBadgeY = 139;
// Byte offsets into m_byInfo. The portrait takes bytes 17 and 18, the expression 19 and 20, and
// the player id 21 to 24, each with the low byte first. The appearance fills bytes 0 to 12.
constexpr int kOpLooksA = 14, kOpLooksB = 15, kOpBadge = 16, kOpPortrait = 17, kOpExpression = 19, kOpPlayerId = 21;
constexpr int kOpAppearanceBytes = 13;
constexpr int kVisitGardenOperation = 4, kGardenVisitType = 13;
constexpr int kOpNameChars = 127;

// ---- the other pet window

constexpr int kOpetPanelWidth = 320, kOpetPanelHeight = 390;
constexpr int kOpetCloseX = 293, kOpetCloseY = 10;
constexpr int kOpetSwitchX = 215, kOpetSwitchY = 130, kOpetSwitchLook = 422;
// Pet record fields (0 for a record that is not a pet).
constexpr int kOpetVigourNow = 38, kOpetName = 40, kOpetScene = 60, kOpetIntimacy = 68, kOpetIntimacyNext = 70,
              kOpetLevel = 72, kOpetLooks = 76, kOpetText = 84, kOpetByte35 = 35, kOpetPassiveFirst = 128,
              kOpetPassiveSecond = 140, kOpetTrial = 139;
// Record offsets for one row of figures: the main number, then the two added ones that OnDraw
// paints green and yellow. The main number of the first row is also the full length of the bar.
struct SOpetCell {
  int nCap, nFirst, nSecond;
};
constexpr SOpetCell kOpetCells[] = {{56, 31, 30}, {57, 67, 66}, {58, 135, 134}, {59, 137, 136}};
constexpr int kOpetScenePack = 6, kOpetSceneBase = 6000;
// A skill value with this bit set goes to the row at the bottom instead of the two-column grid.
constexpr WORD kOpetBottomRowBit = 0x200;
constexpr int kOpetCreatureKind = 3, kOpetFigureDir = 3, kOpetActionRow = 88;

// ---- the item property window

constexpr int kPropCloseLook = 455, kPropTipY = 17, kPropCloseRight = 20, kPropCloseY = 3;

// Visibility and input are switched together, so a hidden control is not left enabled.
void ViewShow(CControl* control, bool on) {
  if (!control) return;
  control->SetShow(on ? 1 : 0);
  control->SetEnable(on ? 1 : 0);
}

const COPInfo* ViewedInfo() { return g_pGlobalData ? &g_pGlobalData->m_OPInfo : nullptr; }
// Never returns null, so callers may pass the result straight to strncpy or a %s.
const char* ViewedText(int type) {
  const COPInfo* info = ViewedInfo();
  const char* text = info ? info->GetInfoText(type) : nullptr;
  return text ? text : "";
}

int OpetByte(const tagGood& pet, int at) { return pet.IsPet() ? pet.GetByte(at) : 0; }
int OpetWord(const tagGood& pet, int at) { return pet.IsPet() ? pet.GetWord(at) : 0; }

}  // namespace

// Advances a figure's frame as the world's action table times it: one frame
// every (duration, doubled at half speed) / divisor draws.
void StepLooksFrame(int row, int& counter, int& frame) {
  // The row number runs through both dimensions of the table: the quotient picks the record and
  // the remainder the entry, so this one range check covers both indexes.
  if (!g_pGlobalData || row < 0 || row >= CHARINFO_ANIM_RECORDS * CHARINFO_ANIM_ENTRIES) return;
  const int32_t* entry = g_pGlobalData->m_CharInfo1[row / CHARINFO_ANIM_ENTRIES][row % CHARINFO_ANIM_ENTRIES];
  const int pictures = entry[2], divisor = entry[3] > 0 ? entry[3] : 1;
  const int duration = (g_pGameData && g_pGameData->m_Config.m_nFrameFactor != 0 ? 2 : 1) * entry[4];
  // With a duration of 6 and a divisor of 2 the frame moves on at every third draw; when the frame
  // factor doubles the duration to 12, at every sixth. A quotient of 0 or 1 moves it at every
  // draw.
  if (++counter >= duration / divisor) {
    counter = 0;
    // An entry without pictures stays at frame 0, which also avoids a remainder by zero.
    frame = pictures > 0 ? (frame + 1) % pictures : 0;
  }
}

// ---- COtherPlayerWndQ ------------------------------------------------------------

COtherPlayerWndQ::COtherPlayerWndQ() {
  for (int i = 0; i < 10; i++) m_Places[i] = kOpOwnPlaces[i];
  m_Places[17] = kOpAmuletPlace;
  // Sharing slots lie on top of each other. A result of kEquipSlots or more means there is no
  // partner. The places are copied in rising slot order, so a partner's place has to be set before
  // the turn of the slot that copies it.
  for (int s = 0; s < kEquipSlots; s++) {
    const int main = CCtrlGoodIcon::GetSharedEquipSlot(s);
    if (main < kEquipSlots) m_Places[s] = m_Places[main];
  }
}

void COtherPlayerWndQ::OnCreate() {
  GUARD("COtherPlayerWndQ::OnCreate");
  // A window that has no size yet gets a plain panel, so the fixed places below have something to
  // lie on.
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kOpPanelWidth, kOpPanelHeight);
  SetCloseButton(kOpCloseX, kOpCloseY, 1);
  for (int s = 0; s < kEquipSlots; s++) {
    m_pSlots[s] = new CCtrlGoodIcon;
    AddControl(m_pSlots[s], -1);
    m_pSlots[s]->Create(this, m_Places[s].x, m_Places[s].y, kEquipPack, s);
  }
  ViewShow(m_pSlots[16], false);
  // The window is made anew for every look, so the sharing is settled
  // here: a second slot shows only over an empty partner.
  for (int s = 0; s < kEquipSlots; s++) {
    // This is a pass of its own because the partner's icon must already exist before it can be
    // asked whether it is empty.
    const int main = CCtrlGoodIcon::GetSharedEquipSlot(s);
    if (main < kEquipSlots) ViewShow(m_pSlots[s], m_pSlots[main]->NoRefGood());
  }
  for (int i = 0; i < kFurtherSlots; i++) {
    m_pFurther[i] = new CCtrlGoodIcon;
    AddControl(m_pFurther[i], -1);
    m_pFurther[i]->Create(this, kOpFurtherPlaces[i].x, kOpFurtherPlaces[i].y, kFurtherPack, i);
  }
  m_pWardrobe = NewPetButton(this, kOpWardrobeX, kOpWardrobeY, kOpWardrobeLook);
  m_pGarden = NewPetButton(this, kOpGardenX, kOpVisitY, kOpGardenLook, 1, "访问花园");
  m_pVeltrim = NewPetButton(this, kOpVeltrimX, kOpVisitY, kOpVeltrimLook, 1, "访问城堡");
  m_pRestaurant = NewPetButton(this, kOpRestaurantX, kOpVisitY, kOpRestaurantLook, 1, "访问餐厅");
  // The bits are looked up once, on creation. A player who is not on the map gives 0, and later
  // changes of state do not reach the drawn name.
  const CSimpleCharacter* seen =
      g_pGlobalData ? g_pGlobalData->m_MapArray.FindCharacterByName(ViewedText(0), KIND_PLAYER) : nullptr;
  m_dwNameStatus = seen ? seen->GetStateBits() : 0;
}

void COtherPlayerWndQ::Draw() {
  GUARD("COtherPlayerWndQ::Draw");
  CCtrlWindowSAuto::Draw();
}

// Refills the looks from the record at each draw; only nFrame carries over, which keeps the
// animation running. The position is relative to the window and is turned into screen coordinates
// for the painter.
void COtherPlayerWndQ::DrawPlayer(int x, int y) {
  const COPInfo* info = ViewedInfo();
  if (!info) return;
  StepLooksFrame(0, m_nFrameCounter, m_Looks.nFrame);
  m_Looks.nKind = 0;
  m_Looks.nSex = info->m_byInfo[kOpLooksA];
  m_Looks.nLook = info->m_byInfo[kOpLooksB];
  std::memcpy(m_Looks.byAppearance, info->m_byInfo, kOpAppearanceBytes);
  m_Looks.nAction = 0;
  m_Looks.nDir = kOpFigureDir;
  CFigurePainter::DrawLooks(m_nScreenX + x, m_nScreenY + y, m_Looks, 0);
}

void COtherPlayerWndQ::OnDraw() {
  GUARD("COtherPlayerWndQ::OnDraw");
  const DWORD white = 0xFFFFFFFF;
  // The text field is 200 wide and starts 100 to the left of the wanted centre: 160 - 100 = 60, so
  // it spans 60 to 260. The title is drawn in every state, the rest only in the normal one.
  TextOutAlign(kOpTitleX - 100, kOpTitleY, 200, "对方装备", 1, GetColor(), 0, 0, 0, 1);
  if (m_nState != STATE_S_NORMAL) return;
  const COPInfo* info = ViewedInfo();
  if (!info) return;
  DrawPlayer(kOpFigureX, kOpFigureY);
  BYTE style[6];
  CTextColor::GetTextStyle(style, kOpNameStyle);
  if (g_pCharacter) {
    // DrawName gets a pointer to a local copy, so nothing it writes can alter m_dwNameStatus.
    DWORD bits = m_dwNameStatus;
    g_pCharacter->m_SelfHelper.DrawName(0, this, kOpNameX, kOpNameY, ViewedText(0), style[2], &bits);
  }
  char line[64];
  std::snprintf(line, sizeof line, "%s%s", ViewedText(3), ViewedText(4));
  TextOutAlign(kOpPartnerX - 100, kOpPartnerY, 200, line, 1, white, 0, 0, 0, 1);
  BYTE colour = 0;
  const char* title = g_pCharacter ? g_pCharacter->m_SelfHelper.CompTitle(1, 0, &colour) : "";
  TextOutAlign(kOpRankX - 100, kOpRankY, 200, title ? title : "", 1, white, 0, 0, 0, 1);
  TextOutAlign(kOpGuildX - 100, kOpGuildY, 200, ViewedText(5), 1, white, 0, 0, 0, 1);
  TextOutAlign(kOpGuildX - 100, kOpText6Y, 200, ViewedText(6), 1, white, 0, 0, 0, 1);
  const BYTE* r = info->m_byInfo;
  // The cast to int16_t keeps the sign: the bytes FF FF give -1, not 65535.
  const int portrait = static_cast<int16_t>(r[kOpPortrait] | r[kOpPortrait + 1] << 8);
  const int expression = static_cast<int16_t>(r[kOpExpression] | r[kOpExpression + 1] << 8);
  CSelfHelper::DrawPortait(this, kOpPortraitBox.left, kOpPortraitBox.top, kOpPortraitBox.right, kOpPortraitBox.bottom,
                           portrait, expression, r[kOpLooksA], kOpPortraitZoom);
  if (g_pCharacter) {
    g_pCharacter->m_SelfHelper.DrawDesignation(this, kOpBadgeX, kOpBadgeY, r[kOpLooksA], r[kOpLooksB], r[kOpBadge]);
  }
}

// For a click, data holds the pointer of the clicked control. The four buttons made here are
// answered with true; everything else goes on to the base class.
bool COtherPlayerWndQ::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("COtherPlayerWndQ::Msg");
  auto* from = reinterpret_cast<CControl*>(data);
  if (code != CN_CLICK || !from) return CCtrlWindowSAuto::Msg(code, type, data);
  if (from == m_pWardrobe) {
    const COPInfo* info = ViewedInfo();
    if (info && g_pGameControl) {
      const BYTE* r = info->m_byInfo + kOpPlayerId;
      // The top byte is made unsigned before its shift, since a value of 128 or more would not fit
      // a signed int. The bytes 01 02 00 00 give 513.
      const int32_t id = static_cast<int32_t>(r[0] | r[1] << 8 | r[2] << 16 | static_cast<uint32_t>(r[3]) << 24);
      g_pGameControl->SEND_ClothesWndOper(id, 0, 0);
    }
  } else if (from == m_pGarden) {
    DoVisitGarden();
  } else if (from == m_pVeltrim) {
    DoVisitVeltrim();
  } else if (from == m_pRestaurant) {
    DoVisitRestaurant();
  } else {
    return CCtrlWindowSAuto::Msg(code, type, data);
  }
  return true;
}

void COtherPlayerWndQ::CloseLater() { CSelfHelper::PushFrameMsg(AUTO_OTHER_PLAYER, AUTO_TYPE_CLOSE, 0); }

// Without a connection or a main window nothing is sent and this window stays open.
void COtherPlayerWndQ::DoVisitGarden() {
  if (!g_pGameControl || !RootWindow()) return;
  char name[kOpNameChars + 1] = {};
  // Copies at most 127 bytes into a zeroed buffer of 128, so the name is always terminated and
  // strlen below stays within it.
  std::strncpy(name, ViewedText(0), kOpNameChars);
  MsgHeader head;
  head.param1 = kVisitGardenOperation;
  g_pGameControl->SEND_Garden(head, name, static_cast<int>(std::strlen(name)));
  PostWnd(AUTO_GARDEN, kGardenVisitType, 0);
  CloseLater();
}

// Unlike the garden visit, this queues the closing whatever comes of the call.
void COtherPlayerWndQ::DoVisitRestaurant() {
  char name[kOpNameChars + 1] = {};
  std::strncpy(name, ViewedText(0), kOpNameChars);
  VisitRestaurant(name);
  CloseLater();
}

// The message carries the name as a bare pointer, not as a copy, so the text must still be valid
// when the message is handled.
void COtherPlayerWndQ::DoVisitVeltrim() {
  // The HUD monitor opens the framework's view of the player with the
  // program's callback object.
  PostWnd(BC_VISIT_VELTRIM, 0, reinterpret_cast<intptr_t>(ViewedText(0)));
  CloseLater();
}

// The companion window opens along with this one, and DoBeforeClose closes it again, so the two
// come and go together.
void COtherPlayerWndQ::OnAfterCreate() { PostWnd(AUTO_HOT_SALE_ITEM_OTHER, AUTO_TYPE_OPEN, 0); }

void COtherPlayerWndQ::DoBeforeClose() { PostWnd(AUTO_HOT_SALE_ITEM_OTHER, AUTO_TYPE_CLOSE, 0); }

// ---- COtherPetWndQ ------------------------------------------------------------

void COtherPetWndQ::OnCreate() {
  GUARD("COtherPetWndQ::OnCreate");
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kOpetPanelWidth, kOpetPanelHeight);
  SetCloseButton(kOpetCloseX, kOpetCloseY, 1);
  // The skill buttons start at (0, 0) because Update gives each used one its place.
  for (int i = 0; i < kSkills; ++i) {
    m_pSkills[i] = new CCtrlPetSkillBt;
    AddControl(m_pSkills[i], -1);
    m_pSkills[i]->Create(this, 0, 0, 40, 40, CS_NOBACK, 0, nullptr);
  }
  for (int j = 0; j < kPassives; ++j) {
    // The first six buttons form two columns, the other six a smaller row at the bottom. Button 3
    // lands at x = 220 + 58 = 278, y = 177 + 53 = 230; button 8 at x = 40 + 51 * 2 = 142, y = 342.
    const bool first = j < 6;
    const int x = first ? 220 + 58 * (j % 2) : 40 + 51 * (j - 6);
    const int y = first ? 177 + 53 * (j / 2) : 342;
    m_pPassives[j] = new CCtrlPsvPetSkillBt;
    AddControl(m_pPassives[j], -1);
    m_pPassives[j]->Create(this, x, y, 0);
    if (!first) m_pPassives[j]->SetScale(0.75f);
  }
  m_pSwitch = NewPetButton(this, kOpetSwitchX, kOpetSwitchY, kOpetSwitchLook);
  m_nView = VIEW_SKILLS;
  // Comes last, as Update uses every skill and passive button without a null check.
  Update();
}

// Empties all buttons before filling those of the current view, so nothing of the other view or of
// an earlier pet remains. Without global data they stay empty.
void COtherPetWndQ::Update() {
  GUARD("COtherPetWndQ::Update");
  for (CCtrlPetSkillBt* b : m_pSkills) {
    b->Clear();
    b->SetShow(0);
  }
  for (CCtrlPsvPetSkillBt* b : m_pPassives) b->Clear();
  if (!g_pGlobalData) return;
  const tagGood& pet = g_pGlobalData->m_OPPet;
  if (m_nView == VIEW_PASSIVES) {
    // Two separate runs of six bytes feed the two groups: for j = 2, byte 130 goes to button 2 and
    // byte 142 to button 8. A record that is not a pet gives 0 throughout.
    for (int j = 0; j < 6; ++j) {
      m_pPassives[j]->SetSkill(OpetByte(pet, kOpetPassiveFirst + j));
      m_pPassives[6 + j]->SetSkill(OpetByte(pet, kOpetPassiveSecond + j));
    }
    return;
  }
  int used = 0, grid = 0, row = 0;
  for (int slot = 0; slot < GOOD_PET_SKILLS && used < kSkills; ++slot) {
    const WORD value = pet.GetPetSkill(slot);
    // A value whose low five bits are 0 is passed over without using up a button, so the shown
    // skills have no gaps.
    if (!(value & 0x1F)) continue;
    CCtrlPetSkillBt* b = m_pSkills[used++];
    b->SetSkillValue(value);
    b->SetShow(1);
    // Grid and bottom row are counted separately, so each fills without holes. The value 0x0203
    // goes to the bottom row; as its second entry it lands at x = 20 + 51 = 71. The third grid
    // skill lands at x = 201, y = 157 + 53 = 210.
    if (value & kOpetBottomRowBit) {
      b->Move(20 + 51 * row++, 323);
    } else {
      b->Move(201 + 58 * (grid % 2), 157 + 53 * (grid / 2));
      ++grid;
    }
  }
}

bool COtherPetWndQ::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("COtherPetWndQ::Msg");
  if (code == CN_CLICK && data && reinterpret_cast<CControl*>(data) == m_pSwitch) {
    m_nView = m_nView == VIEW_SKILLS ? VIEW_PASSIVES : VIEW_SKILLS;
    Update();
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

// Leaves the closing to the handler of the posted message instead of calling the base class.
void COtherPetWndQ::OnClickCloseButton() { PostWnd(WND_OTHER_PET, 1, 0); }

// The other pet is not the own current pet: nothing to follow.
void COtherPetWndQ::Draw() { CCtrlWindowS::Draw(); }

void COtherPetWndQ::OnDraw() {
  GUARD("COtherPetWndQ::OnDraw");
  if (m_nState == STATE_S_SWITCHED || !g_pGlobalData) return;
  const tagGood& pet = g_pGlobalData->m_OPPet;
  const DWORD colour = 0xFFFFFFFF, first = 0xFF00FF00, second = 0xFFFFFF00;
  const int scene = static_cast<int>(pet.GetDword(kOpetScene) & 0xFFFF);
  // Drawn first, so that the texts and the figure lie over it. Scene 12 shows picture 6012, and
  // scene 0 falls back to 6001.
  DrawTexById(23, 123, kOpetSceneBase + (scene ? scene : 1), kOpetScenePack, 0xFFFFFFFF);
  char text[48];
  for (int i = 0; i < 4; ++i) {
    const int y = 54 + 18 * i;
    const int cap = pet.GetByte(kOpetCells[i].nCap);
    // A main number of 0 counts as unknown: the row shows question marks and its added points are
    // left out.
    if (!cap) {
      TextOut(244, y, "????", colour, 0, 0, 0, 1);
      continue;
    }
    std::snprintf(text, sizeof text, "%d", cap);
    TextOut(244, y, text, colour, 0, 0, 0, 1);
    // The gaps in this text are filled by the two numbers drawn over it at x = 268 and x = 292.
    TextOut(262, y, "+   /", colour, 0, 0, 0, 1);
    if (!pet.IsPet()) continue;  // only a pet has added points
    std::snprintf(text, sizeof text, "%d", OpetByte(pet, kOpetCells[i].nFirst));
    TextOut(268, y, text, first, 0, 0, 0, 1);
    std::snprintf(text, sizeof text, "%d", OpetByte(pet, kOpetCells[i].nSecond));
    TextOut(292, y, text, second, 0, 0, 0, 1);
  }
  char field[32] = {};
  pet.GetText(kOpetName, 16, field, sizeof field);
  TextOutAlign(134 - 60, 56, 120, field, 1, colour, 0, 0, 0, 1);
  pet.GetText(kOpetText, 16, field, sizeof field);
  TextOutAlign(134 - 60, 103, 120, field, 1, colour, 0, 0, 0, 1);
  std::snprintf(text, sizeof text, "%d", pet.GetByte(kOpetByte35));
  TextOut(262, 34, text, colour, 0, 0, 0, 1);
  std::snprintf(text, sizeof text, "%d/%d", pet.GetWord(kOpetIntimacy), pet.GetWord(kOpetIntimacyNext));
  TextOutAlign(162 - 50, 79, 100, text, 1, colour, 0, 0, 0, 1);
  std::snprintf(text, sizeof text, "%d", pet.GetWord(kOpetLevel));
  TextOutAlign(78 - 40, 79, 40, text, 2, colour, 0, 0, 0, 1);
  // The looks word names a creature; its high half picks the figure.
  const DWORD looks = (pet.GetDword(kOpetLooks) & ~0xFFu) | kOpetCreatureKind;
  // The low byte was replaced by the creature kind, so 0x00120005 has become 0x00120003. With an
  // empty high half there is no figure, and the bar, the trial line and the owner's texts are
  // skipped as well.
  if (!(looks >> 16)) return;
  const int cap = pet.GetByte(kOpetCells[0].nCap);
  // The casts keep the fraction that an integer division would drop, and the test of cap prevents
  // a division by zero.
  if (cap) DrawBar(32, 130, 10, static_cast<float>(pet.GetByte(kOpetVigourNow)) / static_cast<float>(cap), 0);
  if (OpetByte(pet, kOpetTrial)) {
    std::snprintf(text, sizeof text, "考验进阶 %d", OpetByte(pet, kOpetTrial));
    TextOut(35, 150, text, colour, 0, 0, 0, 1);
  }
  StepLooksFrame(kOpetActionRow, m_nFrameCounter, m_Looks.nFrame);
  std::memset(m_Looks.byAppearance, 0, sizeof m_Looks.byAppearance);
  // The word is spread over the first four bytes, low byte first: 0x00120003 becomes 03 00 12 00.
  // The bytes after them stay cleared.
  for (int i = 0; i < 4; ++i) m_Looks.byAppearance[i] = static_cast<BYTE>(looks >> (8 * i));
  m_Looks.nAction = 0;
  m_Looks.nDir = kOpetFigureDir;
  CFigurePainter::DrawLooks(m_nScreenX - 17, m_nScreenY + 113, m_Looks, 0);
  const tagOtherPetInfo& owner = g_pGlobalData->m_OtherPetInfo;
  TextOut(57, 364, owner.szOwnerText1, colour, 0, 0, 0, 1);
  TextOut(170, 364, owner.szOwnerText2, colour, 0, 0, 0, 1);
  if (owner.wOwnerNumber) {
    std::snprintf(text, sizeof text, "%d", owner.wOwnerNumber);
    TextOut(288, 364, text, colour, 0, 0, 0, 1);
  }
}

// ---- CItemPropWnd ------------------------------------------------------------

CItemPropWnd::CItemPropWnd() : m_pGood(new tagGood) {}

CItemPropWnd::~CItemPropWnd() { delete m_pGood; }

// Has to run before OnCreate, which passes the copy to the tip only once. Copying means that the
// sender's record need not outlive this call.
void CItemPropWnd::TakeHandArgument(intptr_t arg) {
  const auto* item = reinterpret_cast<const tagGood*>(arg);
  if (item) {
    m_pGood->CopyFrom(*item);
  } else {
    m_pGood->Clear();
  }
}

void CItemPropWnd::OnCreate() {
  GUARD("CItemPropWnd::OnCreate");
  SetCloseButton(0, kPropCloseY, kPropCloseLook);
  m_pTip = new CCtrlTip;
  AddControl(m_pTip, -1);
  m_pTip->Create(this);
  m_pTip->Move(0, kPropTipY);
  m_pTip->DumpInfo(m_pGood);
  m_pTip->SetShow(1);
  // The window takes its size from the tip, so the tip must be filled first. A tip of 200 by 150
  // gives a window of 200 by 167, and the close button, made at x = 0, then moves to x = 180.
  ReSize(m_pTip->m_nWidth, m_pTip->m_nHeight + kPropTipY);
  if (m_pCloseButton) m_pCloseButton->Move(m_nWidth - kPropCloseRight, kPropCloseY);
}

void CItemPropWnd::OnClickCloseButton() { PostWnd(WND_ITEM_PROPERTIES, 0, 0); }
