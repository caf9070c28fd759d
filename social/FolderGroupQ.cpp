#include "social/FolderGroupQ.h"

#include "engine/game/GameData.h"
#include "gui/TextContext.h"

DWORD CFolderGroupQ::ParseColor(int state) {
  const int kind = state == 1 ? 5 : state == 2 ? 8 : 6;
  return g_pGameData ? g_pGameData->GetColor(CTextColor::GetColorIndex(kind)) : 0xFFFFFFFF;
}
