#include "gui/ControlContainer.h"

#include <vector>

#include "engine/core/ExceptionLog.h"
#include "gui/CtrlButton.h"

CControlContainer::CControlContainer() { m_nKind = CTRL_CONTAINER; }

CControlContainer::~CControlContainer() {
  GuardedCall("CControlContainer::~CControlContainer", __LINE__, [this] { RemoveAll(); });
}

bool CControlContainer::AddControl(CControl* control, int position) {
  GUARD("CControlContainer::AddControl");
  if (!control) return true;
  CControl* before = nullptr;
  CControl* stop = m_pFirstChild;
  for (int steps = 0; stop && !stop->m_bBottomPinned && (position < 0 || steps < position); steps++) {
    before = stop;
    stop = stop->m_pNext;
  }
  control->m_pPrev = before;
  control->m_pNext = stop;
  if (stop) stop->m_pPrev = control;
  if (before) before->m_pNext = control;
  else m_pFirstChild = control;
  if (m_byFadeStep) control->SetFadeStep(m_byFadeStep);
  return true;
}

void CControlContainer::Unlink(CControl* control) {
  if (control->m_pPrev) control->m_pPrev->m_pNext = control->m_pNext;
  else if (m_pFirstChild == control) m_pFirstChild = control->m_pNext;
  if (control->m_pNext) control->m_pNext->m_pPrev = control->m_pPrev;
  control->m_pNext = control->m_pPrev = nullptr;
}

bool CControlContainer::HasChild(CControl* control) const {
  if (!control) return false;
  for (CControl* c = m_pFirstChild; c; c = c->m_pNext) {
    if (c == control) return true;
  }
  return false;
}

CControl* CControlContainer::GetSonCtrl(const CTagClass* record) const {
  if (!record) return nullptr;
  for (CControl* c = m_pFirstChild; c; c = c->m_pNext) {
    if (c->IsKindOf(record)) return c;
  }
  return nullptr;
}

bool CControlContainer::RemoveControl(CControl** variable) {
  GUARD("CControlContainer::RemoveControl");
  if (!m_pFirstChild || !variable || !HasChild(*variable)) return false;
  CControl* child = *variable;
  Unlink(child);
  *variable = nullptr;
  delete child;
  return true;
}

bool CControlContainer::DeleteControlAt(int index) {
  GUARD("CControlContainer::DeleteControlAt");
  CControl* c = m_pFirstChild;
  for (int i = 0; c && i < index; i++) c = c->m_pNext;
  if (!c || index < 0) return false;
  Unlink(c);
  delete c;
  return true;
}

bool CControlContainer::GetControlIndex(CControl* control, int& index) {
  if (!control) return false;
  int i = 0;
  for (CControl* c = m_pFirstChild; c; c = c->m_pNext, i++) {
    if (c == control) {
      index = i;
      return true;
    }
  }
  return false;
}

bool CControlContainer::InsertControlAfter(CControl* existing, CControl* control) {
  if (!existing || !control) return false;
  control->m_pPrev = existing;
  control->m_pNext = existing->m_pNext;
  if (existing->m_pNext) existing->m_pNext->m_pPrev = control;
  existing->m_pNext = control;
  return true;
}

CControl* CControlContainer::DeleteControl(CControl* control) {
  GUARD("CControlContainer::DeleteControl");
  if (!HasChild(control)) return nullptr;
  CControl* result = control == m_pFirstChild ? control->m_pNext : control->m_pPrev;
  Unlink(control);
  delete control;
  return result;
}

void CControlContainer::RemoveAll() {
  GUARD("CControlContainer::RemoveAll");
  while (CControl* c = m_pFirstChild) {
    Unlink(c);
    delete c;
  }
}

CControl* CControlContainer::DispatchToChildren(UINT code, intptr_t param, intptr_t data) {
  for (CControl* c = m_pFirstChild; c; c = c->m_pNext) {
    if (c->IsEnable() && c->Msg(code, param, data)) return c;
  }
  return nullptr;
}

void CControlContainer::OnMove() {
  CControl::OnMove();
  for (CControl* c = m_pFirstChild; c; c = c->m_pNext) c->OnMove();
}

void CControlContainer::Draw() {
  GUARD("CControlContainer::Draw");
  CControl::Draw();
  if (m_pOverlayTex) DrawTex(m_nOverlayX, m_nOverlayY, m_pOverlayTex, 0xFFFFFFFF);
  DrawControls();
  DrawTop();
  DrawGuideTips();
}

void CControlContainer::DrawControl(CControl* control) {
  if (control && control->IsShow()) control->Draw();
}

// Back to front, so that the first child lies on top. A child whose drawing
// throws is taken out of the list (not deleted) and the frame's drawing of
// this list stops; the world view is never taken out. The walk goes over the
// list as it was when the drawing began: a child that brings itself to the
// front while it draws (taking the focus) or closes a sibling is drawn once,
// and two that keep taking the focus from each other cannot hold the walk.
void CControlContainer::DrawControls() {
  // One stack for every container of the frame (drawing is on the main
  // thread only): a container pushes its children above its parent's and
  // pops them when done, so a frame allocates nothing once the stack has grown.
  static std::vector<CControl*> s_Order;
  const size_t base = s_Order.size();
  for (CControl* c = m_pFirstChild; c; c = c->m_pNext) s_Order.push_back(c);
  for (size_t i = s_Order.size(); i-- > base;) {
    CControl* c = s_Order[i];
    if (!HasChild(c)) continue;  // closed by a child drawn before it
    try {
      DrawControl(c);
    } catch (...) {
      if (c->m_nKind != CTRL_GAMEWND) Unlink(c);
      break;
    }
  }
  s_Order.resize(base);
}

void CControlContainer::CreateButton(int x, int y, CCtrlButtonS** variable, int skinType, BYTE show, BYTE enable,
                                     const char* tips) {
  GUARD("CControlContainer::CreateButton");
  if (!variable || *variable) return;
  *variable = new CCtrlButtonS;
  AddControl(*variable, -1);
  (*variable)->Create(this, x, y, skinType, 1);
  (*variable)->SetShow(show);
  (*variable)->SetEnable(enable);
  (*variable)->SetTips(tips);
}
