/*
 * Answers the reads that need the full CConfigData; while no options are published they give
 * white, -1 or false.
 */
#include "engine/core/EngineSettings.h"

#include "engine/core/ConfigData.h"

SEngineSettings g_EngineSettings;

DWORD SEngineSettings::InterfaceColor(int index) const {
  return pConfig ? pConfig->m_dwCurColor[index] : 0xFFFFFFFF;
}

int SEngineSettings::ControlColor(int kind) const { return pConfig ? pConfig->GetControlColor(kind) : -1; }

bool SEngineSettings::SmoothMotion() const { return pConfig && pConfig->m_nFrameFactor == 2; }
