/*
 * Asks for the digits at three cells of a card and sends them to the login server. ParseCoordinate
 * has to run before the answer is built: it sets the card's kind and size and fills the cells that
 * the drawing and OnLogin read. The field that had the focus last decides which cell is lit, while
 * the number pad types into the field that has the focus now. The kind is kept in a global,
 * because the static ParseSecurity needs it to choose the closing advice.
 */
#include "login/SafeCardWnd.h"

#include <cstdio>
#include <cstring>

#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/gfx/Graphic.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "engine/game/RootPost.h"
#include "net/GameControl.h"
#include "platform/bytes/ByteReader.h"

int g_nSafeCardKind = 0;

namespace {

const int kLoginX = 281, kLoginY = 282, kLoginStyle = 885;
const int kBackX = 281, kBackY = 320, kBackStyle = 886;
const int kPadX = 252, kPadY = 221, kPadStepX = 29, kPadStepY = 23, kFirstDigitStyle = 887;
const int kAnswerX = 345, kAnswerY = 119, kAnswerStep = 26, kAnswerWidth = 50, kAnswerHeight = 16, kAnswerLimit = 2;
const int kCardPicture = 7455, kCardX = 31, kCardY = 51;
const int kCellWidth = 23, kCellHeight = 19;
const int kLettersX = 61, kLettersY = 52, kNumbersCentreX = 41, kNumbersY = 72;
const int kBarsX = 54, kBarsY = 70, kCellTextX = 64;
const DWORD kYellow = 0xFFFFFF00, kWhite = 0xFFFFFFFF, kBlack = 0xFF000000, kRed = 0xFFFF0000;
const char* const kCardLines[3] = {"请依次输入海卓安全卡", "3个坐标位置上对应的", "2位数字"};
const int kLinesX = 250, kLinesY = 50, kLineStep = 17;
const int kLabelX = 261, kCellTextColumnX = 308, kLabelY = 121;
const int kSmallColumns = 5, kSmallRows = 8, kLargeColumns = 8, kLargeRows = 15;
const char kCellSeparator = '|';
const int kSecurityBytes = 6;
const int kSecurityFieldLimit = 63;

// The advice closing a report: bounds of the uses below which the first and
// the second sentence apply, by card kind.
const char* const kAdvice[3] = {"海卓网络祝您游戏愉快！", "海卓网络提醒您游戏之余准备一张新的安全卡来保护帐号！",
                                "海卓网络强烈建议您尽快更换一张新的安全卡来保护帐号！"};
const int kAdviceBounds[2][2] = {{31, 61}, {61, 121}};

}  // namespace

// ---- the cells ----------------------------------------------------------

CCoordinate& CCoordinate::operator=(const std::string& text) {
  strText = text;
  const unsigned char* t = reinterpret_cast<const unsigned char*>(text.c_str());
  // "B12" gives column 1 and row 10 * 1 + 2 - 1 = 11; "B7" gives row 6. A text of any other length
  // keeps row 0, and an empty one gives a negative column, which the bounds check turns into
  // column 0, row 0. strText keeps the text as received, since OnLogin sends it back.
  nColumn = t[0] - 'A';
  nRow = 0;
  if (text.size() == 2) nRow = t[1] - '1';
  if (text.size() == 3) nRow = 10 * (t[1] - '0') + (t[2] - '0') - 1;
  if (nColumn < 0 || nColumn > 7 || nRow < 0 || nRow > 14) nColumn = nRow = 0;
  return *this;
}

void CSafeCardWnd::ParseCoordinate(const BYTE* bytes, int count) {
  GUARD("CSafeCardWnd::ParseCoordinate");
  if (!bytes || count <= 0) return;
  g_nSafeCardKind = bytes[0] == 1 ? 1 : 2;
  m_nColumns = g_nSafeCardKind == 1 ? kSmallColumns : kLargeColumns;
  m_nRows = g_nSafeCardKind == 1 ? kSmallRows : kLargeRows;
  const char* text = reinterpret_cast<const char*>(bytes) + 1;
  const int length = static_cast<int>(strnlen(text, static_cast<size_t>(count - 1)));
  int piece = 0, start = 0;
  // The loop runs one step past the text, so that the end closes the last piece just as a
  // separator does: "A1|B12|C3" has length 9 and its pieces close at i = 2, 6 and 9.
  for (int i = 0; i <= length; i++) {
    if (i < length && text[i] != kCellSeparator) continue;
    // The remainder keeps the index inside the array; a fourth piece would replace the first cell.
    m_Coordinates[piece % kCells] = std::string(text + start, static_cast<size_t>(i - start));
    piece++;
    start = i + 1;
  }
}

std::string CSafeCardWnd::ParseSecurity(const BYTE* bytes, int count) {
  ByteReader r(bytes, bytes ? count : 0);
  const int uses = r.U16(), days = r.U16(), factor = r.U16();
  if (r.Failed()) return std::string();
  char part[kSecurityFieldLimit + 1];
  std::string report = "安全卡验证通过！";
  snprintf(part, sizeof part, "您的帐号绑定这张安全卡已经%d天了，", days);
  report += part;
  snprintf(part, sizeof part, "该卡已经使用了%d次，", uses);
  report += part;
  snprintf(part, sizeof part, "您的帐号安全系数为：%d。 ", factor);
  report += part;
  int advice = 0;
  if (g_nSafeCardKind == 1 || g_nSafeCardKind == 2) {
    const int* bounds = kAdviceBounds[g_nSafeCardKind - 1];
    // Kind 1 gets the first sentence up to 30 uses, the second from 31 to 60 and the third from
    // 61; kind 2 changes at 61 and 121. Kind 0 stays with the first.
    advice = uses < bounds[0] ? 0 : uses < bounds[1] ? 1 : 2;
  }
  return report + kAdvice[advice];
}

// ---- the window ----------------------------------------------------------

CSafeCardWnd::CSafeCardWnd() = default;

void CSafeCardWnd::OnCreate() {
  GUARD("CSafeCardWnd::OnCreate");
  CreateButton(kLoginX, kLoginY, &m_pLogin, kLoginStyle, 1, 1, nullptr);
  CreateButton(kBackX, kBackY, &m_pBack, kBackStyle, 1, 1, nullptr);
  for (int i = 0; i < 2; i++) {
    for (int j = 0; j < 5; j++) {
      // Two rows of five: i = 1, j = 2 is digit 7, with style 887 + 7 = 894 at x 310, y 244.
      const int digit = j + 5 * i;
      CreateButton(kPadX + kPadStepX * j, kPadY + kPadStepY * i, &m_pNumbers[digit], kFirstDigitStyle + digit, 1, 1,
                   nullptr);
    }
  }
  for (int j = 0; j < kCells; j++) {
    m_pAnswers[j] = new CCtrlEdit;
    AddControl(m_pAnswers[j], -1);
    m_pAnswers[j]->Create(this, 1, -1, 0xFFFFFF00, 2049, kAnswerX, kAnswerY + kAnswerStep * j, kAnswerWidth,
                          kAnswerHeight);
    m_pAnswers[j]->SetMaxLength(kAnswerLimit);
  }
  m_pAnswers[0]->SetFocus();
  // Set by hand so that CurrentCell finds the first cell without waiting for a CN_EDIT_FOCUS.
  m_pCurrent = m_pAnswers[0];
  if (!g_pGraphic) return;
  const int w = g_pGraphic->GetWidth(), h = g_pGraphic->GetHeight();
  Move(w == 800 ? w / 2 - 37 : w / 2, (h - m_nHeight) / 2 + 15);
}

// Hands the focus on to the field used last, so typing continues there when the window gets the
// focus back.
void CSafeCardWnd::OnSetFocus() {
  if (m_pCurrent) m_pCurrent->SetFocus();
}

int CSafeCardWnd::CurrentCell() const {
  for (int j = 0; j < kCells; j++) {
    if (m_pAnswers[j] && m_pAnswers[j] == m_pCurrent) return j;
  }
  return -1;
}

// Goes by the real focus and not by m_pCurrent: the digit is dropped when none of the fields has
// the focus, or when the focused one already holds two characters.
void CSafeCardWnd::OnNumInput(int digit) {
  if (digit < 0 || digit > 9) return;
  for (CCtrlEdit* answer : m_pAnswers) {
    if (!answer || !answer->IsFocused()) continue;
    if (answer->GetLength() <= 1) answer->InsertChar(static_cast<BYTE>('0' + digit));
    return;
  }
}

void CSafeCardWnd::OnBack() { PostWnd(LOGIN_SAFE_CARD); }

bool CSafeCardWnd::OnLogin() {
  GUARD("CSafeCardWnd::OnLogin");
  std::string answer;
  for (int j = 0; j < kCells; j++) {
    if (!m_pAnswers[j]) return false;
    if (j) answer += kCellSeparator;
    // Cells A1, B12 and C3 answered with 12, 34 and 56 give "A1:12|B12:34|C3:56".
    answer += m_Coordinates[j].strText + ":" + m_pAnswers[j]->GetText();
  }
  if (g_pGameControl) g_pGameControl->SEND_SafeCard(answer.c_str());
  return true;
}

bool CSafeCardWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CSafeCardWnd::Msg");
  const CControl* from = reinterpret_cast<const CControl*>(data);
  if (code == CN_CLICK) {
    if (from && from == m_pLogin) {
      OnLogin();
      return true;
    }
    if (from && from == m_pBack) {
      OnBack();  // this window is gone afterwards
      return true;
    }
    for (int d = 0; d < 10; d++) {
      if (from && from == m_pNumbers[d]) {
        OnNumInput(d);
        return true;
      }
    }
  }
  // There is no return here, so the base class still gets the message after the light has moved to
  // the new cell.
  if (code == CN_EDIT_FOCUS) {
    for (CCtrlEdit* answer : m_pAnswers) {
      if (answer && from == answer) m_pCurrent = answer;
    }
  }
  return CCtrlWindowS::Msg(code, type, data);
}

void CSafeCardWnd::OnDraw() {
  GUARD("CSafeCardWnd::OnDraw");
  DrawTexById(kCardX, kCardY, kCardPicture, kInterfacePack, 0xFFFFFFFF);
  DrawCoordinate();
  for (int i = 0; i < 3; i++) TextOut(kLinesX, kLinesY + kLineStep * i, kCardLines[i], kYellow, 0, 0, 0, 1);
  for (int i = 0; i < kCells; i++) {
    char label[16];
    snprintf(label, sizeof label, "坐标%d：", i);
    TextOut(kLabelX, kLabelY + kAnswerStep * i, label, kWhite, 0, 0, 0, 1);
    TextOut(kCellTextColumnX, kLabelY + kAnswerStep * i, m_Coordinates[i].strText.c_str(), kYellow, 0, 0, 0, 1);
  }
}

void CSafeCardWnd::DrawCoordinate() {
  for (int i = 0; i < 8; i++) {
    char letter[2] = {static_cast<char>('A' + i), '\0'};
    TextOut(kLettersX + kCellWidth * i, kLettersY, letter, kBlack, 0, 0, 0, 1);
  }
  for (int j = 0; j < 15; j++) {
    char number[4];
    snprintf(number, sizeof number, "%d", j + 1);
    TextOut(kNumbersCentreX - STRLEN(number, 1) / 2, kNumbersY + kCellHeight * j, number, kBlack, 0, 0, 0, 1);
  }
  const int cell = CurrentCell();
  if (cell < 0 || !g_pGraphic) return;
  const CCoordinate& lit = m_Coordinates[cell];
  const int x0 = m_nScreenX + kBarsX, y0 = m_nScreenY + kBarsY;
  // A column bar and a row bar cross at the asked cell. For B12 on the large card the first spans
  // x0 + 23 to x0 + 44 over the height of 15 rows, the second y0 + 209 to y0 + 226 over the width
  // of 8 columns. FillRect is given screen coordinates, hence m_nScreenX and m_nScreenY.
  g_pGraphic->FillRect(kYellow, x0 + kCellWidth * lit.nColumn, y0, x0 + kCellWidth * (lit.nColumn + 1) - 2,
                       y0 + kCellHeight * m_nRows - 2);
  g_pGraphic->FillRect(kYellow, x0, y0 + kCellHeight * lit.nRow, x0 + kCellWidth * m_nColumns - 2,
                       y0 + kCellHeight * lit.nRow + 17);
  // The cell's name goes on after the bars, which would otherwise cover it; half its width is
  // taken off to centre it in the column.
  const char* text = lit.strText.c_str();
  TextOut(kCellTextX + kCellWidth * lit.nColumn - STRLEN(text, 1) / 2, kNumbersY + kCellHeight * lit.nRow, text, kRed,
          0, 0, 0, 1);
}
