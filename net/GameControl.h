// The message hub: every server message reaches the program through its queue
// and dispatcher, and every request leaves through its send buffer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/bytes/ByteReader.h"
#include "platform/win32/Types.h"

// The first 12 bytes of every payload, both ways; the body starts at offset 12.
struct MsgHeader {
  static const int kSize = 12;
  int32_t recog = 0;  // usually an object or player id
  WORD type = 0;
  WORD param1 = 0;
  WORD param2 = 0;
  WORD param3 = 0;
};

// Reads the header field by field; false when the payload is shorter than it.
bool ReadMsgHeader(const BYTE* payload, int length, MsgHeader& out);

// One server message while it is dispatched: its header and the whole payload
// (header included). The payload lives only during the dispatch: a handler
// copies what it keeps.
struct SMsg {
  MsgHeader head;
  const BYTE* pPayload = nullptr;
  int nLength = 0;

  // A reader over the body, the bytes after the header.
  ByteReader Body() const;
  int BodyLength() const { return nLength > MsgHeader::kSize ? nLength - MsgHeader::kSize : 0; }
  // The body as a text: up to its first zero, at most `limit` bytes.
  std::string BodyText(int limit = 0x7FFFFFFF) const;
};

// One record of a property list: u16 type, u16 length, then the bytes. The
// record points into the message (at a shared empty text for length 0).
struct SPropRecord {
  WORD wType;
  WORD wLength;
  const BYTE* pData;
};

// Splits a property list into records; a record running past the end of the
// buffer is dropped with a log line, and the list ends there. The record count.
int ReadPropList(const BYTE* bytes, int length, std::vector<SPropRecord>& out);
int ReadPropListStr(const std::string& bytes, std::vector<SPropRecord>& out);

struct tagGood;
class CTradeHelper;

class CGameControl {
 public:
  using MsgHandler = void (CGameControl::*)(const SMsg& msg);
  // A row of a handler table: the type, the handler, its name for the log, and
  // the shortest payload (header included) it reads. A shorter message never
  // reaches the handler: it is dropped with one log line naming the handler.
  struct SMsgHandler {
    WORD wType;
    MsgHandler pfn;
    const char* pszName;
    int nMinLength;
  };
  // The rows of one message family.
  struct SMsgTable {
    const SMsgHandler* pRows;
    int nCount;
  };

  static const int kMaxQueued = 8196;
  static const int kQueueSize = 131072;
  static const int kSendSize = 65536;

  // A hub dispatching through the rows of these tables (a type in two tables
  // keeps its first row).
  CGameControl(const SMsgTable* const* tables, int count);
  CGameControl(const SMsgHandler* rows, int count);

  bool AddMsg(const BYTE* payload, int length);
  void ProcessMsgQueue();
  void ClearMsgQueue() { m_nQueueCount = 0; }
  int QueueCount() const { return m_nQueueCount; }
  // Finds the handler of the message's type and calls it: a message too short
  // to hold its type or shorter than the handler's minimum is dropped with one
  // log line; types without a handler, and type 0, are ignored. An exception
  // leaving the handler is logged under its name and passed on.
  void GCL_DoMsg(const BYTE* payload, int length);
  // The row of a type; none when no handler takes it.
  const SMsgHandler* FindHandler(WORD type) const;

  // A request builder clears the header, writes the header fields, then its
  // body through the returned writer (from offset 12), and hands the writer to
  // SendRequest, which frames and sends the request at once.
  ByteWriter BeginRequest(WORD type, int32_t recog = 0, WORD param1 = 0, WORD param2 = 0,
                          WORD param3 = 0);
  int SendRequest(const ByteWriter& request);

  // The handler of types the server sends but the client has no use for.
  void MSG_Ignore(const SMsg& msg);

  // Texts fetched over HTTP (window messages 1074 and 1075 of the main window).
  void MSG_ADD_Internet_Msg(const char* text, intptr_t kind);
  void MSG_Internet_Error(int kind);

  // The game connection and entry.
  int SEND_Game_Connect();
  void SEND_Game_EnterGame();
  void SEND_Out_Game(bool silent);
  void MSG_Game_Greeting(const SMsg& msg);
  void MSG_Get_ServerVersion(const SMsg& msg);
  void MSG_Change_Server(const SMsg& msg);
  void MSG_Kick_Out(const SMsg& msg);
  void MSG_Open_Url(const SMsg& msg);
  void MSG_NewHelthWnd(const SMsg& msg);
  void MSG_NeweggCheckRes(const SMsg& msg);
  // The greeting text of the last 658, shown by the greeting box.
  const char* GetGreetingText() const { return m_strGreeting.c_str(); }
  // Whether this connection has asked to enter the game: a greeting that
  // arrives after the wait ran out must not enter a second time.
  bool m_bEnterSent = false;

  // The player's state.
  void MSG_Player_Attribute(const SMsg& msg);
  void MSG_Player_Experience_Up(const SMsg& msg);
  void MSG_Player_Level_Up(const SMsg& msg);
  void MSG_Player_Position(const SMsg& msg);
  void MSG_Magic_Ability(const SMsg& msg);
  void MSG_Skill_Key(const SMsg& msg);
  void MSG_Player_Use_Sword(const SMsg& msg);
  void MSG_Text_Id(const SMsg& msg);
  void MSG_MapMusic(const SMsg& msg);
  void MSG_Player_Value_Table(const SMsg& msg);
  int SEND_ShortCut_Key_Change(int32_t key, WORD key1, WORD key2);
  int SEND_Player_RankAppear(int kind, int style);
  int SEND_Change_Looks(WORD first, WORD second);
  int SEND_Select_Kind(WORD kind);

  // Monsters and characters in view and their shows.
  void MSG_Monster_Action(const SMsg& msg);
  void MSG_Monster_Move(const SMsg& msg);
  void MSG_Monster_SetOption(const SMsg& msg);
  void MSG_Monster_Appearance(const SMsg& msg);
  void MSG_Monster_AppearEx(const SMsg& msg);
  void MSG_Monster_Disappearance(const SMsg& msg);
  void MSG_Monster_DisAppearEx(const SMsg& msg);
  void MSG_Char_Show(const SMsg& msg);
  void MSG_Char_Face_Action(const SMsg& msg);
  void MSG_Magic_Continue_Begin(const SMsg& msg);
  void MSG_Magic_Continue_End(const SMsg& msg);
  void MSG_Other_Player_Info(const SMsg& msg);
  void MSG_Monster_BossExit(const SMsg& msg);
  void MSG_BabyHurt_Show(const SMsg& msg);

  // Ground items, the player's packs and item services.
  void MSG_Object_Appearance(const SMsg& msg);
  void MSG_Object_Disappearance(const SMsg& msg);
  void MSG_Package_All_Info(const SMsg& msg);
  void MSG_Package_Add_Object(const SMsg& msg);
  void MSG_Object_Take(const SMsg& msg);
  void MSG_Good_Move_Result(const SMsg& msg);
  void MSG_Package_Reject_Confirm(const SMsg& msg);
  void MSG_Object_Dura(const SMsg& msg);
  void MSG_Weapon_Level_Up(const SMsg& msg);
  void MSG_Garnish_Pet_Result(const SMsg& msg);
  void MSG_Pet_Hunger(const SMsg& msg);
  void MSG_ClothesOper(const SMsg& msg);
  void MSG_RebirthDrug(const SMsg& msg);
  void MSG_Refresh_Windows(const SMsg& msg);
  // The answers to the player's own actions.
  void MSG_Self_Action_Result(const SMsg& msg);
  void MSG_Char_NextAction(const SMsg& msg);
  // Only for an item at most one tile from the player in each direction.
  int SEND_Object_Pickup(int x, int y);
  // Moves, uses (target pack 253) or drops an item: nothing while the
  // greeting box is open; while the player's last item request is pending or
  // within 500 ms of it the request is refused with an alert. The item is
  // submitted first (see CSelfHelper::Submit). Source pack '/' is the bag.
  int SEND_Good_Operate(tagGood* item, int fromPack, int fromSlot, int toPack, int toSlot, WORD amount = 0,
                        DWORD extra = 0, DWORD data = 0);
  int SEND_Drop_Gold(int32_t amount, WORD operation);
  int SEND_Combine_Good(int32_t first, DWORD second, WORD third, WORD fourth);
  int SEND_Lock(BYTE first, DWORD second);
  // The text's own length when `length` is negative.
  int SEND_SAFEPACK_OPER(BYTE operation, const char* text, int length = -1);
  // At most one request every 2,000 ms until the wardrobe answers.
  int SEND_ClothesWndOper(int32_t first, WORD second, DWORD third);
  // Mounts the current pet (0) or leaves the ridden pet (its item id).
  int SEND_Ride_Pet(int32_t petId);
  // Chat, system notices, help and the task trace.
  void MSG_Message_Talk(const SMsg& msg);
  void MSG_Message_Private(const SMsg& msg);
  void MSG_Message_Guild(const SMsg& msg);
  void MSG_Message_System(const SMsg& msg);
  void MSG_Chat_Not_Online(const SMsg& msg);
  void MSG_Unread_Leave_Word(const SMsg& msg);
  void MSG_System_Play_Midi(const SMsg& msg);
  void MSG_Import_help_info(const SMsg& msg);
  void MSG_Black_Board_Appear(const SMsg& msg);
  void MSG_System_Dynamic_Help(const SMsg& msg);
  void MSG_AutoTip(const SMsg& msg);
  void MSG_Mission_Info(const SMsg& msg);
  void MSG_TaskTrace(const SMsg& msg);
  // A chat line (at most 10,000 bytes; not sent when only spaces, or an
  // emote command nobody knows), a line of the rest channel, a private line
  // ("/", the partner's name, a space and the words), and the quest query.
  int SEND_Message_Send(const char* text);
  int SEND_Message_Rest(const char* text);
  int SEND_Message_Private(const char* text);
  int SEND_Query_Mission(WORD first, WORD second, bool flag, const char* text = nullptr);

  // Maps, teleports and weather.
  void MSG_Map_Name(const SMsg& msg);
  void MSG_Map_Change(const SMsg& msg);
  void MSG_Magic_Quick_Move_Position(const SMsg& msg);
  void MSG_Map_Jump_Success(const SMsg& msg);
  void MSG_Map_Jump(const SMsg& msg);
  void MSG_Magic_Quick_Move(const SMsg& msg);
  void MSG_Map_Small_Map(const SMsg& msg);
  void MSG_Map_No_Small_Map(const SMsg& msg);
  void MSG_Weather(const SMsg& msg);
  void MSG_PopMove(const SMsg& msg);
  int SEND_UsePopMove(int32_t target, WORD choice);

  // The player's actions. Walk, run, attack, magic and item attack lock the
  // player until the answer or a deadline (see the requests' file).
  int SEND_Player_Walk(int x, int y);
  int SEND_Player_Run(int x, int y);
  int SEND_Player_Turn(int dir);
  int SEND_Player_Attack(BYTE b10, BYTE b11, int32_t target, WORD code);
  int SEND_Player_Attack_Magic(int32_t target, int x, int y, WORD code);
  int SEND_Player_Attack_Item(DWORD item, int32_t target, int x, int y, WORD code);
  int SEND_Player_Quest_Magic(BYTE code, BYTE flag, DWORD value);
  int SEND_Player_Face_Action(WORD action, int dir, int32_t target);
  // A message box's answer to the server: the box id and its text, left out
  // when 500 bytes or longer.
  int SEND_Messagebox_Reply(int32_t box, const char* text = nullptr);

  // Server boxes, notices, the treasure and the bless state.
  void MSG_Messagebox_Tip(const SMsg& msg);
  void MSG_Server_MsgBox(const SMsg& msg);
  void MSG_RECV_Common_Dlg(const SMsg& msg);
  // The reply of a general dialog (2015): its id as the header's value, the
  // records as body; nothing without a body.
  int SEND_Common_Dlg_Result(int32_t dialog, const BYTE* reply, int length);
  void MSG_PopNotice(const SMsg& msg);
  void MSG_OpenTreasure(const SMsg& msg);
  void MSG_Bless_State(const SMsg& msg);
  void MSG_Window_Text(const SMsg& msg);
  // The caller's header with its type made 657 (in the caller's copy too),
  // then the caller's body.
  int SEND_OPEN_TREASURE(MsgHeader& header, const BYTE* body, int length);
  // The login server (net/handlers/LoginMsg.cpp).
  void SEND_Login_LoginInServer();
  // `answer`: the verification picture's answer, sent as a third field.
  int SEND_Login_UserPwd(const char* account, const char* password, const char* answer = nullptr);
  int SEND_Login_ServerName(const char* nick, const char* name);
  int SEND_Query_ServerPlayerNum();
  int SEND_Query_CodeGen();
  int SEND_PasswordReserve(const char* text);
  int SEND_SafeCard(const char* text);
  int SEND_PasswordProtection(const char* text);
  // The password token's answer in the game (898); its window closes (923).
  int SEND_Newegg_CheckCode(const char* text);
  void MSG_Login_UserPwdOK(const SMsg& msg);
  void MSG_VYRA_Login_UserPwdOK(const SMsg& msg);
  void MSG_Login_UserPwdFail(const SMsg& msg);
  void MSG_VYRA_Login_UserPwdFail(const SMsg& msg);
  void MSG_Login_CodeGenInfo(const SMsg& msg);
  void MSG_Query_PT(const SMsg& msg);
  void MSG_Query_Reserve(const SMsg& msg);
  void MSG_Authen_NeedFullInfo(const SMsg& msg);
  void MSG_ServerPlayerNum(const SMsg& msg);
  void MSG_Login_CharServer(const SMsg& msg);
  void MSG_Create_Account_Success(const SMsg& msg);
  void MSG_Create_Account_Fail(const SMsg& msg);
  void MSG_Password_Change_Ok(const SMsg& msg);
  void MSG_Password_Change_Fail(const SMsg& msg);
  void MSG_Username_Info(const SMsg& msg);
  void MSG_User_Full(const SMsg& msg);
  void MSG_Error_Login(const SMsg& msg);
  void MSG_Connect_Error(const SMsg& msg);
  void MSG_Version_NoMatch(const SMsg& msg);

  // The character server (net/handlers/CharServerMsg.cpp): the account's
  // characters, created, deleted and restored, the one chosen, and the game
  // server it names.
  int SEND_Selchar_SelectCharServer();
  // The creation window's record, `length` bytes as they are.
  int SEND_Create_Character(const char* record, int length);
  int SEND_Delete_Character(const char* name);
  // Enters with the selected slot's character; `code`, the verification
  // picture's answer, goes lower-cased as a third field. Nothing without a
  // selected character.
  int SEND_Selchar_SelectChar(const char* code = nullptr);
  int SEND_Deleted_Char_Info();
  int SEND_Restore_Char(const char* name);
  // The creation window's name check (nothing for an empty or blank name).
  int SEND_IsValid_Char_Name(const char* name);
  // Slot 0 to the game server the character server named, then the game state.
  void ConnectGameServer();
  void MSG_Character_Info(const SMsg& msg);
  void MSG_Create_Character_Fail(const SMsg& msg);
  void MSG_Deleted_Char_Info(const SMsg& msg);
  void MSG_Restore_Char_Error(const SMsg& msg);
  void MSG_Restore_Char_Ok(const SMsg& msg);
  void MSG_Serial_Num(const SMsg& msg);
  void MSG_Serial_Result(const SMsg& msg);
  void MSG_Selchar_RunServer(const SMsg& msg);
  void MSG_Selchar_CreateMode(const SMsg& msg);
  // The character list of the selection screen (net/handlers/NpcMsg.cpp).
  void MSG_Char_List(const SMsg& msg);

  // Requests of the world families that entering and leaving the game send.
  int SEND_Open_MapView();
  int SEND_Objects_Position();
  // The rebirth drug (840): the three bytes at 6, 7 and 8.
  int SEND_Rebirth_Drug(BYTE first, BYTE second, BYTE third);

  // Pets, boards, rankings, resource queries and votes.
  void MSG_Otherchar_OrderInfo(const SMsg& msg);
  void MSG_PetSkill(const SMsg& msg);
  void MSG_PetSkillInfo(const SMsg& msg);
  void MSG_Bill_Board(const SMsg& msg);
  void MSG_Player_Pet_State(const SMsg& msg);
  void MSG_Pet_Position(const SMsg& msg);
  void MSG_QueryResource(const SMsg& msg);
  void MSG_VoteList(const SMsg& msg);
  void MSG_VoteUpdate(const SMsg& msg);
  // Pet skills: (recog, param1, pet skill id, body length, param3); the body
  // is that many bytes of the pet request buffer. Nothing is sent for a skill
  // the player's pet skill data refuses.
  int SEND_PetSkill(int32_t recog, WORD param1, WORD skillId, int bodyLength, WORD param3);
  // The same with a body of the caller's (none for a null body).
  int SEND_PetSkillEx(int32_t recog, WORD skillId, const BYTE* body, int bodyLength, WORD param1);
  int SEND_Player_Pet_State(int32_t petId);
  int SEND_PetUseSP(int32_t recog, WORD param1);
  int SEND_PetPack_Clear();
  // Kind 1: the id and the data; kind 0: the name, or the id without one.
  int SEND_QueryResource(int kind, int32_t id, int32_t data, const char* name);

  // Talking to NPCs (net/handlers/NpcDialogue.cpp).
  void MSG_Exchange_Talk_Menu(const SMsg& msg);
  void MSG_Exchange_Talk_End(const SMsg& msg);
  int SEND_Exchange_Goin(int32_t npc);
  // The text form: the command as the body; with no NPC the value goes at 10.
  int SEND_Exchange_Menu_Click(int32_t npc, const char* command, WORD value = 0);
  // The value form: 1 at 6, then the three values.
  int SEND_Exchange_Menu_Click(int32_t npc, DWORD value, WORD second, WORD third);
  int SEND_Exchange_Get_Tex(int32_t npc, DWORD picture);

  // NPC trade and services (net/handlers/NpcTrade.cpp).
  void MSG_Exchange_Sale_Window(const SMsg& msg);
  void MSG_Exchange_Repair_Window(const SMsg& msg);
  void MSG_Exchange_Storage_Window(const SMsg& msg);
  void MSG_Exchange_Forge_Window(const SMsg& msg);
  void MSG_Exchange_Getback_Window(const SMsg& msg);
  void MSG_Exchange_Tray_Wnd(const SMsg& msg);
  void MSG_Exchange_Price(const SMsg& msg);
  void MSG_Exchange_Sale_Ok(const SMsg& msg);
  void MSG_Exchange_Sale_Fail(const SMsg& msg);
  void MSG_Exchange_Buy_Ok(const SMsg& msg);
  void MSG_Exchange_Buy_Fail(const SMsg& msg);
  void MSG_Exchange_Repair_Success(const SMsg& msg);
  void MSG_Exchange_Repair_Fail(const SMsg& msg);
  void MSG_Exchange_Storage_Failed(const SMsg& msg);
  void MSG_Exchange_Getback_Ok(const SMsg& msg);
  void MSG_Exchange_Getback_Fail(const SMsg& msg);
  void MSG_Bad_Good(const SMsg& msg);
  void MSG_Exchange_Forge_Percent(const SMsg& msg);
  void MSG_Exchange_Forge_Result(const SMsg& msg);
  void MSG_Exchange_Bless_Result(const SMsg& msg);
  void MSG_Exchange_Forge_Experience(const SMsg& msg);
  void MSG_Exchange_Poison_Need(const SMsg& msg);
  void MSG_Return_Result(const SMsg& msg);
  void MSG_Exchange_Buy_Menu(const SMsg& msg);
  void MSG_Exchange_Second_Buy_Menu(const SMsg& msg);
  void MSG_Exchange_Poison_Menu(const SMsg& msg);
  // A purchase: count non-zero buys that many of the item; count 0 buys the
  // item from the NPC's goods list (with its price word at 8); both 0 buy
  // the whole NPC buy cart. The option goes at 8.
  int SEND_Exchange_Buy_Ok(int32_t npc, DWORD item, WORD count, BYTE option);
  // The mall cart's purchases (a gift carries the receiver and the message);
  // the cart is emptied afterwards.
  // The purchase (1014) of the mall model `UseNewMall` chooses, or of `model`.
  int SEND_Exchange_Buy_New(int32_t npc);
  int SEND_Exchange_Buy_New(int32_t npc, CTradeHelper& model);
  int SEND_Exchange_Buy_Kind_Ok(int32_t value, WORD first, BYTE second, BYTE third, WORD fourth);
  int SEND_Exchange_Put_Good(int32_t npc, WORD value, DWORD item, WORD count);
  int SEND_Exchange_Submit_Goods(int32_t npc, WORD value);
  // The market requests go to the market manager's market, else to the NPC
  // talked to; a negative extra leaves the u16 at 16 out.
  // The market purchase: the record's serial, the kind, the price and the
  // count (none when 0).
  int SEND_Exchange_Proxy_Sale(int32_t serial, WORD kind, int32_t price, int count = 0);
  int SEND_Exchange_Proxy_Page(WORD page, WORD second, WORD third, const char* text = nullptr);

  // Trading with another player (net/handlers/PlayerTrade.cpp).
  void MSG_Trade_Enable(const SMsg& msg);
  void MSG_Trade_Disable(const SMsg& msg);
  void MSG_Trade_Object_Confirm(const SMsg& msg);
  void MSG_Trade_Tackin_Failed(const SMsg& msg);
  void MSG_Trade_Takeout_Succese(const SMsg& msg);
  void MSG_Trade_Player_Object_Info(const SMsg& msg);
  void MSG_Trade_Peer_Object_Takeout(const SMsg& msg);
  void MSG_Trade_Money_Info(const SMsg& msg);
  void MSG_Trade_Peer_Money(const SMsg& msg);
  void MSG_Trade_State(const SMsg& msg);
  void MSG_Trade_Success(const SMsg& msg);
  void MSG_Trade_Failed(const SMsg& msg);
  int SEND_Trade_Goin(int32_t player);
  int SEND_Trade_Object_Tackin(const tagGood& item);
  // The item (of own offer slot `slot`) is held as submitted until the
  // answer; nothing is sent while another item request waits.
  int SEND_Trade_Object_Tackout(tagGood* item, int slot);
  int SEND_Trade_Money_Tackin(int32_t amount, WORD currency);
  int SEND_Trade_Ok(WORD step);
  // Also gives the own offer back: money to the purse, items to their packs.
  int SEND_Trade_End();

  // The party and team rooms (net/handlers/TeamMessages.cpp).
  void MSG_Group_Company_Failed(const SMsg& msg);
  void MSG_Group_Member_Add_Failed(const SMsg& msg);
  void MSG_Group_Member_Delete_Failed(const SMsg& msg);
  void MSG_Group_Member_Info(const SMsg& msg);
  void MSG_TeamRoom_Oper(const SMsg& msg);
  int SEND_Group_Open_Team(bool flag, BYTE value);
  // The names go without terminator; nothing for a name of spaces only (and,
  // for a removal, a name longer than 255 bytes).
  int SEND_Group_Create(const char* name);
  int SEND_Group_Add(const char* name);
  int SEND_Group_Delete(const char* name);
  // At most 116 bytes of body.
  int SEND_TeamRoom_Oper(WORD operation, const BYTE* body, int length);

  // Player shops, point shops and the mall (net/handlers/ShopMessages.cpp).
  void MSG_ShopCreateInfo(const SMsg& msg);
  void MSG_PointShopCreateInfo(const SMsg& msg);
  void MSG_ShopData(const SMsg& msg);
  void MSG_PointShopData(const SMsg& msg);
  void MSG_ShopOperation(const SMsg& msg);
  void MSG_PointShopOperation(const SMsg& msg);
  void MSG_ShopBill(const SMsg& msg);
  void MSG_PointShopBill(const SMsg& msg);
  void MSG_ShopList(const SMsg& msg);
  void MSG_PointShopList(const SMsg& msg);
  void MSG_ShoppingMallTypes(const SMsg& msg);
  void MSG_ShoppingMall_New_Commend(const SMsg& msg);
  void MSG_BlockBlock_Flag(const SMsg& msg);
  void MSG_YuanBaoList(const SMsg& msg);
  void MSG_Challenge_Code(const SMsg& msg);
  // Nothing for a null name or one of 256 bytes or more.
  int SEND_Check_Shop_Name(const char* name);
  int SEND_Check_PointShop_Name(const char* name);
  // The body: `length` bytes, or the text `body` when length is 0, or none.
  int SEND_Shop_Operate(int32_t shop, DWORD value, BYTE operation, BYTE flag, const void* body = nullptr, int length = 0);
  int SEND_PointShop_Operate(int32_t shop, DWORD value, BYTE operation, BYTE flag, const void* body = nullptr,
                             int length = 0);
  // The unit price is the u32 at 8 of the header; operation 2 (buy) also
  // carries the shop id and the amount after the item's serial.
  int SEND_Shop_Item_Operate(int32_t npc, BYTE category, BYTE operation, DWORD price, DWORD serial, DWORD shop = 0,
                             WORD amount = 0);
  int SEND_PointShop_Item_Operate(int32_t npc, BYTE category, BYTE operation, DWORD price, DWORD serial,
                                  DWORD shop = 0, WORD amount = 0);
  int SEND_Query_Shop_List(int32_t value, BYTE third, BYTE fourth, WORD page);
  int SEND_Query_PointShop_List(int32_t value, BYTE third, BYTE fourth, WORD page);
  int SEND_Query_Shop(int32_t player, DWORD shop, BYTE kind, BYTE pageMode);
  int SEND_Query_PointShop(int32_t player, DWORD shop, BYTE kind, BYTE pageMode);
  // At most 1,000 bytes of body.
  int SEND_Submit_Concrete_Item(const BYTE* body, int length);
  int SEND_DianQuan_Confirm();

  // Friends, groups, the name card and name lists (net/handlers/FriendMessages.cpp).
  void MSG_Friend_List(const SMsg& msg);
  void MSG_Add_Friend_Success(const SMsg& msg);
  void MSG_Del_Friend_Success(const SMsg& msg);
  void MSG_Friend_Error(const SMsg& msg);
  void MSG_Friend_Notice(const SMsg& msg);
  void MSG_Friend_Ignore(const SMsg& msg);
  void MSG_Friend_Edit(const SMsg& msg);
  void MSG_Friend_GroupChange(const SMsg& msg);
  void MSG_Friend_Detail(const SMsg& msg);
  void MSG_Chat_List(const SMsg& msg);
  void MSG_Block_List(const SMsg& msg);
  // Names go without terminator; a name of spaces only is not sent. The group
  // requests go to the messenger instead while it runs.
  int SEND_Add_Friend(const char* name);
  int SEND_Del_Friend(const char* name);
  int SEND_Add_Frined_Team(const char* group);
  int SEND_Del_Frined_Team(const char* group);
  int SEND_Ren_Frined_Team(const char* group, const char* newName);
  int SEND_ReTeam_Friend(const char* name, const char* from, const char* to);
  int SEND_Require_Friend_Detail(const char* name);
  int SEND_Update_Self_NameCard();
  // The chat history's names with id 0 and flag bit 0 clear, "/" after each
  // but the history's last entry; the history is cleared afterwards.
  int SEND_Chat_List();
  // The block history's names with id 0, separated the same way.
  int SEND_Block_List(bool flag);

  // The smaller social services (net/handlers/SocialServices.cpp).
  void MSG_Mission_List(const SMsg& msg);
  void MSG_Get_Record(const SMsg& msg);
  void MSG_Lover_Function(const SMsg& msg);
  void MSG_RECV_TreeData(const SMsg& msg);
  void MSG_RECV_Request_Mark(const SMsg& msg);
  void MSG_RECV_Time_Count(const SMsg& msg);
  void MSG_RECV_Image_Check(const SMsg& msg);
  void MSG_RECV_Arena_Info(const SMsg& msg);
  void MSG_RECV_ASSNRANK_Info(const SMsg& msg);
  void MSG_RECV_Master_QueryInfo(const SMsg& msg);
  int SEND_Querry_Mission_List(WORD first, WORD second, BYTE third, const char* name);
  int SEND_Query_Record(int32_t value, WORD first, WORD second, WORD third);
  // The optional 6-byte record (null for none) goes at 6.
  int SEND_Lover_Function(int32_t operation, const BYTE* record, const BYTE* body, int length);
  int SEND_TreeOperation(int32_t value, DWORD second, const BYTE* body, int length);
  // Nothing without a body.
  int SEND_Mark_Result(int32_t id, const BYTE* body, int length);
  int SEND_Image_Check_Result(DWORD answer);
  // Nothing unless first < end.
  int SEND_Arena_Info(int32_t value, WORD first, WORD end);
  int SEND_Master_QueryInfo(int32_t value, WORD first, WORD second, const BYTE* body, int length);
  int SEND_Master_SendQuery(DWORD value, const char* text);

  // NPC boxes, market, engagements and gifts (net/handlers/NpcBoxes.cpp, with the NPC family's table).
  void MSG_Npc_Msgbox(const SMsg& msg);
  void MSG_Exchange_Put_Result(const SMsg& msg);
  void MSG_Exchange_Submit_Result(const SMsg& msg);
  void MSG_Market_List(const SMsg& msg);
  void MSG_Engage_Oper(const SMsg& msg);
  void MSG_Common_List(const SMsg& msg);
  void MSG_Gift_Receiver(const SMsg& msg);
  void MSG_BlessOil(const SMsg& msg);
  void MSG_ResetCard(const SMsg& msg);
  // The body: `length` bytes, or the text `body` when length is 0 or less.
  int SEND_Npc_Msgbox(int32_t id, const void* body, int length = 0);
  // At most 116 bytes of name.
  int SEND_Npc_ChooseBabyName(int32_t id, const char* name);
  // Nothing for a text longer than 8,191 bytes.
  int SEND_Message_Submit(int32_t value, WORD first, WORD second, const char* text);
  int SEND_NpcUniData(const BYTE* body, int length);
  int SEND_Select_Player(WORD value, const void* body, int length = 0);
  // Operation 0 sends the NPC buy cart (emptied afterwards), 1 the bytes given.
  int SEND_Engage_Oper(int32_t value, WORD operation, const BYTE* body = nullptr, int length = 0);
  // Mode 1: the receiver's name and, with a message, a zero byte and the message.
  int SEND_Gift_Receiver(WORD mode, const char* name = nullptr, const char* message = nullptr);
  // Plays the interface sound of a jewel operation after sending.
  int SEND_JEWEL_OPERATE(int32_t value, DWORD second, BYTE operation, const void* body = nullptr, int length = 0);

  // Guilds: the guild manager's family, the guild's board, its teams and
  // members, the list of guilds and the replies of guild operations.
  void MSG_Guild(const SMsg& msg);
  void MSG_Guild_MessageQ(const SMsg& msg);
  void MSG_Guild_Team_ListR(const SMsg& msg);
  void MSG_Guild_Member_EditR(const SMsg& msg);
  void MSG_Guild_Team_EditR(const SMsg& msg);
  void MSG_Guild_List(const SMsg& msg);
  void MSG_Guild_Create_Success(const SMsg& msg);
  void MSG_Guild_Create_Fail(const SMsg& msg);
  void MSG_Guild_Delete_Member_Failed(const SMsg& msg);
  void MSG_Guild_Addin_Guild_Failed(const SMsg& msg);
  void MSG_Guild_Delete_Member_Success(const SMsg& msg);
  void MSG_Guild_Member_Title_Edit_Failed(const SMsg& msg);
  void MSG_Guild_Align_Failed(const SMsg& msg);
  void MSG_Guild_Align_Cancel_Failed(const SMsg& msg);
  void MSG_Guild_Ally_Ok(const SMsg& msg);
  void MSG_Guild_Ally_Cancel(const SMsg& msg);
  void MSG_Guild_War_Message(const SMsg& msg);
  // The guild family: param1 to param3 of the given header and an optional body.
  int SEND_Guild(const MsgHeader& head, const void* body = nullptr, int length = 0);
  int SEND_Guild_Look_Member_List();
  // The requests that carry a name send nothing for an empty or all-space one.
  int SEND_Guild_Delete_Member(const char* name);
  int SEND_Guild_Add_Member(const char* name);
  int SEND_Guild_Batch_Add_Member(BYTE value, const char* names);
  int SEND_Guild_Detect(WORD value, const char* name);
  int SEND_Guild_Ally(const char* command);
  int SEND_ASSNRANK_Info(WORD kind);

  // Arenas: the arena and challenge lists, the betting board and the arena
  // requests (bytes 6 and 7, the u16 at 8 and an optional body). The lists
  // and the three arena requests count only while the player's status bit 8
  // is set.
  void MSG_ArenaList(const SMsg& msg);
  void MSG_ChallengeList(const SMsg& msg);
  void MSG_ArenaBoardInfo(const SMsg& msg);
  int SEND_PK_Status_Query(BYTE first, BYTE second, const void* body = nullptr, int length = 0);
  int SEND_QueryArena(BYTE first, BYTE second, WORD third, const void* body = nullptr, int length = 0);
  int SEND_AnswerChallenge(BYTE first, BYTE second, const void* body = nullptr, int length = 0);
  int SEND_PkBoardOper(int32_t operation, const char* text, int length = 0);

  // Events and mini-games: the couple's baby, the treasure box, the fortune
  // pig, the treasure and hundred grids, the mass quiz, the blessing
  // bulletin, the pet's extension, soul absorption, tickets, treasure
  // catching and the activity bulletin.
  void MSG_OrvekBabyOpen(const SMsg& msg);
  void MSG_OrvekBabyNotice(const SMsg& msg);
  void MSG_OrvekBabyMotherBuffNotice(const SMsg& msg);
  void MSG_OrvekBabyName(const SMsg& msg);
  void MSG_TreasureBox(const SMsg& msg);
  void MSG_PigData(const SMsg& msg);
  void MSG_GridResult(const SMsg& msg);
  void MSG_HundredGridResult(const SMsg& msg);
  void MSG_WanrenDati(const SMsg& msg);
  void MSG_BlessBulletin(const SMsg& msg);
  void MSG_EggPack_ExtInfo(const SMsg& msg);
  void MSG_EggPack_ExtPartInfo(const SMsg& msg);
  void MSG_AbsorbSoul(const SMsg& msg);
  void MSG_TicketChange(const SMsg& msg);
  void MSG_CatchTreasure(const SMsg& msg);
  void MSG_ActivityBulletin(const SMsg& msg);
  int SEND_Baby_Request();
  int SEND_TreasureBoxOper(int32_t first, WORD second, int32_t third, int32_t fourth);
  int SEND_PigPlayOper(WORD first, WORD second);
  int SEND_PigGold(WORD amount);
  // Without a value the int32 at 6 is 0; with one it is 1 and the value's
  // low 16 bits follow at 10.
  int SEND_PigDataRequest(bool withValue, DWORD value = 0);
  int SEND_TreasureGrid(BYTE value);
  int SEND_OperHundredGrid(BYTE first, WORD second);
  // recog and param1-3 of the given header, and an optional body.
  int SEND_WanrenDati(const MsgHeader& head, const void* body = nullptr, int length = 0);
  int SEND_BlessBulletin(const MsgHeader& head, const void* body = nullptr, int length = 0);
  // The pet's extension window hides before the request goes.
  int SEND_EGGPACT_EXTDATE();
  int SEND_TicketChange(int32_t first, WORD second);

  // The house: objects of the house scene and the house operations; the
  // request carries its sub-operation at 10 and the caller's bytes.
  void MSG_HouseScene_Add(const SMsg& msg);
  void MSG_HouseScene_Remove(const SMsg& msg);
  void MSG_HouseScene_Data(const SMsg& msg);
  void MSG_HouseOper(const SMsg& msg);
  int SEND_HouseOper(WORD subOperation, const void* body = nullptr, int length = 0);

  // Guides, boards, events and messenger relays.
  void MSG_Guide_Oper(const SMsg& msg);
  void MSG_HouseGuide_Oper(const SMsg& msg);
  void MSG_Newbie_Prompt(const SMsg& msg);
  void MSG_BBS_Data(const SMsg& msg);
  void MSG_BBS_Result(const SMsg& msg);
  void MSG_Volcano_Island(const SMsg& msg);
  void MSG_Protection_Oper(const SMsg& msg);
  void MSG_MagicCrystal_Oper(const SMsg& msg);
  void MSG_Hot_Items(const SMsg& msg);
  void MSG_Xmas_Bless(const SMsg& msg);
  void MSG_Zerb_Msg(const SMsg& msg);
  void MSG_ShareHappiness(const SMsg& msg);
  void MSG_Query_ClientVersion(const SMsg& msg);
  int SEND_Guide_Oper(WORD value, const void* body = nullptr, int length = 0);
  int SEND_HouseGuide_Oper(WORD value, const void* body = nullptr, int length = 0);
  int SEND_Query_BBS(int32_t owner, WORD value);
  int SEND_BBS_Post(int32_t owner, DWORD topic, const char* text);
  int SEND_BBS_Reply(int32_t owner, BYTE kind, DWORD returnId, const char* text);
  int SEND_Protection_Oper(BYTE subOperation, const char* text, int length = 0);
  int SEND_MagicCrystal_Oper(BYTE subOperation, int32_t value, const void* body = nullptr, int length = 0);
  int SEND_ClothColor(BYTE colour, const void* body = nullptr, int length = 0);
  int SEND_Confirm_Oper(BYTE value);
  int SEND_HotKey_Request();
  int SEND_Query_Xmas_Bless(int32_t value, WORD page);
  // The egg requests of an egg kind: 1, 2 or any other.
  int SEND_Newegg_Query(int kind);
  int SEND_Newegg_Select(int kind);
  int SEND_Newegg_Check(int kind);
  int SEND_Baby_Open();
  int SEND_DarkContract(int32_t value, DWORD choice);
  int SEND_Pet_ByeBye(WORD value);
  // Messenger data for a peer: nothing is sent (0) without a name or data,
  // or with more than 50 bytes of data.
  int SEND_Zerb_Msg(const char* peer, const void* data, int length);
  int SEND_ClientVersion();

  // Other services: the name check, the mall's page token, the garden and
  // restaurant families, item searches, the online award and the community
  // framework.
  void MSG_Valid_Char_Name(const SMsg& msg);
  void MSG_ShoppingToken(const SMsg& msg);
  void MSG_Garden(const SMsg& msg);
  void MSG_Restaurant(const SMsg& msg);
  void MSG_ItemSearch(const SMsg& msg);
  void MSG_PointShopItemSearch(const SMsg& msg);
  void MSG_OnlineAward(const SMsg& msg);
  void MSG_Veltrim(const SMsg& msg);
  void MSG_VeltrimNpcBuilding(const SMsg& msg);
  void MSG_AccountLockResURL(const SMsg& msg);
  int SEND_Look_Player_Info(int32_t first, WORD second, WORD third, BYTE fourth);
  // Status numbers 1-56 the player does not have yet.
  int SEND_Player_StatusEx(int number);
  // Asks for another portrait or expression (26: portrait at 6, expression at 8).
  int SEND_Player_Portrait(int portrait, int expression);
  int SEND_Adorn_SkillStar(WORD value);
  int SEND_ShoppingGUID(const char* text, WORD tag, BYTE fetchType);
  int SEND_BuySingleByItemIndex(WORD first, WORD second, WORD third);
  // The linked-sale offer (operation 0 post, 2 answer) as a property list. No
  // server message carries it: nothing is sent; one log line says so. 0.
  int SEND_LinkeItemSale(int operation, const void* props, int length);
  // recog and param1-3 of the given header, and an optional body.
  int SEND_Garden(const MsgHeader& head, const void* body = nullptr, int length = 0);
  int SEND_Restaurant(const MsgHeader& head, const void* body = nullptr, int length = 0);
  int SEND_ItemSearch(int32_t value, const void* body = nullptr, int length = 0);

  // For handlers and the helpers of their families: true (and the message
  // dropped with a log line naming the running handler) when a body read ran
  // past its end.
  bool MsgGarbled(const ByteReader& body);
  // The same for a message shorter than a length the handler finds it needs
  // (an optional part that is cut short).
  bool MsgTooShort(const SMsg& msg, int need);
  // The same for a message longer than the handler takes.
  bool MsgTooLong(const SMsg& msg, int limit);
  // The same for a message that fails a handler's own check.
  void MsgDropped(const char* why);

 private:
  struct SQueueEntry {
    int offset;
    int length;
  };

  void AddHandlers(const SMsgHandler* rows, int count);
  void OnLoginAccepted(const SMsg& msg, int timingStep);
  void OnLoginRefused(const SMsg& msg);
  void HandOverToCharacterServer(const SMsg& msg);
  // The list request (100) alone: "account/session".
  int SendCharListRequest();
  // A request whose body is the text (none for a null text).
  int SendTextRequest(WORD type, const char* text);

  SQueueEntry m_Queue[kMaxQueued];
  int m_nQueueCount = 0;
  BYTE m_QueueData[kQueueSize];
  BYTE m_SendBuf[kSendSize];
  std::vector<SMsgHandler> m_Handlers;  // sorted by type
  // By type: 1 + the index of the type's first row in m_Handlers, 0 for none
  // (every type has its place, also while no table was added).
  std::vector<uint16_t> m_RowOfType = std::vector<uint16_t>(0x10000);
  const char* m_pszRunning = nullptr;   // the handler being dispatched
  std::string m_strGreeting;
  std::string m_strNotice;  // the text of the last health notice or capsule check
};

// A row of a handler table, named after its handler.
#define MSG_HANDLER(type, member, minLength) \
  { type, &CGameControl::member, "CGameControl::" #member, minLength }

extern CGameControl* g_pGameControl;

// Enters the world once the greeting was answered (or its wait ran out).
void Self_EnterGame();
// Forgets that this run already showed the once-per-run hint of entering (a
// fresh run; tests start each case with it).
void ResetEnterGameHint();
