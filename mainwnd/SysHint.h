// CSysHint: the dynamic hint lines of the HUD monitor, drawn by the world
// view. A stand-in until the lower-right window and the HUD hints are built:
// it counts the new-message notices the monitor hands it and draws nothing.
#pragma once

class CControl;

class CSysHint {
 public:
  // A new hint arrived (code 3076 type 0).
  void GetNewMsg() { m_nNewMsgs++; }
  void Draw(CControl&) {}

  int m_nNewMsgs = 0;
};
