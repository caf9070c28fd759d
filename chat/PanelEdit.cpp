#include "chat/PanelEdit.h"

#include <cstring>

#include "chat/TalkMgr.h"
#include "engine/core/Compress.h"
#include "engine/game/GlobalData.h"
#include "net/WireCodec.h"

namespace {

const char kOneItemOnly[] = "每次只能插入一条道具";
constexpr int kAlertChannel = 12;
constexpr int kMaxLinkPayload = 255;  // the link's length byte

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
