// The HUD monitor's life, its feature buttons, the codes it answers, its menus
// and the assistant's mouse handling (its drawing is in MonitorWndDraw.cpp).
#include "mainwnd/MonitorWnd.h"

#include <cstdio>
#include <cstring>

#include "controls/CtrlGoodIcon.h"
#include "engine/core/Config.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/Input.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/Graphic.h"
#include "model/events/EventData.h"
#include "gui/CtrlButton.h"
#include "gui/MenuManager.h"
#include "model/guild/GuildRequests.h"
#include "model/help/HelpState.h"
#include "model/house/HouseData.h"
#include "mainwnd/LoudSpeakerWnd.h"
#include "mainwnd/IGFCallBack.h"
#include "mainwnd/MainWnd.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/bytes/ByteReader.h"
#include "platform/modules/Modules.h"
#include "platform/win32/Clock.h"
#include "model/restaurant/RestaurantMgr.h"
#include "model/shop/ShopData.h"
#include "world/AutoFight.h"
#include "world/AutoSendMail.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace {

// A feature button: its slot, look and tip; the first row ends with the
// community button.
struct SMonitorButton {
  int nSlot;
  int nLook;
  const char* szTip;
};
// The order here is the layout order: CreateButtons walks the table once, placing buttons from
// right to left, and starts the second row when it reaches the handbook entry. Moving an entry
// across that one changes its row.
const SMonitorButton kMonitorButtons[] = {
    {CMonitorWndQ::SLOT_EASY_PLAY, 100, "轻松玩奥维"},     {CMonitorWndQ::SLOT_MALL, 493, "点击后打开奥维商城"},
    {CMonitorWndQ::SLOT_GUILD, 793, "旅团相关"},          {CMonitorWndQ::SLOT_GARDEN, 842, "奥维花园"},
    {CMonitorWndQ::SLOT_RESTAURANT, 972, "魔幻餐厅"},     {CMonitorWndQ::SLOT_VELTRIM, 1015, "维岚堡"},
    {CMonitorWndQ::SLOT_HANDBOOK, 652, "精灵家居图册"},   {CMonitorWndQ::SLOT_HUNDRED_GRID, 884, "百人藏宝格"},
    {CMonitorWndQ::SLOT_CAPSULE, 4080, "点击后打开扭蛋机"}, {CMonitorWndQ::SLOT_SAFE_PACK, CMonitorWndQ::kSafePackLook, "保保箱"},
    {CMonitorWndQ::SLOT_BABY, 4086, "生儿育女"},
};
constexpr float kButtonScale = 0.8f;
constexpr int kButtonRight = 120;  // the rows end this far from the screen's right edge
constexpr int kFirstRowY = 25, kSecondRowY = 60;
constexpr int kSecondGuideStep = 47, kMallGuideStep = 34, kLateMallGuideStep = 47;
constexpr int kGardenGuideTarget = 26, kHouseGuideTarget = 10;
constexpr int kMonitorGuideStep = 44;

// Status bits of the player the HUD reads.
constexpr int kEasyPlayStatusBit = 9;
// Gates two entries of the easy-play menu, auto fight and the settings. The button itself depends
// on bit 9, so the menu can open without these two.
constexpr int kAutoPlayStatusBit = 10;
constexpr int kContractStatusBit = 11;
constexpr int kShowFeatureButtons = 1 << 3;
constexpr int kSmartMailLevel = 10;

// The assistant's place on a new window, by the screen width.
constexpr int kAssistantX800 = 665, kAssistantY800 = 455;
constexpr int kAssistantX = 927, kAssistantY = 615;
constexpr int kAssistantGrab = 44;  // the picture follows the pointer this far up and left
const char kElfX[] = "ElfX";
const char kElfY[] = "ElfY";

// Reply types of the easy-play menu (3100) and the assistant menu (1312).
enum : intptr_t { EASY_AUTO_FIGHT = 0, EASY_DOUBLE_EXP = 2, EASY_MARBLES = 3, EASY_SMART_MAIL = 4, EASY_SETTINGS = 5 };
// These travel as the item index in CallMenu and come back as the type of MW_ASSISTANT, so both
// sides must keep the same numbers.
enum : intptr_t { ASSISTANT_HIDE = 5, ASSISTANT_MOVE = 7, ASSISTANT_WORDS = 9 };
// The same numbers as EASY_AUTO_FIGHT and EASY_SMART_MAIL, but sent with BC_AUTO_FIGHT_CHOICE:
// OnEasyPlay asks first where the two helpers conflict, and OnAutoFightChoice carries the choice
// out.
enum : intptr_t { CHOICE_AUTO_FIGHT = 0, CHOICE_SMART_MAIL = 4 };
constexpr int kFarewellTip = 5;
constexpr intptr_t kAssistantHelp = 5;  // the assistant window's help type

// The monitor's code 3076 by type.
enum : intptr_t { HINT_NEW = 0, HINT_LOUDSPEAKER = 1, HINT_TREASURE_BAG = 2, HINT_HUNDRED_GRID = 3, HINT_AWARD = 4 };

constexpr int kDoubleExpCard = 3233;
constexpr intptr_t kHotSaleToggle = 1;
constexpr WORD kGardenView = 4;
constexpr DWORD kContractStart = 2, kContractStop = 3;
constexpr WORD kGuildRanking = 1;
constexpr int kTreasureBagClass = 278, kTreasureBagShape = 3;
// Upper bound of the scan in DoOpenBag, which indexes straight from the pack head; it must not
// exceed the records stored there.
constexpr int kMonitorBagRecords = 43;

const char kAskAutoFight[] = "你现在将激活自动战斗并关闭智能送信！";
const char kAskSmartMail[] = "你现在将开启智能送信并停止自动战斗！";
const char kAskStopMarbles[] = "你现在要取消使用强效弹珠吗？";
const char kNoMarbles[] = "你的包裹中没有你可以用的弹珠。\n你可以到各大村庄的强效弹珠供应商处购买。";
// Used as a snprintf format with one int argument, so the text must keep exactly one %d.
const char kUseMarbles[] = "你的包裹中有%d颗可以使用的强效弹珠，\n你现在要使用吗？";
const char kNoGuild[] = "请到龙隐村拜访旅团管理员彩菱（192,114），可以创建旅团和加入旅团。";
const char kOpenTreasureBag[] = "你确定要开启包裹中的百宝袋吗？";

void HudConfirm(const char* text, intptr_t code, intptr_t type) { CMsgBoxMgr::PopSimpleComfirm(text, code, type, 0, 0, 4, 5); }

CCharacter* Me() { return g_pCharacter; }
// Null until the global data exists. The two helpers below rely on that: AutoFightOn then answers
// false and SetAutoFight does nothing.
CXmlAutoPickMgr* AutoPick() { return g_pGlobalData ? &g_pGlobalData->m_AutoPick : nullptr; }
bool AutoFightOn() { return AutoPick() && AutoPick()->IsAutoFlagOn(AUTOPICK_AUTO_FIGHT); }
void SetAutoFight(bool on) {
  if (AutoPick()) AutoPick()->SetAutoFlagOn(AUTOPICK_AUTO_FIGHT, on);
}
// 0 also stands for no player. State 1 is the one that lets auto fight run in OnAutoFightChoice; 2
// is written there when smart mail takes over.
int ContractState() { return Me() ? Me()->m_Values.nContractState : 0; }

// The index arrives in Msg as the type and sub as the data. The assistant's hide entry, for
// example, comes back as type 5 with data 0.
void AddHudMenuItem(CMenuManager& menu, UINT code, int index, intptr_t sub, const char* text) {
  tagMenuItem item{};
  menu.AddItem(item.Set(code, index, sub, text));
}

// The player's own guild, as the server's guild message names it; empty without one.
const std::string& OwnGuildName() {
  // The function returns a reference, so the empty fallback has to be static; a local string would
  // be gone when the caller reads it.
  static const std::string kNone;
  return g_pGameData ? g_pGameData->m_GuildData.guildName : kNone;
}

}  // namespace

// DoOpenBag posts the address of this object, so its static storage keeps the pointer valid
// whenever the receiver reads it.
const PopNoticeData CMonitorWndQ::kTreasureBagOffer = {
    3656, 0, 70, "百宝袋里什么都有，熊猫、开天、辟地、传说武器等等，只要打开就有机会获得。每个百宝袋2点券！"};

// One value shared by the whole class and handed out by reference, so callers both read and write
// it. It starts at -1, which equals no real second, so the first comparison finds a change.
int& CMonitorWndQ::LastShownSecond() {
  static int last = -1;
  return last;
}

CMonitorWndQ::CMonitorWndQ() {
  // A missing graphic object counts as the 800 wide screen, giving 665,455. Every other width,
  // 1024 or 1280 alike, gets 927,615.
  const bool narrow = !g_pGraphic || g_pGraphic->GetWidth() == 800;
  m_nAssistantX = narrow ? kAssistantX800 : kAssistantX;
  m_nAssistantY = narrow ? kAssistantY800 : kAssistantY;
}

// The assistant's place is written for other tools of the install; the
// window does not read it back.
CMonitorWndQ::~CMonitorWndQ() {
  GuardedCall("CMonitorWndQ::~CMonitorWndQ", __LINE__, [this] {
    m_pLoudSpeaker = nullptr;  // a child: the container deletes it
    SetConfigInt(kElfX, m_nAssistantX);
    SetConfigInt(kElfY, m_nAssistantY);
  });
}

void CMonitorWndQ::OnCreate() {
  GUARD("CMonitorWndQ::OnCreate");
  if (g_pGraphic) ReSize(g_pGraphic->GetWidth(), g_pGraphic->GetHeight());
  m_nHpBarX = 550;
  m_nHpBarY = 0;
  m_dwWordsTick = GetTickCount();
  CreateButtons();
  if (g_nHelpAssistantAvailable) {
    // A button with no picture, hidden and disabled, so it takes no clicks. It serves as the
    // anchor that GetNewbieTipPos asks for the place of a guide tip.
    m_pAssistantButton = new CCtrlButtonS;
    AddControl(m_pAssistantButton, -1);
    m_pAssistantButton->Create(this, 0, 0, 0, 1);
    m_pAssistantButton->SetShow(0);
    m_pAssistantButton->SetEnable(0);
  }
  m_nNewbieAimStep = kMonitorGuideStep;
  m_pLoudSpeaker = new CLoudSpeakerWnd;
  AddControl(m_pLoudSpeaker, -1);
  m_pLoudSpeaker->Create(this, 0, 0, 0, 0, CS_NOBACK, 0, nullptr);
  // Must stay after CreateButtons: ShowButton skips empty slots, so running it earlier would leave
  // the new buttons without the visibility the player's flags call for.
  Msg(BC_HUD_BUTTONS, 0, 0);
}

// Right edges are the running value: at a width of 1024 the first button ends at 904, and each
// following one ends where the previous one begins. The slot array is filled here, and a slot left
// null is skipped by ShowButton and by the click search.
void CMonitorWndQ::CreateButtons() {
  const int screenWidth = g_pGraphic ? g_pGraphic->GetWidth() : m_nWidth;
  int right = screenWidth - kButtonRight, y = kFirstRowY;
  for (const SMonitorButton& b : kMonitorButtons) {
    // The status bit is tested once, at creation. Without it the slot stays null and the mall
    // button takes the place at the right end of the row.
    if (b.nSlot == SLOT_EASY_PLAY && !(GetSelfHelper() && GetSelfHelper()->CheckStatus(kEasyPlayStatusBit))) continue;
    if (b.nSlot == SLOT_HANDBOOK) {
      right = screenWidth - kButtonRight;
      y = kSecondRowY;
    }
    CCtrlButtonS* button = new CCtrlButtonS;
    AddControl(button, -1);
    button->Create(this, 0, y, b.nLook, b.nSlot == SLOT_EASY_PLAY ? 2 : 1);
    button->SetScale(kButtonScale);
    // The x of 0 given to Create is provisional, because the left edge depends on the button's own
    // width. That width is read after the scale is set, so this order must be kept.
    button->Move(right - button->m_nWidth, y);
    right -= button->m_nWidth;
    button->SetTips(b.szTip);
    button->m_bBlink = 1;
    // The mall's value is not final: BC_GUIDE_STEP switches it between 34 and 47 as the guide
    // advances. The other buttons keep 47.
    button->m_nNewbieMaskStep = b.nSlot == SLOT_MALL ? kMallGuideStep : kSecondGuideStep;
    if (b.nSlot == SLOT_MALL) button->m_nNewbieAimStep = kMallGuideStep;
    if (b.nSlot == SLOT_GARDEN) button->m_nGardenGuideAimStep = kGardenGuideTarget;
    if (b.nSlot == SLOT_HANDBOOK) button->m_nHomeGuideAimStep = kHouseGuideTarget;
    // Only the starting state is taken here; it shows whether smart mail was already active when
    // the window was created.
    if (b.nSlot == SLOT_EASY_PLAY) button->SetState(g_AutoSendMail.IsActive() ? 1 : 0);
    m_pButtons[b.nSlot] = button;
  }
}

// ---- codes ----------------------------------------------------------

bool CMonitorWndQ::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CMonitorWndQ::Msg");
  switch (code) {
    case CN_CLICK:
      for (int slot = 0; slot < kButtonSlots; slot++) {
        // The click carries the button's address as data. The null test comes first so that data 0
        // can't match an empty slot.
        if (m_pButtons[slot] && reinterpret_cast<intptr_t>(m_pButtons[slot]) == data) {
          OnButton(slot);
          return true;
        }
      }
      break;
    case MW_ASSISTANT:
      OnAssistantMenu(type, data);
      return true;
    case BC_MONITOR:
      switch (type) {
        case HINT_NEW: m_SysHint.GetNewMsg(); break;
        case HINT_LOUDSPEAKER:
          if (m_pLoudSpeaker) m_pLoudSpeaker->Refresh();
          break;
        case HINT_TREASURE_BAG: DoOpenBag(); break;
        case HINT_HUNDRED_GRID: DoOpenHundredGrid(); break;
        case HINT_AWARD:
          if (data) {
            // The server's message: its first two 32-bit words.
            ByteReader r(reinterpret_cast<const void*>(data), 8);
            // The order of the two reads is the message layout: delay first, then the packed word.
            // The caller must supply at least 8 readable bytes behind data.
            const DWORD delay = r.U32();
            const DWORD packed = r.U32();
            SetOnlineAward(delay, packed);
          }
          break;
        default: break;
      }
      return true;
    case BC_HUD_BUTTONS:
      // Bit 3 of the show flags, mask 8, decides for all feature buttons together. Without a
      // player they are hidden.
      ShowButtons(Me() && (Me()->GetShowFlags() & kShowFeatureButtons));
      return true;
    case BC_BLESSING:
      // The type is the number of hours from the easy-play menu: 1, 2 or 5. A type of 0 sends
      // nothing.
      if (type && g_pGameControl) g_pGameControl->SEND_Select_Kind(static_cast<WORD>(type));
      return true;
    case BC_VISIT_RESTAURANT:
      VisitRestaurant(reinterpret_cast<const char*>(data));
      return true;
    case BC_VISIT_GARDEN:
      // Data is the owner's name as a zero-terminated string, and the length sent leaves out the
      // terminator. DoGarden sends the same view request without a name.
      if (g_pGameControl && data) {
        MsgHeader head;
        head.param1 = kGardenView;
        const char* owner = reinterpret_cast<const char*>(data);
        g_pGameControl->SEND_Garden(head, owner, static_cast<int>(strlen(owner)));
      }
      return true;
    case BC_VISIT_VELTRIM:
      CIGFMgr::GetSingleton()->OpenVeltrim(GetIGFCallBack(), reinterpret_cast<const char*>(data));
      return true;
    case BC_EASY_PLAY:
      OnEasyPlay(type);
      return true;
    case BC_AUTO_FIGHT_CHOICE:
      OnAutoFightChoice(type, data);
      return true;
    case BC_COUNTDOWN:
      // Starting a countdown also switches off both clocks, so the caller need not clear them
      // first. The length is in milliseconds, as it runs from GetTickCount.
      m_dwCountStart = GetTickCount();
      m_dwCountLength = static_cast<DWORD>(type);
      m_nCountMode = static_cast<int>(data);
      m_bCountUp = m_bCountDown = false;
      return true;
    case BC_TIME_COUNT:
      OnTimeCount(type, data);
      return true;
    case BC_CONTRACT_WARNING_OK:
      if (Me()) Me()->m_Values.bContractLeave = 0;
      return true;
    case BC_GUIDE_STEP:
      // Types up to 36 give step 34, from 37 on 47. The case breaks instead of returning, so the
      // base window still receives the guide step.
      if (m_pButtons[SLOT_MALL]) m_pButtons[SLOT_MALL]->m_nNewbieMaskStep = type < 37 ? kMallGuideStep : kLateMallGuideStep;
      break;
    case BC_GUILD_RANK:
      if (g_pGameControl) g_pGameControl->SEND_ASSNRANK_Info(kGuildRanking);
      return true;
    case BC_GUILD_FUNCTIONS:
      OnGuildFunctions();
      return true;
    case BC_GUILD_CREATE:
      PostWnd(WND_GUILD_EDIT, 2, 0);
      return true;
    default:
      break;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

void CMonitorWndQ::OnButton(int slot) {
  // The first click ends the blinking started in CreateButtons. The slot is used without a null
  // test, since Msg calls this only after matching a real button.
  m_pButtons[slot]->m_bBlink = 0;
  switch (slot) {
    case SLOT_EASY_PLAY: CallEasyPlayMenu(); break;
    case SLOT_MALL: CTradeHelper::OpenMall(); break;
    case SLOT_GUILD: CallGuildMenu(); break;
    case SLOT_GARDEN: DoGarden(); break;
    case SLOT_RESTAURANT: DoRestaurant(); break;
    case SLOT_VELTRIM: DoVeltrim(); break;
    case SLOT_HANDBOOK:
      if (Me() && Me()->IsMagicCabinOpen()) g_SeriesContentMgr.OpenBook();
      break;
    case SLOT_HUNDRED_GRID: DoOpenHundredGrid(); break;
    // The button's own address goes along as data to the window being opened.
    case SLOT_CAPSULE: PostWnd(WND_NEW_EGG_SELECT, 0, reinterpret_cast<intptr_t>(m_pButtons[slot])); break;
    case SLOT_SAFE_PACK: DoSafePack(); break;
    case SLOT_BABY:
      if (g_pGameControl) g_pGameControl->SEND_Baby_Open();
      break;
    default: break;
  }
}

void CMonitorWndQ::ShowButtons(bool show) {
  for (int slot = 0; slot < kButtonSlots; slot++) ShowButton(slot, show);
}

// A button whose pictures are reloaded by a change of its enabled state keeps its scale.
void CMonitorWndQ::ShowButton(int slot, bool show) {
  CCtrlButtonS* button = m_pButtons[slot];
  if (!button) return;
  button->SetShow(show);
  // The enabled flag is compared as a truth value with the wanted one. When nothing changes, the
  // reload and the second scaling are both avoided.
  if ((button->m_bEnabled != 0) == show) return;
  button->SetEnable(show);
  button->SetScale(kButtonScale);
}

void CMonitorWndQ::OnEasyPlay(intptr_t type) {
  CCharacter* me = Me();
  switch (type) {
    case EASY_AUTO_FIGHT:
      // The question appears only when smart mail is running and auto fight is off, because
      // switching on would then end the mail. Otherwise the choice goes straight to
      // OnAutoFightChoice.
      if (AutoFightOn() || !g_AutoSendMail.IsActive()) Msg(BC_AUTO_FIGHT_CHOICE, CHOICE_AUTO_FIGHT, 0);
      else HudConfirm(kAskAutoFight, BC_AUTO_FIGHT_CHOICE, CHOICE_AUTO_FIGHT);
      break;
    case EASY_DOUBLE_EXP:
      PostWnd(AUTO_HOT_SALE_CONFIRM, kHotSaleToggle, kDoubleExpCard);
      break;
    case EASY_MARBLES:
      if (me && me->m_SelfHelper.GetAutoHoodle()) {
        HudConfirm(kAskStopMarbles, MB_SMART_MARBLES, 0);
      } else if (!me || me->m_Values.nUsableMarbles <= 0) {
        CMsgBoxMgr::PopSimpleAlert(kNoMarbles, 0, 0, 0, 0);
      } else {
        char text[160];
        snprintf(text, sizeof text, kUseMarbles, me->m_Values.nUsableMarbles);
        HudConfirm(text, MB_SMART_MARBLES, 0);
      }
      break;
    case EASY_SMART_MAIL:
      // The mirror of the auto fight case: it asks when switching mail on would stop a running
      // auto fight, and switching mail off needs no question.
      if (!g_AutoSendMail.IsActive() && AutoFightOn()) HudConfirm(kAskSmartMail, BC_AUTO_FIGHT_CHOICE, CHOICE_SMART_MAIL);
      else Msg(BC_AUTO_FIGHT_CHOICE, CHOICE_SMART_MAIL, 0);
      break;
    case EASY_SETTINGS:
      PostWnd(WND_HANDS_FREE, 2, 0);
      break;
    default:
      break;
  }
}

// Keeps auto fight and smart mail from running together: switching mail on clears the auto fight
// flag, and the last line stops mail whenever auto fight is on. Both the menu and the confirm
// boxes lead here with data 0.
void CMonitorWndQ::OnAutoFightChoice(intptr_t type, intptr_t data) {
  CCharacter* me = Me();
  if (type == CHOICE_SMART_MAIL) {
    // The choice is a toggle, so the wanted state comes from the current one. Switching mail off
    // ends here and does not bring auto fight back.
    const bool on = !g_AutoSendMail.IsActive();
    g_AutoSendMail.SetActive(on);
    if (!on) return;
    SetAutoFight(false);
    // A contract in state 1 is stopped along with auto fight. The local state moves to 2 at once,
    // without waiting for an answer to the request.
    if (me && me->m_Values.nContractState == 1) {
      me->m_Values.nContractState = 2;
      if (g_pGameControl) g_pGameControl->SEND_DarkContract(0, kContractStop);
    }
    return;
  }
  if (type != CHOICE_AUTO_FIGHT) return;
  // Without the contract bit auto fight is a plain local toggle. With it, data 0 only asks: a
  // start or stop request if a contract exists, else the contract window. The flag itself changes
  // when the code comes with nonzero data.
  if (!(GetSelfHelper() && GetSelfHelper()->CheckStatus(kContractStatusBit))) {
    SetAutoFight(!AutoFightOn());
  } else if (!data) {
    if (ContractState()) {
      if (g_pGameControl) g_pGameControl->SEND_DarkContract(0, AutoFightOn() ? kContractStop : kContractStart);
    } else {
      PostWnd(WND_DARK_CONTRACT, 1, 0);
    }
  } else {
    // The flag is set from the contract state and not toggled, so receiving the code twice gives
    // the same result: on for state 1, off for any other.
    SetAutoFight(ContractState() == 1);
  }
  // Tests the flag as it stands now, so a request that has not yet changed it leaves smart mail
  // alone.
  if (AutoFightOn()) g_AutoSendMail.SetActive(false);
}

// Data 0 clears everything; 1 and 4 start the countdown in modes 1 and 2;
// 2 starts the count-up clock and 3 the count-down clock of `type` ms.
void CMonitorWndQ::OnTimeCount(intptr_t type, intptr_t data) {
  // The two clocks start from the player's clock value, while the countdown of cases 1 and 4
  // starts from GetTickCount. The two time bases must not be mixed when the remaining time is
  // worked out.
  const DWORD clock = Me() ? Me()->m_Values.dwPlayerClock : 0;
  switch (data) {
    case 0:
      m_dwCountStart = m_dwCountLength = 0;
      m_bCountUp = m_bCountDown = false;
      break;
    case 1: Msg(BC_COUNTDOWN, type, 1); break;
    case 2:
      // Starting one clock switches the other off, so at most one of the two flags is set.
      m_bCountUp = true;
      m_dwCountUpStart = clock;
      m_bCountDown = false;
      break;
    case 3:
      m_bCountDown = true;
      m_dwCountDownStart = clock;
      m_dwCountDownLength = static_cast<DWORD>(type);
      m_bCountUp = false;
      break;
    case 4: Msg(BC_COUNTDOWN, type, 2); break;
    default: break;
  }
}

void CMonitorWndQ::OnGuildFunctions() {
  if (!Me()) return;
  // The groups are requested when none are held yet, but nothing waits for the reply: the next
  // test uses the guild name already stored.
  if (Me()->m_GuildMgr.groups.empty()) SendGuildRequest(GUILD_REQ_ASK);
  if (OwnGuildName().empty()) CMsgBoxMgr::PopSimpleAlert(kNoGuild, 0, 0, 0, 0);
  else PostWnd(AUTO_GUILD_FUN, AUTO_TYPE_TOGGLE, 0);
}

void CMonitorWndQ::OnAssistantMenu(intptr_t type, intptr_t data) {
  switch (type) {
    case ASSISTANT_HIDE: {
      if (!g_nHelpAssistantAvailable) return;
      // Data 0 hides the assistant, and a second hide changes nothing here because the tick is
      // already set. The order matters: UpdateAssWords removes the front tip, so the farewell has
      // to be pushed after it.
      if (!data && !m_dwAssistantHidden) {
        if (g_pGlobalData) g_pGlobalData->m_AssTip.ClearTips();
        UpdateAssWords(0);
        if (g_pGlobalData) g_pGlobalData->m_AssTip.PushAssTip(kFarewellTip, nullptr, 0);
        // The tick doubles as the hidden flag: the right button handlers test it against zero, and
        // nonzero data sets it back to zero.
        m_dwAssistantHidden = GetTickCount();
      } else if (data) {
        m_dwAssistantHidden = 0;
      }
      // Only data 1 counts as on. The result goes both to the running configuration, which
      // AssistantShown reads, and to the saved setting.
      const bool on = data == 1;
      if (g_pGameData) g_pGameData->m_Config.m_bElfOn = on;
      SetConfigString("ElfOn", on ? "Yes" : "No");
      PostWnd(WND_ELF, kAssistantHelp, 0);
      break;
    }
    // Only arms the move. OnMouseMove then carries the picture until one of the button handlers
    // clears the flag.
    case ASSISTANT_MOVE: m_bMoveAssistant = 1; break;
    case ASSISTANT_WORDS: UpdateAssWords(1); break;
    default: break;
  }
}

// ---- operations ----------------------------------------------------------

void CMonitorWndQ::UpdateRestaurantState() { m_nRestaurantState = Me() && (Me()->m_Values.dwFeatureFlags & 1) ? 2 : 1; }

// 2 when the player has the feature's bit, 1 when not or without a player. DoVeltrim puts it back
// to 0 after a click.
void CMonitorWndQ::UpdateVeltrimState() { m_nVeltrimState = Me() && (Me()->m_Values.dwFeatureFlags & 2) ? 2 : 1; }

// A delay of 0 withdraws the award. The number sits in the upper 16 bits and counts from zero:
// packed 0x00020000 gives award 3.
void CMonitorWndQ::SetOnlineAward(DWORD delay, DWORD packed) {
  m_bAwardPending = 0;
  if (!delay) return;
  m_bAwardPending = 1;
  m_nAwardNumber = static_cast<int>(packed >> 16) + 1;
  m_dwAwardEnd = GetTickCount() + delay;
}

// The front tip goes; the words run again from now, and when no tip is left
// an automatic call asks for a random short one.
void CMonitorWndQ::UpdateAssWords(int automatic) {
  constexpr int kRandomShortTip = 3;
  m_dwWordsTick = GetTickCount();
  m_bWordsEnabled = 1;
  if (!g_pGlobalData) return;
  CAssTipMgr& tips = g_pGlobalData->m_AssTip;
  tips.PopTip();
  if (!tips.HasTip() && automatic) tips.PushAssTip(kRandomShortTip, nullptr, 0);
}

// Reached from the feature button as well as from the monitor's hint code, so both routes send the
// same request and set the same flag.
void CMonitorWndQ::DoOpenHundredGrid() {
  if (g_pGameControl) g_pGameControl->SEND_OperHundredGrid(0, 0);
  g_bHundredGridRequested = 1;
}

// With the personal data bound (bit 17 of the player's setting word, not of
// the status word, whose bit 17 marks a timed event) the box is asked for at
// once; otherwise the options come first.
void CMonitorWndQ::DoSafePack() {
  constexpr int kSafePackBoundBit = 17;
  CCharacter* me = g_pCharacter;
  if (!me) return;
  if (me->m_dwLockWord >> kSafePackBoundBit & 1) {
    if (g_pGameControl) g_pGameControl->SEND_SAFEPACK_OPER(0, nullptr, 0);
    return;
  }
  // Something still in hand is returned before the options window is asked for.
  if (me->m_nHoldMode != 0) CCtrlGoodIcon::ReturnItems(0, 0);
  PostWnd(WND_SAFE_PACK_SUBMIT, 1, 0);
}

// Veltrim, the garden and the restaurant exclude each other: opening one from its button closes
// the other two. A click while it is open closes it and leaves the others as they are.
void CMonitorWndQ::DoVeltrim() {
  CIGFMgr* igf = CIGFMgr::GetSingleton();
  if (igf->IsVeltrimOpen()) {
    igf->CloseVeltrim();
  } else {
    igf->OpenVeltrim(GetIGFCallBack(), g_pGameData ? g_pGameData->GetCharName() : "");
    PostWnd(AUTO_GARDEN, AUTO_TYPE_CLOSE, 0);
    PostWnd(AUTO_RESTAURANT, AUTO_TYPE_CLOSE, 0);
  }
  m_nVeltrimState = 0;
}

void CMonitorWndQ::DoGarden() {
  // An open garden window makes the click a close, and the function ends before any request goes
  // out or the garden state is reset.
  if (g_pMainWnd && g_pMainWnd->FindAutoWnd(AUTO_GARDEN)) {
    PostWnd(AUTO_GARDEN, AUTO_TYPE_CLOSE, 0);
    return;
  }
  m_nGardenState = 0;
  if (g_pGameControl) {
    MsgHeader head;
    head.param1 = kGardenView;
    g_pGameControl->SEND_Garden(head);
  }
  CIGFMgr::GetSingleton()->CloseVeltrim();
  PostWnd(AUTO_RESTAURANT, AUTO_TYPE_CLOSE, 0);
}

void CMonitorWndQ::DoRestaurant() {
  if (g_pMainWnd && g_pMainWnd->FindAutoWnd(AUTO_RESTAURANT)) {
    PostWnd(AUTO_RESTAURANT, AUTO_TYPE_CLOSE, 0);
    return;
  }
  m_nRestaurantState = 0;
  // Without a player the name passed is empty.
  EnterRestaurant(Me() ? Me()->GetName() : "");
  CIGFMgr::GetSingleton()->CloseVeltrim();
  PostWnd(AUTO_GARDEN, AUTO_TYPE_CLOSE, 0);
}

void CMonitorWndQ::DoOpenBag() {
  // The loop condition also tests the pointer, so a missing pack goes straight to the offer at the
  // end.
  const tagGood* bag = CCtrlGoodIcon::FindPackHead(1);
  for (int i = 0; bag && i < kMonitorBagRecords; i++) {
    // Records with serial 0 are passed over. The first matching bag ends the search, so several
    // bags in the pack lead to one question, and its serial is what the confirmation carries.
    if (bag[i].GetSerial() && bag[i].GetStdMode() == kTreasureBagClass && bag[i].GetShape() == kTreasureBagShape) {
      HudConfirm(kOpenTreasureBag, MW_USE_ITEM, static_cast<intptr_t>(bag[i].GetSerial()));
      return;
    }
  }
  PostWnd(AUTO_AUTO_SALE, AUTO_TYPE_OPEN, reinterpret_cast<intptr_t>(&kTreasureBagOffer));
}

// ---- menus ----------------------------------------------------------

void CMonitorWndQ::ShowMenuAtPointer() {
  if (!g_pGameData) return;
  CMenuManager& menu = g_pGameData->m_MenuManager;
  // Closes the list that the caller opened with BeginMenu, so all items have to be added before
  // this function is called.
  menu.EndMenu();
  if (g_pMainWnd) {
    menu.m_nX = g_pMainWnd->m_nPointerX;
    menu.m_nY = g_pMainWnd->m_nPointerY;
  }
  PostWnd(CN_POPUPMENU, 1, reinterpret_cast<intptr_t>(m_pParent));
}

void CMonitorWndQ::CallEasyPlayMenu() {
  if (!g_pGameData) return;
  CMenuManager& menu = g_pGameData->m_MenuManager;
  CCharacter* me = Me();
  menu.BeginMenu();
  if ((GetSelfHelper() && GetSelfHelper()->CheckStatus(kAutoPlayStatusBit))) {
    // The text follows three states: running, contract present but not running, and neither. The
    // index is the same in all of them, and OnEasyPlay receives only the index, so it works out
    // the action from the state at the time of the click.
    if (AutoFightOn()) AddHudMenuItem(menu, BC_EASY_PLAY, EASY_AUTO_FIGHT, 0, "停止自动战斗");
    else if (ContractState()) AddHudMenuItem(menu, BC_EASY_PLAY, EASY_AUTO_FIGHT, 1, "激活自动战斗");
    else AddHudMenuItem(menu, BC_EASY_PLAY, EASY_AUTO_FIGHT, 0, "设置自动战斗");
  }
  AddHudMenuItem(menu, BC_EASY_PLAY, EASY_DOUBLE_EXP, 0, "购买双倍经验卡");
  if (me && me->m_SelfHelper.GetAutoHoodle()) AddHudMenuItem(menu, BC_EASY_PLAY, EASY_MARBLES, 0, "关闭智能使用弹珠");
  else AddHudMenuItem(menu, BC_EASY_PLAY, EASY_MARBLES, 1, "开启智能使用弹珠");
  // Level 10 is included: at 9 the entry is absent, at 10 it appears.
  if (me && me->GetLevel() >= kSmartMailLevel) {
    if (g_AutoSendMail.IsActive()) AddHudMenuItem(menu, BC_EASY_PLAY, EASY_SMART_MAIL, 0, "关闭智能送信");
    else AddHudMenuItem(menu, BC_EASY_PLAY, EASY_SMART_MAIL, 1, "开启智能送信");
  }
  if ((GetSelfHelper() && GetSelfHelper()->CheckStatus(kAutoPlayStatusBit))) AddHudMenuItem(menu, BC_EASY_PLAY, EASY_SETTINGS, 1, "高级设置");
  const struct {
    int nHours;
    const char* szText;
  } blessings[] = {{1, "领取一小时祝福"}, {2, "领取两小时祝福"}, {5, "领取五小时祝福"}};
  // The hours serve as the item index, which is how they reach the BC_BLESSING request.
  for (const auto& b : blessings) AddHudMenuItem(menu, BC_BLESSING, b.nHours, 0, b.szText);
  AddHudMenuItem(menu, CN_POPUPMENU, 0, 0, "关闭");
  ShowMenuAtPointer();
}

void CMonitorWndQ::CallGuildMenu() {
  if (!g_pGameData) return;
  CMenuManager& menu = g_pGameData->m_MenuManager;
  // The guild button's address goes along as each entry's data; Msg handles the three guild codes
  // without reading it.
  const intptr_t button = reinterpret_cast<intptr_t>(m_pButtons[SLOT_GUILD]);
  menu.BeginMenu();
  AddHudMenuItem(menu, BC_GUILD_FUNCTIONS, 1, button, "旅团功能");
  AddHudMenuItem(menu, BC_GUILD_RANK, 2, button, "旅团排行榜");
  // Offered while no guild name is known, which includes the time before the guild data has
  // arrived.
  if (!Me() || OwnGuildName().empty()) AddHudMenuItem(menu, BC_GUILD_CREATE, 3, button, "加入旅团");
  AddHudMenuItem(menu, CN_POPUPMENU, 0, 0, "关闭");
  ShowMenuAtPointer();
}

void CMonitorWndQ::CallMenu() {
  if (!g_pGameData) return;
  CMenuManager& menu = g_pGameData->m_MenuManager;
  menu.BeginMenu();
  AddHudMenuItem(menu, MW_ASSISTANT, ASSISTANT_HIDE, 0, "隐藏");
  AddHudMenuItem(menu, MW_ASSISTANT, ASSISTANT_MOVE, 0, "换个地方站");
  ShowMenuAtPointer();
}

// ---- the assistant and the mouse ----------------------------------------------------------

bool CMonitorWndQ::AssistantShown() const {
  if (!g_nHelpAssistantAvailable || !g_pGameData || !g_pGameData->m_Config.m_bElfOn) return false;
  // The assistant's picture gives way while its own window is open.
  if (g_pMainWnd && g_pMainWnd->m_pElfWnd) return false;
  const CNewBieGuideSeq* step = g_NewBieGuide.GetCurStep();
  // Hidden during guide steps 1 to 43. No step, step 0 and steps from 44 on leave it visible, so
  // step 34, the mall's, hides it.
  return !step || step->m_wStep == 0 || step->m_wStep >= kMonitorGuideStep;
}

bool CMonitorWndQ::InAssistant(int x, int y) const {
  const RECT& r = m_rcAssistant;
  // The rectangle is in screen coordinates while x and y are relative to the window, hence the
  // added origin. A right value of 0 or less means there is no picture to hit.
  return r.right > 0 && PointInRect(x + m_nScreenX, y + m_nScreenY, r.left, r.top, r.right, r.bottom);
}

void CMonitorWndQ::GetNewbieTipPos(int& x, int& y) {
  if (m_pAssistantButton) m_pAssistantButton->GetNewbieTipPos(x, y);
  else CCtrlWindowS::GetNewbieTipPos(x, y);
}

// The layer is transparent: only its buttons and the assistant's picture take
// the pointer, so clicks elsewhere reach the windows and the world below
// without raising the layer or taking the focus.
bool CMonitorWndQ::IsInMask(int x, int y) {
  // While the assistant is being moved the whole layer follows the pointer.
  if (m_bMoveAssistant || InAssistant(x, y)) return true;
  for (CControl* c = m_pFirstChild; c; c = c->m_pNext) {
    // Child positions are relative to this window, so no origin is added here. Hidden children and
    // those without width are skipped, so the tip anchor does not catch clicks.
    if (c->IsShow() && c->m_nWidth > 0 && PointInRect(x, y, c->m_nX, c->m_nY, c->m_nWidth, c->m_nHeight)) return true;
  }
  return false;
}

bool CMonitorWndQ::OnMouseMove(int x, int y) {
  if (m_bMoveAssistant) {
    // The grab offset puts the pointer inside the picture: a pointer at screen 500,300 places the
    // corner at 456,256.
    m_nAssistantX = x + m_nScreenX - kAssistantGrab;
    m_nAssistantY = y + m_nScreenY - kAssistantGrab;
  }
  return false;
}

bool CMonitorWndQ::OnLeftButtonDown(int x, int y) {
  // The flag is read before it is cleared, so the press that puts the assistant down is not also
  // treated as a click on it.
  const bool moving = m_bMoveAssistant != 0;
  m_bMoveAssistant = 0;
  if (moving || !InAssistant(x, y)) return false;
  return CCtrlWindowS::OnLeftButtonDown(x, y);
}

bool CMonitorWndQ::OnLeftButtonUp(int x, int y) {
  const bool moving = m_bMoveAssistant != 0;
  m_bMoveAssistant = 0;
  if (moving || !InAssistant(x, y)) return false;
  // A left release on the picture, outside a move, asks for the assistant's window.
  if (g_nHelpAssistantAvailable) PostWnd(WND_ELF, 1, 0);
  return CCtrlWindowS::OnLeftButtonUp(x, y);
}

bool CMonitorWndQ::OnRightButtonDown(int x, int y) {
  m_bMoveAssistant = 0;
  // While the assistant is hidden its rectangle may still be set, so the hidden tick is tested as
  // well.
  if (!InAssistant(x, y) || m_dwAssistantHidden) return false;
  return CCtrlWindowS::OnRightButtonDown(x, y);
}

bool CMonitorWndQ::OnRightButtonUp(int x, int y) {
  m_bMoveAssistant = 0;
  // The menu opens on release, not on press, and only for a visible assistant. The base window
  // receives the release in either case.
  if (InAssistant(x, y) && !m_dwAssistantHidden) CallMenu();
  return CCtrlWindowS::OnRightButtonUp(x, y);
}
