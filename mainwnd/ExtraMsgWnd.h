// The chat box (CExtraMsgWnd) and its tabbed channel viewers
// (CChannelViewer). The box lives either in the game window, as a strip on
// top of the game panel (one viewer of channels 0-6), or fills the chat side
// window (two viewers split by a divider: the public channels over the
// private one). A button moves it to the other place. Each viewer is a row of
// channel tabs over a rich-text view of the chosen channel's document of the
// chat box store, with a function button that opens the channel's menu.
#pragma once

#include <vector>

#include "gui/ControlContainer.h"
#include "gui/CtrlWindowS.h"

class CCtrlButtonS;
class CCtrlRadioGroup;
class CRichTextViewer;

class CChannelViewer : public CControlContainer {
  DECLARE_TAG_CLASS()

 public:
  static constexpr int kFirstTabLook = 441;  // + the channel
  static constexpr int kFunctionLook = 448;
  static constexpr int kTabSpacing = 32;
  static constexpr int kViewMargin = 5;
  enum { OPTION_REPORT_TAB = 1 };

  CChannelViewer() = default;
  ~CChannelViewer() override;

  void OnCreate() override;
  void OnReSize() override { ArrrangePos(); }
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  bool OnKeyDown(int high, intptr_t param) override;
  // The wheel over the viewer scrolls its view.
  bool OnWheel(int16_t value) override;

  void SetChannels(std::vector<int> channels) { m_Channels = std::move(channels); }
  void ArrrangePos();
  // The channel of the selected tab; -1 without tabs.
  int CurrentChannel() const;
  // The tab tip of a channel (null for 7, 8 and outside 0-8).
  static const char* ChannelTip(int channel);
  // The game panel's channel for a box channel: 3 -> 3, 4 -> 2, 5 -> 1, else 12.
  static int PanelChannel(int channel);

  std::vector<int> m_Channels;
  CCtrlRadioGroup* m_pTabs = nullptr;
  CRichTextViewer* m_pView = nullptr;
  CCtrlButtonS* m_pFuncButton = nullptr;
  int m_nTabHeight = 25;
  DWORD m_dwOptions = 0;

 private:
  void ShowTab(int index);
  void OpenFunctionMenu();
};

class CExtraMsgWnd : public CCtrlWindowS {
  DECLARE_TAG_CLASS()

 public:
  enum { MODE_NONE = 0, MODE_BUILT_IN = 1, MODE_SIDE = 2 };
  enum { LIMIT_INDEX_MIN_HEIGHT, LIMIT_INDEX_MAX_WIDTH, LIMIT_INDEX_MAX_HEIGHT, LIMIT_INDEX_MIN_WIDTH };
  static constexpr DWORD kSettleMs = 500;
  static constexpr int kDividerMargin = 89;
  static constexpr int kBuiltInMinHeight = 52;
  static constexpr int kSideMinHeight = 200;
  static constexpr int kMinWidth = 200;
  static constexpr DWORD kBuiltInBackColor = 0xE5656662;
  static constexpr int kSwitchLookBuiltIn = 449, kSwitchLookSide = 450, kHangUpLook = 454;

  CExtraMsgWnd();
  ~CExtraMsgWnd() override;
  using CCtrlWindowS::Create;
  bool Create(CControl* parent, int page) override;
  void OnCreate() override;
  void OnReSize() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  bool OnKeyDown(int high, intptr_t param) override;
  void OnDragBorder(int zones, int hide) override;

  // The size limits: 0 minimum height, 1 maximum width, 2 maximum height, 3 minimum width.
  void SetValue(int index, int value) { SetSizeLimit(index, static_cast<WORD>(value)); }
  int Mode() const { return m_nMode; }
  // The height a built-in box last had when it closed (0 before).
  static int& LastHeight();

  DWORD m_dwResizeStamp = 0;
  int m_nMode = MODE_NONE;
  CChannelViewer* m_pViewers[2] = {};
  CCtrlButtonS* m_pSwitchButton = nullptr;
  CCtrlButtonS* m_pHangUpButton = nullptr;

 private:
  CChannelViewer* NewViewer(std::vector<int> channels, DWORD options, int tabHeight);
  // The game panel's chat width and height, 0 without a panel.
  static void PanelSize(int& chatWidth, int& height);
};
