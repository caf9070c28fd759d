// Name labels of characters in the world, drawn straight to the screen in
// the frame that asks for them: the player label (name, title and guild),
// NPC boxes and titles, monster names.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "controls/CtrlTip.h"
#include "controls/CtrlGoodIcon.h"
#include "controls/ItemTip.h"
#include "data/Good.h"
#include "engine/core/EngineSettings.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/Input.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/TexManage.h"
#include "engine/gfx/Texture.h"
#include "gui/CtrlWindow.h"
#include "net/GameControl.h"
#include "model/restaurant/RestaurantMgr.h"
#include "world/Character.h"
#include "world/Looks.h"
#include "world/MapArray.h"
#include "platform/win32/Window.h"
#include "world/SimpleCharacter.h"
#include "world/Mounts.h"
#include "world/ViewShared.h"
#include "world/ViewTextures.h"

namespace {

constexpr DWORD kLabelPlayerBox = 0xB4BEAA91;
constexpr DWORD kLabelFrame = 0x40000000;
constexpr DWORD kLabelNpcFirstText = 0xC000FFFF, kLabelNpcFirstBox = 0xB4645F6E;
constexpr DWORD kLabelNpcSecondText = 0xC0730F00, kLabelNpcSecondBox = 0xB48CD2B4;
constexpr DWORD kLabelSecondLineText = 0xC0FFFFFF;
constexpr DWORD kLabelMonsterBox = 0x80000000;
constexpr int kLabelIconPack = 4;
constexpr int kNpcTitleBytes = 14;
constexpr int kSignFirst = 101, kSignLast = 102;  // NPC figures of signs
constexpr int kTallNpc = 55, kTallNpcLift = 288;  // an NPC figure whose label stands this far up
constexpr int kStallPack = 19;
constexpr int kOwnShopPack = 8;  // its mode is the state of the player's own shop
constexpr WORD kStallStockQuery = 251;
constexpr DWORD kStallSelling = 0x80000;
constexpr int kStallRowHeight = 14;
constexpr int kChampionTextBytes = 128;
constexpr int kChampionLineWidth = 120;

// The second line's box by the grade byte.
struct SGradeBox {
  int below;
  DWORD color;
};
constexpr SGradeBox kGradeBoxes[] = {{5, 0xB469691E}, {10, 0xB400FF00}, {15, 0xB40096FF}, {20, 0xB4FF00FF}};
constexpr DWORD kTopGradeBox = 0xB4FF4600;

DWORD GradeBoxColor(int grade) {
  for (const SGradeBox& box : kGradeBoxes) {
    if (grade < box.below) return box.color;
  }
  return kTopGradeBox;
}

void LabelText(int x, int y, const char* text, DWORD color, BYTE outlined) {
  if (g_pFontCache && text && *text) g_pFontCache->DrawTextA(x, y, text, color, 1, 0, 0, outlined);
}

void LabelFill(DWORD color, int left, int top, int right, int bottom) {
  if (g_pGraphic) g_pGraphic->FillRect(color, left, top, right, bottom);
}

void LabelFrame(int left, int top, int right, int bottom) {
  if (g_pGraphic) g_pGraphic->DrawRect(kLabelFrame, left, top, right, bottom, 1);
}

bool Empty(const char* text) { return !text || !*text; }

// Labels near the top-left corner or off the screen are not drawn.
bool LabelOnScreen(int x, int y) {
  return (x > 10 || y > 10) && x >= 0 && y >= 0 && x < g_pGraphic->GetWidth() && y < g_pGraphic->GetHeight();
}

// Title frames: picture 2t + 5000 of pack 6 for a label with a second line,
// 2t + 4999 without; pictures from 6000 on are no title frames.
constexpr int kTitleFramePack = 6;
constexpr int kTitleFrameFirst = 4999, kTitleFrameEnd = 6000;
constexpr int kTitleStrip = 16;
// How far above the name line a frame's top lies, for the titles whose
// pictures sit otherwise.
struct STitleLift {
  int title;
  int withSecond, withoutSecond;
};
constexpr STitleLift kTitleLifts[] = {{163, 19, 18}, {165, 20, 21}};
constexpr int kTitleLift = 20;

int TitleLift(int title, bool second) {
  for (const STitleLift& lift : kTitleLifts) {
    if (lift.title == title) return second ? lift.withSecond : lift.withoutSecond;
  }
  return kTitleLift;
}

// The frame of title `title` around a label of half width h centred on x:
// the picture's left cap, as many 16-pixel strips of its middle as cover the
// label, its right cap. The caps are the picture's parts left and right of
// the 16 pixels at its centre. With a second line, a band of the grade's
// colour under the strips carries it. False when the title has no frame.
bool DrawTitleFrame(int x, int y, int h, int title, bool second, DWORD band) {
  // Titles beyond 500 name pictures from 6000 on (and may come from a text
  // read as a number: no overflow on the way).
  if (title <= 0 || title > (kTitleFrameEnd - kTitleFrameFirst) / 2 || !g_pGraphic) return false;
  const int picture = 2 * title + kTitleFrameFirst + (second ? 1 : 0);
  if (picture >= kTitleFrameEnd) return false;
  CTexture* frame = ViewTexNow(kTitleFramePack, picture);
  if (!frame) return false;
  const int width = frame->GetImageWidth(), height = frame->GetImageHeight();
  const int strip = std::min(kTitleStrip, width);
  const int leftCap = (width - strip) / 2, rightCap = width - strip - leftCap;
  const int strips = (2 * h + 15) / kTitleStrip;
  const int top = y - TitleLift(title, second);
  const int left = x - (leftCap + strips * strip + rightCap) / 2;
  const int stripsLeft = left + leftCap, stripsRight = stripsLeft + strips * strip;
  if (second) LabelFill(band, stripsLeft, top + 35, stripsRight, top + 51);
  g_pGraphic->DrawTextureRect(left, top, frame, 0, 0, leftCap, height, 0, 0, 0xFFFFFFFF);
  for (int at = stripsLeft; at < stripsRight; at += strip) {
    g_pGraphic->DrawTextureRect(at, top, frame, leftCap, 0, leftCap + strip, height, 0, 0, 0xFFFFFFFF);
  }
  g_pGraphic->DrawTextureRect(stripsRight, top, frame, leftCap + strip, 0, width, height, 0, 0, 0xFFFFFFFF);
  return true;
}

}  // namespace

void CopyClippedName(const char* source, char* target, int n, bool withDots) {
  if (!target) return;
  const int i = BoundedGbkCopy(target, std::max(n, 0) + 1, source);
  if (withDots && source && source[i]) std::strcpy(target + i, "...");
}

void CCtrlTip::DrawHumanInfo(int x, int y, DWORD color, const char* line1, const char* line2, int title, int iconKind,
                             int grade) {
  GUARD("CCtrlTip::DrawHumanInfo");
  CTexture* icon = nullptr;
  if (iconKind > 0 && g_pTexManage) icon = g_pTexManage->GetTex(0, kLabelIconPack, iconKind == 1 ? 253 : 254, 0, 0);
  const int iconWidth = icon ? icon->GetImageWidth() : 0;
  const bool second = !Empty(line2);
  const int h1 = (STRLEN(line1 ? line1 : "", 1) + iconWidth) / 2;
  const int h2 = second ? STRLEN(line2, 1) / 2 : 0;
  const int h = std::max(h1, h2);
  const DWORD secondBox = GradeBoxColor(grade);
  if (!DrawTitleFrame(x, y, h, title, second, secondBox)) {
    LabelFill(kLabelPlayerBox, x - h - 2, y - 2, x + h + 2, y + 14);
    if (second) {
      LabelFill(secondBox, x - h - 2, y + 14, x + h + 2, y + 28);
      LabelFrame(x - h - 3, y - 3, x + h + 3, y + 29);
    } else {
      LabelFrame(x - h - 3, y - 3, x + h + 3, y + 15);
    }
  }
  if (icon && g_pGraphic) g_pGraphic->DrawTex(x - h, y, icon, 0xFFFFFFFF);
  LabelText(x + iconWidth - h, y, line1, color, 1);
  if (second) LabelText(x - h2, y + (title ? 17 : 14), line2, kLabelSecondLineText, 0);
}

void CCtrlTip::DrawNPCInfo_Title(CSimpleCharacter* npc) {
  GUARD("CCtrlTip::DrawNPCInfo_Title");
  if (!npc || Empty(npc->GetShowName())) return;
  char name[kNpcTitleBytes + 4];
  CopyClippedName(npc->GetShowName(), name, kNpcTitleBytes, true);
  const char* title = npc->GetInfoText(11);
  DrawHumanInfo(npc->m_nHeadX, npc->m_nHeadY - 32, 0xFFFFFFFF, name, nullptr, title ? std::atoi(title) : 0, 0, 0);
}

void CCtrlTip::DrawCharLabel(CSimpleCharacter* character) {
  GUARD("CCtrlTip::DrawCharLabel");
  if (!character) return;
  const char* text = character->GetShowInfoText(6);
  if (Empty(text)) return;
  const int x = character->m_nHeadX, y = character->m_nHeadY, w = STRLEN(text, 1);
  LabelFill(kLabelPlayerBox, x + 32, y + 32, x + 34 + w, y + 46);
  LabelFrame(x + 31, y + 31, x + 35 + w, y + 47);
  LabelText(x + 32, y + 32, text, kLabelNpcFirstText, 1);
}

// The NPC box of one or two lines centred on x.
static void DrawNpcBox(int x, int y, const std::string& line1, const std::string& line2) {
  const int h = 3 * static_cast<int>(std::max(line1.size(), line2.size()));
  LabelFill(kLabelNpcFirstBox, x - h - 2, y - 2, x + h + 2, y + 14);
  LabelText(x - 3 * static_cast<int>(line1.size()), y, line1.c_str(), kLabelNpcFirstText, 0);
  if (line2.empty()) {
    LabelFrame(x - h - 3, y - 3, x + h + 3, y + 15);
    return;
  }
  LabelFill(kLabelNpcSecondBox, x - h - 2, y + 14, x + h + 2, y + 28);
  LabelText(x - 3 * static_cast<int>(line2.size()), y + 14, line2.c_str(), kLabelNpcSecondText, 0);
  LabelFrame(x - h - 3, y - 3, x + h + 3, y + 29);
}

// A stall's stock is listed while Ctrl and V are held over the stall the
// world view marks as hovered, when it sells and the player keeps none (the
// mode of the player's own shop pack is 0).
static bool StallStockWanted(const CSimpleCharacter& stall) {
  const bool held = g_pInput && g_pInput->IsKeyDown(VK_CONTROL) && g_pInput->IsKeyDown('V');
  const bool hovered = g_pMainRoot && g_pMainRoot->m_dwHoverId == stall.GetId();
  return held && hovered && (stall.GetStateBits() & kStallSelling) && CCtrlGoodIcon::GetPackMode(kOwnShopPack) == 0;
}

void CCtrlTip::DumpStallStock(const CSimpleCharacter& owner) {
  GUARD("CCtrlTip::DumpStallStock");
  const DWORD id = owner.GetId();
  m_nContentKind = 8;
  if (g_pCharacter && (m_dwContentKey != id || g_pCharacter->m_dwStallQueryId != id)) {
    CCtrlGoodIcon::ClearItems(kStallPack, 0);
    m_dwContentKey = id;
    if (g_pGameControl) g_pGameControl->SEND_PetSkill(static_cast<int32_t>(id), 4, kStallStockQuery, 0, 0);
    g_pCharacter->m_dwStallQueryId = id;
    g_pCharacter->m_bViewFlag = 1;
  }
  const char* header = "物品名称\t\t\t\t\t\t库存\t\t\t\t\t\t\t单价";
  const int width = STRLEN(header, 1) + 8;
  const tagGood* goods = CCtrlGoodIcon::FindPackHead(kStallPack);
  int rows = 0;
  for (int i = 0; goods && i < CCtrlGoodIcon::FindPackMax(kStallPack) && goods[i].GetSerial(); i++) rows++;
  const int screenWidth = g_pGraphic->GetWidth(), screenHeight = g_pGraphic->GetHeight();
  const int x = std::max(std::min(owner.m_nHeadX - width / 2, screenWidth - width), 0);
  const int y = std::min(owner.m_nHeadY, screenHeight - (rows + 1) * kStallRowHeight);
  const int bottom = y + (rows + 1) * kStallRowHeight;
  const DWORD theme = g_EngineSettings.InterfaceColor(1);
  LabelFill(theme, x, y, x + width, y + kStallRowHeight);
  LabelFill(kLabelMonsterBox, x, y + kStallRowHeight, x + width, bottom);
  g_pGraphic->DrawRect(theme, x, y, x + width, bottom, 1);
  LabelText(x + 4, y, header, g_EngineSettings.InterfaceColor(2), 0);
  for (int i = 0; i < rows; i++) {
    char name[GOOD_NAME_SIZE];
    goods[i].GetName(name, sizeof(name));
    const int count = goods[i].IsPet() ? 1 : std::max<int>(goods[i].GetAmount(), 1);
    const int rowY = y + (i + 1) * kStallRowHeight;
    LabelText(x + 4, rowY, name, 0xFFFFFFFF, 0);
    LabelText(x + 84, rowY, TipFormat("%5d\t%10d", count, goods[i].GetTagValue()).c_str(), 0xFFFFFFFF, 0);
  }
}

// NPCs named for a ranking show its champion.
struct SChampionNpc {
  const char* name;
  int code;
};
const SChampionNpc kChampionNpcs[] = {
    {"餐厅资金", 1157}, {"餐厅知名度", 1158}, {"厨师天赋", 1159}, {"厨师知名度", 1160}, {"建筑总等级第一", 1248}};

// The talk bubble's style by code.
int ChampionStyle(int code) {
  if (code == 1157 || code == 1158) return 1;
  return code == 1248 ? 142 : 25;
}

std::string ChampionText(int code) {
  if (code == 1248) {
    if (!g_pGameData) return std::string();
    const CGameData& data = *g_pGameData;
    return TipFormat("玩家角色名：%s\n主城等级：%d\n建筑总等级：%d", data.m_strCityName.c_str(), data.m_wCityLevel,
                     data.m_wCityBuildingLevel);
  }
  if (code < 1157 || code > 1160) return std::string();
  SChampionRecord r;
  if (!g_RestaurantMgr.GetChampionRecord(static_cast<DWORD>(code - 1156), r)) return std::string();
  const std::string owner = r.Owner(), restaurant = r.Restaurant(), chef = r.Chef();
  switch (code) {
    case 1157: return TipFormat("%s\n资金：%u\n掌柜：%s", restaurant.c_str(), r.Value(), owner.c_str());
    case 1158: return TipFormat("%s\n知名度：%u\n掌柜：%s", restaurant.c_str(), r.Value(), owner.c_str());
    case 1159:
      return TipFormat("%s\n厨师天赋：%u\n就职：%s\n掌柜：%s", chef.c_str(), r.Value(), restaurant.c_str(), owner.c_str());
    default:
      return TipFormat("%s\n厨师知名度：%u\n就职：%s\n掌柜：%s", chef.c_str(), r.Value(), restaurant.c_str(),
                       owner.c_str());
  }
}

// The two lines of a player label: the name with its custom, composed or
// second text, and the guild with its rank unless a custom title is shown.
// How far a player's label stands over its head anchor on a mount: up by the
// flying height of the mount it shows (a passenger its driver's), down 60
// pixels on the mounts that lower names.
static int RiderLabelLift(const CSimpleCharacter* c) {
  if (!g_pCharacter) return 0;
  const CCharacter& me = *g_pCharacter;
  const DWORD state = c ? c->GetStateBits() : me.GetStateBits();
  const int action = c ? c->m_CurAction.nKind : me.m_CurAction.nKind;
  int mount = tagAppearance::FromBytes(c ? &c->m_byInfo[CHAR_KIND] : me.GetInfo() + PLAYER_LOOKS).byMount;
  bool driverKnown = false;
  if ((state & 0x20000) && !(state & 0x10000)) {
    const int driverMount = DriverMountOf(c, driverKnown);
    if (driverKnown) mount = driverMount;
  }
  int lift = CanFly(c, action, nullptr, 0) && mount ? GetFlyHeightOf(mount) : 0;
  if (LowersName(mount, driverKnown)) lift -= 60;
  return lift;
}

struct SPlayerLabel {
  std::string line1, line2;
};

static SPlayerLabel PlayerLabel(const char* name, const char* custom, const char* composed, const char* second,
                                const char* guild, const char* rank, bool nameAlone) {
  SPlayerLabel label;
  name = name ? name : "";
  if (!Empty(custom)) {
    label.line1 = TipFormat("%s %s", name, custom);
  } else if (!Empty(composed)) {
    label.line1 = TipFormat("%s %s", name, composed);
  } else {
    label.line1 = nameAlone ? std::string(name) : TipFormat("%s %s", name, second ? second : "");
  }
  if (!Empty(guild) && Empty(custom)) label.line2 = TipFormat("%s [%s]", guild, rank ? rank : "");
  return label;
}

// The map's character records place no name colour, title icon or grade:
// other players' labels are white, without icon, on the lowest grade's box.
// The local player's own name takes the palette entry of its name-colour byte.
constexpr DWORD kLabelPlayerName = 0xFFFFFFFF;

void CCtrlTip::DrawCharChampionNpc(int code, int x, int y) {
  GUARD("CCtrlTip::DrawCharChampionNpc");
  const std::string text = ChampionText(code);
  if (text.empty()) return;
  std::vector<std::string> lines;
  ParseStringToMultiLine(text.substr(0, kChampionTextBytes).c_str(), kChampionLineWidth, 1, lines);
  const int size = CFontCacheD3D::GetFontSize(1), count = static_cast<int>(lines.size());
  const int rows = (count * size + 16) / 16;
  DrawTalkFrame(x, y, 4, rows, ChampionStyle(code));
  int lineY = y + ((rows * 16 - count * size) / 2) - rows * 16;
  for (const std::string& line : lines) {
    LabelText(x - 60, lineY, line.c_str(), 0xFF000000, 0);
    lineY += size;
  }
}

// Drawn this frame from the character's head point; the tooltip stays hidden.
void CCtrlTip::DumpChar(int id) {
  GUARD("CCtrlTip::DumpChar");
  m_nContentKind = 0;
  SetShow(0);
  if (!g_pGlobalData || !g_pGraphic) return;
  if (g_pCharacter && g_pCharacter->GetId() == static_cast<DWORD>(id)) {
    CCharacter& me = *g_pCharacter;
    BYTE title = 0;  // the first byte of text 11 names the title
    const SPlayerLabel label =
        PlayerLabel(me.GetShowName(), me.GetShowInfoText(8), me.m_SelfHelper.CompTitle1(0, me.GetId(), &title),
                    me.GetShowInfoText(1), me.GetShowInfoText(5), me.GetShowInfoText(6), false);
    const DWORD colour = g_pGameData ? g_pGameData->GetColor(me.GetNameColour()) : kLabelPlayerName;
    DrawHumanInfo(me.m_nHeadX, me.m_nHeadY + me.m_nHeadHeight - RiderLabelLift(nullptr), colour,
                  label.line1.c_str(), label.line2.empty() ? nullptr : label.line2.c_str(), title, 0, 0);
    return;
  }
  CSimpleCharacter* c = g_pGlobalData->m_MapArray.FindCharacter(static_cast<DWORD>(id));
  if (!c) return;
  const int x = c->m_nHeadX;
  int y = c->m_nHeadY;
  std::string line1, line2;
  const int figure = c->GetFigure();
  const bool sign = c->GetKind() == KIND_NPC && (figure == kSignFirst || figure == kSignLast);
  const bool house = c->GetKind() == KIND_NPC && (c->RecordU16(CHAR_WEAPON) >> 8) == 2;
  if (sign || house) {
    // A sign or a house shows its owner only while Ctrl and Alt are held.
    const char* owner = c->GetInfoText(4);
    const bool held = g_pInput && g_pInput->IsKeyDown(VK_CONTROL) && g_pInput->IsKeyDown(VK_MENU);
    if (!held || Empty(owner)) return;
    line1 = TipFormat(sign ? "%s的牌子" : "%s的小屋", owner);
    y += 64;
  } else if (c->GetKind() == KIND_NPC) {
    const char* name = c->GetInfoText(0);
    line1 = name ? name : "";
    const char* second = c->GetInfoText(1);
    const char* third = c->GetInfoText(2);
    if (!Empty(second)) line2 = TipFormat("%s %s", second, third ? third : "");
    y = c->m_nHeadY - (figure == kTallNpc ? kTallNpcLift : 32);
  } else if (c->GetKind() == KIND_PET && StallStockWanted(*c)) {
    DumpStallStock(*c);
    return;
  } else if (c->GetKind() != KIND_PLAYER && c->GetKind() != KIND_FOURTH) {
    const char* name = c->GetShowName();
    line1 = name ? name : "";
    y = c->m_nHeadY + c->m_nHeight / 2;
  } else {
    BYTE title = 0;
    const char* composed = g_pCharacter ? g_pCharacter->m_SelfHelper.CompTitle1(2, c->GetId(), &title) : nullptr;
    const bool hidden = c->HasShowFlag(0x100);
    SPlayerLabel label = PlayerLabel(c->GetShowName(), c->GetShowInfoText(8), composed, c->GetShowInfoText(1),
                                     c->GetShowInfoText(5), c->GetShowInfoText(6), c->HasMark(8));
    if (hidden && Empty(c->GetShowInfoText(8)) && Empty(composed)) label.line1.clear();
    y = c->m_nHeadY + c->m_nHeight - RiderLabelLift(c);
    if (!LabelOnScreen(x, y)) return;
    DrawHumanInfo(x, y, kLabelPlayerName, label.line1.c_str(), label.line2.empty() ? nullptr : label.line2.c_str(),
                  title, 0, 0);
    return;
  }
  if (!LabelOnScreen(x, y)) return;
  if (c->GetKind() == KIND_NPC) {
    for (const SChampionNpc& npc : kChampionNpcs) {
      if (std::strncmp(line1.c_str(), npc.name, 16) == 0) {
        DrawCharChampionNpc(npc.code, x, y);
        return;
      }
    }
    DrawNpcBox(x, y, line1, line2);
    return;
  }
  const int w = STRLEN(line1.c_str(), 1);
  LabelFill(kLabelMonsterBox, x - w / 2 - 2, y - 2, x + w / 2 + 2, y + 14);
  LabelText(x - w / 2, y, line1.c_str(), 0xFFFFFFFF, 0);
}
