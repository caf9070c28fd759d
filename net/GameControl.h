// The message hub: every server message reaches the program through its queue
// and dispatcher, and every request leaves through its send buffer.
#pragma once

#include <string>
#include <vector>

#include "engine/ByteReader.h"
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

class CGameControl {
 public:
  using MsgHandler = void (CGameControl::*)(const BYTE* payload, int length);
  struct SMsgHandler {
    WORD wType;
    MsgHandler pfn;
  };

  static const int kMaxQueued = 8196;
  static const int kQueueSize = 131072;
  static const int kSendSize = 65536;

  CGameControl();
  // A hub dispatching through another handler table.
  CGameControl(const SMsgHandler* handlers, int count);

  bool AddMsg(const BYTE* payload, int length);
  void ProcessMsgQueue();
  void ClearMsgQueue() { m_nQueueCount = 0; }
  int QueueCount() const { return m_nQueueCount; }
  void GCL_DoMsg(const BYTE* payload, int length);

  // A request builder clears the header, writes the header fields, then its
  // body through the returned writer (from offset 12), and hands the writer to
  // SendRequest, which frames and sends the request at once.
  ByteWriter BeginRequest(WORD type, int32_t recog = 0, WORD param1 = 0, WORD param2 = 0,
                          WORD param3 = 0);
  int SendRequest(const ByteWriter& request);

  // The handler of types the server sends but the client has no use for.
  void MSG_Ignore(const BYTE* payload, int length);

  // Texts fetched over HTTP (window messages 1074 and 1075 of the main window).
  void MSG_ADD_Internet_Msg(const char* text, intptr_t kind);
  void MSG_Internet_Error(int kind);

  // The game connection and entry.
  int SEND_Game_Connect();
  void SEND_Game_EnterGame();
  void SEND_Out_Game(bool silent);
  void MSG_Game_Greeting(const BYTE* payload, int length);
  void MSG_Get_ServerVersion(const BYTE* payload, int length);
  void MSG_Change_Server(const BYTE* payload, int length);
  void MSG_Kick_Out(const BYTE* payload, int length);
  void MSG_Open_Url(const BYTE* payload, int length);
  void MSG_NewHelthWnd(const BYTE* payload, int length);
  void MSG_NeweggCheckRes(const BYTE* payload, int length);
  // The greeting text of the last 658, shown by the greeting box.
  const char* GetGreetingText() const { return m_strGreeting.c_str(); }

  // The player's state.
  void MSG_Player_Attribute(const BYTE* payload, int length);
  void MSG_Player_Experience_Up(const BYTE* payload, int length);
  void MSG_Player_Level_Up(const BYTE* payload, int length);
  void MSG_Player_Position(const BYTE* payload, int length);
  void MSG_Magic_Ability(const BYTE* payload, int length);
  void MSG_Skill_Key(const BYTE* payload, int length);
  void MSG_Player_Use_Sword(const BYTE* payload, int length);
  void MSG_Text_Id(const BYTE* payload, int length);
  void MSG_MapMusic(const BYTE* payload, int length);
  void MSG_Player_Value_Table(const BYTE* payload, int length);
  int SEND_ShortCut_Key_Change(int32_t key, WORD key1, WORD key2);
  int SEND_Player_RankAppear(int kind, int style);
  int SEND_Change_Looks(WORD first, WORD second);
  int SEND_Select_Kind(WORD kind);

  // Requests of the world families that entering and leaving the game send.
  int SEND_Open_MapView();
  int SEND_Objects_Position();
  int SEND_Chat_List();

 protected:
  // For handlers: true (and the message dropped with a log line) when the
  // payload is shorter than the handler needs, or a body read ran past its end.
  bool MsgTooShort(const char* handler, int length, int need);
  bool MsgGarbled(const char* handler, const ByteReader& body);

 private:
  struct SQueueEntry {
    int offset;
    int length;
  };

  void SetHandlers(const SMsgHandler* handlers, int count);
  MsgHandler FindHandler(WORD type) const;

  SQueueEntry m_Queue[kMaxQueued];
  int m_nQueueCount = 0;
  BYTE m_QueueData[kQueueSize];
  BYTE m_SendBuf[kSendSize];
  std::vector<SMsgHandler> m_Handlers;  // sorted by type
  std::string m_strGreeting;
  std::string m_strNotice;  // the text of the last health notice or capsule check
};

// The program's handler table, one entry per server message type.
extern const CGameControl::SMsgHandler kMsgHandlers[];
extern const int kMsgHandlerCount;

extern CGameControl* g_pGameControl;

// Enters the world once the greeting was answered (or its wait ran out).
void Self_EnterGame();
