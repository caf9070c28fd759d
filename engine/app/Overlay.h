// The debugging overlays of the frame loop (frame rate, network, texture cache,
// profiler) and the text drawing they use.
#pragma once

#include "platform/win32/Types.h"

// Draws overlay text through the font cache (nothing while no font cache exists).
// Tests replace the drawer to see what the overlays show.
using OverlayTextDrawer = void (*)(int x, int y, const char* text, DWORD colour, float scale);
void SetOverlayTextDrawer(OverlayTextDrawer drawer);
void DrawOverlayText(int x, int y, const char* text, DWORD colour);
void DrawOverlayTextZoom(int x, int y, const char* text, DWORD colour, float scale);

void DrawOverlays();
void DrawProfilerOverlay();

// The instance record at the start of the shared block.
struct SInstanceRecord {
  int nRunning = 0;
  int nMinimised = 0;
  DWORD dwFocusStamp = 0;
};
// The block is another process's bytes: each count reads within 0 and
// kMaxInstanceCount, so that a client's step on it stays an int.
constexpr int kMaxInstanceCount = 1 << 16;
SInstanceRecord ReadInstanceRecord();
void WriteInstanceRecord(const SInstanceRecord& rec, int words);
// This client's steps on the record: counted in at start-up (the running
// count after it, which is more than 1 beside another client), minimised or
// restored (the minimised count follows, never above the running one), and
// counted out at the end.
int CountInstanceIn();
void NoteInstanceMinimised(bool minimised);
// At the end the client gives back its place: its running count, its
// minimised count when it ends minimised, and the focus stamp when it is its
// own, so that a client the instance rule minimised for it comes back.
void CountInstanceOut();
// This client takes the front: its focus stamp, now, into the record.
void TakeInstanceFront();
// The instance rule's step on this client's window (with a display): to
// minimise it (SW_MINIMIZE) while it is shown, another client has the front
// and not every client is minimised; to show it again (SW_RESTORE) when the
// rule minimised it and the client that had the front has ended; else 0.
int InstanceRuleStep();
