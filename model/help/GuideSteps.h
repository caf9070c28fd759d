// The step lists of the five newbie guides, as tables the guides build from.
#pragma once

#include "platform/win32/Types.h"

// Stands in a row for the guide item kind (533, or 558 for job 1).
constexpr int kGuideItem = -1;

struct SGuideStepRow {
  WORD wStep;
  WORD wKind;
  const char* pszTarget = "";
  int nValue1 = 0;
  int nValue2 = 0;
  const char* pszText = "";
  WORD wArrowX = 0;
  WORD wArrowY = 0;
};

struct SGuideStepTable {
  const SGuideStepRow* pRows;
  int nCount;
};

enum { GUIDE_TABLE_BASIC, GUIDE_TABLE_HOUSE, GUIDE_TABLE_VOLCANO, GUIDE_TABLE_GARDEN, GUIDE_TABLE_RESTAURANT };

SGuideStepTable GuideStepTable(int guide);
