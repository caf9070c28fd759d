/*
 * Files chat lines by kind into a set of text documents, one per box, and tells the windows about
 * them. PushMsg asks RouteOfKind for the destination, stores the line through PushInto, and
 * repeats it in box 0 and the special boxes where the kind calls for it. The documents are made in
 * the constructor, and only if the player has the status bit by then; otherwise GetDoc gives null
 * and nothing is stored, though notices still go out. The show flag and the backgrounds are read
 * from the config there too and written back when changed.
 */
#include "model/chat/ExtraMsgMgr.h"

#include <cstdio>
#include <cstring>

#include "engine/core/Config.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "gui/Control.h"
#include "gui/TextContext.h"
#include "gui/CtrlWindow.h"
#include "engine/game/RootPost.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

REGISTER_TAG_CLASS(CExtraMsgMgr, CCtrlBaseTag, "CExtraMsgMgr", 1);

IInformationSink* g_pInformationSink = nullptr;

namespace {

const char kExtraShowTimeKey[] = "ExtraShowTime";
const char* const kExtraBackgroundKeys[2] = {"ExtraBGTile", "ExtraBGSingle"};
constexpr int kExtraStatusBit = 6;        // the player may use the chat box
constexpr DWORD kAnnounceColor = 253;     // the colour word of coloured announcements
constexpr int kAnnounceBox = 7;
constexpr int kLoudSpeakerBox = 6;
// The box of game and system information, also shown on the hundred grid's
// notice board.
constexpr int kInformationBox = 2;

// Where a line kind goes: its box (-1 none), whether box 0 also takes it, and
// the kind it is pushed as.
struct SExtraRoute {
  int nBox;
  bool bPublic;
  int nKind;
};

SExtraRoute RouteOfKind(int kind, DWORD color) {
  switch (kind) {
    case 0: return {0, false, 0};
    case 1: return {5, true, 1};
    case 2: return {4, true, 2};
    case 3:
    case 7: return {3, true, kind};
    case 4:
    case 15: return {1, true, kind};
    case 11:
    case 12: return {2, false, kind};
    case 14: return {8, true, kind};
    case 16:
    case 17:
    case 18:
    case 19: return {1, true, 4};
    // Kind 20 in colour 253 goes to box 6 and, as kind 4, to box 0; in another colour it goes to
    // box 1 instead of 6.
    case 20: return {color == kAnnounceColor ? kLoudSpeakerBox : 1, true, 4};
    // An unlisted kind has no box of its own but remains a candidate for box 0.
    default: return {-1, true, kind};
  }
}

int ParagraphLimitOfBox(int box) {
  if (box == 0 || box == 2) return 256;
  return box == kAnnounceBox ? 2 : 128;
}

}  // namespace

CExtraMsgMgr::CExtraMsgMgr() {
  const CSelfHelper* self = GetSelfHelper();
  if (self && self->CheckStatus(kExtraStatusBit)) {
    for (int box = 0; box < kBoxes; box++) {
      m_pDocs[box] = std::make_unique<CTextContext>();
      m_pDocs[box]->m_nParagraphLimit = ParagraphLimitOfBox(box);
    }
  }
  char text[16] = {};
  GetConfigString(kExtraShowTimeKey, text, sizeof text, "yes");
  // Anything but "no" counts as yes. Only bit 0 comes from the config; the other bits start
  // cleared.
  m_dwShowMask = m_dwShowMaskRead = strcmp(text, "no") == 0 ? 0 : 1;
  for (int i = 0; i < 2; i++) {
    const int value = GetConfigInt(kExtraBackgroundKeys[i], 0) % kBackgroundCount;
    // The remainder of a negative number is negative or zero in C++, so a stored -1 has to be
    // moved up to the last background.
    m_wBackground[i] = m_wBackgroundRead[i] = static_cast<WORD>(value < 0 ? value + kBackgroundCount : value);
  }
}

// Only what changed since the file was read is written, so that a run that
// never touched the box leaves the config file as it was.
CExtraMsgMgr::~CExtraMsgMgr() {
  if ((m_dwShowMask & 1) != (m_dwShowMaskRead & 1)) SetConfigString(kExtraShowTimeKey, (m_dwShowMask & 1) ? "yes" : "no");
  WriteBackgrounds();
}

void CExtraMsgMgr::WriteBackgrounds() const {
  for (int i = 0; i < 2; i++) {
    if (m_wBackground[i] == m_wBackgroundRead[i]) continue;
    SetConfigInt(kExtraBackgroundKeys[i], m_wBackground[i]);
  }
}

void CExtraMsgMgr::Clear() {
  for (auto& doc : m_pDocs) {
    if (doc) doc->Clear();
  }
  // A set bit keeps a box's lines out of box 0, so zero lets them all in again.
  m_dwPublicMask = 0;
  WriteBackgrounds();
  // The written values become the new reference, so the destructor does not write them a second
  // time.
  m_wBackgroundRead[0] = m_wBackground[0];
  m_wBackgroundRead[1] = m_wBackground[1];
}

bool CExtraMsgMgr::IsExtraType(int box) { return box == 1 || box == 3 || box == 4 || box == 5 || box == 8; }

void CExtraMsgMgr::SetTypeShow(int bit, bool on) {
  // Shifting a 32-bit value by 32 or more, or by a negative count, is undefined.
  if (bit < 0 || bit >= 32) return;
  if (on) m_dwShowMask |= 1u << bit;
  else m_dwShowMask &= ~(1u << bit);
}

void CExtraMsgMgr::SetPublicExcluded(int box, bool excluded) {
  if (box < 0 || box >= 32) return;
  if (excluded) m_dwPublicMask |= 1u << box;
  else m_dwPublicMask &= ~(1u << box);
}

CTextContext* CExtraMsgMgr::GetDoc(int box) const { return box >= 0 && box < kBoxes ? m_pDocs[box].get() : nullptr; }

void CExtraMsgMgr::ClearBox(int box) {
  if (CTextContext* doc = GetDoc(box)) doc->Clear();
}

void CExtraMsgMgr::StepBackground(int which) {
  if (which != BACKGROUND_TILE && which != BACKGROUND_SINGLE) return;
  // A count of 0 is taken as 1, which avoids a division by zero and sets the background to 0.
  const int count = m_wBackgroundCount[which] ? m_wBackgroundCount[which] : 1;
  m_wBackground[which] = static_cast<WORD>((m_wBackground[which] + 1) % count);
}

CRichParagraph* CExtraMsgMgr::PushInto(int box, int kind, const char* text, DWORD color, intptr_t flags,
                                       const int* extra, int style, int tag, CRichParagraph* same) {
  CTextContext* doc = GetDoc(box);
  if (!doc) return nullptr;
  const int before = doc->m_nParagraphCounter;
  const CTextContext* sameDoc = same ? same->GetContext() : nullptr;
  // A copy needs a source in another document that builds its paragraphs alike; otherwise, or when
  // `same` is null, the line is built from its text.
  if (sameDoc && sameDoc != doc && doc->BuildsLike(*sameDoc)) {
    doc->InsertCopy(*same);
  } else {
    doc->PushMsg(kind, text, static_cast<int>(color), static_cast<DWORD>(flags), extra, -1, style, tag);
  }
  // An unchanged counter means that nothing was added. Returning the last paragraph then would
  // pass off an older line as this one.
  if (doc->m_nParagraphCounter == before || doc->ParagraphCount() == 0) return nullptr;
  return doc->Paragraph(doc->ParagraphCount() - 1);
}

const char* CExtraMsgMgr::PushMsg(int kind, const char* text, DWORD color, intptr_t flags, const int* extra, int style,
                                  int tag) {
  GUARD("CExtraMsgMgr::PushMsg");
  if (!text) return nullptr;
  const SExtraRoute route = RouteOfKind(kind, color);
  // The public box and the loudspeaker box take the line as its own box
  // stored it: that paragraph is copied rather than built again.
  CRichParagraph* own =
      route.nBox >= 0 ? PushInto(route.nBox, route.nKind, text, color, flags, extra, style, tag) : nullptr;
  CRichParagraph* last = own;
  // Kind 0 already has box 0 as its own, so it is not stored there twice.
  if (route.bPublic && route.nBox != 0 && !IsPublicExcluded(route.nBox)) {
    // When box 0 stores the line, the returned text is that of its paragraph; otherwise it is the
    // own box's.
    if (CRichParagraph* stored = PushInto(0, route.nKind, text, color, flags, extra, style, tag, own)) last = stored;
  }
  if (kind == 15) PushInto(kLoudSpeakerBox, kind, text, color, flags, extra, style, tag, own);
  // The sink is served even when the boxes have no documents.
  if (route.nBox == kInformationBox && g_pInformationSink) {
    g_pInformationSink->PushNotice(route.nKind, text, color, flags, extra, style, tag);
  }
  // This tests the caller's kind, not the routed one, so kinds 16 to 20, though pushed as 4, do
  // not reach the announcement box. The line is built anew here because it needs style 2 instead
  // of the caller's.
  if (kind == 4 && color == kAnnounceColor) {
    PushInto(kAnnounceBox, kind, text, kAnnounceColor, flags, extra, 2, tag);
    PostWnd(BC_MONITOR, 1, 0);
  }
  // Sent whether or not the line was stored, both as a posted message and directly to the chat
  // root if there is one.
  if (IsExtraType(route.nBox)) {
    PostWnd(BC_EXTRA_NEW_LINE, route.nBox, 0);
    if (g_pChatRoot) g_pChatRoot->Msg(BC_EXTRA_NEW_LINE, route.nBox, 0);
  }
  return last ? last->GetText() : nullptr;
}
