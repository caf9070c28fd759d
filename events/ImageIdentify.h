// The sharp-eyes quiz (849): the server's 3 x 3 picture and its question;
// the player marks exactly three squares and sends them. The server judges.
#pragma once

#include <string>

#include "gui/CtrlWindowS.h"

class CCtrlButtonS;
class CCtrlMultiEdit;
class CTexture;

// The picture and the question of message 1302.
class CImageIdentifyData {
 public:
  static constexpr int kHeadSize = 160, kQuestionOffset = 16, kQuestionMax = 128, kPictureOffset = 144;
  static constexpr int kBodyBeforePicture = 132;
  ~CImageIdentifyData() { Clear(); }
  // Reads a whole message: false, keeping what it held, when the message is
  // short, its body length does not fit the message or its question runs
  // into the picture. A picture the converter refuses (or one larger than
  // 256 x 256) leaves the texture empty.
  bool Init(const BYTE* msg, int length);
  void Clear();

  int bodyLength = 0;
  BYTE bodyHead[kHeadSize] = {};
  std::string questionString;
  CTexture* pictureTexture = nullptr;
  bool pictureLoaded = false;
};

class CImageIdentifyWndQ : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kSquares = 9, kSquareSize = 43, kMarksNeeded = 3;
  static constexpr int kGridX = 35, kGridY = 80, kHitX = 36, kHitY = 81, kPictureX = 36, kPictureY = 81;
  static constexpr int kBarPicture = 2626, kBarX = 38, kBarY = 215, kBarStep = 9, kBarPieces = 14;
  static constexpr int kWidth = 210, kHeight = 300;
  static constexpr UINT kDataCode = 3081;
  enum { SUB_PICTURE = 1, SUB_WRONG = 2, SUB_RIGHT = 3, SUB_PROGRESS = 4 };

  struct SSquare {
    bool marked = false;
    int left = 0, top = 0, right = 0, bottom = 0;
  };

  void OnCreate() override;
  void OnDraw() override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;

  // The square under a window point (under the mouse when either is
  // negative), -1 when none.
  int HitSquare(int x, int y);
  void Submit();
  // The answer word: the marked squares one a byte, lowest first; the count
  // of marks in `marks`.
  DWORD AnswerWord(int& marks) const;
  // Bar pieces drawn for a progress value.
  static int BarPieces(int progress) { return progress * kBarPieces / 100; }

  SSquare squares[kSquares];
  int pressed = -1;
  int progress = 0;
  CCtrlMultiEdit* questionText = nullptr;
  CCtrlButtonS* okButton = nullptr;
  CCtrlButtonS* clearButton = nullptr;
  CImageIdentifyData data;

 private:
  void Reload(const BYTE* msg, int length);
};
