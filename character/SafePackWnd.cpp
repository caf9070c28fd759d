/*
 * Runs three windows around a rented item storage: a slot grid, an option list and a form for a
 * name, mobile number and mail address. The grid reads one rent counter per row from the shared
 * pack trailer, locks empty slots whose counter is 0 and lowers the counters as it draws. A click
 * in the option list comes back as a message and becomes a server request, a message box or a
 * posted window code. The form checks its fields, asks for confirmation and only then sends them.
 * Windows are opened and closed by posting their code with 1 or 0, not by direct calls.
 */
#include "character/SafePackWnd.h"

#include <cstring>
#include <string>
#include <vector>

#include "controls/CtrlGoodIcon.h"
#include "data/PackContents.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/FontCache.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/PlainPanel.h"
#include "engine/game/RootPost.h"
#include "engine/game/RootWindow.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/bytes/ByteReader.h"
#include "world/Character.h"

namespace {

constexpr DWORD kSpWhite = 0xFFFFFFFF;
constexpr int kSpFont = 1;
// These go first in SEND_SAFEPACK_OPER and decide what the body holds: nothing for opening and
// unbinding, 6-byte entries for the layout, three texts split by zero bytes for binding.
enum : BYTE { SAFE_OP_OPEN = 0, SAFE_OP_LAYOUT = 1, SAFE_OP_BIND = 2, SAFE_OP_UNBIND_PHONE = 3 };

// ---- the storage window ----
constexpr int kSpStoreWidth = 500, kSpStoreHeight = 360;
constexpr int kSpStoreCloseX = 469, kSpStoreCloseY = 9;
constexpr int kSpSlotX = 30, kSpSlotDx = 55, kSpSlotY = 56, kSpSlotDy = 50;
constexpr int kSpTitleX = 87, kSpTitleY = 20;
constexpr int kSpLineX = 315, kSpLineY = 70, kSpLineGap = 20;
constexpr char kSpStoreTitle[] = "超级仓库";

// ---- the option window ----
constexpr int kSpOptionWidth = 400, kSpOptionHeight = 320;
constexpr int kSpOptionCloseX = 372, kSpOptionCloseY = 8;
constexpr int kSpTextX = 32, kSpTextY = 40, kSpTextWidth = 340, kSpTextHeight = 204;
constexpr int kSpOptionX = 32, kSpFirstUseOptionsY = 220, kSpChangeOptionsY = 60, kSpOptionGap = 16;
constexpr int kSpEsc = 27;
constexpr char kSpIntroduction[] =
    "    欢迎您使用“保保箱”，保保箱是经过大魔法师多年研究出来的全新产品。您可千万不要小看这个东西哦。它可以让你最多"
    "存放30件物品,并且保护你保保箱里的贵重物品不会丢失。\n    为了让更多的人体验到保保箱的神奇之处,大魔法师将免费送"
    "每个人5个空间位保保箱。使用保保箱需要将你的重要资料绑定,这样它就会认你为主人了。当你体验到保保箱的神奇之处时，"
    "我这还有空间位更大的保保箱，最多还可以扩大25个空间位，当然，你得付给我点卷作为我的资费，以后我将会研究出更多"
    "的好东西为您服务。\n";
constexpr char kSpChangeText[] = "请选择您需要更改的信息：";
constexpr char kSpWhyText[] =
    "绑定个人资料后，上线第一次打开保保箱时，必须输入服务器发送到绑定手机上的验证码才可以进入保保箱，要注意:\n1．\t上线"
    "第一次打开保保箱，需要验证一次，之后您可以正常使用保保箱，当您退出游戏再次进入打开保保箱需要验证。\n2．\t每次验证，"
    "需要使用魔法钥匙一次。（魔法钥匙在商场购买，1点点券可以使用十次）";
constexpr char kSpUnbindConfirm[] = "我们将发送确认信息到您前次申请的手机上，以验证本次操作的合法性。";
constexpr char kSpChangeFailed[] = "您的此次修改失败";
// The numbers are OPTION_ values, listed in display order; 4, leaving, stands in both lists.
// OnCreate passes the lengths 5 and 2 by hand, so a longer or shorter list needs a change there
// too.
constexpr int kSpFirstUseOptions[] = {0, 1, 2, 3, 4};
constexpr int kSpChangeOptions[] = {5, 4};
constexpr int kSpOkLook = 4, kSpCancelLook = 5;

// ---- the data form ----
constexpr int kSpInfoWidth = 280, kSpInfoHeight = 170;
constexpr int kSpEditX = 93, kSpEditY = 75, kSpEditDy = 22, kSpEditWidth = 166, kSpEditHeight = 14;
constexpr int kSpInfoOkX = 32, kSpInfoOkY = 143, kSpInfoCloseX = 202, kSpInfoCloseY = 143;
constexpr int kSpNoteX = 24, kSpNoteY = 26, kSpNoteWidth = 232, kSpNoteHeight = 48;
constexpr char kSpInfoNote[] =
    "如果信息有误，会导致您无法取出日后存放的物品，所以请务必确保以下信息的正确和有效。（手机目前只支持中国移动用户）";
// Indexed by field number in Msg, so the order must stay name, mobile, mail as in the FIELD_ enum.
constexpr const char* kSpFieldAlerts[] = {"请填写真实姓名", "我们目前只支持中国移动用户，请重新输入", "请填写正确的邮件地址"};
constexpr char kSpInfoConfirm[] =
    "请再次确认您输入的信息，如果信息有误，会导致您无法取出日后存放的物品，请务必确保信息的正确和有效。";

int SafePackCapacity() { return CCtrlGoodIcon::FindPackMax(CSafePackWnd::kPack); }

// Takes x and y relative to the window and adds its screen position, so the text moves along with
// the window. Without a font cache nothing is drawn.
void SafePackDrawBoxText(CControl& wnd, int x, int y, int width, int height, const char* text) {
  if (g_pFontCache) {
    g_pFontCache->DrawScrollText(wnd.m_nScreenX + x, wnd.m_nScreenY + y, text, kSpWhite, width, height, 0, 2, 0, 0);
  }
}

void SafePackShapePanel(CCtrlWindowS& wnd, int width, int height, int closeX, int closeY) {
  // Only a window without a size gets the plain panel; one that already has its measures keeps
  // them. The close button is placed in both cases.
  if (wnd.m_nWidth <= 0 || wnd.m_nHeight <= 0) MakePlainPanel(wnd, width, height);
  wnd.SetCloseButton(closeX, closeY, 1);
}

}  // namespace

// The six counters arrive as the safe pack listing's trailer.
int32_t& SafePackRowCounter(int row) {
  // Hands out a reference into the trailer itself, so the countdown in OnDraw changes the same
  // values that the lock tests and warning lines read.
  switch (row) {
    case 0: return g_PackTrailer.nPair1[0];
    case 1: return g_PackTrailer.nPair1[1];
    case 2: return g_PackTrailer.nPair2[0];
    case 3: return g_PackTrailer.nPair2[1];
    case 4: return g_PackTrailer.nValue1;
    case 5: return g_PackTrailer.nValue2;
    default: {
      static int32_t none;
      // A row outside 0 to 5 reads as expired. The reset on each call keeps a value written
      // through an earlier reference from being read as rent.
      none = 0;
      return none;
    }
  }
}

// ---- CSafePackWnd ----------------------------------------------------------

// At the screen's top left the window's edge would run across the player's
// and the pet's panels, and on an 800 x 600 screen the HUD's buttons begin
// under its right end: a window the player has not placed stands in the
// screen's middle, clear of them, and off the HUD at the top right should
// the middle reach it.
bool CSafePackWnd::Create(CControl* parent, int page) {
  GUARD("CSafePackWnd::Create");
  const bool created = CCtrlWindowS::Create(parent, page);
  CentreWhenUnplaced();
  MoveClearOfHudWhenUnplaced(*this, EHudMove::kAnyWay);
  return created;
}

void CSafePackWnd::OnCreate() {
  GUARD("CSafePackWnd::OnCreate");
  SafePackShapePanel(*this, kSpStoreWidth, kSpStoreHeight, kSpStoreCloseX, kSpStoreCloseY);
  for (int j = 0; j < kSlots; j++) {
    // Slots fill row by row, five to a row. Slot 7 is row 1, column 2, and so lands at x 30 + 55 *
    // 2 = 140 and y 56 + 50 * 1 = 106.
    const int row = j / kRowSlots, column = j % kRowSlots;
    auto* slot = new CCtrlGoodIcon;
    AddControl(slot, -1);
    slot->Create(this, kSpSlotX + kSpSlotDx * column, kSpSlotY + kSpSlotDy * row, kPack, j);
    // At creation the row's counter alone decides the lock; FrushSafe later also looks at what the
    // slot holds.
    if (SafePackRowCounter(row) == 0) slot->SetEnable(0);
    m_pSlots[j] = slot;
  }
}

void CSafePackWnd::FrushSafe() {
  for (int j = 0; j < kSlots; j++) {
    CCtrlGoodIcon* slot = m_pSlots[j];
    // Slots not created yet are null, so this may run before OnCreate has filled the array.
    if (!slot) continue;
    tagGood* good = slot->GetGood();
    // A row whose rent runs out while the window is open thus does not lock a slot that still
    // holds an item.
    if (good && good->GetSerial()) continue;
    slot->SetEnable(SafePackRowCounter(j / kRowSlots) != 0 ? 1 : 0);
  }
}

std::string CSafePackWnd::RenewLine(int capacity) {
  std::string rows;
  for (int k = 1; k <= kRows; k++) {
    // A row is named only if its rent is 0 and the capacity covers it in full. With capacity 15
    // and rent left in row 1 alone the list is "2 3"; rows 4 to 6 are left to CapacityLine.
    if (SafePackRowCounter(k - 1) != 0 || capacity < kRowSlots * k) continue;
    if (!rows.empty()) rows += ' ';
    rows += std::to_string(k);
  }
  // An empty result tells OnDraw to draw nothing and to leave the next line at the top position.
  if (rows.empty()) return std::string();
  char line[96];
  std::snprintf(line, sizeof line, "第%s行请续费才能使用", rows.c_str());
  return line;
}

const char* CSafePackWnd::CapacityLine(int capacity) {
  // Only these exact capacities have a text. Full capacity, 30, and any value between the steps
  // give null, which OnDraw takes as no line.
  switch (capacity) {
    case 0: return "未购买仓库使用权";
    case 5: return "第2，3,4,5,6行未开启";
    case 10: return "第3,4,5,6行未开启";
    case 15: return "第4,5,6行未开启";
    case 20: return "第5,6行未开启";
    case 25: return "第6行未开启";
    default: return nullptr;
  }
}

void CSafePackWnd::OnDraw() {
  GUARD("CSafePackWnd::OnDraw");
  CCtrlWindowS::OnDraw();
  TextOutAlign(kSpTitleX - 60, kSpTitleY, 120, kSpStoreTitle, 1, kSpWhite, 0, 0, 1, 1);  // with a shadow
  // The countdown is measured in draws, not in time: on the 1000th draw each running counter loses
  // one. Its pace follows the frame rate, and it stands still while the window is not drawn.
  if (++m_nDraws >= kCountdownDraws) {
    m_nDraws = 0;
    for (int k = 0; k < kRows; k++) {
      int32_t& counter = SafePackRowCounter(k);
      // An expired counter must stay at 0. Taken down to -1 it would count as rented again, since
      // the lock test asks only whether it differs from 0.
      if (counter == 0) continue;
      counter--;
      // Refreshing right after the decrement locks the empty slots of a row in the same draw in
      // which its rent reaches 0.
      FrushSafe();
    }
  }
  const int capacity = SafePackCapacity();
  int y = kSpLineY;
  const std::string renew = RenewLine(capacity);
  if (!renew.empty()) {
    TextOut(kSpLineX, y, renew.c_str(), kWarningColour, 0, 0, 0, 1);
    y += kSpLineGap;
  }
  // Stands at y 90 below a renewal line, or at y 70 when there is none.
  if (const char* closed = CapacityLine(capacity)) TextOut(kSpLineX, y, closed, kWarningColour, 0, 0, 0, 1);
}

void CSafePackWnd::OnClickCloseButton() { PostWnd(WND_SAFE_PACK, 0, 0); }

void CSafePackWnd::SendPackInfo() {
  GUARD("CSafePackWnd::SendPackInfo");
  int slots = 0;
  const tagGood* pack = CCtrlGoodIcon::FindPack(kPack, slots);
  std::vector<BYTE> body;
  // The walk is bounded both by the pack's own slot count and by kSlots, and a pack that is not
  // found gives an empty body.
  for (int j = 0; pack && j < slots && j < kSlots; j++) {
    const DWORD id = pack[j].GetSerial();
    if (!id) continue;
    // Written field by field into six bytes, because a struct of a 32-bit and a 16-bit value would
    // normally be padded to eight. Empty slots are left out, so the slot number has to travel
    // along: items in slots 0 and 7 make 12 bytes.
    BYTE entry[6];
    ByteWriter w(entry, sizeof entry);
    w.U32(id);
    w.U16(static_cast<WORD>(j));
    body.insert(body.end(), entry, entry + sizeof entry);
  }
  // An empty layout is sent as well. The data pointer may then be null, so the size of 0 is what
  // counts.
  if (g_pGameControl) {
    g_pGameControl->SEND_SAFEPACK_OPER(SAFE_OP_LAYOUT, reinterpret_cast<const char*>(body.data()),
                                       static_cast<int>(body.size()));
  }
}

// ---- CSafePackSubmitWnd ----------------------------------------------------------

void CSafePackSubmitWnd::TakeHandArgument(intptr_t kind) {
  // Must be set before OnCreate, which picks the option list by it. A kind other than the two
  // known ones gets frame 0, no options and no text.
  m_nKind = static_cast<int>(kind);
  ClassValues().nFrame = m_nKind == KIND_FIRST_USE ? 182 : m_nKind == KIND_CHANGE ? 44 : 0;
}

const char* CSafePackSubmitWnd::OptionText(int option) {
  // The order must match the OPTION_ enum, because the option number is the index. A number
  // outside 0 to 5 gives an empty text instead of null.
  static const char* const kTexts[] = {"绑定个人资料",     "不绑定个人资料，直接打开保保箱", "为什么绑定个人资料",
                                       "进入我的奥维衣橱", "离开",                           "我要取消手机绑定"};
  return option >= 0 && option < 6 ? kTexts[option] : "";
}

void CSafePackSubmitWnd::OnCreate() {
  GUARD("CSafePackSubmitWnd::OnCreate");
  SafePackShapePanel(*this, kSpOptionWidth, kSpOptionHeight, kSpOptionCloseX, kSpOptionCloseY);
  auto add = [this](const int* options, int count, int y) {
    for (int i = 0; i < count; i++) {
      // Each line is a link carrying kOptionCode and its option number, which Msg receives as code
      // and type. The five first-use lines stand 16 apart, at y 220 to 284.
      AddLinkedText(OptionText(options[i]), kSpOptionX, y + kSpOptionGap * i, nullptr,
                    SLinkCommand{kOptionCode, options[i], 0}, nullptr);
    }
  };
  if (m_nKind == KIND_FIRST_USE) add(kSpFirstUseOptions, 5, kSpFirstUseOptionsY);
  if (m_nKind == KIND_CHANGE) add(kSpChangeOptions, 2, kSpChangeOptionsY);
}

void CSafePackSubmitWnd::OnDraw() {
  GUARD("CSafePackSubmitWnd::OnDraw");
  CCtrlWindowS::OnDraw();
  if (m_nKind == KIND_FIRST_USE) SafePackDrawBoxText(*this, kSpTextX, kSpTextY, kSpTextWidth, kSpTextHeight, kSpIntroduction);
  if (m_nKind == KIND_CHANGE) SafePackDrawBoxText(*this, kSpTextX, kSpTextY, kSpTextWidth, kSpTextHeight, kSpChangeText);
}

bool CSafePackSubmitWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CSafePackSubmitWnd::Msg");
  if (code == kOptionCode) {
    switch (type) {
      case OPTION_BIND: PostWnd(WND_SAFE_PACK_INFO, 1, 0); break;
      case OPTION_OPEN:
        if (g_pGameControl) g_pGameControl->SEND_SAFEPACK_OPER(SAFE_OP_OPEN, nullptr, 0);
        break;
      case OPTION_WHY: CMsgBoxMgr::PopSimpleAlert(kSpWhyText, 0, 0, 0, 0); break;
      case OPTION_WARDROBE:
        // The request names the player by id, so it needs the character as well as the connection.
        if (g_pGameControl && g_pCharacter) g_pGameControl->SEND_ClothesWndOper(g_pCharacter->GetId(), 0, 0);
        break;
      case OPTION_LEAVE: PostWnd(WND_SAFE_PACK_SUBMIT, 0, 0); break;
      case OPTION_UNBIND_PHONE:
        CMsgBoxMgr::PopItemBox(kSpUnbindConfirm, kConfirmCode, 0, 0, kConfirmCode, 2, 0, 0, kSpOkLook, kSpCancelLook);
        // CSafePackInfoWnd uses the same confirm code, 3110. Without this flag, a yes to the
        // form's question would also ask the server to unbind the phone.
        m_bAsked = 1;
        break;
      default: break;
    }
    return true;
  }
  // The answer is offered to every open window: only the one that asked acts.
  if (code == kConfirmCode && m_bAsked && (type == 0 || type == 2)) {
    // Cleared before acting, so one question is answered once; a second answer goes on to the base
    // class.
    m_bAsked = 0;
    if (type == 0 && g_pGameControl) g_pGameControl->SEND_SAFEPACK_OPER(SAFE_OP_UNBIND_PHONE, nullptr, 0);
    // Type 0 sends the request, while type 2 sends nothing and only reports that the change was
    // not made. Both close the window.
    if (type == 2) CMsgBoxMgr::PopSimpleAlert(kSpChangeFailed, 0, 0, 0, 0);
    PostWnd(WND_SAFE_PACK_SUBMIT, 0, 0);
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

bool CSafePackSubmitWnd::OnKeyDown(int high, intptr_t param) {
  if (param == kSpEsc) {
    PostWnd(WND_SAFE_PACK_SUBMIT, 0, 0);
    return true;
  }
  return CCtrlWindowS::OnKeyDown(high, param);
}

void CSafePackSubmitWnd::OnClickCloseButton() { PostWnd(WND_SAFE_PACK_SUBMIT, 0, 0); }

// ---- CSafePackInfoWnd ----------------------------------------------------------

CSafePackInfoWnd::~CSafePackInfoWnd() { WipeFields(); }

void CSafePackInfoWnd::OnCreate() {
  GUARD("CSafePackInfoWnd::OnCreate");
  SafePackShapePanel(*this, kSpInfoWidth, kSpInfoHeight, kSpInfoCloseX, kSpInfoCloseY);
  for (int i = 0; i < FIELD_COUNT; i++) {
    m_pEdits[i] = new CCtrlEdit;
    AddControl(m_pEdits[i], -1);
    m_pEdits[i]->Create(this, kSpFont, -1, kSpWhite, CS_NOBACK, kSpEditX, kSpEditY + kSpEditDy * i, kSpEditWidth, kSpEditHeight);
  }
  // These limits act while typing; CheckText still has to catch a number that is too short or has
  // the wrong prefix.
  m_pEdits[FIELD_MOBILE]->SetNumberOnly(1);
  m_pEdits[FIELD_MOBILE]->SetMaxLength(kMobileDigits);
  m_pEdits[FIELD_NAME]->SetFocus();
  // The button's pointer is stored in m_pOk, which Msg compares with the sender of a click.
  CreateButton(kSpInfoOkX, kSpInfoOkY, &m_pOk, kSpOkLook, 1, 1, nullptr);
}

void CSafePackInfoWnd::OnDraw() {
  GUARD("CSafePackInfoWnd::OnDraw");
  CCtrlWindowS::OnDraw();
  SafePackDrawBoxText(*this, kSpNoteX, kSpNoteY, kSpNoteWidth, kSpNoteHeight, kSpInfoNote);
}

bool CSafePackInfoWnd::CheckText(int field, const char* text) {
  // Refuses an empty text for each field, which is the only demand made on the mail address.
  if (!text || !*text) return false;
  const size_t length = std::strlen(text);
  switch (field) {
    case FIELD_NAME:
      for (size_t i = 0; i < length; i += 2) {
        // Bytes are taken in pairs of lead and trail. Two Chinese characters, four bytes, pass;
        // "Li" fails at once because L is no lead byte. The length test comes first, so an odd
        // last byte is refused before its partner is read.
        if (i + 1 >= length || !IsGbkLead(static_cast<BYTE>(text[i])) || !IsGbkTrail(static_cast<BYTE>(text[i + 1]))) {
          return false;
        }
      }
      return true;
    case FIELD_MOBILE:
      if (length != static_cast<size_t>(kMobileDigits)) return false;
      for (size_t i = 0; i < length; i++) {
        if (text[i] < '0' || text[i] > '9') return false;
      }
      // Of numbers with the right length, one starting 138 passes and one starting 133 does not.
      // The length test above guarantees that these three positions exist.
      return text[0] == '1' && text[1] == '3' && text[2] >= '4' && text[2] <= '9';
    case FIELD_MAIL: return true;
    default: return false;
  }
}

bool CSafePackInfoWnd::CheckText(int field) {
  return field >= 0 && field < FIELD_COUNT && m_pEdits[field] && CheckText(field, m_pEdits[field]->GetText());
}

void CSafePackInfoWnd::WipeFields() {
  // The destructor calls this too, perhaps without OnCreate having run, so null edits are skipped.
  for (CCtrlEdit* edit : m_pEdits) {
    if (edit) edit->SetText("");
  }
}

bool CSafePackInfoWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CSafePackInfoWnd::Msg");
  if (code == CN_CLICK && m_pOk && data == reinterpret_cast<intptr_t>(m_pOk)) {
    // The fields are tested in order and the first bad one ends the click with its own alert, so
    // the confirmation appears only when all three pass.
    for (int field = 0; field < FIELD_COUNT; field++) {
      if (!CheckText(field)) {
        CMsgBoxMgr::PopSimpleAlert(kSpFieldAlerts[field], 0, 0, 0, 0);
        return true;
      }
    }
    CMsgBoxMgr::PopSimpleComfirm(kSpInfoConfirm, kConfirmCode, 0, 0, 0, kSpOkLook, kSpCancelLook);
    m_bAsked = 1;
    return true;
  }
  if (code == kConfirmCode && m_bAsked && type == 0) {
    m_bAsked = 0;
    std::string body;
    for (int field = 0; field < FIELD_COUNT; field++) {
      // The zero byte goes between the texts, not after the last, so the length must be passed
      // along. A name of 4 bytes, a number of 11 and a mail of 7 make 24 bytes.
      if (field) body += '\0';
      body += m_pEdits[field] ? m_pEdits[field]->GetText() : "";
    }
    if (g_pGameControl) g_pGameControl->SEND_SAFEPACK_OPER(SAFE_OP_BIND, body.data(), static_cast<int>(body.size()));
    // Has to follow the send: done earlier, it would send nothing but zero bytes.
    std::fill(body.begin(), body.end(), '\0');
    WipeFields();
    PostWnd(WND_SAFE_PACK_INFO, 0, 0);
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

void CSafePackInfoWnd::OnClickCloseButton() { PostWnd(WND_SAFE_PACK_INFO, 0, 0); }
