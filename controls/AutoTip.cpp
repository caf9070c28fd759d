#include "controls/AutoTip.h"

#include <algorithm>
#include <cstring>

#include "engine/core/ExceptionLog.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlWindow.h"
#include "platform/bytes/ByteReader.h"

// Never destroyed: as a control it may not outlive what its destructor reaches.
CAutoTip& g_AutoTip = *new CAutoTip;

namespace {

constexpr int kOkButtonStyle = 4;

// Fonts other than 2 count as 1; alignments outside 0-2 as centred.
int TipFont(int font) { return font == 2 ? 2 : 1; }
int TipAlign(int align) { return align >= 0 && align <= 2 ? align : 1; }

}  // namespace

void CAutoTip::AttachRoot(CCtrlMainWin* root) {
  GUARD("CAutoTip::AttachRoot");
  DetachRoot();
  if (!root) return;
  // The container hangs under the root without being one of its children:
  // the root draws it itself, after everything else.
  m_pOwner = root;
  m_pParent = root;
  m_pRoot = root;
  SetShow(0);
  CreateButton(0, 0, &m_pOkButton, kOkButtonStyle, 0, 0, nullptr);
}

void CAutoTip::DetachRoot() {
  RemoveAll();
  m_pOkButton = nullptr;
  m_Tips.clear();
  m_pOwner = nullptr;
  m_pParent = nullptr;
  m_pRoot = nullptr;
}

bool CAutoTip::Msg(UINT code, intptr_t param, intptr_t data) {
  if (m_Tips.empty()) return false;
  return CControlContainer::Msg(code, param, data);
}

void CAutoTip::Draw() {
  if (m_Tips.empty() || !IsShow()) return;
  CControlContainer::Draw();
}

bool CAutoTip::AddTip(const BYTE* tip, int length) {
  GUARD("CAutoTip::AddTip");
  if (!tip || length < kHeaderSize) return false;
  ByteReader r(tip, length);
  STip parsed;
  parsed.dwFrames = r.U32();
  int count = r.U16();
  parsed.byFlags = r.U8();
  // Each line record takes at least its header and the text's zero.
  if (count > r.Remaining() / (kLineHeader + 1)) return false;
  for (int i = 0; i < count; i++) {
    STipLine line;
    line.dwColor = r.U32();
    line.nFont = TipFont(r.U16());
    line.nAlign = TipAlign(r.U8());
    const int room = std::min(r.Remaining(), kMaxText + 1);
    const BYTE* text = r.Span(0);
    const void* zero = text ? memchr(text, 0, room) : nullptr;
    if (r.Failed() || !zero) return false;
    const int n = static_cast<int>(static_cast<const BYTE*>(zero) - text);
    line.strText.assign(reinterpret_cast<const char*>(text), n);
    r.Skip(n + 1);
    parsed.lines.push_back(std::move(line));
  }
  if (r.Failed()) return false;
  if (static_cast<int>(m_Tips.size()) >= kMaxTips) m_Tips.pop_front();
  m_Tips.push_back(std::move(parsed));
  return true;
}

void CAutoTip::AddTitle(const char* text) {
  GUARD("CAutoTip::AddTitle");
  std::string tip;
  AppendStyle(tip, kTitleFrames, 1, 0);
  AppendLine(tip, text, kTitleColor, 1, 1);
  AddTip(reinterpret_cast<const BYTE*>(tip.data()), static_cast<int>(tip.size()));
}

void CAutoTip::AppendStyle(std::string& tip, DWORD frames, int lines, BYTE flags) {
  BYTE header[kHeaderSize];
  ByteWriter w(header, sizeof header);
  w.U32(frames);
  w.U16(static_cast<WORD>(lines));
  w.U8(flags);
  tip.append(reinterpret_cast<const char*>(header), sizeof header);
}

void CAutoTip::AppendLine(std::string& tip, const char* text, DWORD color, int align, int font) {
  BYTE header[kLineHeader];
  ByteWriter w(header, sizeof header);
  w.U32(color);
  w.U16(static_cast<WORD>(font));
  w.U8(static_cast<BYTE>(align));
  tip.append(reinterpret_cast<const char*>(header), sizeof header);
  std::string line = text ? text : "";
  if (static_cast<int>(line.size()) > kMaxText) line.resize(kMaxText);
  tip.append(line);
  tip += '\0';
}
