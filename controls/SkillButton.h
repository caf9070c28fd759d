// The skill icons. CCtrlSkillButton shows one skill of the player in a frame,
// with its state, a cool-down animation, a count badge and a function-key
// label, and reports presses (521) and releases (522) so that the owner can
// drag it onto a shortcut bar, and clicks (513), all with the type 0x10000.
// CCtrlPetSkillBt shows one active skill of a pet and, on a click, uses it or
// asks to learn, upgrade or delete it (its notices carry 0x20000).
// CCtrlPsvPetSkillBt shows one passive pet skill as a centred icon.
#pragma once

#include <vector>

#include "gui/Control.h"

class CTexture;

// One row of the skill description table.
struct SkillDescEntry {
  int16_t nId;
  const char* pszName;
  int16_t nClass;
  BYTE byKeyLabel;  // the button shows its function key
  BYTE byLevels;    // how many level texts the skill has
};

// The notice types of the two kinds of skill buttons.
enum : intptr_t { SKILL_NOTICE = 0x10000, PET_SKILL_NOTICE = 0x20000 };
// A skill button pressed and released (the start and the end of a drag).
enum : UINT { CN_SKILL_PRESS = 521, CN_SKILL_RELEASE = 522 };

class CCtrlSkillButton : public CControl {
  DECLARE_TAG_CLASS()

 public:
  CCtrlSkillButton();
  ~CCtrlSkillButton() override;
  using CControl::Create;

  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool OnClick(int index) override;
  void Draw() override;

  // Places the button for the skill: a PK skill where its definition says,
  // sized to its icon (40 x 40 without one).
  virtual bool Create(CControl* parent, int x, int y, int skillId);
  // The frame and the three icon pictures of a skill; skill 0 releases them
  // and makes the button 30 x 30.
  virtual void LoadTex(int skillId);
  virtual void ReleaseTex();
  // As LoadTex, for a PK skill: the frame in any case, the icons with a record.
  void LoadTexXML(int skillId);
  // Clears the state and the count and disables the button.
  void ResetState();
  // Whether a key may be bound at the point: a skill with a key label in
  // state 5 with a count, and the point on the button (edges included).
  bool CanBindKeyAt(int x, int y) const;
  // The third icon picture of a skill; 0 without a record.
  static int GetMagicTexIndex(int skillId);
  // The badge picture and where a button draws it from its corner: under
  // the count (centred on x 47) and under the function key's name.
  static constexpr int kBadgePicture = 3216;
  static constexpr int kCountBadgeX = 35, kCountBadgeY = 35, kKeyBadgeX = 13, kKeyBadgeY = 42;
  static const SkillDescEntry* FindSkillDesc(int skillId);

  BYTE m_byCleared = 0;
  BYTE m_byState = 0;  // 0-7: picks the face
  BYTE m_bKeyLabel = 0;
  WORD m_wSkillId = 0;
  BYTE m_byCount = 0;
  BYTE m_byKey = 0;  // 1-14: F1 to F7, then 1 to 7 again
  WORD m_wClassValue = 0;
  const char* m_pszTip = nullptr;
  std::vector<char> m_Buffer;
  int m_nHitMarginX = 0, m_nHitMarginY = 0;
  BYTE m_bNumber = 0;
  BYTE m_bCountDrawn = 0, m_bKeyDrawn = 0;
  CTexture* m_pTex[4] = {};  // the frame, the icon's three pictures
  BYTE m_byLayout = 0;       // bit 0: count and key label at fixed spots, without badges
  // Set by the skill window: the level the skill needs, whether the skill is
  // to be learnt next, and whether the button lists a usable skill.
  BYTE m_byNeedLevel = 0;
  BYTE m_bHighlight = 0;
  BYTE m_bActiveList = 0;

 private:
  // The face's back texture (1 the third icon picture ... 3 the first), or none.
  CTexture* FaceTexture(int mode);
  void LoadPictures(int skillId, bool frameAlways);
  void DrawCoolDown();
  void DrawBadges(int mode);
};

class CCtrlPetSkillBt : public CControl {
  DECLARE_TAG_CLASS()

 public:
  enum { MODE_USE = 1 };

  CCtrlPetSkillBt();
  ~CCtrlPetSkillBt() override = default;

  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool OnClick(int index) override;
  void Draw() override;

  // Uses the skill (mode 1).
  void SendSkill();
  // Asks the player to confirm learning, upgrading or deleting the skill.
  void StudySkill();
  // Bits 0-4 the skill type, 5-6 the icon variant, 7 and 8 the icon choice
  // of modes 2 and 3, 9 a small icon, 10-14 the level.
  void SetSkillValue(WORD value);
  void Clear();
  WORD GetSkillValue() const { return m_wValue; }
  int GetSkillLevel() const { return m_wValue & 0x1F;  }  // the skill type
  static int GetTexIndexStart(int type);
  static const char* PetSkillVerb(int mode);
  static const char* GetPetSkillTip(int type);

  int m_nMode = MODE_USE;
  WORD m_wValue = 0;
  BYTE m_byCleared = 0;
  int m_nDisplayKind = 0;  // 2 hides the level and ignores clicks
  int m_nOwnerId = 0;      // the pet's or item's id sent with the skill; 0 none

 private:
  void Ride();
};

class CCtrlPsvPetSkillBt : public CControl {
  DECLARE_TAG_CLASS()

 public:
  CCtrlPsvPetSkillBt() = default;
  ~CCtrlPsvPetSkillBt() override = default;
  using CControl::Create;

  bool OnClick(int index) override;
  void Draw() override;
  // Centred on (x, y).
  virtual bool Create(CControl* parent, int x, int y, int skillId);
  void SetSkill(int skillId);
  void Clear() { SetSkill(0); }
  // The icon drawn at this scale (the control's scale; the control takes the
  // scaled size, truncated, still centred); the pet windows draw their second
  // passive row at 0.75.
  void SetScale(float scale);

  int m_nSkillId = 0;
  int m_nCenterX = 0, m_nCenterY = 0;
  BYTE m_bFromData = 0;  // the icon number comes from the passive skill's record
};
