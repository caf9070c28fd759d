#include "engine/game/RootWindow.h"

SWebWindowOpenFlags WebWindowOpenFlags;

namespace {

IRootWindow* (*s_pfnRootWindow)() = nullptr;
intptr_t (*s_pfnPostWnd)(UINT, intptr_t, intptr_t) = nullptr;
void (*s_pfnShowTipTitle)(const char*) = nullptr;

}  // namespace

void SetRootAnswers(IRootWindow* (*rootWindow)(), intptr_t (*postWnd)(UINT code, intptr_t type, intptr_t data)) {
  s_pfnRootWindow = rootWindow;
  s_pfnPostWnd = postWnd;
}

IRootWindow* RootWindow() { return s_pfnRootWindow ? s_pfnRootWindow() : nullptr; }

intptr_t PostWnd(UINT code, intptr_t type, intptr_t data) { return s_pfnPostWnd ? s_pfnPostWnd(code, type, data) : 0; }

void SetTipTitleAnswer(void (*showTitle)(const char* text)) { s_pfnShowTipTitle = showTitle; }

void ShowTipTitle(const char* text) {
  if (s_pfnShowTipTitle) s_pfnShowTipTitle(text);
}
