// The message-box service: features queue requests; the main window turns each
// into a box (window code 878) and sends the answer back to the asker.
#pragma once

#include <cstdint>
#include <string>

struct tagMsgBoxInfo {
  intptr_t nOkCode = 0, nOkType = 0, nOkData = 0;
  intptr_t nCancelCode = 0, nCancelType = 0, nCancelData = 0;
  uint32_t dwFlags = 0;      // 0x01 timed, 0x02 input, 0x04 check box, 0x08 max length,
                             // 0x10 digits, 0x20 Cancel button, 0x40 to the server, 0x80 guide
  uint32_t dwTimeOut = 0;    // ms
  uint32_t dwStartTick = 0;  // set when queued
  uint32_t nMaxInput = 0;
  std::string strText, strCheckText, strExtra;
  uint8_t bChecked = 0;
  uint16_t wValue1 = 0, wValue2 = 0;
  int nOkStyle = 4;
  int nCancelStyle = 5;
};

class CMsgBoxMgr {
 public:
  static void PopSimpleAlert(const char* text, intptr_t okCode, intptr_t okType, intptr_t okData, int guide);
  // An OK/Cancel box; the OK answer comes back with the code, type and data.
  static void PopSimpleComfirm(const char* text, intptr_t okCode, intptr_t okType, intptr_t okData, int guide,
                               int okStyle, int cancelStyle);
  static void PushMsg(const tagMsgBoxInfo& info);
  static bool PopMsg(tagMsgBoxInfo& out);
  static void Clear();
  // The list of open boxes: a box enters it when it opens and leaves when it closes.
  static void AddMsgBoxTrack(void* box);
  static void RemoveMsgBoxTrack(void* box);
  static int TrackedCount();
  // Closes every open box the list holds.
  static void ClearAllExistMsgBox();
  static int QueuedCount();
};
