// CGardenProductEstimate: the yield estimate of one seed, opened by a seed of
// the seed strip (4453/22 with the plant). Until it draws the forecast and
// the estimate it is a plain panel: a click on it chooses the seed for sowing
// (4453/10 with the plant), its close button closes it (4453/22 without a
// plant).
#pragma once

#include "mainwnd/StubWnd.h"

class CGardenProductEstimate : public CStubAutoWnd {
  DECLARE_STUB_AUTO_WND_CLASS()

 public:
  void OnCreate() override;
  // Shows the plant; the seed strip's tree pointers have done their work.
  void SetSeedID(WORD plant);
  WORD SeedId() const { return m_wSeed; }
  // Chooses the seed for sowing.
  void Confirm();
  bool OnClick(int index) override;
  void OnClickCloseButton() override;

 private:
  WORD m_wSeed = 0;
};
