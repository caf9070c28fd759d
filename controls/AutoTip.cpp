#include "controls/AutoTip.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/core/EngineSettings.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Graphic.h"
#include "engine/game/RootPost.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlWindow.h"
#include "platform/bytes/ByteReader.h"

// Never destroyed: as a control it may not outlive what its destructor reaches.
CAutoTip& g_AutoTip = *new CAutoTip;

namespace {

// The game's state queues its titles here (engine/game/RootPost.h) from the
// start: this file is in every program that has the tip container.
[[maybe_unused]] const bool s_bTipTitleAnswerSet =
    (SetTipTitleAnswer([](const char* text) { g_AutoTip.AddTitle(text); }), true);

constexpr int kOkButtonStyle = 4;
constexpr int kOkButtonWidth = 84;
constexpr int kNormalLineHeight = 14;
constexpr int kLargeLineHeight = 18;
constexpr int kMinWidth = 200;
constexpr int kButtonRoom = 50;
constexpr DWORD kPanelFill = 0x80150800;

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
  // The OK button reports its click to its parent.
  if (code == CN_CLICK) {
    if (data == reinterpret_cast<intptr_t>(m_pOkButton)) RemoveFirst();
    return true;
  }
  return CControlContainer::Msg(code, param, data);
}

bool CAutoTip::OnClick(int) {
  RemoveFirst();
  return true;
}

bool CAutoTip::OnRightButtonUp(int x, int y) {
  RemoveAllTips();
  return CControlContainer::OnRightButtonUp(x, y);
}

void CAutoTip::RemoveAllTips() {
  m_Tips.clear();
  SetShow(0);
}

void CAutoTip::RemoveFirst() {
  GUARD("CAutoTip::RemoveFirst");
  if (!m_Tips.empty()) m_Tips.pop_front();
  if (m_Tips.empty()) {
    SetShow(0);
    return;
  }
  OnTipChanged();
}

void CAutoTip::OnTipChanged() {
  GUARD("CAutoTip::OnTipChanged");
  if (m_Tips.empty()) return;
  const STip& tip = m_Tips.front();
  int width = 0, height = 0;
  for (const STipLine& line : tip.lines) {
    height += line.nFont == 2 ? kLargeLineHeight : kNormalLineHeight;
    width = std::max(width, STRLEN(line.strText.c_str(), line.nFont));
  }
  width = std::max(width + 8, kMinWidth);
  height += 20;
  const int screenWidth = m_pOwner ? m_pOwner->m_nWidth : 0, screenHeight = m_pOwner ? m_pOwner->m_nHeight : 0;
  const int x = (screenWidth - width) / 2, y = (screenHeight - height) / 2;
  // The button adds to the height after the panel is placed: the lines stay
  // where a tip without it has them.
  const bool button = tip.byFlags & 1;
  if (button) height += kButtonRoom;
  Move(x, y);
  ReSize(width, height);
  if (m_pOkButton) {
    m_pOkButton->SetShow(button ? 1 : 0);
    if (button) m_pOkButton->Move((width - kOkButtonWidth) / 2, height - 38);
  }
}

void CAutoTip::Draw() {
  GUARD("CAutoTip::Draw");
  if (m_Tips.empty() || !IsShow()) return;
  STip& tip = m_Tips.front();
  // The root keeps its hover control until another takes the pointer; the
  // pointer must also still be on the panel.
  const bool hovered = m_pRoot && m_pRoot->GetHoverWnd() == this && m_bPointerInside;
  if (!hovered && tip.dwFrames > 0) tip.dwFrames--;
  if (!hovered && tip.dwFrames == 0) {
    RemoveFirst();
    return;
  }
  if (g_pGraphic) {
    g_pGraphic->DrawFrameRect(g_EngineSettings.InterfaceColor(0), kPanelFill, m_nScreenX, m_nScreenY,
                              m_nScreenX + m_nWidth, m_nScreenY + m_nHeight, 1);
  }
  int y = 10;
  for (const STipLine& line : tip.lines) {
    TextOutAlign(0, y, m_nWidth, line.strText.c_str(), line.nAlign, line.dwColor, 0, 0, 0, line.nFont);
    y += line.nFont == 2 ? kLargeLineHeight : kNormalLineHeight;
  }
  if (m_Tips.size() > 1 && g_pFontCache) {
    char count[16];
    snprintf(count, sizeof(count), "%d", static_cast<int>(m_Tips.size()));
    g_pFontCache->DrawTextA(m_nScreenX + 2, m_nScreenY + 2, count, 0xFFFFFFFF, 1, 0, 0, 0);
  }
  DrawControls();
}

std::vector<std::string> CAutoTip::CutTipText(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string piece = text.substr(start, end - start);
    while (static_cast<int>(piece.size()) > kLineBytes) {
      // The whole characters that fit in a line's bytes.
      char line[kLineBytes + 1];
      const int take = BoundedGbkCopy(line, sizeof line, piece.c_str());
      lines.emplace_back(line, take);
      piece.erase(0, take);
    }
    lines.push_back(piece);
    if (end == text.size()) break;
    start = end + 1;
  }
  return lines;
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
    const DWORD color = r.U32();
    const int font = TipFont(r.U16());
    const int align = TipAlign(r.U8());
    // A text of more than 1,023 bytes does not read.
    const int room = std::min(r.Remaining(), kMaxText + 1);
    const BYTE* text = r.Span(0);
    const void* zero = text ? memchr(text, 0, room) : nullptr;
    if (r.Failed() || !zero) return false;
    const int n = static_cast<int>(static_cast<const BYTE*>(zero) - text);
    r.Skip(n + 1);
    for (std::string& piece : CutTipText(std::string(reinterpret_cast<const char*>(text), n))) {
      if (static_cast<int>(parsed.lines.size()) >= kMaxLines) break;
      parsed.lines.push_back({color, font, align, std::move(piece)});
    }
  }
  if (r.Failed()) return false;
  if (static_cast<int>(m_Tips.size()) >= kMaxTips) RemoveFirst();
  m_Tips.push_back(std::move(parsed));
  SetShow(1);
  if (m_Tips.size() == 1) OnTipChanged();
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
