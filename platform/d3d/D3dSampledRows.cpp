#include "platform/d3d/D3dSampledRows.h"

namespace platform::d3d {

void SampledRows::Use(const SampledRowsKey& key) {
  ++m_nUses;
  Draw* oldest = &m_Draws[0];
  for (Draw& d : m_Draws) {
    if (d.used && d.key == key) {
      d.used = m_nUses;
      m_pDraw = &d;
      return;
    }
    if (d.used < oldest->used) oldest = &d;
  }
  // Another draw, or the same one with other texels or at another place:
  // nothing kept is its samples.
  Draw& d = *oldest;
  d.key = key;
  d.used = m_nUses;
  d.words = (static_cast<size_t>(key.targetWidth) + kPiece * 64 - 1) / (kPiece * 64);
  d.rows.clear();
  d.rows.resize(static_cast<size_t>(key.targetHeight));
  d.kept.assign(static_cast<size_t>(key.targetHeight) * d.words, 0);
  m_pDraw = &d;
}

}  // namespace platform::d3d
