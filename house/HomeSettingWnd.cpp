/*
 * Edits the settings of the player's house by comparing the controls with the kept house property.
 * InitSetting fills the controls from that property, and BuildSettingSpecified turns the
 * differences of one part into records. Msg calls it twice: on the modify click, to see whether
 * there is anything to ask about, and again on confirmation, to get the bytes to send. The
 * password takes a separate path: its buttons only send an operation, and UpdatePsw redraws them
 * from the property.
 */
#include "house/HomeSettingWnd.h"

#include <algorithm>
#include <cstring>

#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/gfx/FontCache.h"
#include "gui/ChoiceEdit.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlMultiEdit.h"
#include "gui/PlainPanel.h"
#include "model/house/HomeDetail.h"
#include "model/house/PropRecord.h"
#include "engine/game/RootPost.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "world/Character.h"

namespace {

constexpr int kSettingModifyLook = 698;
constexpr int kSettingNameX = 40, kSettingNameY = 57, kSettingNameW = 118, kSettingEditH = 14;
constexpr DWORD kSettingNameColor = 0xFFFFFF00;
constexpr int kSettingMoodX = 38, kSettingMoodY = 79, kSettingMoodW = 112, kSettingMoodH = 64, kSettingMoodLines = 4;
constexpr int kSettingModifyX = 55, kSettingTextsModifyDrop = 67, kSettingPrivacyModifyDrop = 30;
constexpr int kSettingPrivacyX = 38, kSettingPrivacyY = 372, kSettingPrivacyW = 100, kSettingDropLook = 405;
constexpr int kSettingPswX = 51, kSettingPswY = 465, kSettingRecoverY = 500, kSettingRecoverLook = 675;
constexpr int kSettingNoticeX = 35, kSettingNoticeY = 195, kSettingNoticeW = 120, kSettingNoticeH = 57;
constexpr int kSettingFont = 1;
constexpr int kSettingScrollGap = 16, kSettingLineSpacing = 4;  // as every house window's text boxes
constexpr DWORD kSettingTextColor = 0xFFFFFFFF;
constexpr int kSettingPrivacyCount = 3;

const char kSettingConfirm[] = "你真的决定这样来安排你的小屋吗？";
const char kSettingNoHouse[] = "你还没有放出自己的小屋";
const char kSettingKeepNotice[] = "下线保留小屋功能暂时关闭";
const char kSettingNoPswTip[] =
    "设置小屋密码后，小屋\n主人每次进入小屋必须\n输入所设置的密码进行\n验证，通过后方可进入\n小屋";
const char kSettingPswTip[] = "输入所设置的小屋密码\n进行验证，通过后方可\n解除小屋密码。";

// The owner's house is out on the map while the player knows its id.
bool OwnHouseOut() { return g_pCharacter && g_pCharacter->GetOwnHouseId() != 0; }

}  // namespace

CHomeSettingWnd::CHomeSettingWnd() {
  m_nTabIndex = TAB_SETTING;
  SetTitle("小屋设置");
  m_nPrivacy = CHomeDetailMgr::Property().m_byPrivacy;
}

void CHomeSettingWnd::OnCreate() {
  GUARD("CHomeSettingWnd::OnCreate");
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kPanelWidth, kPanelHeight);
  m_pName = new CCtrlEdit;
  AddControl(m_pName, -1);
  m_pName->Create(this, kSettingFont, -1, kSettingNameColor, 0, kSettingNameX, kSettingNameY, kSettingNameW,
                      kSettingEditH);
  m_pName->SetMaxLength(kNameBytes);
  m_pName->SetTips("小屋的名字");
  // At least 1, because the width divides the box width in the next statement.
  const int charWidth = std::max(1, STRLEN("a", kSettingFont));
  // The second argument is derived from the box width: with an "a" 7 pixels wide, 112 / 7 = 16,
  // doubled to 32.
  m_pMood = new CCtrlMultiEdit(kMoodBytes, 2 * (kSettingMoodW / charWidth), kSettingMoodLines, 1);
  AddControl(m_pMood, -1);
  m_pMood->Create(this, 0, kSettingMoodX, kSettingMoodY, kSettingMoodW, kSettingMoodH);
  m_pMood->SetTips("心情介绍");
  CreateButton(kSettingModifyX, kSettingMoodY + kSettingTextsModifyDrop, &m_pModifyTexts, kSettingModifyLook, 1, 1,
               nullptr);
  m_pPrivacy = new CChoiceEdit;
  AddControl(m_pPrivacy, -1);
  m_pPrivacy->Create(this, kSettingFont, -1, kSettingTextColor, 0, kSettingPrivacyX, kSettingPrivacyY,
                     kSettingPrivacyW, kSettingEditH);
  // The field takes no typing; its text only mirrors a choice, while m_nPrivacy holds the value
  // that is compared and sent.
  m_pPrivacy->m_bTyping = 0;
  CreateButton(kSettingPrivacyX + kSettingPrivacyW, kSettingPrivacyY, &m_pPrivacyDrop, kSettingDropLook, 1, 1, nullptr);
  CreateButton(kSettingModifyX, kSettingPrivacyY + kSettingPrivacyModifyDrop, &m_pModifyPrivacy, kSettingModifyLook,
               1, 1, nullptr);
  CreateButton(kSettingPswX, kSettingPswY, &m_pPassword, kPasswordNoneLook, 1, 1, nullptr);
  CreateButton(kSettingPswX, kSettingRecoverY, &m_pRecover, kSettingRecoverLook, 1, 1,
               "如果不小心忘记密码，可以通过回答密码保护问题找回。");
  CreateButton(kManualX, kManualY, &m_pManual, kManualLook, 1, 1, nullptr);
  // Both calls need the controls created above: the first fills the edits, the second sets the
  // password button's look and hides the recover button when no password is set.
  InitSetting();
  UpdatePsw();
}

// Puts the kept property back into the controls, dropping whatever was typed or chosen but not
// sent.
void CHomeSettingWnd::InitSetting() {
  const CHomeDetailMgr::CHomeProperty& property = CHomeDetailMgr::Property();
  // One zeroed byte more than the copy can fill keeps the name terminated even at the full 16
  // bytes.
  char name[kNameBytes + 1] = {};
  std::memcpy(name, property.m_strName.data(), std::min<size_t>(property.m_strName.size(), kNameBytes));
  // GBK characters can take two bytes, so a plain cut at 16 may end on half of one; the copy
  // therefore also goes through this cut.
  CutGbkString(name, kNameBytes);
  if (m_pName) m_pName->SetText(name);
  if (m_pMood) m_pMood->SetText(property.m_strMood.c_str());
  m_nPrivacy = property.m_byPrivacy;
  const char* privacy = GetPrivacyName(m_nPrivacy);
  // A privacy value without a name shows as an empty field.
  if (m_pPrivacy) m_pPrivacy->SetText(privacy ? privacy : "");
}

// Compares one part only, so a changed mood is not sent when the privacy is modified. With a new
// name and the old mood, PART_TEXTS gives a single name record.
std::string CHomeSettingWnd::BuildSettingSpecified(int part) {
  const CHomeDetailMgr::CHomeProperty& property = CHomeDetailMgr::Property();
  std::string records;
  if (part == PART_TEXTS) {
    // A missing control stands in with the kept value and so counts as unchanged.
    const std::string name = m_pName ? m_pName->GetText() : property.m_strName;
    const std::string mood = m_pMood ? m_pMood->GetText() : property.m_strMood;
    if (name != property.m_strName) {
      AppendPropRecord(records, CHomeDetailMgr::CHomeProperty::PROP_NAME, static_cast<int>(name.size()), name.data());
    }
    if (mood != property.m_strMood) {
      AppendPropRecord(records, CHomeDetailMgr::CHomeProperty::PROP_MOOD, static_cast<int>(mood.size()), mood.data());
    }
  } else if (part == PART_PRIVACY && m_nPrivacy != property.m_byPrivacy) {
    // The record carries one byte. The value fits, since it comes either from the property's own
    // byte or from a choice of 0 to 2.
    const BYTE privacy = static_cast<BYTE>(m_nPrivacy);
    AppendPropRecord(records, CHomeDetailMgr::CHomeProperty::PROP_PRIVACY, 1, &privacy);
  }
  return records;
}

// Brings both password buttons in line with the property's password flag; recovery is offered only
// while a password is set. Runs at creation and again when a TYPE_PASSWORD message reports a
// change.
void CHomeSettingWnd::UpdatePsw() {
  const bool set = CHomeDetailMgr::Property().m_byPassword != 0;
  if (m_pPassword) {
    m_pPassword->ChangeType(set ? kPasswordSetLook : kPasswordNoneLook);
    m_pPassword->SetTips(set ? kSettingPswTip : kSettingNoPswTip);
  }
  if (m_pRecover) {
    m_pRecover->SetShow(set ? 1 : 0);
    m_pRecover->SetEnable(set ? 1 : 0);
  }
}

// Setting and removing send the same operation without data. The button does not change here but
// in UpdatePsw.
void CHomeSettingWnd::DoPsw() {
  if (!OwnHouseOut()) {
    CMsgBoxMgr::PopSimpleAlert(kSettingNoHouse, 0, 0, 0, 0);
    return;
  }
  if (g_pGameControl) g_pGameControl->SEND_HouseOper(OP_PASSWORD);
}

void CHomeSettingWnd::DoManual() {
  PostWnd(WND_STORY, kManualStoryMode, kManualStoryData);
}

void CHomeSettingWnd::RetrievePsw() {
  if (g_pGameControl) g_pGameControl->SEND_HouseOper(OP_RECOVER);
}

// The list of choices is static, so it is cleared before it is filled. The names go in by privacy
// value, so the index that comes back with CN_CHOICE is the value itself. The field's pointer goes
// along with the request, and Msg recognises the answer by it.
void CHomeSettingWnd::PopPrivacySelect() {
  CEditPoper::ClearChoice();
  for (int i = 0; i < kSettingPrivacyCount; i++) CEditPoper::PushChoice(GetPrivacyName(i), kSettingTextColor);
  PostWnd(WND_CHOICE_LIST, 1, reinterpret_cast<intptr_t>(m_pPrivacy));
}

bool CHomeSettingWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CHomeSettingWnd::Msg");
  const auto from = [data](const void* control) { return control && data == reinterpret_cast<intptr_t>(control); };
  if (code == CN_CLICK) {
    if (from(m_pModifyTexts) || from(m_pModifyPrivacy)) {
      const int part = from(m_pModifyTexts) ? PART_TEXTS : PART_PRIVACY;
      // Without a difference no box opens, yet the click counts as handled. Otherwise the part
      // travels through the box and comes back as the data of TYPE_CONFIRMED.
      if (!BuildSettingSpecified(part).empty()) {
        CMsgBoxMgr::PopSimpleComfirm(kSettingConfirm, AUTO_HOME_SETTING, TYPE_CONFIRMED, part, 0, 4, 5);
      }
      return true;
    }
    if (from(m_pPrivacyDrop)) {
      PopPrivacySelect();
      return true;
    }
    if (from(m_pPassword)) {
      DoPsw();
      return true;
    }
    if (from(m_pRecover)) {
      RetrievePsw();
      return true;
    }
    if (from(m_pManual)) {
      DoManual();
      return true;
    }
  }
  if (code == CN_CHOICE && from(m_pPrivacy)) {
    // Only the pending value changes; nothing is sent before the privacy's modify button is
    // confirmed. An index outside 0 to 2 is ignored.
    if (type >= 0 && type < kSettingPrivacyCount) m_nPrivacy = static_cast<int>(type);
    return true;
  }
  // The field itself can ask for its list, which is then built just as for the drop button.
  if (code == WND_CHOICE_FILL && from(m_pPrivacy)) {
    PopPrivacySelect();
    return true;
  }
  if (code == AUTO_HOME_SETTING) {
    switch (type) {
      case TYPE_KEEP_ALIVE: return true;  // the window offers no keep-alive option
      case TYPE_PASSWORD: UpdatePsw(); return true;
      case TYPE_CONFIRMED: {
        // Built anew rather than kept from the click, so the records hold what the controls
        // contain at the moment of confirmation. If they match the property again by then, nothing
        // is sent.
        const std::string records = BuildSettingSpecified(static_cast<int>(data));
        if (records.empty()) return true;
        if (g_pGameControl) g_pGameControl->SEND_HouseOper(OP_SETTINGS, records.data(), static_cast<int>(records.size()));
        CHomeDetailMgr::Property().ParseData(reinterpret_cast<const BYTE*>(records.data()),
                                             static_cast<int>(records.size()));
        return true;
      }
      default: break;
    }
  }
  return CHouseWndBase::Msg(code, type, data);
}

void CHomeSettingWnd::OnDraw() {
  GUARD("CHomeSettingWnd::OnDraw");
  if (!g_pFontCache) return;
  // The fixed offset 0 keeps the notice standing still.
  g_pFontCache->DrawScrollText(m_nScreenX + kSettingNoticeX, m_nScreenY + kSettingNoticeY, kSettingKeepNotice,
                               kSettingTextColor, kSettingNoticeW, kSettingNoticeH, 0, kSettingScrollGap,
                               kSettingLineSpacing, 0);
}
