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
#include "world/NameLabels.h"
#include "world/ViewTextures.h"

namespace {

constexpr DWORD kLabelNpcFirstText = 0xC000FFFF, kLabelNpcFirstBox = 0xB4645F6E;
constexpr DWORD kLabelNpcSecondText = 0xC0730F00, kLabelNpcSecondBox = 0xB48CD2B4;
constexpr DWORD kLabelMonsterBox = 0x80000000;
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

bool Empty(const char* text) { return !text || !*text; }

// Labels near the top-left corner or off the screen are not drawn.
bool LabelOnScreen(int x, int y) {
  return (x > 10 || y > 10) && x >= 0 && y >= 0 && x < g_pGraphic->GetWidth() && y < g_pGraphic->GetHeight();
}

}  // namespace

void CopyClippedName(const char* source, char* target, int n, bool withDots) {
  if (!target) return;
  const int i = BoundedGbkCopy(target, std::max(n, 0) + 1, source);
  if (withDots && source && source[i]) std::strcpy(target + i, "...");
}

void CCtrlTip::DrawHumanInfo(int x, int y, DWORD color, const char* line1, const char* line2, int title, int iconKind,
                             int grade) {
  DrawPlayerLabel(x, y, color, line1, line2, title, iconKind, grade);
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
    DrawHumanInfo(me.m_nHeadX, me.m_nHeadY + me.m_nHeight - RiderLabelLift(nullptr), colour,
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
