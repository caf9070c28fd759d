/*
 * Sample windows for tests of the automatically managed codes. PlugSampleAutoWnds registers three
 * tag classes with a root, and FindSample fetches an open window back by its code. Each sample
 * gives itself a plain panel if it has no size, draws its class name, and records what arrives
 * under its own code.
 */
#include "mainwnd/SampleAutoWnds.h"

#include "engine/core/ExceptionLog.h"
#include "gui/PlainPanel.h"
#include "mainwnd/MainWnd.h"

namespace mainwnd_test {

CTagClass CSampleAutoWnd::s_TagClass("CSampleAutoWnd", &CCtrlWindowSAuto::s_TagClass, sizeof(CSampleAutoWnd),
                                     &NewTagObject<CSampleAutoWnd>, "CSampleAutoWnd", 1);
REGISTER_TAG_CLASS(CSampleWndA, CSampleAutoWnd, "CSampleWndA", 1);
REGISTER_TAG_CLASS(CSampleWndB, CSampleAutoWnd, "CSampleWndB", 1);
REGISTER_TAG_CLASS(CSampleWndC, CSampleAutoWnd, "CSampleWndC", 1);

namespace {

constexpr DWORD kSampleNameColor = 0xFFFFFFFF;
constexpr int kSampleCloseSkin = 4;
constexpr int kSampleCascadeSteps = 16;  // samples open in a cascade by code

}  // namespace

int& CSampleAutoWnd::BeforeCloseCount() {
  static int count = 0;
  return count;
}

bool CSampleAutoWnd::Create(CControl* parent, int page) {
  GUARD("CSampleAutoWnd::Create");
  const bool created = CCtrlWindowSAuto::Create(parent, page);
  if (m_nWidth <= 0 || m_nHeight <= 0) {
    MakePlainPanel(*this, kWidth, kHeight);
    if (m_nX == 0 && m_nY == 0 && !GetClassFlag()) {
      // The step wraps at 16: the range's first code plus 17 gives step 1, so the window goes to
      // 44, 40.
      const int step = (m_nWndCode - static_cast<int>(RANGE_AUTO.nFirst)) % kSampleCascadeSteps;
      Move(24 + step * 20, 24 + step * 16);
    }
    SetCloseButton(kWidth - 12, 4, kSampleCloseSkin);
  }
  return created;
}

void CSampleAutoWnd::Draw() {
  GUARD("CSampleAutoWnd::Draw");
  CCtrlWindowSAuto::Draw();
  TextOut(6, 6, GetDTIName(), kSampleNameColor, 0, 0, 0, 1);
}

void CSampleAutoWnd::OnClickCloseButton() {
  CControl* parent = GetParent();
  // Inside another control the parent gets the click with this window as data; otherwise the base
  // class handles it.
  if (parent && !parent->IsKindOf(&CCtrlMainWin::s_TagClass)) {
    parent->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(this));
    return;
  }
  CCtrlWindowSAuto::OnClickCloseButton();
}

bool CSampleAutoWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  // The window's own code stops here and is only recorded; the base class gets the rest.
  if (RANGE_AUTO.Has(code) && static_cast<int>(code) == m_nWndCode) {
    m_nCodesTaken++;
    m_nLastType = type;
    m_nLastData = data;
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}

void PlugSampleAutoWnds(CMainWnd& root) {
  const struct {
    int code;
    CTagClass* record;
  } plugs[] = {{AUTO_SHOPPING_MALL_TRADE, &CSampleWndA::s_TagClass},
               {AUTO_CUT_PRICE_TRADE, &CSampleWndB::s_TagClass},
               {AUTO_BLESS_TIME, &CSampleWndC::s_TagClass}};
  // The count is one static for all samples, so it would otherwise carry over from an earlier
  // root.
  CSampleAutoWnd::BeforeCloseCount() = 0;
  for (const auto& plug : plugs) root.SetAutoWndClass(plug.code, plug.record);
}

CSampleAutoWnd* FindSample(CMainWnd& root, UINT code) {
  // Null also when the window found is not a sample.
  return dynamic_cast<CSampleAutoWnd*>(root.FindAutoWnd(static_cast<int>(code)));
}

}  // namespace mainwnd_test
