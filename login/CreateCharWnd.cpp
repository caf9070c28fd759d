/*
 * Lets the player put together a new character and sends it to the server. The choices live in
 * members; SetCreateCharTypes brings them into range and writes them to the shared new-character
 * record, from which OnSubmit reads the hair back, so a changed choice has to pass through it
 * before it is sent. g_wCreateCharMode decides whether a profession is chosen or the novice look
 * is used. The name is checked here before either request leaves, the check for a taken name or
 * the creation. Draw works out what the pointer is over, and the description text follows from
 * that and from the last row clicked.
 */
#include "login/CreateCharWnd.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "model/character/DefaultLooks.h"
#include "controls/SymboledEdit.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/game/CharSlot.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/Graphic.h"
#include "gui/CtrlWindow.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlMultiEdit.h"
#include "login/LoginWnd.h"
#include "login/SelectCharWnd.h"
#include "engine/game/RootPost.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/win32/Clock.h"
#include "world/SelfHelper.h"

namespace {

// The creation modes of the character server.
const int kModeProfessions = 9, kModeNovice = 1;
const int kNoviceLook = 9;

const int kOkX = 51, kOkY = 244, kOkStyle = 81;
const int kCancelX = 204, kCancelY = 244, kCancelStyle = 82;
const int kNameX = 65, kNameY = 168, kNameWidth = 112;
const int kCheckX = 204, kCheckY = 163, kCheckStyle = 274;
const int kArrowStyles[2] = {84, 85};  // left, right
const int kArrowSound = 3;
const int kArrowReach = 51;           // from the caption's centre
const int kPreviewX = 178, kPreviewY = 35;
const int kDescX = 25, kDescY = 196, kDescWidth = 270, kDescHeight = 120;
const int kCreateFrameStyle = 39;

// Where each row's caption stands: its centre x and its top.
const int kRowAnchors[CCreateCharWndQ::kRows][2] = {{98, 66}, {98, 92}, {98, 118}, {98, 144}};

// Indexed from 0 by m_nProfession, while the record and the server get the index plus 1.
const char* const kProfessionNames[4] = {"战士", "法师", "猎人", "牧师"};
const char kNoviceName[] = "初心者";
const char* const kSexNames[2] = {"男", "女"};
const char* const kHairColorNames[16] = {"银河灰", "深邃黑", "金属褐", "奶咖啡", "宝石兰", "湖心绿", "原色金", "琉璃兰",
                                         "柠檬黄", "紫罗兰", "橄榄绿", "软银白", "原味茶", "玛瑙红", "宇宙兰", "翡翠绿"};
const char* const kProfessionTexts[4] = {
    "战士倚仗强大的近身攻击和迅速的冲锋，一旦接近敌人就可以使用使对方减速的震击和严重的伤害。且战士比其他职业更加强壮，受到的伤害也更小。",
    "法师拥有强劲的魔法光球，以及召唤火焰的能力，此外也很精通空间魔术，脆弱的身躯蕴涵着强大的力量。",
    "猎人是以远程射击为主的勇士，近战方面比战士差一些，但是强大的远程攻击和出色的体魄会让猎人成为战场上的强者。",
    "牧师的治疗术却是非常珍贵的战斗技能，是唯一可以在战斗中回复队友生命的职业。另外牧师还可以吸取敌人的生命，控制神奇的异界之石。",
};
const char kNoviceText[] =
    "大陆上最富激情和冒险精神的人，智慧与力量兼备。按照技能的风格分为猎奇士和幻灵师两种职业。分别侧重自身爆发力和魔法元素力量。";
// The texts of what the pointer is over (index 1-8).
const char* const kHoverTexts[9] = {
    "",
    "创建好角色，就可以点击这里，回到人物选择界面看到他了。",
    "取消创建角色，回到人物选择界面。",
    "检测名字是否被别人占用了",
    "人物在游戏中的名字",
    "人物的职业",
    "人物的性别",
    "人物的发型",
    "人物的发色",
};

// The hair style values of styles 1-10, male and female.
const int kHairStyleValues[2][CCreateCharWndQ::kHairStyles] = {{1, 3, 5, 7, 9, 11, 13, 15, 17, 21},
                                                                {2, 4, 6, 8, 10, 12, 14, 16, 18, 22}};

const char kNameFormatText[] =
    "角色名不合法，请重新输入角色名。\n合法的角色名由：数字、下划线、大小写英文字母、汉字组成。角色名的长度为4—14个字符组成，注意每个汉字是2个字符。";
const char kNameWordText[] = "你的大名包含不当文字,请重设";
// Words no name may hold: the staff's marks and the name of the support service.
const char* const kReservedWords[] = {"GM", "gm", "客服", "海卓网络"};

bool IsNameByte(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// Changes only ASCII capitals, so the bytes of a two-byte character pass unaltered.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Letters and digits, "_" and GBK characters (lead 0x81-0xFE, second 0x40-0xFE).
bool NameCharactersAllowed(const char* text) {
  // The bytes are read unsigned, since a lead byte from 0x81 up would be negative as a signed
  // char. A lead byte at the very end is refused without reading past the text, because the
  // closing 0 is below 0x40.
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p;) {
    if (IsNameByte(*p)) {
      p++;
    } else if (p[0] >= 0x81 && p[0] <= 0xFE && p[1] >= 0x40 && p[1] <= 0xFE) {
      p += 2;
    } else {
      return false;
    }
  }
  return true;
}

// "g" then "m" or "d", and "qxgm" or "qxgd", in any case, begin the staff's names.
bool HasStaffPrefix(const char* text) {
  // The length is tested before the letters are indexed. "GMaster" is refused, "Gabe" is not.
  const size_t n = std::strlen(text);
  if (n >= 2 && Lower(text[0]) == 'g' && (Lower(text[1]) == 'm' || Lower(text[1]) == 'd')) return true;
  return n >= 4 && Lower(text[0]) == 'q' && Lower(text[1]) == 'x' && Lower(text[2]) == 'g' &&
         (Lower(text[3]) == 'm' || Lower(text[3]) == 'd');
}

bool NameFormatAccepted(const char* text) {
  // The length is in bytes, so a Chinese character counts as 2 and two of them make 4.
  const int length = static_cast<int>(std::strlen(text));
  return length >= CCreateCharWndQ::kMinName && length <= CCreateCharWndQ::kMaxName && NameCharactersAllowed(text) &&
         !HasStaffPrefix(text);
}

// A reserved word starting at a character of the name (never inside a
// two-byte character).
bool HoldsReservedWord(const char* text) {
  const char* end = text + std::strlen(text);
  for (const char* p = text; p < end; p = NextGbkCharIn(p, end)) {
    for (const char* word : kReservedWords) {
      // The comparison is byte for byte and stops at the name's closing 0, so a word longer than
      // the rest of the name does not match and nothing past the end is read.
      if (std::strncmp(p, word, std::strlen(word)) == 0) return true;
    }
  }
  return false;
}

// Takes the number counted from 1, not the index: 1 and 3 give look 0, 2 and 4 give look 1,
// anything else the novice's.
int LookOfProfession(int profession) {
  if (profession == 1 || profession == 3) return 0;
  if (profession == 2 || profession == 4) return 1;
  return kNoviceLook;
}

// Null until the global data exists, so callers test the result.
CharSlot* NewCharacter() { return g_pGlobalData ? &g_pGlobalData->m_CharSlots[CHAR_NEW_SLOT] : nullptr; }

int CreateScreenWidth() { return g_pGraphic ? g_pGraphic->GetWidth() : 800; }
int CreateScreenHeight() { return g_pGraphic ? g_pGraphic->GetHeight() : 600; }

// Both borders count as inside. The coordinates are relative to the window, as the child controls'
// positions are.
bool Inside(int x, int y, const CControl* c) {
  return c && x >= c->m_nX && x <= c->m_nX + c->m_nWidth && y >= c->m_nY && y <= c->m_nY + c->m_nHeight;
}

}  // namespace

CCreateCharWndQ::CCreateCharWndQ() { m_nFrameBase = GetStyleTexId(kCreateFrameStyle); }

int CCreateCharWndQ::ChosenLook() const {
  return g_wCreateCharMode == kModeProfessions ? LookOfProfession(m_nProfession + 1) : kNoviceLook;
}

int CCreateCharWndQ::ChosenProfession() const {
  // 0 stands for no profession, which is what a novice is created with.
  return g_wCreateCharMode == kModeProfessions ? m_nProfession + 1 : 0;
}

int CCreateCharWndQ::HairStyleValue(int sex, int style) {
  // Style 0 can be reached with the arrows and has no table entry, so it gives 0. Style 10 gives
  // 21 for a male and 22 for a female.
  if (style < 1 || style > kHairStyles) return 0;
  return kHairStyleValues[sex == 0 ? 0 : 1][style - 1];
}

// Brings only the named row back into its range, then rewrites the whole record. ROW_START draws
// sex and hair at random and leaves the profession as it is.
void CCreateCharWndQ::SetCreateCharTypes(int row) {
  GUARD("CCreateCharWndQ::SetCreateCharTypes");
  switch (row) {
    case ROW_START:
      m_cSex = static_cast<signed char>(platform::Random() % 2);
      // The added 1 keeps the random style off 0, which only the arrows reach.
      m_nHairStyle = static_cast<int>(platform::Random() % kHairStyles) + 1;
      m_nHairColor = static_cast<int>(platform::Random() % kHairColors);
      break;
    case ROW_PROFESSION:
      // Below the first profession comes the last one.
      if (m_nProfession > 3) m_nProfession = 0;
      if (m_nProfession < 0) m_nProfession = 3;
      break;
    case ROW_SEX:
      // The member is signed so that a step left from 0 gives -1 and wraps to 1.
      if (m_cSex < 0) m_cSex = 1;
      if (m_cSex > 1) m_cSex = 0;
      break;
    case ROW_HAIR_STYLE:
      // The cycle includes 0: a step right from the last style gives 0, a step left from 0 gives
      // the last style.
      if (m_nHairStyle > kHairStyles) m_nHairStyle = 0;
      if (m_nHairStyle < 0) m_nHairStyle = kHairStyles;
      break;
    case ROW_HAIR_COLOR:
      if (m_nHairColor < 0) m_nHairColor = 15;
      if (m_nHairColor > 15) m_nHairColor = 0;
      break;
    default:
      break;
  }
  CharSlot* record = NewCharacter();
  if (!record) return;
  record->nSex = m_cSex;
  record->nLook = ChosenLook();
  record->nProfession = ChosenProfession();
  // The defaults are given only the record, so sex, look and profession must be in it by now. The
  // hair follows afterwards so that the defaults cannot replace the player's choice.
  ApplyDefaultLooks(*record);
  record->SetHairStyle(HairStyleValue(m_cSex, m_nHairStyle));
  record->SetHairColor(m_nHairColor);
}

void CCreateCharWndQ::OnCreate() {
  GUARD("CCreateCharWndQ::OnCreate");
  if (CharSlot* record = NewCharacter()) {
    // The slot is shared and may hold the looks of an earlier character, so it is emptied before
    // the first choices are written.
    std::memset(record->byAppearance, 0, sizeof record->byAppearance);
    record->nSex = 0;
  }
  SetCreateCharTypes(ROW_START);
  Move((CreateScreenWidth() - m_nWidth) / 2, (CreateScreenHeight() - m_nHeight) / 2 - 50);
  m_pOk = NewLoginButton(this, kOkX, kOkY, kOkStyle, nullptr);
  m_pCancel = NewLoginButton(this, kCancelX, kCancelY, kCancelStyle, nullptr);
  m_pNameField = new CSymboledEdit;
  AddControl(m_pNameField, -1);
  m_pNameField->Create(this, kNameX, kNameY, kNameWidth);
  // The inner edit is fetched after Create. It may be null, so the later uses test it.
  m_pName = m_pNameField->GetEdit();
  if (m_pName) m_pName->SetMaxLength(kMaxName);
  m_pCheck = NewLoginButton(this, kCheckX, kCheckY, kCheckStyle, nullptr);
  for (int row = 0; row < kRows; row++) {
    // A novice has no profession to choose, so this row's two arrow entries stay unfilled.
    if (row == ROW_PROFESSION && g_wCreateCharMode == kModeNovice) continue;
    for (int side = 0; side < 2; side++) {
      CCtrlButtonS* arrow = NewLoginButton(this, 0, 0, kArrowStyles[side], nullptr, kArrowSound);
      // The arrow is created at 0,0 first because its width is needed here. With the caption
      // centred on 98 and an arrow 20 wide, the left one stands at 37 and the right one at 139.
      const int x = kRowAnchors[row][0] - arrow->m_nWidth / 2 + (side == 0 ? -kArrowReach : kArrowReach);
      arrow->Move(x, kRowAnchors[row][1] - 7);
      m_pArrows[row][side] = arrow;
    }
  }
  m_pPreview = new CCharWndQ(CCharWndQ::MODE_PREVIEW);
  AddControl(m_pPreview, -1);
  m_pPreview->Create(this, 0);
  m_pPreview->Move(kPreviewX, kPreviewY);
  m_pPreview->SetEnable(0);
  m_pDescription = new CCtrlMultiEdit(1024, 45, 20, 0);
  AddControl(m_pDescription, -1);
  m_pDescription->SetSmallLine(1);
  m_pDescription->Create(this, 0, kDescX, kDescY, kDescWidth, kDescHeight);
  m_pDescription->SetEnable(0);
  m_pDescription->SetText(DescriptionFor(0));
}

// Returns the row of an arrow and leaves its column in side, which is also the loop variable. For
// any other control the result is ROW_START with side 0. The null test keeps a missing control
// from matching an unfilled entry.
int CCreateCharWndQ::ArrowRow(const CControl* control, int& side) const {
  for (int row = 0; row < kRows; row++) {
    for (side = 0; side < 2; side++) {
      if (control && m_pArrows[row][side] == control) return row;
    }
  }
  side = 0;
  return ROW_START;
}

void CCreateCharWndQ::OnArrow(int row, int side) {
  // The step may leave the range; SetCreateCharTypes, called at the end with the same row, wraps
  // it and updates the record.
  const int step = side == 0 ? -1 : 1;
  switch (row) {
    case ROW_PROFESSION:
      m_nProfession += step;
      if (m_nProfession < 0) m_nProfession = 3;
      if (m_nProfession > 3) m_nProfession = 0;
      break;
    case ROW_SEX:
      m_cSex = static_cast<signed char>(m_cSex + step);
      break;
    case ROW_HAIR_STYLE:
      m_nHairStyle += step;
      break;
    default:
      m_nHairColor += step;
      break;
  }
  SetCreateCharTypes(row);
}

void CCreateCharWndQ::FocusName() {
  if (!m_pName) return;
  m_pName->SetFocus();
  m_pName->OnSelectAll();
}

// True means refused, and the player has been told, except for a null text. Format is tested
// before reserved words, so one alert at most appears.
bool CCreateCharWndQ::InvalidName(const char* text) {
  GUARD("CCreateCharWndQ::InvalidName");
  if (!text) return true;
  if (!NameFormatAccepted(text)) {
    // The alert's code comes back to Msg as SELCHAR_NAME_REFUSED, which focuses the name again.
    // The reserved word alert below carries 0 and does not do this.
    CMsgBoxMgr::PopSimpleAlert(kNameFormatText, SELCHAR_NAME_REFUSED, 0, 0, 0);
    FocusName();
    return true;
  }
  if (HoldsReservedWord(text)) {
    CMsgBoxMgr::PopSimpleAlert(kNameWordText, 0, 0, 0, 0);
    return true;
  }
  return false;
}

bool CCreateCharWndQ::OnSubmit() {
  GUARD("CCreateCharWndQ::OnSubmit");
  // The order matters: the edit is tested before its text is read, and InvalidName shows its own
  // alert, so false needs no further message.
  if (!m_pName || InvalidName(m_pName->GetText()) || !g_pGameControl) return false;
  const CharSlot* record = NewCharacter();
  char text[160];
  // The fields are separated by "/", which the name cannot contain because its characters were
  // checked above. In profession mode a male of index 1 ends the text with 1/0/2: look, sex,
  // profession. The hair values come from the record, since the server is sent the table value and
  // not the style number.
  snprintf(text, sizeof text, "%s/%s/%d/%d/%d/%d/%d", g_pGameData ? g_pGameData->GetAccount() : "",
           m_pName->GetText(), record ? record->GetHairStyle() : 0, record ? record->GetHairColor() : 0, ChosenLook(),
           static_cast<int>(m_cSex), ChosenProfession());
  return g_pGameControl->SEND_Create_Character(text, static_cast<int>(std::strlen(text))) > 0;
}

bool CCreateCharWndQ::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CCreateCharWndQ::Msg");
  switch (code) {
    case CN_CLICK: {
      const CControl* clicked = reinterpret_cast<const CControl*>(data);
      int side = 0;
      const int row = ArrowRow(clicked, side);
      // A click on anything but an arrow stores ROW_START, which also removes the profession text
      // from the description.
      m_nLastRow = row;
      if (row != ROW_START) {
        OnArrow(row, side);
        if (m_pDescription) m_pDescription->SetText(DescriptionFor(m_nHover));
        return true;
      }
      if (clicked == m_pOk) {
        OnSubmit();
      } else if (clicked == m_pCancel) {
        // No member may be used after this; the path goes straight to the return.
        PostWnd(SELCHAR_CREATE_WND, 0);  // this window is gone afterwards
      } else if (clicked == m_pCheck) {
        // The length is tested first so that an empty name does nothing, where InvalidName would
        // open the format alert.
        if (m_pName && m_pName->GetLength() && !InvalidName(m_pName->GetText()) && g_pGameControl) {
          g_pGameControl->SEND_IsValid_Char_Name(m_pName->GetText());
        }
      } else {
        return CCtrlWindowS::Msg(code, type, data);
      }
      return true;
    }
    case CN_EDIT_ENTER:
      OnSubmit();
      return true;
    case CN_EDIT_ESCAPE:
      if (CCtrlEdit* edit = reinterpret_cast<CCtrlEdit*>(data)) edit->ClearText();
      return true;
    case SELCHAR_NAME_REFUSED:
      // The format alert's answer: the name takes the focus once the alert has closed.
      CSelfHelper::PushFrameMsg(kCharFocusAfterAlert, 0, 0, this);
      return true;
    case kCharFocusAfterAlert:
      FocusName();
      return true;
    default:
      return CCtrlWindowS::Msg(code, type, data);
  }
}

// ---- drawing ----------------------------------------------------------

const char* CCreateCharWndQ::DescriptionFor(int hover) const {
  // Text for what the pointer is over comes first, with 0 meaning nothing. The profession's text
  // shows only after one of the profession arrows was the last thing clicked.
  if (hover > 0 && hover < static_cast<int>(sizeof kHoverTexts / sizeof kHoverTexts[0])) return kHoverTexts[hover];
  if (m_nLastRow != ROW_PROFESSION) return "";
  if (g_wCreateCharMode == kModeNovice) return kNoviceText;
  return kProfessionTexts[m_nProfession >= 0 && m_nProfession < 4 ? m_nProfession : 0];
}

int CCreateCharWndQ::HoverIndex(int x, int y) const {
  if (Inside(x, y, m_pOk)) return 1;
  if (Inside(x, y, m_pCancel)) return 2;
  if (Inside(x, y, m_pCheck)) return 3;
  const CControl* name = m_pNameField;
  // The area is shifted against the control: 3 pixels more on the left, 27 fewer on the right, 2
  // more below. A field at 65 with a width of 112 answers from 62 to 150.
  if (name && x >= name->m_nX - 3 && x <= name->m_nX + name->m_nWidth - 27 && y >= name->m_nY &&
      y <= name->m_nY + name->m_nHeight + 2) {
    return 4;
  }
  if (x < 64 || x > 133) return 0;
  // Each band starts 3 pixels above its caption in kRowAnchors and covers 18 rows. At y = 100 the
  // second band, 89 to 106, matches and gives 6, the text about the sex.
  const int rowTops[4] = {63, 89, 115, 141};
  for (int i = 0; i < 4; i++) {
    if (y >= rowTops[i] && y <= rowTops[i] + 17) return 5 + i;
  }
  return 0;
}

void CCreateCharWndQ::Draw() {
  GUARD("CCreateCharWndQ::Draw");
  // Without a root the pointer is put far outside, so nothing counts as hovered.
  const int px = m_pRoot ? m_pRoot->m_nPointerX - m_nScreenX : -1000;
  const int py = m_pRoot ? m_pRoot->m_nPointerY - m_nScreenY : -1000;
  // Set before the base class draws, so that drawing code reading m_nHover gets this frame's
  // value.
  m_nHover = HoverIndex(px, py);
  CCtrlWindowS::Draw();
  char style[16];
  // The remainder keeps the number to two digits, so the caption fits the small buffer; styles 0
  // to 10 are unchanged by it.
  snprintf(style, sizeof style, "%d号发型", m_nHairStyle % 11);
  const char* captions[kRows] = {
      g_wCreateCharMode == kModeNovice ? kNoviceName : kProfessionNames[m_nProfession & 3],
      kSexNames[m_cSex == 0 ? 0 : 1],
      style,
      kHairColorNames[m_nHairColor & 15],
  };
  for (int row = 0; row < kRows; row++) {
    // The anchor is the caption's centre, so half the text width is taken off. Drawing after the
    // base class puts the captions on top of the window.
    TextOut(kRowAnchors[row][0] - STRLEN(captions[row], 1) / 2, kRowAnchors[row][1], captions[row], GetColor(), 0, 0, 0,
            1);
  }
}

void CCreateCharWndQ::OnDraw() {
  if (!m_pDescription) return;
  m_pDescription->m_dwTextColor = GetColor();
  const char* text = DescriptionFor(m_nHover);
  // The text is set only when it differs, so the edit is not filled anew on each draw.
  if (std::strcmp(m_pDescription->GetText(), text) != 0) m_pDescription->SetText(text);
}
