/*
 * Keeps one placed piece of furniture: its byte record, the element the record resolves to, the
 * frame animation of its state and the magic shows playing on it. Assign and UpdateFields change
 * the record, and Resolve then refreshes the cached m_pElement, whose action and kind decide what
 * StartAnimations, PlayAction and ToggleState start or end. A show is a set of nodes, one for each
 * stage being played, that share one SDoodadShow with its flags and count. DrawShows moves every
 * node on by one step, adds its picture to the front or back list and replaces finished nodes with
 * the stages that follow.
 */
#include "model/house/Doodad.h"

#include <algorithm>
#include <cstring>

#include "data/Good.h"
#include "engine/core/Audio.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/TexManage.h"
#include "platform/bytes/ByteReader.h"
#include "platform/win32/Clock.h"
#include "world/Character.h"
#include "world/MagicShow.h"

namespace {

constexpr int kFurnitureStdMode = 209;
constexpr int kItemElementWord = 48;
constexpr int kStatePackBase = 47;
constexpr int kElementsPerPack = 320;
constexpr int kFramesPerElement = 200;
constexpr int kShowPackBase = 33;
constexpr int kRandomCase = 365;
constexpr int kFarView = 1280;
constexpr int kShowSoundKind = 3;

// Stage flags of the show nodes.
enum : DWORD {
  // Two bits in one mask: PushTexStore drops the picture when either is set.
  STAGE_NO_PICTURE = 0x1 | 0x8,
  STAGE_BACK = 0x2,
  STAGE_TARGETED = 0x10,
  STAGE_OWN_CELL = 0x20,
  STAGE_OWN_OR_TARGET = 0x40,
  STAGE_SCREEN = 0x80,
  STAGE_HOLD = 0x100,
  STAGE_LOOP_SOUND = 0x4000,
  STAGE_PICK_ONE = 0x1000000,
};

bool HalfSpeed() { return g_pGraphic && g_pGraphic->GetFrameFactor() == 2; }
int FrameFactor() { return g_pGraphic ? std::max(1, g_pGraphic->GetFrameFactor()) : 1; }

// Null without a character; AddShow then starts nothing, and the other users carry on without case
// or effect data.
CMagicShowControl* Magic() { return g_pCharacter ? &g_pCharacter->m_MagicShow : nullptr; }

bool FrameExistsInTextures(DWORD key) {
  return g_pTexManage && g_pTexManage->GetTexImm2(0, key, 2) != nullptr;
}

DWORD g_dwShowSerial = 0;
int g_nRandomCaseCounter = 0;

}  // namespace

// A replaceable check. SetState treats a null pointer, like a missing frame, as no state animation
// to play.
bool (*CDoodad::s_pfnFrameExists)(DWORD key) = FrameExistsInTextures;

void DoodadRecord::Read(const BYTE* bytes, int length) {
  // Cleared first, so a short record leaves zeros behind it and null bytes give an all-zero one.
  // Bytes beyond SIZE are dropped.
  Clear();
  if (bytes && length > 0) std::memcpy(m_Bytes, bytes, std::min(length, static_cast<int>(SIZE)));
}

void DoodadRecord::Clear() { std::memset(m_Bytes, 0, sizeof(m_Bytes)); }

void DoodadRecord::SetU16(int offset, WORD v) {
  m_Bytes[offset] = static_cast<BYTE>(v);
  m_Bytes[offset + 1] = static_cast<BYTE>(v >> 8);
}

void DoodadRecord::SetU32(int offset, DWORD v) {
  SetU16(offset, static_cast<WORD>(v));
  SetU16(offset + 2, static_cast<WORD>(v >> 16));
}

std::string DoodadRecord::GetName() const {
  const char* name = reinterpret_cast<const char*>(m_Bytes + NAME);
  // A name read from raw bytes may fill the whole field without a terminator, so the search stops
  // at NAME_SIZE.
  return std::string(name, strnlen(name, NAME_SIZE));
}

void DoodadRecord::SetName(const std::string& name) {
  // Wiping the field removes the tail of a longer old name, and copying at most NAME_SIZE - 1
  // bytes keeps the last one zero.
  std::memset(m_Bytes + NAME, 0, NAME_SIZE);
  std::memcpy(m_Bytes + NAME, name.data(), std::min<size_t>(name.size(), NAME_SIZE - 1));
}

bool DoodadRecord::Write(int offset, const BYTE* bytes, int length) {
  if (offset < 0 || length < 0 || offset + length > SIZE) return false;
  if (length > 0) std::memcpy(m_Bytes + offset, bytes, length);
  return true;
}

// Copies what the piece is, not what it is doing: the state animation, the click mark and the
// running shows start afresh. The element is shared by pointer, with no new lookup.
CDoodad& CDoodad::operator=(const CDoodad& other) {
  if (this == &other) return *this;
  m_Record = other.m_Record;
  m_pElement = other.m_pElement;
  m_nMagicPrefix = other.m_nMagicPrefix;
  m_Action = {};
  m_bClickSent = false;
  FreeShows();
  return *this;
}

// The pointer leads into m_strName, which each call refills, so it should not be kept across
// another GetName or a change of the piece.
const char* CDoodad::GetName() const {
  m_strName = m_Record.GetName();
  return m_strName.c_str();
}

void CDoodad::GetPos(int& cellX, int& cellY, int& offsetX, int& offsetY) const {
  cellX = m_Record.U16(DoodadRecord::CELL_X);
  cellY = m_Record.U16(DoodadRecord::CELL_Y);
  offsetX = m_Record.U16(DoodadRecord::OFFSET_X);
  offsetY = m_Record.U16(DoodadRecord::OFFSET_Y);
}

void CDoodad::GetCell(int& cellX, int& cellY) const {
  cellX = m_Record.U16(DoodadRecord::CELL_X);
  cellY = m_Record.U16(DoodadRecord::CELL_Y);
}

int CDoodad::GetFengShui(int i) const {
  if (i < 0 || i >= ELEMENTS) return 0;
  // Three bits for each element, lowest first: 0x1D gives 5 for element 0 and 3 for element 1.
  return (m_Record.U16(DoodadRecord::FENG_SHUI) >> (3 * i)) & 7;
}

// Takes sub-cells, 4 to a cell across and 2 down, each 16 offset units. For sx 10, sy 5 the cell
// is 2,2 and the offset (10 - 8) * 16 = 32 and (5 - 4) * 16 = 16. GetSubCell reverses it: (32 +
// 128) >> 4 = 10.
void CDoodad::SetPos(int sx, int sy) {
  const int cellX = sx * 16 / 64, cellY = sy * 16 / 32;
  m_Record.SetU16(DoodadRecord::CELL_X, static_cast<WORD>(cellX));
  m_Record.SetU16(DoodadRecord::CELL_Y, static_cast<WORD>(cellY));
  m_Record.SetU16(DoodadRecord::OFFSET_X, static_cast<WORD>((sx - cellX * 4) * 16));
  m_Record.SetU16(DoodadRecord::OFFSET_Y, static_cast<WORD>((sy - cellY * 2) * 16));
}

void CDoodad::GetSubCell(int& sx, int& sy) const {
  int cellX, cellY, offsetX, offsetY;
  GetPos(cellX, cellY, offsetX, offsetY);
  sx = (offsetX + cellX * 64) >> 4;
  sy = (offsetY + cellY * 32) >> 4;
}

void CDoodad::GetPosRecord(BYTE out[9]) const {
  std::memcpy(out, m_Record.Bytes() + DoodadRecord::CELL_X, 8);
  out[8] = GetVariant();
}

bool CDoodad::GetDoodadBBox(int mode, SCellRect& rect, CCellMask* mask) const {
  if (mode != EP_BASEPOINT || !m_pElement) return false;
  m_pElement->GetBBox(rect, mode);
  int sx, sy;
  GetSubCell(sx, sy);
  rect.Offset(sx, sy);
  if (mask) {
    mask->CopyFrom(m_pElement->m_Mask);
    SCellPoint anchor;
    // The mask is first moved back by the offset of its cell 0, then to the piece; the box needs
    // only the second move. With an anchor of 1,2 and the piece at 10,5 the mask moves by 9,3 in
    // all.
    if (m_pElement->GetCellOffset(0, anchor)) mask->Offset(-anchor.nX, -anchor.nY);
    mask->Offset(sx, sy);
  }
  return true;
}

bool CDoodad::GetPartBBox(int i, int mode, SCellRect& rect, CCellMask* mask) const {
  if (mode != EP_BASEPOINT || !m_pElement || i < 0 || i >= static_cast<int>(m_pElement->m_Parts.size())) return false;
  const HEA_SubEntry_t& part = m_pElement->m_Parts[i];
  const HElement* element = part.GetElement();
  if (!element) return false;
  element->GetBBox(rect, mode);
  int sx, sy;
  GetSubCell(sx, sy);
  // Part offsets are in the same 16ths of a sub-cell as the record's, so an nDx of 32 puts the
  // part 2 sub-cells to the right of the piece.
  const int dx = sx + part.nDx / 16, dy = sy + part.nDy / 16;
  rect.Offset(dx, dy);
  if (mask) {
    mask->CopyFrom(element->m_Mask);
    SCellPoint anchor;
    if (element->GetCellOffset(0, anchor)) mask->Offset(-anchor.nX, -anchor.nY);
    mask->Offset(dx, dy);
  }
  return true;
}

// Must run after a change of id, element or variant, since the other methods use the cached
// pointer. A variant set with parts resolves to the part for the variant, other elements to
// themselves. The result can be null, and users check for that.
void CDoodad::Resolve() {
  m_pElement = nullptr;
  if (GetId() == 0) return;
  const HElement* element = g_HElementMgr.FindHEType(GetElementId());
  if (element && element->IsVariantSet() && !element->m_Parts.empty()) {
    m_pElement = element->FindPart(GetVariant());
  } else {
    m_pElement = element;
  }
}

void CDoodad::SetElement(const HElement* element, int sx, int sy) {
  if (!element) return;
  SetPos(sx, sy);
  m_Record.SetName(element->m_strName);
  m_Record.SetU16(DoodadRecord::ELEMENT, element->m_wId);
  m_Record.SetU16(DoodadRecord::DURABILITY, START_DURABILITY);
  m_Record.SetU8(DoodadRecord::VARIANT, element->ResolveVariant(-1)->m_byVariant);
  Resolve();
}

void CDoodad::SetVariant(int v) {
  if (v == GetVariant()) return;
  m_Record.SetU8(DoodadRecord::VARIANT, static_cast<BYTE>(v));
  Resolve();
}

bool CDoodad::IsRotatable() const {
  if (!GetId()) return false;
  // Looked up again by id because m_pElement may already be the single part chosen by Resolve.
  // Only parts whose element is found count, and turning needs two of them.
  const HElement* element = g_HElementMgr.FindHEType(GetElementId());
  if (!element || !element->IsVariantSet()) return false;
  int parts = 0;
  for (const HEA_SubEntry_t& part : element->m_Parts) parts += part.GetElement() ? 1 : 0;
  return parts >= 2;
}

void CDoodad::Assign(const BYTE* record, int length) {
  m_Record.Read(record, length);
  m_Action = {};
  m_bClickSent = false;
  // Has to come before StartAnimations, which reads the action and grade through the new element.
  Resolve();
  if (GetDurability() != 0) {
    StartAnimations();
  } else {
    FreeShows();
  }
}

// The body is a run of entries: a size word, a record offset word, then that many bytes. The
// result is true once a durability entry has brought the piece to 0, even if a later entry raises
// it again.
bool CDoodad::UpdateFields(const BYTE* body, int length) {
  ByteReader r(body, length);
  bool broken = false;
  while (r.Remaining() >= 4) {
    const int size = r.U16();
    const int field = r.U16();
    const BYTE* bytes = r.Span(size);
    if (!bytes) break;  // past the body
    // Taken before the write, so an entry that repeats the present state does not start the
    // animations again.
    const BYTE oldState = GetStateByte();
    if (field < DoodadRecord::NAME && size > 0) continue;  // the object id stays the piece's key
    if (!m_Record.Write(field, bytes, size)) continue;     // past the record
    if (field == DoodadRecord::STATE && GetStateByte() != oldState) StartAnimations();
    if (field == DoodadRecord::DURABILITY && size >= 2) {
      if (GetDurability() == 0) {
        FreeShows();
        broken = true;
      }
    }
  }
  Resolve();
  return broken;
}

void CDoodad::Clear() {
  m_Record.Clear();
  m_Action = {};
  m_bClickSent = false;
  m_pElement = nullptr;
  FreeShows();
}

// ---- the state animation --------------------------------------------------------------

const SDoodadStateFrames& DoodadStateFrames(int state) {
  const int s = std::clamp(state, 0, 2);
  return g_pGlobalData ? g_pGlobalData->m_DoodadStates[s] : kDefaultDoodadStates[s];
}

// Variant 2 shares the frames of variant 0. Element 325 with variant 1, nFirst 10 and nFrames 4
// gives pack 47 + 325 / 320 = 48 and, for frame 0, index 5 * 200 + 10 + 4 = 1014. A pack's 320 *
// 200 = 64000 indices fit the low 16 bits.
DWORD CDoodad::StateFrameKey(int state, int frame) const {
  const int e = GetElementId();
  const int v = GetVariant() == 2 ? 0 : GetVariant();
  const SDoodadStateFrames& frames = DoodadStateFrames(state);
  const int pack = kStatePackBase + e / kElementsPerPack;
  const int index = e % kElementsPerPack * kFramesPerElement + frames.nFirst + v * frames.nFrames + frame;
  return static_cast<DWORD>(pack) << 16 | static_cast<DWORD>(index & 0xFFFF);
}

// Returns whether a state animation is on afterwards. When the new state is 0, out of range or has
// no first frame, the running one is stopped too.
bool CDoodad::SetState(int s) {
  if (s == m_Action.nState) return m_Action.nState != 0;
  if (s != 0 && s >= 0 && s <= 2 && s_pfnFrameExists && s_pfnFrameExists(StateFrameKey(s, 0))) {
    const int frames = std::max(1, DoodadStateFrames(s).nFrames);
    m_Action = {s, 0, frames, 0, frames * FrameFactor()};
    return true;
  }
  m_Action = {};
  return false;
}

void CDoodad::PlayAction(int t) {
  const SDoodadKind* kind = GetKindEntry();
  if (!m_pElement || !m_pElement->m_wAction || !kind) return;
  const WORD action = m_pElement->m_wAction;
  if (kind->dwFlags & KIND_ACTION_BY_STATE) {
    // For a switchable kind the state byte overrides the caller's wish: 1 starts the show, any
    // other value ends it.
    if (kind->dwFlags & KIND_SWITCHABLE) t = GetStateByte() == 1 ? 1 : 2;
    if (t == 2) EndShow(action);
    if (t == 1 && !IsShowRunning(action)) AddShow(action, 0, GetId(), GetId());
  }
  if (GetGrade() >= 2 && (kind->dwFlags & KIND_CONTINUOUS_ACTION) && !IsShowRunning(action)) {
    AddShow(action, 0, GetId(), GetId());
  }
}

void CDoodad::StartAnimations() {
  const SDoodadKind* kind = GetKindEntry();
  if (!m_pElement || !kind) return;
  // A continuous action runs whatever the state byte says, hence the early return.
  if (m_pElement->m_wAction && GetGrade() >= 2 && (kind->dwFlags & KIND_CONTINUOUS_ACTION)) {
    if (!IsShowRunning(m_pElement->m_wAction)) AddShow(m_pElement->m_wAction, 0, GetId(), GetId());
    if (kind->dwFlags & KIND_STOP_ON_LAST) SetState(1);
    return;
  }
  if (GetStateByte()) {
    if (kind->dwFlags & KIND_STOP_ON_LAST) SetState(1);
    PlayAction(1);
  } else {
    PlayAction(2);
  }
}

void CDoodad::ToggleState() {
  const int old = m_Action.nState;
  // The state goes 0, 1, 2, 1, 2 and so on, while a folding bed goes from 1 back to 0.
  int next = old == 1 ? 2 : 1;
  if (old == 1 && GetKind() == KIND_FOLDING_BED) next = 0;
  const bool started = next != 0 && SetState(next);
  if (next == 0) SetState(0);
  // Reached both when the next state is 0 and when its frames are missing; the element's own show
  // is then switched on or off instead. Since a failed SetState leaves state 0, the next call
  // comes back here and reverses it.
  if (!started) {
    if (!m_pElement || !m_pElement->m_wAction) return;
    if (IsShowRunning(m_pElement->m_wAction)) {
      EndShow(m_pElement->m_wAction);
    } else {
      AddShow(m_pElement->m_wAction, 0, GetId(), GetId());
    }
    return;
  }
  PlayAction(next);
}

// ---- magic shows --------------------------------------------------------------------

void CDoodad::AddStageNodes(const std::shared_ptr<SDoodadShow>& show, const des_node_t* first,
                            std::vector<SDoodadShowNode>& out) {
  CMagicShowControl* magic = Magic();
  std::vector<const des_node_t*> stages;
  // Siblings are stages that play side by side, each with a node of its own; the children of a
  // stage follow when it finishes.
  for (const des_node_t* stage = first; stage; stage = stage->pSibling) stages.push_back(stage);
  // Only the first sibling's flag is looked at. With three stages the counting case picks 0, 1, 2,
  // 0 in turn, and the counter is shared by all pieces.
  if (!stages.empty() && (stages.front()->dwMask & STAGE_PICK_ONE)) {
    // One following stage, chosen at random; one case counts its picks in turn.
    const int pick = show->wCase == kRandomCase ? g_nRandomCaseCounter++ : platform::Random();
    stages = {stages[static_cast<size_t>(pick) % stages.size()]};
  }
  for (const des_node_t* stage : stages) {
    // A stage whose effect is not found still gets a node; DrawShow drops it at its next step
    // without going on to its children.
    const effect_des_t* effect = magic ? magic->GetEffectDes(stage->dwEffectId) : nullptr;
    SDoodadShowNode node;
    node.pShow = show;
    node.pStage = stage;
    node.pEffect = effect;
    node.nFrames = effect ? effect->wImageCount : 0;
    node.nDuration = effect ? effect->wDuration * (HalfSpeed() ? 2 : 1) : 0;
    node.nFlip = GetVariant() == 2 ? 1 : 0;
    show->nRefCount++;
    out.push_back(node);
  }
}

void CDoodad::AddShow(WORD magic, DWORD flags, DWORD source, DWORD target) {
  CMagicShowControl* shows = Magic();
  if (magic == 0 || !shows) return;
  const magic_des_t* des = shows->GetMagicDes(magic);
  if (!des || !des->pRoot) return;
  // A case marked as forced starts only if the caller passes the same flag, so the calls in
  // PlayAction, StartAnimations and ToggleState, which pass 0, leave it alone.
  if ((des->dwFlags & DOODAD_SHOW_FORCED) && !(flags & DOODAD_SHOW_FORCED)) return;
  auto show = std::make_shared<SDoodadShow>();
  show->dwSerial = ++g_dwShowSerial;
  show->wCase = magic;
  show->dwFlags = flags;
  show->dwSource = source;
  show->dwTarget = target;
  // A state show starts at the first loop stage of the case.
  const des_node_t* first = des->pRoot->pChild;
  if (flags & 0x100) {
    // Follows only the first child at each level; if no held stage is found there, the show starts
    // from the beginning.
    for (const des_node_t* stage = first; stage; stage = stage->pChild) {
      if (stage->dwMask & STAGE_HOLD) {
        first = stage;
        break;
      }
    }
  }
  AddStageNodes(show, first, m_Shows);
}

bool CDoodad::IsShowRunning(WORD magic) const {
  for (const SDoodadShowNode& node : m_Shows) {
    // An ending show does not count as running, so a new one of the same case may start while the
    // old one plays out.
    if (node.pShow && node.pShow->wCase == magic && !(node.pShow->dwFlags & (DOODAD_SHOW_DEAD | DOODAD_SHOW_ENDING)))
      return true;
  }
  return false;
}

// Only marks the show. Its nodes play on, and a held stage leaves its loop at the end of the round
// and passes to what follows. FreeShows is the abrupt way.
void CDoodad::EndShow(WORD magic) {
  for (SDoodadShowNode& node : m_Shows) {
    if (node.pShow && node.pShow->wCase == magic) node.pShow->dwFlags |= DOODAD_SHOW_ENDING;
  }
}

void CDoodad::FreeShows() {
  m_Shows.clear();
  ClearDrawLists();
}

// DrawShows only appends to these lists, so they have to be emptied between passes or old pictures
// stay in them.
void CDoodad::ClearDrawLists() {
  m_PushTexFront.clear();
  m_PushTexBack.clear();
}

void CDoodad::PushTexStore(const tex_show_t& show, DWORD stageFlags) {
  if (stageFlags & STAGE_NO_PICTURE) return;
  (stageFlags & STAGE_BACK ? m_PushTexBack : m_PushTexFront).push_back(show);
}

void CDoodad::NextStage(const SDoodadShowNode& node, std::vector<SDoodadShowNode>& next) {
  if (!node.pStage || !node.pStage->pChild) return;
  std::vector<SDoodadShowNode> added;
  AddStageNodes(node.pShow, node.pStage->pChild, added);
  // With the case's second flag the held stages of what follows are skipped.
  const magic_des_t* des = Magic() ? Magic()->GetMagicDes(node.pShow->wCase) : nullptr;
  for (SDoodadShowNode& n : added) {
    if (des && (des->dwFlags & 0x2) && (n.pStage->dwMask & STAGE_HOLD)) {
      // AddStageNodes has already counted this node, so skipping it must give the count back.
      n.pShow->nRefCount--;
      continue;
    }
    next.push_back(n);
  }
}

// Moves a node on by one step and draws it; false means the node is done and must be dropped. Each
// such return gives back the node's share of nRefCount once, and a new early exit must do the
// same.
bool CDoodad::DrawShow(SDoodadShowNode& node, const SHouseView& view, std::vector<SDoodadShowNode>& next) {
  SDoodadShow* show = node.pShow.get();
  if (!show || (show->dwFlags & DOODAD_SHOW_DEAD) || show->nRefCount <= 0 || !node.pStage || !node.pEffect) {
    if (show) show->nRefCount--;
    return false;
  }
  const DWORD stage = node.pStage->dwMask;
  const effect_des_t& effect = *node.pEffect;
  node.nCounter++;
  const int duration = std::max(1, node.nDuration);
  // Spreads the pictures over the duration: 8 frames in 16 steps show frame 8 * 5 / 16 = 2 at step
  // 5. Ending at step 15 keeps the last one at 7, where step 16 would give 8.
  node.nFrame = node.nFrames * node.nCounter / duration;
  bool finish = false;
  if (node.nCounter >= duration - 1) {
    if (show->dwFlags & DOODAD_SHOW_LOOP) {
      // A looping show lives as long as the character waits for the server, up to a limit: 10
      // images at normal speed allow 260 steps. It then ends without a next stage.
      const int limit = effect.wImageCount + (HalfSpeed() ? 500 : 250);
      const bool waiting = g_pCharacter && g_pCharacter->IsWaitingServer();
      if (node.nCounter > limit || !waiting) {
        show->nRefCount--;
        return false;
      }
      if (!(stage & STAGE_HOLD)) node.nFrame = std::max(0, node.nFrames - 1);
    } else if (!(stage & STAGE_HOLD)) {
      finish = true;
    }
    if ((show->dwFlags & DOODAD_SHOW_ENDING) && (stage & STAGE_HOLD)) finish = true;
    if (!finish && (stage & STAGE_HOLD)) node.nCounter = 0;  // a held stage loops
  }
  int cellX, cellY, offsetX, offsetY;
  GetPos(cellX, cellY, offsetX, offsetY);
  int x = 0, y = 0;
  const int viewWidth = g_pGraphic ? g_pGraphic->GetWidth() : 1024;
  const int viewHeight = g_pGraphic ? g_pGraphic->GetHeight() : 768;
  const auto farOut = [&] {
    return x < -kFarView || y < -kFarView || x > viewWidth + kFarView || y > viewHeight + kFarView;
  };
  if (stage & (STAGE_OWN_CELL | STAGE_OWN_OR_TARGET)) {
    x = (cellX - view.nCellX) * 64 + view.nOffsetX + offsetX;
    y = (cellY - view.nCellY) * 32 + view.nOffsetY + offsetY;
  } else if ((stage & STAGE_SCREEN) || !(stage & STAGE_TARGETED)) {
    x = y = 0;
  } else {
    // Source and target are the doodad itself: its cell.
    if (g_pCharacter) {
      const int dx = cellX - g_pCharacter->m_nX, dy = cellY - g_pCharacter->m_nY;
      // Too far from the character, the node is removed for good, not just hidden, and its
      // following stages are not played.
      if (dx > 13 || dx < -14 || dy > 14 || dy < -14) {
        show->nRefCount--;
        return false;
      }
    }
    x = (cellX - view.nCellX) * 64 + view.nOffsetX + node.nOffsetX;
    y = (cellY - view.nCellY) * 32 + view.nOffsetY + node.nOffsetY;
    if (farOut()) {
      show->nRefCount--;
      return false;
    }
  }
  const bool far = farOut();
  // The stage sounds on its first frame, and again at each round of a held
  // stage only when it says so.
  if (node.nCounter == 1 && (node.nSound < 0 || (stage & STAGE_LOOP_SOUND))) {
    // The sound is placed relative to the character; without one the piece's own cell stands in
    // and the distance is 0.
    const int px = g_pCharacter ? g_pCharacter->m_nX : cellX, py = g_pCharacter ? g_pCharacter->m_nY : cellY;
    node.nSound = g_pAudio ? g_pAudio->PlayWorldSound(kShowSoundKind, effect.wId, cellX - px, cellY - py, 0, 0, 0, 1, 0)
                           : 0;
  }
  if (!(finish && far)) {
    const int directions = effect.byDirections + 1;
    const int perDirection = std::max(1, static_cast<int>(effect.byPerDirection));
    const int perLoop = std::max(1, static_cast<int>(effect.wImageCount));
    // nFlip is 1 for variant 2, which selects the second block of frames if the effect has more
    // than one direction. With wBase 100, 8 frames per direction and in the loop, and frame 3, the
    // index is 100 + 1 + 8 + 3 = 112.
    const int direction = directions >= 2 ? node.nFlip % (directions + 1) : 0;
    tex_show_t t = {};
    t.nKind = 2;
    t.nX = x + effect.nOffsetX - 128;
    t.nY = y + effect.nOffsetY - 152;
    t.nImage = (kShowPackBase + effect.byPack) << 16 |
               ((effect.wBase + 1 + direction * perDirection + node.nFrame % perLoop % perDirection) & 0xFFFF);
    t.nBlend = effect.byBlend;
    t.fScale = 1.0f;
    t.dwColour = 0xFFFFFFFF;
    t.nFirstId = t.nLastId = t.nImage;
    PushTexStore(t, stage);
  }
  if (finish) {
    // The following stages take their counts before this node gives up its own, so the show's
    // count does not touch zero in between.
    NextStage(node, next);
    show->nRefCount--;
    return false;
  }
  return true;
}

void CDoodad::DrawShows(const SHouseView& view) {
  // Following stages are collected apart, as adding to m_Shows would upset the loop over it; they
  // take their first step in the next call.
  std::vector<SDoodadShowNode> next;
  std::vector<SDoodadShowNode> kept;
  for (SDoodadShowNode& node : m_Shows) {
    if (DrawShow(node, view, next)) kept.push_back(node);
  }
  for (SDoodadShowNode& node : next) kept.push_back(node);
  m_Shows.swap(kept);
}

bool IsFurnitureItem(const tagGood& item) {
  // The item kind alone is not enough: an element word of 0 names no element, so such an item is
  // not furniture.
  return item.GetStdMode() == kFurnitureStdMode && item.GetWord(kItemElementWord) != 0;
}

WORD GetFurnitureElementId(const tagGood& item) { return item.GetWord(kItemElementWord); }

int GetFurnitureItemKind(const tagGood& item) {
  const HElement* element = g_HElementMgr.FindHEType(GetFurnitureElementId(item));
  return element ? element->m_byKind : 0;
}
