/*
 * Shows a three by three picture puzzle and sends the squares the player marked, packed into one
 * word. Server bytes enter through Msg, which hands them to Reload and so to the data object.
 * Mouse presses and releases toggle marks in the squares array, which AnswerWord packs and OnDraw
 * paints. The quiz data and the marks are kept apart, so a new message leaves the marks standing.
 */
#include "events/ImageIdentify.h"

#include <cstdio>
#include <algorithm>
#include <cstring>

#include "engine/core/ExceptionLog.h"
#include "engine/core/Input.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/Texture.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlMultiEdit.h"
#include "gui/PlainPanel.h"
#include "engine/game/MsgBoxMgr.h"
#include "controls/LookButton.h"
#include "net/GameControl.h"
#include "net/NetLog.h"
#include "platform/bytes/ByteReader.h"

namespace {

// The body starts at byte 12 of a message: the question length fills bytes 12 to 15, the text
// follows at 16 and the picture at 12 + 132 = 144.
constexpr int kQuizHeader = 12;
constexpr DWORD kQuizWhite = 0xFFFFFFFF, kQuizYellow = 0xFFFFFF00;
constexpr DWORD kMarkFill = 0x7FFF0000, kHoverFill = 0x7FFFFF00;

}  // namespace

bool CImageIdentifyData::Init(const BYTE* msg, int length) {
  ByteReader r(msg, length);
  const int body = r.I32();
  r.Seek(kQuizHeader);
  const int question = r.I32();
  // The picture ends at byte 12 + body, so body may be at most length - 12 for the read to stay
  // inside the message. With length 1000, a body from 132 to 988 passes. The checks come before
  // the first member is changed, so a refused message leaves the old quiz intact.
  if (length < kPictureOffset || r.Failed() || body < kBodyBeforePicture || body > length - kQuizHeader ||
      question < 0 || question > kQuestionMax) {
    LogDroppedFrame("picture quiz message of %d bytes (body %d, question %d)", length, body, question);
    return false;
  }
  bodyLength = body;
  std::memset(bodyHead, 0, sizeof bodyHead);
  const int head = std::min(kHeadSize, length - kQuizHeader);
  std::memcpy(bodyHead, msg + kQuizHeader, head);
  const char* text = reinterpret_cast<const char*>(msg + kQuestionOffset);
  // strnlen ends the text at the first zero byte or after the declared count, so the message needs
  // no terminator.
  questionString.assign(text, strnlen(text, question));
  if (!pictureTexture && g_pGraphic) pictureTexture = g_pGraphic->NewTexture();
  if (!pictureTexture) return true;
  pictureTexture->Release();
  pictureLoaded = pictureTexture->CreateTexFromDxt(0, msg + kPictureOffset, 1, body - kBodyBeforePicture) != 0;
  return true;
}

void CImageIdentifyData::Clear() {
  if (pictureTexture && g_pGraphic) g_pGraphic->DeleteTexture(&pictureTexture);
  pictureTexture = nullptr;
  pictureLoaded = false;
  bodyLength = 0;
  std::memset(bodyHead, 0, sizeof bodyHead);
  questionString.clear();
}

void CImageIdentifyWndQ::OnCreate() {
  GUARD("CImageIdentifyWndQ::OnCreate");
  // No frame picture: the panel of the windows without one, framed.
  MakePlainPanel(*this, kWidth, kHeight);
  for (int k = 0; k < kSquares; ++k) {
    SSquare& s = squares[k];
    s.left = kGridX + kSquareSize * (k % 3);
    s.top = kGridY + kSquareSize * (k / 3);
    s.right = s.left + kSquareSize;
    s.bottom = s.top + kSquareSize;
  }
  questionText = new CCtrlMultiEdit(512, 24, 3, 0);
  AddControl(questionText, -1);
  questionText->Create(this, 28, 45, 0, 0, CS_NOBACK, kQuizYellow, nullptr);
  okButton = AddLookButton(this, 28, 265, 4, nullptr);
  clearButton = AddLookButton(this, 108, 265, 406, nullptr);
}

int CImageIdentifyWndQ::HitSquare(int x, int y) {
  if ((x < 0 || y < 0) && g_pInput) {
    x = g_pInput->GetCursorX() - m_nScreenX;
    y = g_pInput->GetCursorY() - m_nScreenY;
  }
  // This test must precede the division, which rounds towards zero: x = 30 would give (30 - 36) /
  // 43 = 0 and count as the first column.
  if (x < kHitX || y < kHitY) return -1;
  const int column = (x - kHitX) / kSquareSize, row = (y - kHitY) / kSquareSize;
  if (column > 2 || row > 2) return -1;
  return row * 3 + column;
}

bool CImageIdentifyWndQ::OnLeftButtonDown(int x, int y) {
  pressed = HitSquare(x, y);
  return CCtrlWindowS::OnLeftButtonDown(x, y);
}

bool CImageIdentifyWndQ::OnLeftButtonUp(int x, int y) {
  const int square = HitSquare(x, y);
  // A mark flips when press and release hit the same square. The test against 0 keeps a press and
  // a release both outside, -1 and -1, from indexing the array.
  if (square >= 0 && square == pressed) squares[square].marked = !squares[square].marked;
  pressed = -1;
  return CCtrlWindowS::OnLeftButtonUp(x, y);
}

DWORD CImageIdentifyWndQ::AnswerWord(int& marks) const {
  DWORD answer = 0;
  marks = 0;
  for (int k = 0; k < kSquares; ++k) {
    if (!squares[k].marked) continue;
    // Marks on squares 0, 4 and 8 give 0x00080400. The word holds four, but counting goes on so
    // that Submit can refuse a larger number. Square 0 adds no bits, so the word alone cannot tell
    // how many were marked.
    if (marks < 4) answer |= static_cast<DWORD>(k) << (8 * marks);
    ++marks;
  }
  return answer;
}

void CImageIdentifyWndQ::Submit() {
  int marks = 0;
  const DWORD answer = AnswerWord(marks);
  if (marks != kMarksNeeded) {
    CMsgBoxMgr::PopSimpleAlert("结果只能为3个", 0, 0, 0, 0);
    return;
  }
  if (g_pGameControl) g_pGameControl->SEND_Image_Check_Result(answer);
}

void CImageIdentifyWndQ::Reload(const BYTE* msg, int length) {
  if (length <= kQuizHeader || !data.Init(msg, length)) return;
  if (questionText) questionText->SetText(data.questionString.c_str());
}

bool CImageIdentifyWndQ::Msg(UINT code, intptr_t type, intptr_t value) {
  GUARD("CImageIdentifyWndQ::Msg");
  if (code == CN_CLICK && okButton && value == reinterpret_cast<intptr_t>(okButton)) {
    Submit();
    return true;
  }
  if (code == CN_CLICK && clearButton && value == reinterpret_cast<intptr_t>(clearButton)) {
    for (SSquare& s : squares) s.marked = false;
    return true;
  }
  if (code == kDataCode) {
    const BYTE* msg = reinterpret_cast<const BYTE*>(value);
    const int length = static_cast<int>(type);
    if (!msg || length < kQuizHeader) return true;
    ByteReader r(msg, length);
    // The sub-code is at byte 6 and the word after it at byte 8. That word is the tries left for
    // SUB_WRONG and the bar's progress for SUB_PROGRESS.
    r.Seek(6);
    const int sub = r.U16();
    const int word = r.U16();
    switch (sub) {
      case SUB_PICTURE:
        Reload(msg, length);
        break;
      case SUB_WRONG: {
        char text[128];
        snprintf(text, sizeof text, "选择错误，请重试，您还有%d次机会", word);
        CMsgBoxMgr::PopSimpleAlert(text, 0, 0, 0, 0);
        Reload(msg, length);
        break;
      }
      case SUB_RIGHT:
        CMsgBoxMgr::PopSimpleAlert("鉴定成功，系统将给予您奖励", 0, 0, 0, 0);
        break;
      case SUB_PROGRESS:
        progress = word;
        break;
      default:
        break;
    }
    return true;
  }
  return CCtrlWindowS::Msg(code, type, value);
}

void CImageIdentifyWndQ::OnDraw() {
  GUARD("CImageIdentifyWndQ::OnDraw");
  TextOut(81, 21, "考眼力", kQuizWhite, 0, 0, 0, 1);
  if (data.pictureTexture && data.pictureLoaded) DrawTex(kPictureX, kPictureY, data.pictureTexture, GetColor());
  if (g_pGraphic) {
    const int hover = HitSquare(-1, -1);
    for (int k = 0; k < kSquares; ++k) {
      const SSquare& s = squares[k];
      const auto fill = [&](DWORD c) {
        g_pGraphic->DrawFrameRect(c, c, m_nScreenX + s.left, m_nScreenY + s.top, m_nScreenX + s.right,
                                  m_nScreenY + s.bottom, 0);
      };
      // The fills have an alpha of 0x7F and come after the picture, which shows through them; a
      // marked square under the mouse gets both.
      if (s.marked) fill(kMarkFill);
      if (k == hover) fill(kHoverFill);
    }
  }
  // Integer division drops part pieces: progress 50 gives 7 of 14, and progress 7 gives 98 / 100 =
  // 0.
  const int pieces = BarPieces(progress);
  for (int i = 0; i < pieces; ++i) DrawTexById(kBarX + i * kBarStep, kBarY, kBarPicture, 3, GetColor());
}
