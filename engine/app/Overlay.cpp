/*
 * Draws the status text over the frame and keeps the small record that running clients share. The
 * status lines are kept in g_App, rebuilt at intervals and drawn from there in between, through
 * the drawer given to SetOverlayTextDrawer. DrawOverlays hands y from line to line, so a line that
 * is off leaves no gap, and DrawProfilerOverlay works out the same offset again to start below
 * them. The instance functions read the shared record, change their copy and write it back, while
 * InstanceRuleStep only reads it and tells the caller what to do with the window.
 */
#include "engine/app/Overlay.h"

#include <algorithm>

#include <cstdio>
#include <cstring>

#include "engine/app/App.h"
#include "engine/core/FrameStats.h"
#include "engine/gfx/Graphic.h"
#include "engine/core/Profiler.h"
#include "engine/core/ShareMem.h"
#include "engine/gfx/TexManage.h"
#include "platform/bytes/ByteReader.h"
#include "net/GameNet.h"
#include "platform/win32/Clock.h"
#include "platform/win32/Window.h"

namespace {

OverlayTextDrawer g_drawer = nullptr;

constexpr DWORD kWhite = 0xFFFFFFFF;
constexpr DWORD kOpaqueBlack = 0xFF000000;
constexpr int kFpsSampleFrames = 50;
constexpr DWORD kNetTexPeriodMs = 2000;
constexpr DWORD kProfPeriodMs = 3000;
constexpr int kLineStep = 14;

void UpdateFpsOverlay(int& y) {
  SOverlay& o = g_App.fps;
  // Frames are counted even while the line is off, so fFps stays current. 50 frames in 800 ms give
  // 50 * 1000 / 800 = 62.5. An elapsed time of 0 keeps the old rate and avoids a division by zero.
  if (++g_App.nFpsFrames >= kFpsSampleFrames) {
    DWORD now = GetTickCount();
    DWORD elapsed = now - g_App.dwFpsStart;
    if (elapsed > 0) g_App.fFps = static_cast<float>(g_App.nFpsFrames * 1000.0 / elapsed);
    if (o.bOn) {
      std::snprintf(g_App.szFps, sizeof(g_App.szFps), "fps:%.2f pool0:%dK pool1:%dK\n", g_App.fFps,
                    g_pTexManage ? g_pTexManage->GetCacheMemory(0) / 1024 : 0,
                    g_pTexManage ? g_pTexManage->GetCacheMemory(1) / 1024 : 0);
    }
    g_App.nFpsFrames = 0;
    g_App.dwFpsStart = now;
  }
  if (!o.bOn) return;
  DrawOverlayText(256, 4, g_App.szFps, kWhite);
  y += kLineStep;
}

void UpdateNetOverlay(int& y) {
  SOverlay& o = g_App.net;
  if (!o.bOn) return;
  DWORD now = GetTickCount();
  // The unsigned difference stays right when the tick count wraps: from 0xFFFFFF00 to 0x00000800
  // it is 0x900, or 2304 ms, which is over the 2000 ms period.
  if (now - o.dwTick > kNetTexPeriodMs) {
    if (g_pGameNet) {
      SNetTraffic t;
      g_pGameNet->GetTraffic(t);
      // Cleared only after the copy is taken, so the next sample starts from zero while t still
      // holds this one.
      g_pGameNet->ClearTrafficSample();
      double sinceSample = now - o.dwTick;
      double sinceStart = now - g_App.dwStartTick;
      // sinceSample is above 2000 in this branch, but the time since the start can be 0 and is a
      // divisor below.
      if (sinceStart <= 0) sinceStart = 1;
      // Amount per millisecond times 1000 / 1024 gives K per second: 10240 received in 2500 ms
      // print as 4.00.
      std::snprintf(g_App.szNet, sizeof(g_App.szNet), "Net(R/S): %.2f/%.2f  Avg: %.2f/%.2f  Total: %dK/%dK",
                    t.nRecvSample / sinceSample * 1000 / 1024, t.nSentSample / sinceSample * 1000 / 1024,
                    t.nRecvTotal / sinceStart * 1000 / 1024, t.nSentTotal / sinceStart * 1000 / 1024,
                    static_cast<int>(t.nRecvTotal / 1024), static_cast<int>(t.nSentTotal / 1024));
    }
    o.dwTick = now;
  }
  DrawOverlayText(256, y, g_App.szNet, kWhite);
  y += kLineStep;
}

void UpdateTexOverlay(int y) {
  SOverlay& o = g_App.tex;
  if (!o.bOn) return;
  DWORD now = GetTickCount();
  if (now - o.dwTick > kNetTexPeriodMs) {
    if (g_pTexManage)
      g_pTexManage->GetTexCacheMemoryState(g_App.szTex, sizeof(g_App.szTex));
    else
      g_App.szTex[0] = '\0';
    o.dwTick = now;
  }
  int width = g_pGraphic ? g_pGraphic->GetWidth() : 0;
  // Centres the text by taking 3 pixels off the middle per character, half of an assumed width of
  // 6: 20 characters on a width of 800 start at 340.
  DrawOverlayText(width / 2 - 3 * static_cast<int>(std::strlen(g_App.szTex)), y, g_App.szTex, kWhite);
}

// Appends to a fixed buffer without overrunning it.
void Append(char* buf, size_t size, const char* text) {
  size_t len = std::strlen(buf);
  // Needs room for at least one character and the terminator; a full buffer stays as it is, and a
  // text that is too long is cut.
  if (len + 1 < size) std::snprintf(buf + len, size - len, "%s", text);
}

void BuildProfilerLines(DWORD elapsed) {
  // Each line runs from its entry up to, but not including, the next one: slots 0 to 10, 11 to 21
  // and 22 to 31.
  static const int kLineStart[4] = {0, 11, 22, 32};
  for (int line = 0; line < 3; ++line) {
    g_App.szProf[line][0] = '\0';
    for (int slot = kLineStart[line]; slot < kLineStart[line + 1]; ++slot) {
      // A slot with 150 ms in a period of 3000 ms shows 05.00%. The reset below makes the next
      // period count from zero.
      float pct = elapsed ? g_pProfiler->GetMs(slot) * 100.0f / elapsed : 0.0f;
      char field[32];
      std::snprintf(field, sizeof(field), "%02d:(%05.2f%%) ", slot, pct);
      Append(g_App.szProf[line], sizeof(g_App.szProf[line]), field);
      g_pProfiler->Reset(slot);
    }
  }
}

}  // namespace

void SetOverlayTextDrawer(OverlayTextDrawer drawer) { g_drawer = drawer; }

void DrawOverlayText(int x, int y, const char* text, DWORD colour) { DrawOverlayTextZoom(x, y, text, colour, 1.0f); }

void DrawOverlayTextZoom(int x, int y, const char* text, DWORD colour, float scale) {
  if (g_drawer) g_drawer(x, y, text, colour, scale);
}

void DrawOverlays() {
  int y = 4;
  UpdateFpsOverlay(y);
  UpdateNetOverlay(y);
  UpdateTexOverlay(y);
}

void DrawProfilerOverlay() {
  if (!g_pProfiler) return;
  SOverlay& o = g_App.prof;
  DWORD now = GetTickCount();
  // Comes before the bOn test, so the slots are emptied on schedule while the overlay is off and
  // the first lines shown cover one period, not the whole run.
  if (now - o.dwTick > kProfPeriodMs) {
    BuildProfilerLines(now - o.dwTick);
    o.dwTick = now;
  }
  if (!o.bOn) return;
  int y = 4;
  if (g_App.fps.bOn) y += kLineStep;
  if (g_App.net.bOn) y += kLineStep;
  if (g_App.tex.bOn) y += kLineStep;
  for (int line = 0; line < 3; ++line) DrawOverlayText(8, y + 12 * line, g_App.szProf[line], kOpaqueBlack);

  char text[512];
  // Three profiler lines of 12 pixels each take up 36.
  int avail = y + 36;
  std::snprintf(text, sizeof(text), "Avail:%08d Alloc:%08d IO:%08d/%08d", g_FrameStats.m_nAvail, g_FrameStats.m_nAlloc,
                static_cast<int>(g_FrameStats.m_nIO[0]), static_cast<int>(g_FrameStats.m_nIO[1]));
  DrawOverlayText(8, avail, text, kOpaqueBlack);
  DrawOverlayText(8, avail + 12, "256*256 128*128 064*256 064*064 032*032 256*016 128*016", kOpaqueBlack);
  if (g_pGraphic) {
    g_pGraphic->GetTempTexUsage(text, sizeof(text));
    DrawOverlayText(8, avail + 24, text, kOpaqueBlack);
  }
  text[0] = '\0';
  for (int c = 0; c < 7; ++c) {
    char field[32];
    std::snprintf(field, sizeof(field), "%03d/%03d ", static_cast<int>(g_FrameStats.GetAverage(c)),
                  static_cast<int>(g_FrameStats.m_nMax[c]));
    Append(text, sizeof(text), field);
  }
  size_t len = std::strlen(text);
  if (len && text[len - 1] == ' ') text[len - 1] = '\0';
  DrawOverlayText(8, avail + 36, text, kOpaqueBlack);
}

// Gives a default record when the block is absent or cannot be read. The words must be read in the
// order WriteInstanceRecord puts them, and the counts are clamped so that a bad value in the block
// cannot spread.
SInstanceRecord ReadInstanceRecord() {
  SInstanceRecord rec;
  unsigned char bytes[12] = {};
  if (!g_pShareMem || !g_pShareMem->Read(bytes, sizeof(bytes))) return rec;
  ByteReader r(bytes, sizeof(bytes));
  rec.nRunning = std::clamp(r.I32(), 0, kMaxInstanceCount);
  rec.nMinimised = std::clamp(r.I32(), 0, kMaxInstanceCount);
  rec.dwFocusStamp = r.U32();
  return rec;
}

int CountInstanceIn() {
  SInstanceRecord rec = ReadInstanceRecord();
  rec.nRunning += 1;
  WriteInstanceRecord(rec, 3);
  return rec.nRunning;
}

void NoteInstanceMinimised(bool minimised) {
  SInstanceRecord rec = ReadInstanceRecord();
  if (!minimised && rec.nMinimised > 0) rec.nMinimised -= 1;
  if (minimised && rec.nMinimised < rec.nRunning) rec.nMinimised += 1;
  // Writes the two counts only, so a focus stamp that another client has set since the read is
  // kept.
  WriteInstanceRecord(rec, 2);
}

void CountInstanceOut() {
  SInstanceRecord rec = ReadInstanceRecord();
  if (rec.nRunning > 0) rec.nRunning -= 1;
  // A client that ends while minimised takes its own share out of the count; the min below then
  // keeps the minimised count from exceeding the running one.
  if (!g_App.bWindowShown && rec.nMinimised > 0) rec.nMinimised -= 1;
  rec.nMinimised = std::min(rec.nMinimised, rec.nRunning);
  // Clears the stamp only if this client still has the front. The 0 is what InstanceRuleStep waits
  // for in a client that the rule has minimised.
  if (g_App.dwFocusStamp != 0 && rec.dwFocusStamp == g_App.dwFocusStamp) rec.dwFocusStamp = 0;
  WriteInstanceRecord(rec, 3);
}

void TakeInstanceFront() {
  // A stamp of 0 says that no client has the front.
  g_App.dwFocusStamp = std::max<DWORD>(GetTickCount(), 1);
  SInstanceRecord rec = ReadInstanceRecord();
  // The same value goes into g_App and the shared record; InstanceRuleStep compares the two to
  // tell whether this client has the front.
  rec.dwFocusStamp = g_App.dwFocusStamp;
  WriteInstanceRecord(rec, 3);
}

// A minimised client comes back only if the rule put it down and the shared stamp is 0; the flag
// is cleared so that this is asked for once. A shown client with stamp 500 that reads 900 in the
// record, with 2 running and 0 minimised, gets SW_MINIMIZE. 0 means leave the window alone.
int InstanceRuleStep() {
  const SInstanceRecord rec = ReadInstanceRecord();
  if (!g_App.bWindowShown) {
    if (!g_App.bMinimisedByRule || rec.dwFocusStamp != 0) return 0;
    g_App.bMinimisedByRule = 0;
    return SW_RESTORE;
  }
  if (rec.nMinimised >= rec.nRunning || rec.dwFocusStamp == g_App.dwFocusStamp) return 0;
  g_App.bMinimisedByRule = 1;
  return SW_MINIMIZE;
}

// words counts 4-byte words from the start of the record: 2 writes the counts, 3 adds the focus
// stamp. More than 3 would read past the 12-byte buffer.
void WriteInstanceRecord(const SInstanceRecord& rec, int words) {
  if (!g_pShareMem) return;
  unsigned char bytes[12];
  ByteWriter w(bytes, sizeof(bytes));
  w.I32(rec.nRunning);
  w.I32(rec.nMinimised);
  w.U32(rec.dwFocusStamp);
  g_pShareMem->Write(bytes, words * 4);
}
