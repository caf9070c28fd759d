/*
 * Holds two per-frame services: timers that send a code to the main window, and the switch between
 * the user's keyboard layout and the plain one. OnTick counts the timers down in the order of
 * their ids. SwitchKeyboardLayout acts only when the focus enters or leaves an edit, and
 * g_szRememberedLayout carries the user's choice from one edit to the next.
 */
#include "gui/MsgTimer.h"

#include <cstring>
#include <map>
#include <vector>

#include "engine/core/ExceptionLog.h"
#include "gui/CtrlWindow.h"
#include "platform/win32/KeyboardLayout.h"

namespace {

std::map<uint32_t, CMsgTimer::STimer> g_timers;
// Starts at 0 again after Clear, so an id kept from before may then name another timer.
uint32_t g_nextTimerId = 0;

// Keyboard layout state.
BYTE g_bInEdit = 0;
char g_szRememberedLayout[KL_NAMELENGTH] = "";

}  // namespace

uint32_t CMsgTimer::AddTimer(int frames, uint32_t code, intptr_t type, intptr_t data, int repeats) {
  GUARD("CMsgTimer::AddTimer");
  uint32_t id = g_nextTimerId++;
  g_timers[id] = STimer{id, frames, frames, code, type, data, repeats};
  return id;
}

// With 3 frames and 2 repeats a timer fires on ticks 3 and 6 and is then erased; with 0 repeats it
// fires once. A firing counts even when there is no main window to hear it.
void CMsgTimer::OnTick() {
  GUARD("CMsgTimer::OnTick");
  // Timers added while one fires wait for the next tick.
  std::vector<uint32_t> ids;
  for (const auto& entry : g_timers) ids.push_back(entry.first);
  std::vector<uint32_t> done;
  for (uint32_t id : ids) {
    // Looked up again by id because the message of an earlier timer may have cleared the map.
    auto it = g_timers.find(id);
    if (it == g_timers.end()) continue;
    STimer& t = it->second;
    if (t.nRemaining > 0) t.nRemaining--;
    if (t.nRemaining != 0) continue;
    // The copy and the countdown both come before Msg, whose handler may clear the map and leave t
    // dangling.
    STimer fired = t;
    if (t.nRepeats > 0) {
      t.nRepeats--;
      t.nRemaining = t.nReload;
    }
    if (t.nRepeats == 0) done.push_back(id);
    if (g_pMainRoot) g_pMainRoot->Msg(fired.nCode, fired.nType, fired.nData);
  }
  for (uint32_t id : done) g_timers.erase(id);
}

void CMsgTimer::Clear() {
  g_timers.clear();
  g_nextTimerId = 0;
}

int CMsgTimer::Count() { return static_cast<int>(g_timers.size()); }

void SwitchKeyboardLayout() {
  GUARD("SwitchKeyboardLayout");
  // Without a focused control nothing changes, so the in-edit state lasts until a control of
  // another kind takes the focus.
  if (!g_pMainRoot || !g_pMainRoot->m_pFocus) return;
  const int kind = g_pMainRoot->m_pFocus->m_nKind;
  char current[KL_NAMELENGTH] = "";
  if (kind == CTRL_EDIT || kind == CTRL_MULTIEDIT) {
    if (g_bInEdit) return;
    GetKeyboardLayoutNameA(current);
    if (g_szRememberedLayout[0] && std::strcmp(g_szRememberedLayout, current) != 0)
      LoadKeyboardLayoutA(g_szRememberedLayout, KLF_ACTIVATE);
    g_bInEdit = 1;
    return;
  }
  if (!g_bInEdit) return;
  GetKeyboardLayoutNameA(current);
  // A layout the user picked inside the edit is stored before the plain one replaces it, so the
  // next edit opens with that choice.
  if (std::strcmp(current, g_szRememberedLayout) != 0) std::memcpy(g_szRememberedLayout, current, KL_NAMELENGTH);
  if (std::strcmp(current, kPlainLayout) != 0) LoadKeyboardLayoutA(kPlainLayout, KLF_ACTIVATE);
  g_bInEdit = 0;
}

void LoadDefaultKeyboardLayout() {
  char current[KL_NAMELENGTH] = "";
  GetKeyboardLayoutNameA(current);
  // The plain layout is not remembered here, as it would pass for the user's own.
  if (!g_szRememberedLayout[0] && std::strcmp(current, kPlainLayout) != 0)
    std::memcpy(g_szRememberedLayout, current, KL_NAMELENGTH);
  LoadKeyboardLayoutA(kPlainLayout, KLF_ACTIVATE);
}

void ResetKeyboardLayoutSwitch() {
  g_bInEdit = 0;
  g_szRememberedLayout[0] = 0;
}
