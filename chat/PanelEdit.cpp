#include "chat/PanelEdit.h"

#include <algorithm>
#include <cstring>

#include "chat/TalkMgr.h"
#include "engine/core/Input.h"
#include "engine/core/WindowCodes.h"
#include "mainwnd/MainWnd.h"
#include "world/Character.h"
#include "engine/core/Compress.h"
#include "engine/game/GlobalData.h"
#include "net/WireCodec.h"

namespace {

const char kOneItemOnly[] = "每次只能插入一条道具";
constexpr int kAlertChannel = 12;
constexpr int kMaxLinkPayload = 255;  // the link's length byte
constexpr int kPrivateTab = 3;
constexpr BYTE kFaceCodeLead = 0xFF;

}  // namespace

CPanelEdit::CPanelEdit() = default;

void CPanelEdit::ClearText() {
  CCtrlEdit::ClearText();
  m_bHasItem = false;
  m_strItemText.clear();
}

bool CPanelEdit::PushItem(const tagGood* item, int) {
  if (!item) return false;
  if (m_bHasItem && m_strText.find(m_strItemText) != std::string::npos) {
    if (g_pGlobalData) g_pGlobalData->m_TalkMgr.PushLineMsg(kAlertChannel, kOneItemOnly, 0);
    return false;
  }
  char name[GOOD_NAME_SIZE];
  item->GetName(name, sizeof name);
  m_Item.CopyFrom(*item);
  m_strItemText = std::string("[") + name + "]";
  m_bHasItem = InsertStr(m_strItemText.c_str());
  return m_bHasItem;
}

std::string CPanelEdit::TranslateToTaggedText(int* length) const {
  std::string text = m_strText;
  const size_t at = m_bHasItem ? text.find(m_strItemText) : std::string::npos;
  if (at != std::string::npos) {
    int packedLength = 0;
    const unsigned char* packed = CompMsg(packedLength, m_Item.GetWire(), GOOD_IMAGE_SIZE);
    const std::string encoded = packed ? EncodeMsg(packed, packedLength) : std::string();
    if (!encoded.empty() && encoded.size() <= kMaxLinkPayload) {
      const std::string link = "#I" + std::string(1, static_cast<char>(encoded.size())) + encoded + "#i" +
                               m_strItemText + "#t";
      text.replace(at, m_strItemText.size(), link);
    }
  }
  if (length) *length = static_cast<int>(text.size());
  return text;
}

int CPanelEdit::FaceCodeOfKey(BYTE key) {
  if (key == '0') return 1;
  if (key >= '1' && key <= '9') return key - '1' + 2;
  if (key >= 'a' && key <= 'z') return key - 'a' + 11;
  if (key >= 'A' && key <= 'Z') return key - 'A' + 11;
  return 0;
}

bool CPanelEdit::OnChar(intptr_t param) {
  const BYTE byte = static_cast<BYTE>(param & 0xFF);
  if (!m_strText.empty()) {
    PostWnd(WND_TALK_NAME, 0, 0);
  } else if (byte == '/') {
    PostWnd(WND_TALK_NAME, 1, 0);
    SetFocus();  // the list pops up beside the line, which keeps the keys
  } else if (byte != 8 && byte != 13 && byte != 27 && byte != '.' && g_pGlobalData &&
             g_pGlobalData->m_TalkMgr.GetCurTab() == kPrivateTab && g_pCharacter) {
    // On the private tab a new line starts as a line to the last partner.
    const std::string& partner = g_pCharacter->m_NameHistory.GetLastTarget();
    InsertStr(("/" + partner + (partner.empty() ? "" : " ")).c_str());
  }
  if (m_bFaceInput && !m_bHalfChar) {
    if (const int face = FaceCodeOfKey(byte)) {
      const char code[3] = {static_cast<char>(kFaceCodeLead), static_cast<char>(face), 0};
      return InsertStr(code);
    }
  }
  const bool taken = CCtrlEdit::OnChar(param);
  if (taken) m_bHalfChar = !m_bHalfChar && byte > 128;
  return taken;
}

bool CPanelEdit::OnEntry() {
  m_bHalfChar = false;
  if (m_strText.empty()) return true;
  m_nHistoryCount = std::min(m_nHistoryCount + 1, kHistorySlots);
  const std::string& newest = m_History[(m_nHistoryWrite + kHistorySlots - 1) % kHistorySlots];
  if (newest != m_strText) {
    m_History[m_nHistoryWrite] = m_strText;
    m_nHistoryWrite = (m_nHistoryWrite + 1) % kHistorySlots;
  }
  m_nHistoryBrowse = 0;
  return CCtrlEdit::OnEntry();
}

void CPanelEdit::ShowHistory(int slot) {
  const std::string& line = m_History[((slot % kHistorySlots) + kHistorySlots) % kHistorySlots];
  if (line.empty()) return;
  SetText(line.c_str());
  m_nCaret = static_cast<int>(m_strText.size());
  m_nSelStart = m_nSelEnd = 0;
}

bool CPanelEdit::OnUp() {
  if (!g_pInput || !g_pInput->IsShiftDown()) return false;
  if (m_nHistoryBrowse >= m_nHistoryCount) return true;
  ShowHistory(m_nHistoryWrite - 1 - m_nHistoryBrowse);
  m_nHistoryBrowse = std::min(m_nHistoryBrowse + 1, std::max(0, m_nHistoryCount - 1));
  return true;
}

bool CPanelEdit::OnDown() {
  if (!g_pInput || !g_pInput->IsShiftDown()) return false;
  ShowHistory(m_nHistoryWrite - m_nHistoryBrowse);
  m_nHistoryBrowse = std::max(0, m_nHistoryBrowse - 1);
  return true;
}

bool CPanelEdit::OnEscape() {
  m_bHalfChar = false;
  PostWnd(WND_TALK_NAME, 0, 0);
  return CCtrlEdit::OnEscape();
}

bool CPanelEdit::OnKeyUp(int high, intptr_t param) {
  const bool taken = CCtrlEdit::OnKeyUp(high, param);
  PostWnd(BC_CHAT_TEXT, 0, reinterpret_cast<intptr_t>(m_strText.c_str()));
  return taken;
}

void CPanelEdit::ClearHistory() {
  for (std::string& line : m_History) line.clear();
  m_nHistoryCount = m_nHistoryWrite = m_nHistoryBrowse = 0;
}
