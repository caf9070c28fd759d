// The blessing bulletin window (4476): the announcements of blessings that
// players send. Until the window draws them it keeps the last one.
#pragma once

#include "engine/game/KeptBytes.h"
#include "mainwnd/StubWnd.h"

class CBlessBulletinWnd final : public CStubAutoWnd {
  DECLARE_STUB_AUTO_WND_CLASS()

 public:
  // A blessing announcement: the whole message (target name and text).
  static void SetBlessBulletin(const BYTE* payload, int length) { s_Bulletin.Keep(payload, length); }
  static inline SKeptBytes s_Bulletin;
};
