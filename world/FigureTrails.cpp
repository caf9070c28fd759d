// After-image trails: faded copies of a figure, or of a picture, behind it.
#include "data/LastShadow.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/GraphicD3D.h"
#include "world/Looks.h"
#include "world/FigurePainter.h"
#include "world/Trails.h"
#include "world/ViewTextures.h"

namespace {

// One alpha per run of COLOURS successive copies, falling from 66 of 255 for the run nearest the
// figure to 3 for the last.
constexpr BYTE kTrailAlpha[STrailEntry::STEPS] = {0x42, 0x35, 0x28, 0x21, 0x14, 0x07, 0x03};
// TrailStep triples the even entries, so direction 2 steps 24 to the left, not 8; the odd ones are
// used as they stand.
constexpr int kTrailDx[8] = {0, -12, -8, -12, 0, 12, 8, 12};
constexpr int kTrailDy[8] = {8, 12, 0, -12, -8, -12, 0, 12};
constexpr int kTrailPicturePack = VIEW_PACK_CURSOR;  // 4

// The record's colour, flags and on-map word, put back however the trail ends.
class CLooksRecordGuard {
 public:
  // Must be built before the record is changed, since the values it reads here are the ones put
  // back.
  explicit CLooksRecordGuard(tagDrawLooksInfo& info)
      : m_Info(info), m_dwColour(info.dwColour), m_dwFlags(info.dwFlags), m_dwOnMap(info.dwOnMap) {}
  ~CLooksRecordGuard() {
    m_Info.dwColour = m_dwColour;
    m_Info.dwFlags = m_dwFlags;
    m_Info.dwOnMap = m_dwOnMap;
  }
  CLooksRecordGuard(const CLooksRecordGuard&) = delete;
  CLooksRecordGuard& operator=(const CLooksRecordGuard&) = delete;

 private:
  tagDrawLooksInfo& m_Info;
  DWORD m_dwColour, m_dwFlags, m_dwOnMap;
};

// Also false while the global data does not exist; both trail drawers then draw nothing.
bool FindGlobalTrail(int key, STrailEntry& out) {
  return g_pGlobalData && FindTrailEntry(g_pGlobalData->m_LastShadow, key, out);
}

// Picture keys that show one picture in every direction.
bool IsSingleTrailPicture(int key) { return (key >= 355 && key <= 454) || (key >= 500 && key <= 650); }

}  // namespace

bool FindTrailEntry(const SLastShadowTable& table, int key, STrailEntry& out) {
  const tagLastShadow* record = FindLastShadow(table, key);
  if (!record) return false;
  out = STrailEntry{};
  out.nCopies = record->nCount < 0 ? 0 : record->nCount > STrailEntry::MAX_COPIES ? STrailEntry::MAX_COPIES
                                                                                   : record->nCount;
  // A cycle outside 1..COLOURS becomes 0, which TrailColourPhase answers with phase 0.
  out.nColourCount = record->nCycle >= 1 && record->nCycle <= STrailEntry::COLOURS ? record->nCycle : 0;
  // The raw cycle takes slot 0, so the record's values move up by one: its dwValue[0] is read as
  // dwValue[1] by DrawFadeNewShadow.
  out.dwValue[0] = static_cast<DWORD>(record->nCycle);
  for (int i = 0; i < 7; i++) out.dwValue[i + 1] = record->dwValue[i];
  for (int k = 0; k < STrailEntry::STEPS; k++) {
    for (int i = 0; i < STrailEntry::COLOURS; i++) {
      // The record's own top byte is dropped for the step's alpha: 0x00FF8040 at step 0 becomes
      // 0x42FF8040.
      out.dwCopyColour[k * STrailEntry::COLOURS + i] = (record->dwValue[i] & 0xFFFFFF) | DWORD{kTrailAlpha[k]} << 24;
    }
  }
  return true;
}

int TrailColourPhase(int phase, int colourCount) {
  if (colourCount < 1 || colourCount > STrailEntry::COLOURS) return 0;
  // The phase moves on every 10 counts: with 3 colours, 25 gives 2 and 30 gives 0 again. A
  // negative remainder ends as 0 below.
  const int value = (phase / 10) % colourCount;
  return value < 0 || value > 6 ? 0 : value;
}

POINT TrailStep(int dir) {
  if (dir < 0 || dir > 7) return {0, 0};
  return {dir % 2 ? kTrailDx[dir] : kTrailDx[dir] * 3, kTrailDy[dir]};
}

void CFigurePainter::DrawFadeShadow(int x, int y, tagDrawLooksInfo* info, int key) {
  if (!info) return;
  STrailEntry entry;
  if (!FindGlobalTrail(key, entry)) return;
  CLooksRecordGuard keep(*info);
  info->dwOnMap |= LOOKS_NO_SHADOW;
  info->nColourPhase = TrailColourPhase(info->nColourPhase, entry.nColourCount);
  // Each copy is tinted from this saved colour; tinting the record's current one would add up from
  // copy to copy.
  const DWORD base = info->dwColour;
  const POINT step = TrailStep(info->nDir);
  // Farthest copy first, so nearer and stronger ones lie over it.
  for (int n = entry.nCopies; n >= 1; n--) {
    info->dwColour = ModulateColor(base, entry.dwCopyColour[n - 1]);
    DrawLooks(x + n * step.x, y + n * step.y, info, 0);
  }
}

void CFigurePainter::DrawFadeNewShadow(int x, int y, tagDrawLooksInfo* info, int figureKey, int pictureKey, bool copies) {
  if (!info || !g_pGraphic) return;
  int start = 0;
  bool figures = true;
  // Without a figure key the picture's entry stands in, so the lookup below succeeds, and no
  // figure copies are drawn.
  if (!figureKey) {
    figureKey = pictureKey;
    start = 1;
    figures = false;
  }
  STrailEntry figure, picture;
  if (!FindGlobalTrail(figureKey, figure) || !FindGlobalTrail(pictureKey, picture)) return;
  CLooksRecordGuard keep(*info);
  info->dwOnMap |= LOOKS_NO_SHADOW;
  info->nColourPhase = TrailColourPhase(info->nColourPhase, figure.nColourCount);
  // An unknown direction counts as 0, which keeps the index into the bases in range.
  const int dir = info->nDir >= 0 && info->nDir <= 7 ? info->nDir : 0;
  // Other keys have one picture per direction in a row: first picture 100 and direction 3 give
  // 103.
  const int id = static_cast<int>(picture.dwValue[1]) + (IsSingleTrailPicture(pictureKey) ? 0 : dir);
  const int o = static_cast<int>(picture.dwValue[2]), u = static_cast<int>(picture.dwValue[3]);
  // The picture's starting offset lies on the same side as the trail's step: the second value for
  // straight directions, the third for diagonals.
  const POINT bases[8] = {{0, o}, {-u, u}, {-o, 0}, {-u, -u}, {0, -o}, {u, -u}, {o, 0}, {u, u}};
  const POINT step = TrailStep(dir);
  const DWORD base = info->dwColour;
  CTexture* t = ViewTex(0, kTrailPicturePack, id);
  // Without the copies switch only copy 0 is drawn, whatever the start.
  const int last = copies ? start : 0;
  // The picture entry's count sets the length for the figure copies too.
  for (int n = copies ? picture.nCopies : 0; n >= last; n--) {
    const int px = x + bases[dir].x + n * step.x, py = y + bases[dir].y + n * step.y;
    // The last picture is drawn untinted. Copy 0 can only be that last one, so the index n - 1
    // never falls below 0.
    if (t) g_pGraphic->DrawTex(px, py, t, n == last ? 0xFFFFFFFF : ModulateColor(base, picture.dwCopyColour[n - 1]));
    // Figure copies do not depend on the picture having loaded.
    if (n > 0 && figures) {
      info->dwColour = ModulateColor(base, figure.dwCopyColour[n - 1]);
      DrawLooks(x + n * step.x, y + n * step.y, info, 0);
    }
  }
}
