/*
 * Defines the shared manager pointer and reports the budget in whole kilobytes.
 */
#include "engine/TexManage.h"

#include <cstdio>

CTexManage* g_pTexManage = nullptr;

void CTexManage::GetReport(char* text, int size) const {
  if (text && size > 0) std::snprintf(text, size, "budget:%dK", m_nBudget / 1024);
}
