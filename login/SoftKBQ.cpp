#include "login/SoftKBQ.h"

#include <algorithm>

#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "gui/CtrlButton.h"
#include "gui/PlainPanel.h"
#include "engine/game/RootPost.h"

namespace {

struct SSoftKeyPos {
  int nX, nY;
};

// Key k at its place in the window: the rows of a QWERTY keyboard, digits at
// y 14, q-p at 45, a-l at 75, z-m at 105.
const SSoftKeyPos kSoftKeyPos[CSoftKBQ::kKeyCount] = {
    {284, 75},  {305, 14},  {19, 45},   {19, 105},  {279, 14},  {258, 105},                          // enter, back, caps, shift, _, .
    {19, 14},   {45, 14},   {71, 14},   {97, 14},   {123, 14},  {149, 14},  {175, 14}, {201, 14},  // 0-7
    {227, 14},  {253, 14},                                                                          // 8, 9
    {61, 75},   {180, 105}, {128, 105}, {113, 75},  {97, 45},   {139, 75},  {165, 75}, {191, 75},  // a-h
    {227, 45},  {217, 75},  {243, 75},  {269, 75},  {232, 105}, {206, 105}, {253, 45}, {279, 45},  // i-p
    {45, 45},   {123, 45},  {87, 75},   {149, 45},  {201, 45},  {154, 105}, {71, 45},  {102, 105}, // q-x
    {175, 45},  {76, 105},                                                                          // y, z
};

// Without a frame picture the keyboard is a plain panel around its keys,
// with the margins of its first key on the right and below; a key without
// a picture counts this size.
constexpr int kSoftKeyDefaultSize = 24;
constexpr int kSoftKeyMarginX = 19, kSoftKeyMarginY = 14;

constexpr BYTE kDigitZero = '0' - CSoftKBQ::KEY_FIRST_DIGIT;     // key k gives k + 42
constexpr BYTE kLowerA = 'a' - CSoftKBQ::KEY_FIRST_LETTER;       // k + 81
constexpr BYTE kUpperA = 'A' - CSoftKBQ::KEY_FIRST_LETTER;       // k + 49

}  // namespace

void CSoftKBQ::OnCreate() {
  GUARD("CSoftKBQ::OnCreate");
  int right = 0, bottom = 0;
  for (int k = 0; k < kKeyCount; k++) {
    CCtrlButtonS* key = new CCtrlButtonS;
    AddControl(key, -1);
    key->Create(this, kSoftKeyPos[k].nX, kSoftKeyPos[k].nY, kFirstKeyLook + k, 1);
    m_pKeys[k] = key;
    right = std::max(right, kSoftKeyPos[k].nX + (key->m_nWidth > 0 ? key->m_nWidth : kSoftKeyDefaultSize));
    bottom = std::max(bottom, kSoftKeyPos[k].nY + (key->m_nHeight > 0 ? key->m_nHeight : kSoftKeyDefaultSize));
  }
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, right + kSoftKeyMarginX, bottom + kSoftKeyMarginY);
}

int CSoftKBQ::KeyOf(const CControl* button) const {
  if (!button) return -1;
  for (int k = 0; k < kKeyCount; k++) {
    if (m_pKeys[k] == button) return k;
  }
  return -1;
}

BYTE CSoftKBQ::KeyToChar(int key) {
  if (key >= KEY_FIRST_DIGIT && key < KEY_FIRST_LETTER) return static_cast<BYTE>(key + kDigitZero);
  if (key >= KEY_FIRST_LETTER && key < kKeyCount) {
    const BYTE letter = static_cast<BYTE>(key + (m_bCaps == m_bShift ? kLowerA : kUpperA));
    m_bShift = 0;
    return letter;
  }
  if (key == KEY_UNDERSCORE) return '_';
  if (key == KEY_DOT) return '.';
  return 0;
}

// The character goes to the windows in the data word of 2566 and is never
// written to a shared buffer: it may be a password's.
bool CSoftKBQ::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CSoftKBQ::Msg");
  const int key = code == CN_CLICK ? KeyOf(reinterpret_cast<const CControl*>(data)) : -1;
  if (key < 0) return CCtrlWindowS::Msg(code, type, data);
  const intptr_t self = reinterpret_cast<intptr_t>(this);
  switch (key) {
    case KEY_ENTER:
      PostWnd(LOGIN_SOFT_KEY, SOFT_KEY_ENTER, self);
      break;
    case KEY_BACK:
      PostWnd(LOGIN_SOFT_KEY, SOFT_KEY_BACK, self);
      break;
    case KEY_CAPS:
      m_bCaps = !m_bCaps;
      break;
    case KEY_SHIFT:
      m_bShift = 1;
      break;
    default:
      if (const BYTE c = KeyToChar(key)) PostWnd(LOGIN_SOFT_KEY, SOFT_KEY_CHAR, c);
      break;
  }
  return true;
}
