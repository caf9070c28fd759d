#include "controls/HouseDrawing.h"

#include "engine/core/EngineSettings.h"

namespace {

constexpr int kListHighlight = 2;  // the scheme's colour of hovered and chosen list rows

}  // namespace

DWORD HouseHighlightColour() { return g_EngineSettings.InterfaceColor(kListHighlight); }
