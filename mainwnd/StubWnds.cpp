// The stand-ins of the automatically managed windows, one class a window,
// each registered under the window's own class name.
#include "mainwnd/StubWnd.h"

#include "engine/core/ExceptionLog.h"
#include "engine/gfx/Graphic.h"
#include "gui/CtrlButton.h"
#include "mainwnd/BlessBulletinWnd.h"

CTagClass CStubAutoWnd::s_TagClass("CStubAutoWnd", &CCtrlWindowSAuto::s_TagClass, sizeof(CStubAutoWnd),
                                   &NewTagObject<CStubAutoWnd>, "CStubAutoWnd", 1);

namespace {

constexpr DWORD kBackColor = 0xE0202838;
constexpr DWORD kFrameColor = 0xFF8090B0;
constexpr DWORD kNameColor = 0xFFFFFFFF;
constexpr int kCloseSkin = 4;
constexpr int kCascadeSteps = 16;  // stand-ins open in a cascade by code

}  // namespace

int& CStubAutoWnd::BeforeCloseCount() {
  static int count = 0;
  return count;
}

bool CStubAutoWnd::Create(CControl* parent, int page) {
  GUARD("CStubAutoWnd::Create");
  const bool created = CCtrlWindowSAuto::Create(parent, page);
  if (m_nWidth > 0 && m_nHeight > 0) return created;
  // Without a frame picture the stand-in is a framed panel of its own size.
  ReSize(kWidth, kHeight);
  m_dwStyle = (m_dwStyle & ~(CS_NOBACK | CS_TEXBACK)) | CS_FILLBACK;
  SetBack(kBackColor, nullptr);
  SetFrame(1, kFrameColor);
  if (m_nX == 0 && m_nY == 0 && !GetClassFlag()) {
    const int step = (m_nWndCode - static_cast<int>(RANGE_AUTO.nFirst)) % kCascadeSteps;
    Move(24 + step * 20, 24 + step * 16);
  }
  SetCloseButton(kWidth - 12, 4, kCloseSkin);
  return created;
}

void CStubAutoWnd::Draw() {
  GUARD("CStubAutoWnd::Draw");
  CCtrlWindowSAuto::Draw();
  TextOut(6, 6, GetDTIName(), kNameColor, 0, 0, 0, 1);
}

bool CStubAutoWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  if (RANGE_AUTO.Has(code) && static_cast<int>(code) == m_nWndCode) {
    m_nCodesTaken++;
    m_nLastType = type;
    m_nLastData = data;
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}

#define STUB_AUTO_WND(cls)                   \
  class cls final : public CStubAutoWnd {    \
    DECLARE_STUB_AUTO_WND_CLASS()            \
  };                                         \
  REGISTER_TAG_CLASS(cls, CStubAutoWnd, #cls, 1)

STUB_AUTO_WND(CHomeSettingWnd);
STUB_AUTO_WND(CHomeDetailWnd);
STUB_AUTO_WND(CHomeEditWnd);
STUB_AUTO_WND(CHomeEntryWnd);
STUB_AUTO_WND(CDoodadEntryWnd);
STUB_AUTO_WND(CNewPackWnd);
STUB_AUTO_WND(CHouseRepairWnd);
STUB_AUTO_WND(CHousePowerWnd);
STUB_AUTO_WND(CHouseRecycleWnd);
STUB_AUTO_WND(CHouseTemplateWnd);
STUB_AUTO_WND(CFurnitureContentWnd);
STUB_AUTO_WND(CMagicWishWnd);
STUB_AUTO_WND(CMagicWishLearnWnd);
STUB_AUTO_WND(CMagicWishCfgWnd);
STUB_AUTO_WND(CMagicWishHelpWnd);
STUB_AUTO_WND(CTreasureBoxWnd);
STUB_AUTO_WND(CFurnitureCardWnd);
STUB_AUTO_WND(CFireplaceJumpWnd);
STUB_AUTO_WND(CHomeHelpAssisWnd);
STUB_AUTO_WND(CFurnitureHelpWnd);
STUB_AUTO_WND(CFireplaceTransportWnd);
STUB_AUTO_WND(CHousePopularityWnd);
STUB_AUTO_WND(CPointingTransportWnd);
STUB_AUTO_WND(CCountDownWnd);
STUB_AUTO_WND(CCharPackWndS);
STUB_AUTO_WND(CTicketChangeWnd);
STUB_AUTO_WND(CNewbiePromptMsgWnd);
STUB_AUTO_WND(CPTIntroduceWnd);
STUB_AUTO_WND(CFireplaceIntroWnd);
STUB_AUTO_WND(CPTLearderWnd);
STUB_AUTO_WND(CPigWnd);
STUB_AUTO_WND(CPigMonitorWnd);
STUB_AUTO_WND(CPigPlayWnd);
STUB_AUTO_WND(CHotSaleItemWnd);
STUB_AUTO_WND(CHotSaleItemEqpWnd);
STUB_AUTO_WND(CHotSaleItemOtherWnd);
STUB_AUTO_WND(CCharSettingWndS);
STUB_AUTO_WND(CHotSaleConfirmWnd);
STUB_AUTO_WND(CPigFeedWnd);
STUB_AUTO_WND(CValentineDaySendWnd);
STUB_AUTO_WND(CValentineDayResvWnd);
STUB_AUTO_WND(CPigLeaveGameWnd);
STUB_AUTO_WND(CRalationCharWndS);
STUB_AUTO_WND(CPigPlayLRWnd);
STUB_AUTO_WND(CPowerUpgradeWnd);
STUB_AUTO_WND(CFurEleChangeWnd);
STUB_AUTO_WND(CFurUpgradeMainWnd);
STUB_AUTO_WND(CFurUpgradeResultWnd);
STUB_AUTO_WND(CBlessOilWnd);
STUB_AUTO_WND(CMouseGameWnd);
STUB_AUTO_WND(CQuestionBarWnd);
STUB_AUTO_WND(CVolcanoIslandMonWnd);
STUB_AUTO_WND(CSoleBallWnd);
STUB_AUTO_WND(CAltarBasicWnd);
STUB_AUTO_WND(CPubSoulBallCloseWnd);
STUB_AUTO_WND(CPubSoulBallOpenWnd);
STUB_AUTO_WND(CAutoSaleWnd);
STUB_AUTO_WND(CPubSoulBallExpWnd);
STUB_AUTO_WND(CProtectionWnd);
STUB_AUTO_WND(CProtectionDetailWnd);
STUB_AUTO_WND(CUnprotectionWnd);
STUB_AUTO_WND(CConfirmUnprotectionWnd);
STUB_AUTO_WND(CCountDownReliveWnd);
STUB_AUTO_WND(CCommonVolcanoMsgWnd);
STUB_AUTO_WND(CVolcanoWizardWnd);
STUB_AUTO_WND(CAltarGetRewardWnd);
STUB_AUTO_WND(CUseLuckyWnd);
STUB_AUTO_WND(CMagicCrystalInfoWnd);
STUB_AUTO_WND(CMagicCrystalChangeWnd);
STUB_AUTO_WND(CPigRepairWnd);
STUB_AUTO_WND(CShoppingMallNewWnd);
STUB_AUTO_WND(CClothColorWnd);
STUB_AUTO_WND(CShoppingMallTradeWnd);
STUB_AUTO_WND(CCutPriceTradeWnd);
STUB_AUTO_WND(CBlessTimeWnd);
STUB_AUTO_WND(CArrangePlayerWnd);
STUB_AUTO_WND(CTreasureBoxSetWnd);
STUB_AUTO_WND(CTreasureBoxRecWnd);
STUB_AUTO_WND(CNonsuchBallWnd);
STUB_AUTO_WND(CEXPBallBoxWnd);
STUB_AUTO_WND(CLinkeItemSaleWnd);
STUB_AUTO_WND(CLinkeItemBuyWnd);
STUB_AUTO_WND(CDecoWnd);
STUB_AUTO_WND(CTreasureGridWnd);
STUB_AUTO_WND(CHundredGridWnd);
STUB_AUTO_WND(CHundredGridSubWnd);
STUB_AUTO_WND(CNpcListWnd);
STUB_AUTO_WND(CGuildFunWnd);
STUB_AUTO_WND(CGuildMCrystalWnd);
STUB_AUTO_WND(CGuildSetMCNum);
STUB_AUTO_WND(CCoreRankWnd);
STUB_AUTO_WND(CAssnRankWnd);
STUB_AUTO_WND(CGuildInputWnd);
STUB_AUTO_WND(CGardenWnd);
STUB_AUTO_WND(CGardenExchangeWnd);
STUB_AUTO_WND(CGardenWeatherReportQ);
STUB_AUTO_WND(CItemSearchWnd);
STUB_AUTO_WND(CRestaurantWnd);
STUB_AUTO_WND(CWanrenDatiWnd);
STUB_AUTO_WND(CTaskTraceWnd);
STUB_AUTO_WND(CActivityTraceWnd);
STUB_AUTO_WND(CDegradeTicketWnd);
REGISTER_TAG_CLASS(CBlessBulletinWnd, CStubAutoWnd, "CBlessBulletinWnd", 1);
STUB_AUTO_WND(CGuessDigitWnd);
STUB_AUTO_WND(CPointItemSearchWnd);
