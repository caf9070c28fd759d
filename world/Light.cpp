/*
 * Spreads one ambient colour over a grid of screen cells and lets callers override the switch or
 * the colour for a time. Init has to size the grid first; until then Fill touches no cells.
 * SetAmbient only marks a change for Render, while the lock and unlock pairs share NoteLock and
 * TakeSaved, with one record per value.
 */
#include "world/Light.h"

#include <algorithm>

CLight* g_pLight = nullptr;
CWeather* g_pWeather = nullptr;

CLight::CLight() {
  m_bEnable = 0;  // start-up switches it on
  g_pSceneLight = this;
}

CLight::~CLight() {
  if (g_pSceneLight == this) g_pSceneLight = nullptr;
}

bool CLight::Init(int width, int height, int step) {
  // With step 0, a 1024 x 768 view gives 129 columns, and its 193 rows are cut to 173.
  m_nColumns = std::min((width + step) / kCellWidth + 1, kMaxColumns);
  m_nRows = std::min((height + step) / kCellHeight + 1, kMaxRows);
  return true;
}

void CLight::AddLitRect(const RECT*) {}

void CLight::Fill(DWORD colour) {
  for (int c = 0; c < m_nColumns; c++) std::fill_n(m_Grid + c * kGridRows, m_nRows, colour);
}

void CLight::SetEnable(int on) {
  if (m_EnableLock.bLocked) return;
  m_bEnable = on ? 1 : 0;
  // Render skips filling while the switch is off, so the grid is levelled here.
  if (!m_bEnable) Fill(m_dwAmbient);
}

void CLight::SetAmbient(DWORD colour) {
  if (m_AmbientLock.bLocked) return;
  m_dwAmbient = colour;
  m_bDirty = 1;
}

void CLight::Render() {
  if (m_bEnable && m_bDirty) Fill(m_dwAmbient);
  m_bDirty = 0;
}

DWORD CLight::GetLight(int x, int y) const {
  // std::clamp needs an upper bound not below the lower, so an unsized grid leaves early.
  if (m_nColumns <= 0 || m_nRows <= 0) return m_dwAmbient;
  const int c = std::clamp(x / kCellWidth, 0, m_nColumns - 1);
  const int r = std::clamp(y / kCellHeight, 0, m_nRows - 1);
  return m_Grid[c * kGridRows + r];
}

void CLight::NoteLock(SLockRecord& record, int lock, DWORD current) {
  if (record.bLocked && !lock) return;
  record.bLocked = lock ? 1 : 0;
  // Repeated locks keep the first saved value, so one unlock undoes them all.
  if (!record.bHasSaved) {
    record.dwSaved = current;
    record.bHasSaved = 1;
  }
}

bool CLight::TakeSaved(SLockRecord& record, int force, DWORD& out) {
  if ((record.bLocked && !force) || !record.bHasSaved) return false;
  out = record.dwSaved;
  record = SLockRecord{};
  return true;
}

void CLight::LockEnable(int on, int lock) {
  NoteLock(m_EnableLock, lock, m_bEnable);
  m_bEnable = on ? 1 : 0;
}

void CLight::UnlockEnable(int force) {
  DWORD saved = 0;
  if (TakeSaved(m_EnableLock, force, saved)) m_bEnable = static_cast<BYTE>(saved);
}

void CLight::LockAmbient(DWORD colour, int lock) {
  NoteLock(m_AmbientLock, lock, m_dwAmbient);
  m_dwAmbient = colour;
}

void CLight::UnlockAmbient(int force) {
  DWORD saved = 0;
  if (TakeSaved(m_AmbientLock, force, saved)) m_dwAmbient = saved;
}

void CLight::FreeSharedTable() {}

