#include "model/shop/YuanBao.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <tuple>

#include "engine/core/TextFields.h"
#include "engine/game/RootPost.h"
#include "engine/game/MsgBoxMgr.h"
#include "world/Character.h"

REGISTER_TAG_CLASS(CYuanBao, CCtrlBaseTag, "CYuanBao", 1);
REGISTER_TAG_CLASS(CYuanBaoProtoType, CYuanBao, "CYuanBaoProtoType", 1);
REGISTER_TAG_CLASS(CYuanBaoMgr, CCtrlBaseTag, "CYuanBaoMgr", 1);

namespace {

constexpr UINT kYuanBaoSaleRefresh = 1319;

// What each exchange type deals in: its currency code, the face values of
// the four prototypes and the alert when the holding is too small.
struct SYuanBaoType {
  int nCurrency;
  uint32_t dwFaces[CYuanBaoMgr::kProtos];
  const char* pszLimit;
};

const SYuanBaoType kYuanBaoTypes[CYuanBaoMgr::kTypes] = {
    {2, {1, 5, 10, 30}, "目前剩余的点券数为%d\n%d元面值的点券只能再售%d张"},
    {4, {100, 250, 500, 1000}, "目前剩余的声望为%d\n%d点面值的声望券只能再售%d张"},
    {8, {0, 0, 0, 0}, "目前剩余的面值为%d\n%d点的兑奖券只能再售%d张"},
    {0, {0, 0, 0, 0}, nullptr},
    {0, {0, 0, 0, 0}, nullptr},
    {0, {0, 0, 0, 0}, nullptr},
};

const SYuanBaoType& YuanBaoTypeRow(int type) {
  return kYuanBaoTypes[type >= 0 && type < CYuanBaoMgr::kTypes ? type : 0];
}

}  // namespace

void CYuanBao::Clear() {
  m_dwId = m_dwFace = m_dwPrice = m_dwOrder = 0;
}

bool CYuanBao::AssignData(std::string& text, int fields) {
  Clear();
  if (text.empty() || fields <= 0) return false;
  uint32_t* const slots[] = {&m_dwId, &m_dwFace, &m_dwPrice, &m_dwOrder};
  std::string field;
  // Fields past the end of the text are missing, hence 0: the loop ends with
  // the text, however many fields a record claims.
  for (int k = 0; k < fields && !text.empty(); k++) {
    ParseString(field, text, '\0');
    // A signed decimal, as the server writes it; kept as its 32-bit pattern.
    const uint32_t value = static_cast<uint32_t>(std::strtol(field.c_str(), nullptr, 10));
    if (k < 4) *slots[k] = value;
  }
  return true;
}

void CYuanBao::SetStatusBit(int bit, bool on) {
  const uint32_t mask = 1u << (static_cast<unsigned>(bit) % 32);
  m_dwStatus = on ? (m_dwStatus | mask) : (m_dwStatus & ~mask);
}

bool CYuanBao::TestStatusBit(int bit) const { return (m_dwStatus >> (static_cast<unsigned>(bit) % 32)) & 1; }

bool CYuanBao::operator<(const CYuanBao& other) const {
  return std::tie(m_dwFace, m_dwPrice, m_dwOrder) < std::tie(other.m_dwFace, other.m_dwPrice, other.m_dwOrder);
}

void CYuanBaoProtoType::Clear() {
  CYuanBao::Clear();
  m_nQuantity = 0;
}

void CYuanBaoMgr::Clear() {
  m_nType = 0;
  m_nFields = 0;
  m_Listing.clear();
  for (CYuanBaoProtoType& proto : m_Protos) {
    proto.m_nQuantity = 0;
    proto.m_dwPrice = 0;
  }
}

int CYuanBaoMgr::CurrencyOfType(int type) { return YuanBaoTypeRow(type).nCurrency; }

uint32_t CYuanBaoMgr::FaceOfType(int type, int slot) {
  return slot >= 0 && slot < kProtos ? YuanBaoTypeRow(type).dwFaces[slot] : 0;
}

void CYuanBaoMgr::InitProto(int type) {
  m_Protos.assign(kProtos, CYuanBaoProtoType{});
  for (int i = 0; i < kProtos; i++) m_Protos[i].m_dwFace = FaceOfType(type, i);
}

void CYuanBaoMgr::InitData(const std::string& text) {
  Clear();
  std::string rest = text;
  std::string first;
  ParseString(first, rest, '\0');
  m_nFields = static_cast<int>(std::strtol(first.c_str(), nullptr, 10));
  // A record of no fields would consume nothing: such a listing has no records.
  CYuanBao entry;
  while (entry.AssignData(rest, m_nFields)) {
    entry.SetStatusBit(0, false);
    m_Listing.push_back(entry);
  }
  std::stable_sort(m_Listing.begin(), m_Listing.end());
}

CYuanBaoProtoType* CYuanBaoMgr::GetProto(int i) {
  return i >= 0 && i < GetProtoCount() ? &m_Protos[i] : nullptr;
}

void CYuanBaoMgr::SetStatus(uint32_t index, int bit, bool on) {
  CYuanBao* entry = GetYuanBao(index);
  if (!entry) return;
  entry->SetStatusBit(bit, on);
  if (bit != 0) return;
  for (uint32_t i = 0; i < m_Listing.size(); i++) {
    if (i != index) m_Listing[i].SetStatusBit(0, !on);
  }
}

void CYuanBaoMgr::SetProtoNum(int index, int quantity) {
  CYuanBaoProtoType* proto = GetProto(index);
  if (!proto) return;
  const SYuanBaoType& row = YuanBaoTypeRow(m_nType);
  // Types without a currency have nothing to check against.
  if (row.nCurrency && row.pszLimit) {
    // Summed in 64 bits: a large count must not wrap past the holding.
    uint64_t others = 0;
    for (int i = 0; i < GetProtoCount(); i++) {
      if (i != index) others += uint64_t{m_Protos[i].m_dwFace} * static_cast<uint32_t>(m_Protos[i].m_nQuantity);
    }
    const uint64_t need = uint64_t{proto->m_dwFace} * static_cast<uint32_t>(quantity);
    const int32_t held = g_pCharacter ? g_pCharacter->GetCurrencyAmount(row.nCurrency) : 0;
    const uint64_t holding = static_cast<uint32_t>(held);
    if (holding < need + others) {
      // A holding that fell below what the others already ask leaves nothing.
      const uint32_t remaining = holding > others ? static_cast<uint32_t>(holding - others) : 0;
      const uint32_t unit = proto->m_dwFace > 1 ? proto->m_dwFace : 1;
      quantity = static_cast<int>(remaining / unit);
      char text[160];
      std::snprintf(text, sizeof text, row.pszLimit, static_cast<int>(remaining), static_cast<int>(proto->m_dwFace),
                    quantity);
      CMsgBoxMgr::PopSimpleAlert(text, 0, 0, 0, 0);
    }
  }
  proto->m_nQuantity = quantity;
  PostWnd(kYuanBaoSaleRefresh, 0, 0);
}

void CYuanBaoMgr::SetProtoPrice(int index, int price) {
  CYuanBaoProtoType* proto = GetProto(index);
  if (!proto) return;
  proto->m_dwPrice = price < 0 ? 0 : static_cast<uint32_t>(price);
  PostWnd(kYuanBaoSaleRefresh, 0, 0);
}
