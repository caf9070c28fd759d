// Registrations of the character windows' classes.
#include "character/AutoCompositeWnd.h"
#include "character/CharEquipWnd.h"
#include "character/CharPackWnd.h"
#include "character/CharPanels.h"
#include "character/ClothesWnd.h"
#include "character/ItemServiceWnds.h"
#include "character/EnhanceWnds.h"
#include "character/OtherPlayerWnds.h"
#include "character/ItemOperWnds.h"
#include "character/MarketWnd.h"
#include "character/NpcTradeWnd.h"
#include "character/NpcWnd.h"
#include "character/PetComposeWnd.h"
#include "character/PetJobWnds.h"
#include "character/PetSkillWnd.h"
#include "character/PetStallWnds.h"
#include "character/PetWnd.h"
#include "character/SafePackWnd.h"
#include "character/SplitWnd.h"
#include "character/TradeWnd.h"

// Registers the character window classes at namespace scope, so no function here has to be called
// for it. Each entry names the class, its base class and the class name as text, and the headers
// shown carry the matching DECLARE_TAG_CLASS(). The base given here has to agree with the one in
// the class declaration, and the text with the class name. The entries are independent lines
// without shared state in this code.
REGISTER_TAG_CLASS(CCharEquipWndS, CCtrlWindowSAuto, "CCharEquipWndS", 1);
REGISTER_TAG_CLASS(COtherPlayerWndQ, CCtrlWindowSAuto, "COtherPlayerWndQ", 1);
// Takes the plain CCtrlWindowS although the entry before it takes CCtrlWindowSAuto: the base
// follows each class, not the group it stands in.
REGISTER_TAG_CLASS(COtherPetWndQ, CCtrlWindowS, "COtherPetWndQ", 1);
REGISTER_TAG_CLASS(CItemPropWnd, CCtrlWindowS, "CItemPropWnd", 1);
REGISTER_TAG_CLASS(CDecoWnd, CCtrlWindowSAuto, "CDecoWnd", 1);
REGISTER_TAG_CLASS(CNonsuchBallWnd, CCtrlWindowSAuto, "CNonsuchBallWnd", 1);
REGISTER_TAG_CLASS(CBlessOilWnd, CCtrlWindowSAuto, "CBlessOilWnd", 1);
REGISTER_TAG_CLASS(CClothColorWnd, CCtrlWindowSAuto, "CClothColorWnd", 1);
REGISTER_TAG_CLASS(CDegradeTicketWnd, CCtrlWindowSAuto, "CDegradeTicketWnd", 1);
REGISTER_TAG_CLASS(CMagicCrystalInfoWnd, CCtrlWindowSAuto, "CMagicCrystalInfoWnd", 1);
REGISTER_TAG_CLASS(CMagicCrystalChangeWnd, CCtrlWindowSAuto, "CMagicCrystalChangeWnd", 1);
// Both pack styles are registered side by side, since the player can switch from one to the other
// while the program runs.
REGISTER_TAG_CLASS(CCharPackWndS, CCtrlWindowSAuto, "CCharPackWndS", 1);
REGISTER_TAG_CLASS(CNewPackWnd, CCtrlWindowSAuto, "CNewPackWnd", 1);
REGISTER_TAG_CLASS(CCharSettingWndS, CCtrlWindowSAuto, "CCharSettingWndS", 1);
REGISTER_TAG_CLASS(CRalationCharWndS, CCtrlWindowSAuto, "CRalationCharWndS", 1);
// Its base is CCtrlWindowS, unlike the other panels from the same header. The class is created
// only by name, so a changed text here would still compile but no longer match the name asked for.
REGISTER_TAG_CLASS(CCharPropWndS, CCtrlWindowS, "CCharPropWndS", 1);
REGISTER_TAG_CLASS(CTradeWndQ, CCtrlWindowS, "CTradeWndQ", 1);
REGISTER_TAG_CLASS(CCtrlSplitWndQ, CCtrlWindowS, "CCtrlSplitWndQ", 1);
REGISTER_TAG_CLASS(CNpcWndQ, CCtrlWindowS, "CNpcWndQ", 1);
// A class of its own beside CNpcWndQ; the texts differ by one character, so a copied entry needs
// both the class and the text changed.
REGISTER_TAG_CLASS(CNpcWndQ2, CCtrlWindowS, "CNpcWndQ2", 1);
REGISTER_TAG_CLASS(CMarketWnd, CCtrlWindowS, "CMarketWnd", 1);
REGISTER_TAG_CLASS(CMarketPopWnd, CCtrlWindowS, "CMarketPopWnd", 1);
REGISTER_TAG_CLASS(CNpcTradeWndQ, CCtrlWindowS, "CNpcTradeWndQ", 1);
REGISTER_TAG_CLASS(CNpcTradeWndS, CCtrlWindowS, "CNpcTradeWndS", 1);
REGISTER_TAG_CLASS(CPetSaleWndQ, CCtrlWindowS, "CPetSaleWndQ", 1);
REGISTER_TAG_CLASS(CPetParcelWndQ, CCtrlWindowS, "CPetParcelWndQ", 1);
REGISTER_TAG_CLASS(CPetTradeWndQ, CCtrlWindowS, "CPetTradeWndQ", 1);
REGISTER_TAG_CLASS(CPetAdWndQ, CCtrlWindowS, "CPetAdWndQ", 1);
REGISTER_TAG_CLASS(CPetPackWndQ, CCtrlWindowS, "CPetPackWndQ", 1);
REGISTER_TAG_CLASS(CPetTrainWndQ, CCtrlWindowS, "CPetTrainWndQ", 1);
REGISTER_TAG_CLASS(CPetSkillWndQ, CCtrlWindowS, "CPetSkillWndQ", 1);
REGISTER_TAG_CLASS(CPetComposeWndQ, CCtrlWindowS, "CPetComposeWndQ", 1);
// The one entry whose base is itself a window registered here; naming CCtrlWindowS instead would
// leave CPetComposeWndQ out of its recorded line of bases.
REGISTER_TAG_CLASS(CDirectComposeWnd, CPetComposeWndQ, "CDirectComposeWnd", 1);
REGISTER_TAG_CLASS(COPetSaleWndS, CCtrlWindowS, "COPetSaleWndS", 1);
REGISTER_TAG_CLASS(COtherPetSaleWndQ, CCtrlWindowS, "COtherPetSaleWndQ", 1);
REGISTER_TAG_CLASS(CPetWndQ, CCtrlWindowS, "CPetWndQ", 1);
REGISTER_TAG_CLASS(CPetApendWndQ, CCtrlWindowS, "CPetApendWndQ", 1);
REGISTER_TAG_CLASS(COrvekBabyWndQ, CCtrlWindowS, "COrvekBabyWndQ", 1);
REGISTER_TAG_CLASS(CPetRenameWnd, CCtrlWindowS, "CPetRenameWnd", 1);
REGISTER_TAG_CLASS(CAutoCompositeWnd, CCtrlWindowS, "CAutoCompositeWnd", 1);
REGISTER_TAG_CLASS(CAutoCompositeConfigWnd, CCtrlWindowS, "CAutoCompositeConfigWnd", 1);
REGISTER_TAG_CLASS(CClothesWnd, CCtrlWindowS, "CClothesWnd", 1);
REGISTER_TAG_CLASS(CSafePackWnd, CCtrlWindowS, "CSafePackWnd", 1);
REGISTER_TAG_CLASS(CSafePackSubmitWnd, CCtrlWindowS, "CSafePackSubmitWnd", 1);
REGISTER_TAG_CLASS(CSafePackInfoWnd, CCtrlWindowS, "CSafePackInfoWnd", 1);
REGISTER_TAG_CLASS(CQueryResourceSendWnd, CCtrlWindowS, "CQueryResourceSendWnd", 1);
REGISTER_TAG_CLASS(CQueryResourceRecvWnd, CCtrlWindowS, "CQueryResourceRecvWnd", 1);
// A further window needs its header included above as well as an entry here, because the entry
// names the class itself.
REGISTER_TAG_CLASS(CSendItemWnd, CCtrlWindowS, "CSendItemWnd", 1);
