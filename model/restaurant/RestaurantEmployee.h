// CRestaurantEmployee: one chef or waiter of a restaurant as the server sends
// it, a 310-byte image kept as it came, with the dishes it can cook listed
// from the image's two id lists.
#pragma once

#include <string>
#include <vector>

#include "platform/win32/Types.h"

// Fields read from a kept image at their offsets; 0 past the end.
BYTE ImageByte(const BYTE* image, int size, int offset);
WORD ImageWord(const BYTE* image, int size, int offset);
DWORD ImageDword(const BYTE* image, int size, int offset);
// The NUL-terminated text of a field, never reading past it.
std::string ImageText(const BYTE* image, int size, int offset, int field);
// A countdown the server sent at tick: the seconds left of it now, never
// below 0.
DWORD CountdownLeft(DWORD seconds, DWORD tick);

class CRestaurantEmployee {
 public:
  static constexpr int kImageSize = 310;
  static constexpr int kCookwareOffset = 102;  // four 36-byte cookware descriptions
  static constexpr int kMaxLevel = 80;
  enum { ROLE_RESTING = 0, ROLE_CHEF = 1, ROLE_WAITER = 2 };

  // Copies min(length, 310) bytes over the start of the image, stamps the
  // receipt tick and lists the non-zero dish ids (the eight at 66, then the
  // thirty-two at 246). A null image does nothing.
  void SetData(const BYTE* image, int length);
  // The placeholder: "无", talent 1, spare value 1.
  void InitNone();

  DWORD GetId() const { return U32(0); }
  std::string GetName() const { return ImageText(m_Image, kImageSize, 4, 16); }
  BYTE GetLevel() const { return m_Image[20]; }
  BYTE GetSex() const { return m_Image[21]; }
  BYTE GetClass() const { return m_Image[22]; }  // the decoration set it wears
  DWORD GetExp() const { return U32(23); }
  DWORD GetStamina() const { return U32(31); }
  BYTE GetDishesAtOnce() const { return m_Image[35]; }
  // Attributes 0-3 the cooking attributes, 4 the stamina grade, 5 the
  // unassigned points; 0 for another index.
  WORD GetAttribute(int index) const;
  WORD GetTrainingGrade() const { return U16(60); }
  WORD GetTrainingsLeft() const { return U16(62); }
  bool IsDismissPending() const { return (m_Image[64] & 4) != 0; }
  const BYTE* GetLooks() const { return m_Image + 82; }
  WORD GetTalent() const { return U16(96); }
  WORD GetDiscountedTrainings() const { return U16(98); }
  bool IsTrainingFree() const { return m_Image[100] != 0; }
  // Cookware description i (0-3) of the image, 36 bytes.
  const BYTE* GetCookware(int i) const { return m_Image + kCookwareOffset + 36 * (i & 3); }

  int GetRole() const { return m_Image[95] < 3 ? m_Image[95] : ROLE_RESTING; }
  const char* GetRoleName() const;
  bool IsChef() const { return m_Image[95] == ROLE_CHEF; }
  bool IsWaiter() const { return m_Image[95] == ROLE_WAITER; }
  bool IsResting() const { return m_Image[95] == ROLE_RESTING; }
  // Dishes 1001 and 1002 anyone cooks; others when the image lists them.
  bool CanCookDish(WORD dish) const;
  WORD GetFame() const;
  // Picture 520 above 80% of the maximum stamina, 527 from 30%, else 523.
  WORD GetStaminaColour() const;
  DWORD GetMealSecondsLeft() const;
  DWORD GetMealMinutesLeft() const { return GetMealSecondsLeft() / 60 + 1; }
  bool CanEat() const { return GetMealSecondsLeft() == 0; }
  // The experience a level needs; 0 above level 80.
  DWORD GetExpForLevel() const;
  int GetTalentColor() const;
  DWORD GetTalentArgb() const;
  const std::vector<WORD>& GetDishList() const { return m_Dishes; }
  const BYTE* GetImage() const { return m_Image; }

  BYTE m_Image[kImageSize] = {};  // written only through SetData and InitNone
  DWORD m_dwTick = 0;
  DWORD m_dwSpare = 0;  // 1 for the placeholder

 private:
  WORD U16(int offset) const { return ImageWord(m_Image, kImageSize, offset); }
  DWORD U32(int offset) const { return ImageDword(m_Image, kImageSize, offset); }
  std::vector<WORD> m_Dishes;
  BYTE m_bEmptySlot = 1;  // a dish slot of the image holds 0
};
