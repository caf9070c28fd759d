// The login server: connecting to it, the account with the password digest,
// the verification picture, token and card questions, account and password
// services, the server groups with their loads and the hand-over to the
// character server. The requests are in model/requests/LoginRequests.cpp.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/Compress.h"
#include "engine/core/Config.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/TextFields.h"
#include "engine/game/GameData.h"
#include "login/LoginState.h"
#include "engine/game/LoginTimeStat.h"
#include "mainwnd/MainWnd.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "net/GameNet.h"
#include "net/handlers/MsgTable.h"
#include "platform/win32/Clock.h"

namespace {

// Compared with the whole message length, so the header counts towards it.
const int kMaxCodePicturePayload = 20480;
const int kMaxHandOverBody = 127;
// Longest challenge shown, in bytes; a double-byte character that crosses the limit is left out
// whole.
const int kMaxChallenge = 63;
const int kChallengeAnswerLimit = 8;
const int kCardNumberLimit = 6;
const int kCardResultBytes = 6;  // the in-game token answer's longest body
// The counter is raised before it is compared with this limit. Errors 1 to 3 therefore show a
// warning, and the fourth shows the lock message.
const int kCodeErrorsBeforeLock = 4;
const DWORD kHandOverWaitMs = 1000;
const intptr_t kLockedQuitType = 2;
const intptr_t kButtonsOnly = -2;  // 2568 after a token or card question

// One reply of a refusal or service table: the reason (byte 0 of the first
// header field), the sub-reason range (byte 1, used when the reason is 255),
// the window code posted first (0: none) and the alert (null: none).
struct SLoginReplyRow {
  int nReason;
  // Both ends belong to the range. When the first is kAnySub, the sub-reason is not looked at.
  int nSubFirst, nSubLast;
  UINT nPost;
  const char* szAlert;
};
// Marks a row that matches whatever reason arrives. FindLoginReply takes the first match, so such
// a row must stand last in its table.
const int kAnyReason = -1;
const int kAnySub = -1;

// The rows are searched from the top. Example: reason 255 with sub-reason 4 falls in the range 2
// to 6 and shows the busy text, while reason 7 reaches the last row. Only two rows also post a
// window code.
const SLoginReplyRow kLoginRefusals[] = {
    {1, kAnySub, kAnySub, LOGIN_NO_ACCOUNT, "该帐号不存在，请重新输入帐号。"},
    {2, kAnySub, kAnySub, LOGIN_WRONG_PASSWORD, "密码不正确，请重新输入密码"},
    {3, kAnySub, kAnySub, 0, "    您的帐号、密保或是安全卡已被暂时锁定\n请关闭客户端并于3分钟后重新登陆"},
    {255, 0, 0, LOGIN_TOKEN, "动态密码不正确，请重试"},
    {255, 1, 1, 0, "帐号格式错误"},
    {255, 7, 7, 0, "该帐号已经在其他区登录，请使用本区帐号登录"},
    {255, 8, 8, 0, "服务器拒绝认证该帐号"},
    {255, 2, 6, 0, "网络繁忙请稍候再试"},
    {255, 9, 255, 0, "未知错误，请稍后重试。"},
    {kAnyReason, kAnySub, kAnySub, 0, "    帐号或密保被锁定\n请稍后重试或联系相关人员"},
};

// This table has no row for other reasons, so reason 4, for example, shows nothing. For reason 255
// the ranges together cover 0 to 255.
const SLoginReplyRow kCreateAccountFailures[] = {
    {1, kAnySub, kAnySub, 0, "帐号已存在，请重新创建！"},
    {2, kAnySub, kAnySub, 0, "创建帐号失败！"},
    {3, kAnySub, kAnySub, 0, "帐号注册服务器拒绝注册！"},
    {255, 2, 2, 0, "注册功能暂未开放"},
    {255, 3, 3, 0, "帐号信息格式错误"},
    {255, 0, 1, 0, "网络繁忙请稍候再试"},
    {255, 4, 255, 0, "未知错误，请稍后再试"},
};

// The ranges of reason 255 cover each sub-reason once, so their order is free; the row for any
// reason has to stay at the end.
const SLoginReplyRow kPasswordChangeFailures[] = {
    {1, kAnySub, kAnySub, 0, "    你提交的帐号有问题：这个帐号不存在，请\n务必填写帐号内容！"},
    {2, kAnySub, kAnySub, 0, "    你提交的密码有问题：这个密码不正确，请\n务必填写密码内容！"},
    {3, kAnySub, kAnySub, 0, "    帐号被锁定，请稍后再试！"},
    {255, 0, 0, 0, "动态密码错误，请重试"},
    {255, 2, 2, 0, "修改密码功能暂未开放"},
    {255, 5, 5, 0, "服务器拒绝修改密码"},
    {255, 6, 6, 0, "修改密码失败"},
    {255, 7, 7, 0, "该帐号已经在其他区登录，请使用本区帐号登录"},
    {255, 8, 8, 0, "服务器拒绝认证该帐号"},
    {255, 1, 1, 0, "网络繁忙请稍候再试"},
    {255, 3, 4, 0, "网络繁忙请稍候再试"},
    {255, 9, 255, 0, "未知错误，请稍后重试。"},
    {kAnyReason, kAnySub, kAnySub, 0, "未知错误，请稍后重试。"},
};

// The account-name answers of 469, by the whole first header field; 255 in
// its first byte is the busy answer.
const SLoginReplyRow kUsernameAnswers[] = {
    {1, kAnySub, kAnySub, 0, "恭喜您，这个帐号名尚无人使用，请您务必详细\n填写注册资料。"},
    {2, kAnySub, kAnySub, 0, "您好，这个帐号名已经存在，请您另选一个帐号\n名注册。"},
};

const char kBusyText[] = "网络繁忙请稍候再试";
const char kNoGroupsText[] = "错误：配置文件中无组信息！";
const char kCardNumberPrompt[] = "请输入钥珀用户卡号的后6位";
// The one %s takes the challenge. MSG_Query_PT sizes its buffer from this text, so a longer prompt
// needs no change there.
const char kChallengePrompt[] = "请在钥珀中输入括号内的挑战码(%s)\n并提交相关结果";
const char kWrongPictureText[] = "验证错误！三次验证错误系统将锁定十分钟！";
const char kWrongAnswerText[] = "验证码错误！三次验证错误系统将锁定十分钟！";
const char kLockedText[] = "验证码再次错误，系统将锁定十分钟，请稍后登陆......";
const char kAccountCreatedShort[] = "创建帐号成功！";
const char kAccountCreatedLong[] =
    "     恭喜您已经成功地注册了《奥维克境》的新帐号，请登陆官方网站相关页面查看“手机修改密码、开关账号”的功能说明。";
const char kPasswordChangedText[] = "修改密码成功！";
const char kServerFullText[] = "服务器人数已满，请稍后再试！";
const char kAccountUnusableText[] = "这个帐号不可用，服务器认证失败！";
const char kConnectFailedText[] = "连接服务器失败！";
const char kOldVersionText[] =
    "您的客户端版本过旧，无法登陆服务器进行游戏。\n请使用客户端的自动更新功能升级，或到官方网站的补丁下载页面下载最新补丁。";

// The row of a reason (and sub-reason); null when none applies.
template <size_t N>
const SLoginReplyRow* FindLoginReply(const SLoginReplyRow (&rows)[N], int reason, int sub) {
  // The first matching row wins. A row with kAnySub matches on the reason alone.
  for (const SLoginReplyRow& row : rows) {
    if (row.nReason != kAnyReason && row.nReason != reason) continue;
    if (row.nSubFirst != kAnySub && (sub < row.nSubFirst || sub > row.nSubLast)) continue;
    return &row;
  }
  return nullptr;
}

// The two optional values tell the message box what its OK button triggers; with the defaults it
// only closes a notice.
void LoginAlert(const char* text, intptr_t okCode = 0, intptr_t okType = 0) {
  CMsgBoxMgr::PopSimpleAlert(text, okCode, okType, 0, 0);
}

// Posts the row's code (with no data) and shows its alert.
void PlayReply(const SLoginReplyRow* row) {
  // No row means no reaction at all, so a caller can pass the search result on untested.
  if (!row) return;
  if (row->nPost) PostWnd(row->nPost);
  if (row->szAlert) LoginAlert(row->szAlert);
}

int RecogByte0(const MsgHeader& h) { return h.recog & 0xFF; }
// Example: a recog of 0x04FF has 255 in byte 0, the reason, and 4 in byte 1, the sub-reason.
int RecogByte1(const MsgHeader& h) { return (h.recog >> 8) & 0xFF; }

}  // namespace

// ---- requests ----------------------------------------------------------

// ---- accepted and refused ----------------------------------------------------------

void CGameControl::OnLoginAccepted(const SMsg& msg, int timingStep) {
  // Both accepted messages, 465 and 472, end here and differ only in the timing step they record.
  g_LoginTimeStat.OnStep(timingStep);
  g_LoginState.bLoginSent = false;
  // The groups come from the local game settings, not from the message. Without them there is
  // nothing to choose from, so the login stops with a message.
  const int groups = GetGameIniInt("GroupNum", 0);
  if (groups <= 0) {
    ShowMessage(kNoGroupsText);
    return;
  }
  if (g_pGameData) {
    g_pGameData->SetGroupCount(groups);
    // The loop runs to the count the game data reports after it was set, not to the configured
    // number, so it follows what was really accepted.
    for (int i = 0; i < g_pGameData->GetGroupCount(); i++) {
      // The longer key, "GroupNick" with an int index, needs at most 9 + 11 characters and the
      // final zero, 21 of the 24 bytes.
      char key[24], name[GROUP_NAME_SIZE], nick[GROUP_NAME_SIZE];
      snprintf(key, sizeof key, "Group%d", i);
      GetGameIniString(key, name, sizeof name, "");
      snprintf(key, sizeof key, "GroupNick%d", i);
      GetGameIniString(key, nick, sizeof nick, "");
      g_pGameData->SetGroup(i, name, nick);
    }
  }
  PostWnd(LOGIN_ANSWERED, 0);
  // Without an account in the body the group window opens just the same, but receives no text.
  if (msg.BodyLength() == 0) {
    PostWnd(LOGIN_SERVER_GROUPS);
    return;
  }
  // The numeric account, a zero, then the account as the server spells it.
  ByteReader body = msg.Body();
  const char* bytes = reinterpret_cast<const char*>(body.Span(body.Remaining()));
  const int length = msg.BodyLength();
  // The search for the zero is bounded by the body length, since the body need not contain one.
  const std::string numeric(bytes, strnlen(bytes, length));
  if (numeric.empty()) return;
  // The pointer belongs to a local string and is valid only until this function returns. Whoever
  // receives it must copy the text and not keep the address.
  PostWnd(LOGIN_SERVER_GROUPS, reinterpret_cast<intptr_t>(numeric.c_str()));
  // Example: "1001", a zero and "anna" make 9 bytes. The rest is 9 - 4 - 1 = 4 and the name starts
  // at byte 5. A rest of 0 or less means no name follows, and the stored account stays as it is.
  const int rest = length - static_cast<int>(numeric.size()) - 1;
  if (rest <= 0 || !g_pGameData) return;
  const char* after = bytes + numeric.size() + 1;
  const std::string name(after, strnlen(after, rest));
  g_pGameData->SetAccount(name.c_str());
  g_pGameData->SetAccountName(name.c_str());
}

void CGameControl::MSG_Login_UserPwdOK(const SMsg& msg) { OnLoginAccepted(msg, CLoginTimeStat::STEP_ACCEPTED); }

void CGameControl::MSG_VYRA_Login_UserPwdOK(const SMsg& msg) {
  OnLoginAccepted(msg, CLoginTimeStat::STEP_ACCEPTED_SECOND);
}

// Shared by both refusal messages, 721 and 728. Automatic login is switched off only when a login
// was really under way.
void CGameControl::OnLoginRefused(const SMsg& msg) {
  if (g_LoginState.bLoginSent) {
    g_LoginState.bLoginSent = false;
    g_LoginState.bAutoLoginEnabled = false;
  }
  PlayReply(FindLoginReply(kLoginRefusals, RecogByte0(msg.head), RecogByte1(msg.head)));
  // The whole refusal value goes along here, where an accepted login posts 0.
  PostWnd(LOGIN_ANSWERED, msg.head.recog);
}

void CGameControl::MSG_Login_UserPwdFail(const SMsg& msg) { OnLoginRefused(msg); }

void CGameControl::MSG_VYRA_Login_UserPwdFail(const SMsg& msg) { OnLoginRefused(msg); }

// ---- verification ----------------------------------------------------------

namespace {

// Decompresses the picture of a 725 into the game data; the reason when it
// does not decompress or would not fit.
const char* StoreCodePicture(const SMsg& msg) {
  // Returns null on success, otherwise the text for the drop message. Picture and size are stored
  // only after all checks, so a bad picture leaves the previous one in place.
  ByteReader body = msg.Body();
  const int length = body.Remaining();
  const BYTE* packed = body.Span(length);
  int size = 0;
  const unsigned char* picture = packed ? DeCompMsg(size, packed, length) : nullptr;
  if (!picture || size <= 0) return "the verification picture does not decompress";
  // The size has to be tested before the copy, because the store has a fixed size.
  if (size > CODE_IMAGE_SIZE) return "the verification picture is larger than its store";
  if (!g_pGameData) return "there is no game data";
  g_pGameData->SetCodeImage(picture, size);
  g_pGameData->SetCodeImageSize(size);
  return nullptr;
}

void AlertWrongCode(const char* text) {
  // The caller must already have counted the current error. From the fourth on, the alert has the
  // code that follows a lock instead of a plain OK.
  if (g_LoginState.nCodeErrorCount < kCodeErrorsBeforeLock) {
    LoginAlert(text);
  } else {
    LoginAlert(kLockedText, MB_LOCKED_QUIT, kLockedQuitType);
  }
}

}  // namespace

// Byte 0 of recog selects the case. Cases 1 and 2 count an error before anything else can fail, so
// a wrong answer counts even if its new picture is dropped. Case 3 only changes the picture and
// counts nothing.
void CGameControl::MSG_Login_CodeGenInfo(const SMsg& msg) {
  if (msg.nLength > kMaxCodePicturePayload) return;
  switch (RecogByte0(msg.head)) {
    case 1:  // wrong answer, and a new picture
      g_LoginState.nCodeErrorCount++;
      if (const char* why = StoreCodePicture(msg)) return MsgDropped(why);
      // The account window gets 3 for a picture after an error and 4 for a plain new one.
      PostWnd(LOGIN_ACCOUNT_WND, 3);
      AlertWrongCode(kWrongPictureText);
      return;
    case 2:  // wrong answer
      g_LoginState.nCodeErrorCount++;
      AlertWrongCode(kWrongAnswerText);
      return;
    case 3:  // a new picture
      if (const char* why = StoreCodePicture(msg)) return MsgDropped(why);
      PostWnd(LOGIN_ACCOUNT_WND, 4);
      return;
    default:
      return;
  }
}

void CGameControl::MSG_Query_PT(const SMsg& msg) {
  // Sent first and for every sub-type, so the login buttons react even when the question itself is
  // unknown or dropped.
  PostWnd(LOGIN_ANSWERED, kButtonsOnly);
  ByteReader body = msg.Body();
  const int length = body.Remaining();
  // This points into the body of the message, so the windows may use it only while the message is
  // being handled.
  const intptr_t bytes = reinterpret_cast<intptr_t>(body.Span(length));
  switch (RecogByte1(msg.head)) {
    case 0:  // the digit positions of the password token
      PostWnd(LOGIN_TOKEN, length, bytes);
      return;
    case 1: {  // a challenge for the token
      // One byte more than fits, so that a character cut at the limit is seen whole and left out.
      char challenge[kMaxChallenge + 2];
      // The buffer holds 64 bytes and the final zero. Longer text is cut here first, then to 63
      // bytes on a character border.
      snprintf(challenge, sizeof challenge, "%s", msg.BodyText(kMaxChallenge + 1).c_str());
      CutGbkString(challenge, kMaxChallenge);
      // The size of the prompt already counts its final zero and the two characters of %s, so a
      // challenge of 63 bytes fits with two bytes to spare.
      char text[sizeof kChallengePrompt + kMaxChallenge];
      snprintf(text, sizeof text, kChallengePrompt, challenge);
      CMsgBoxMgr::PopEditBox(text, MB_INPUT_TO_LOGIN, LOGIN_CHALLENGE_ANSWER, 0, false, kChallengeAnswerLimit, 0, 0,
                             0);
      return;
    }
    case 2:  // the security card's coordinates
      PostWnd(LOGIN_SAFE_CARD, length, bytes);
      return;
    case 3:  // the security card's result: uses, days and security factor
      // A shorter body is dropped before the window can read past its end.
      if (length < kCardResultBytes) return MsgDropped("the security card's result is shorter than its three numbers");
      PostWnd(LOGIN_SAFE_CARD_RESULT, length, bytes);
      return;
    default:
      return;
  }
}

void CGameControl::MSG_Query_Reserve(const SMsg&) {
  // Asks for the last digits of the card; the limit of 6 matches the prompt.
  CMsgBoxMgr::PopEditBox(kCardNumberPrompt, MB_INPUT_TO_LOGIN, LOGIN_CARD_NUMBER, 0, false, kCardNumberLimit, 0, 0, 0);
}

void CGameControl::MSG_Authen_NeedFullInfo(const SMsg& msg) {
  if (msg.BodyLength() == 0) return;
  // The body is copied into a string to get a terminated text. That copy ends with this function,
  // so the window must not keep the pointer.
  const std::string text = msg.BodyText();
  PostWnd(LOGIN_AUTHEN, 0, reinterpret_cast<intptr_t>(text.c_str()));
}

// ---- server groups and the hand-over ----------------------------------------------------------

void CGameControl::MSG_ServerPlayerNum(const SMsg& msg) {
  if (!g_pGameData) return;
  // All loads are reset first, so a group missing from the message shows 0 and not its earlier
  // load.
  for (int i = 0; i < MAX_SERVER_GROUP; i++) g_pGameData->SetGroupLoad(i, 0);
  const std::string body = msg.BodyText();
  int pos = 0;
  char name[GROUP_NAME_SIZE];
  int load = 0;
  // The body is a row of name and load pairs, such as "Alpha/120/Beta/45". The loop ends at the
  // first pair that is not complete, and earlier pairs keep their effect.
  while (GetSlashField(body.c_str(), pos, name) && GetSlashFieldInt(body.c_str(), pos, load, true)) {
    for (int i = 0; i < MAX_SERVER_GROUP; i++) {
      // The server may use either the group's name or its nickname. The first group that matches
      // takes the load.
      if (strcmp(name, g_pGameData->GetGroupName(i)) == 0 || strcmp(name, g_pGameData->GetGroupNick(i)) == 0) {
        g_pGameData->SetGroupLoad(i, load);
        break;
      }
    }
  }
  PostWnd(LOGIN_GROUP_LOADS);
}

namespace {

// The paid-time notice of a hand-over: the first rule whose value is set.
struct SNoticeRule {
  // Picks the rule's value out of the header. The entries are lambdas without captures, which is
  // why they fit a plain function pointer.
  int (*pfnValue)(const MsgHeader& h);
  int nMinimum;        // the rule applies from this value up
  const char* szText;  // with %d for the value, or without
};
// Order matters. For the same value the rule with minimum 2 stands before the one with minimum 1,
// so 5 days show the number and 1 day shows "expires today". Days come before hours.
const SNoticeRule kHandOverNotices[] = {
    {[](const MsgHeader& h) { return int{h.param3}; }, 1, "您享受IP授权服务"},
    {[](const MsgHeader& h) { return h.recog & 0xFFFF; }, 2, "您的账户所剩余的天数：%d天"},
    {[](const MsgHeader& h) { return h.recog & 0xFFFF; }, 1, "您的付费将于今天到期！"},
    {[](const MsgHeader& h) { return int{h.param1}; }, 2, "当前IP所剩余的天数：%d天"},
    {[](const MsgHeader& h) { return int{h.param1}; }, 1, "当前IP的付费将于今天到期！"},
    {[](const MsgHeader& h) { return (h.recog >> 16) & 0xFFFF; }, 1, "你的账户所剩余的时间：%d小时"},
    {[](const MsgHeader& h) { return int{h.param2}; }, 1, "当前IP所剩余的时间：%d小时"},
};

std::string HandOverNotice(const MsgHeader& h) {
  for (const SNoticeRule& rule : kHandOverNotices) {
    // Example: param3 and param1 are 0 and recog is 0x00030000. Its low word is 0, so the day
    // rules fail, and the high word gives 3 hours.
    const int value = rule.pfnValue(h);
    if (value < rule.nMinimum) continue;
    char text[128];
    // The value is passed to the texts without %d as well; snprintf ignores an extra argument.
    snprintf(text, sizeof text, rule.szText, value);
    return text;
  }
  return std::string();
}

}  // namespace

// The paid-time notice is shown after the character selection replaced the
// login screen, which closes every open box.
void CGameControl::MSG_Login_CharServer(const SMsg& msg) {
  // The selection is no longer pending, whether or not the hand-over below succeeds.
  g_LoginState.bGroupSelectPending = false;
  HandOverToCharacterServer(msg);
  const std::string notice = HandOverNotice(msg.head);
  if (!notice.empty()) LoginAlert(notice.c_str());
}

// Reads the address, port and session, stores them, and moves the connection to the new server.
// The length and all three fields are checked before anything is stored, so a bad message leaves
// the present connection and data untouched.
void CGameControl::HandOverToCharacterServer(const SMsg& msg) {
  const std::string body = msg.BodyText();
  if (body.size() > static_cast<size_t>(kMaxHandOverBody)) {
    MsgDropped("the character server's address is longer than its field");
    return;
  }
  int pos = 0;
  char address[32];
  int port = 0;
  unsigned session = 0;
  if (!GetSlashField(body.c_str(), pos, address) || !GetSlashFieldInt(body.c_str(), pos, port, true) ||
      !GetSlashFieldU(body.c_str(), pos, session)) {
    MsgDropped("the character server's address, port or session is missing");
    return;
  }
  if (!g_pGameData) return;
  // Must run before the values are stored, because what it leaves in them is used both for the
  // game data and for the connection.
  KeepDevelopmentServer(address, static_cast<int>(sizeof address), port);
  g_pGameData->SetServerIp(address);
  g_pGameData->SetServerPort(port);
  g_pGameData->SetCharServerIp(address);
  g_pGameData->SetCharServerPort(port);
  // The session arrives unsigned and is stored as an int. Large values may look negative there, so
  // it should be compared as a bit pattern and not by size.
  g_pGameData->SetLoginSession(static_cast<int>(session));
  if (g_pGameNet) {
    g_pGameNet->Close(0);
    // The wait lies between closing the old connection and opening the new one and blocks the
    // calling thread for a full second. The server must be set before Connect.
    Sleep(kHandOverWaitMs);
    g_pGameNet->SetServer(0, address, port);
    g_pGameNet->Connect(0, false);
  }
  PostWnd(GAMESTATE_SELECT);
}

// ---- account services ----------------------------------------------------------

void CGameControl::MSG_Create_Account_Success(const SMsg& msg) {
  PostWnd(LOGIN_REGISTERED);
  // A message with nothing after the header gets the short text, one with a body the long one.
  LoginAlert(msg.nLength == MsgHeader::kSize ? kAccountCreatedShort : kAccountCreatedLong);
}

void CGameControl::MSG_Create_Account_Fail(const SMsg& msg) {
  // Reasons outside the table show nothing, since this table has no general row.
  PlayReply(FindLoginReply(kCreateAccountFailures, RecogByte0(msg.head), RecogByte1(msg.head)));
}

void CGameControl::MSG_Password_Change_Ok(const SMsg&) { LoginAlert(kPasswordChangedText); }

void CGameControl::MSG_Password_Change_Fail(const SMsg& msg) {
  PlayReply(FindLoginReply(kPasswordChangeFailures, RecogByte0(msg.head), RecogByte1(msg.head)));
}

void CGameControl::MSG_Username_Info(const SMsg& msg) {
  // The busy answer needs only its first byte to be 255, while the table compares the whole field.
  // A value such as 0x01FF would match no row, so it is caught here.
  if (RecogByte0(msg.head) == 255) {
    LoginAlert(kBusyText);
    return;
  }
  // Sub-reason 0 is only a filler, because both rows accept any. Values other than 1 and 2 show
  // nothing.
  PlayReply(FindLoginReply(kUsernameAnswers, msg.head.recog, 0));
}

// ---- the end of the road ----------------------------------------------------------

void CGameControl::MSG_User_Full(const SMsg&) {
  // The connection is closed first, then the open boxes are cleared, and the alert comes last.
  // Clearing after the alert would remove it as well. Its OK leads back to the login.
  if (g_pGameNet) g_pGameNet->Close(0);
  CMsgBoxMgr::ClearAllExistMsgBox();
  LoginAlert(kServerFullText, MB_BACK_TO_LOGIN);
}

void CGameControl::MSG_Error_Login(const SMsg&) {
  if (g_pGameNet) g_pGameNet->Close(0);
  CMsgBoxMgr::ClearAllExistMsgBox();
  LoginAlert(kAccountUnusableText, MB_BACK_TO_LOGIN);
}

void CGameControl::MSG_Connect_Error(const SMsg&) {
  // The connection is not closed here, unlike in the two handlers above; only the open boxes make
  // way for the alert.
  CMsgBoxMgr::ClearAllExistMsgBox();
  LoginAlert(kConnectFailedText, MB_BACK_TO_LOGIN);
}

void CGameControl::MSG_Version_NoMatch(const SMsg&) {
  CMsgBoxMgr::ClearAllExistMsgBox();
  LoginAlert(kOldVersionText, MB_BACK_TO_LOGIN);
}

namespace {

// Here the length is 12 for every row, so handlers that need a body check for it themselves. Both
// pairs of accepted and refused messages have separate rows that lead to shared code.
const CGameControl::SMsgHandler kLoginRows[] = {
    MSG_HANDLER(465, MSG_Login_UserPwdOK, 12),
    MSG_HANDLER(466, MSG_Login_CharServer, 12),
    MSG_HANDLER(467, MSG_Create_Account_Success, 12),
    MSG_HANDLER(468, MSG_Password_Change_Ok, 12),
    MSG_HANDLER(469, MSG_Username_Info, 12),
    MSG_HANDLER(470, MSG_ServerPlayerNum, 12),
    MSG_HANDLER(472, MSG_VYRA_Login_UserPwdOK, 12),
    MSG_HANDLER(508, MSG_Query_PT, 12),
    MSG_HANDLER(527, MSG_Error_Login, 12),
    MSG_HANDLER(721, MSG_Login_UserPwdFail, 12),
    MSG_HANDLER(722, MSG_User_Full, 12),
    MSG_HANDLER(723, MSG_Create_Account_Fail, 12),
    MSG_HANDLER(724, MSG_Password_Change_Fail, 12),
    MSG_HANDLER(725, MSG_Login_CodeGenInfo, 12),
    MSG_HANDLER(728, MSG_VYRA_Login_UserPwdFail, 12),
    MSG_HANDLER(729, MSG_Authen_NeedFullInfo, 12),
    MSG_HANDLER(2808, MSG_Query_Reserve, 12),
    MSG_HANDLER(65501, MSG_Version_NoMatch, 12),
    MSG_HANDLER(kMsgConnectError, MSG_Connect_Error, 12),
};

}  // namespace

// The row count comes from the array size, so a handler added above is included without further
// changes.
const CGameControl::SMsgTable kLoginMsgs = {kLoginRows, sizeof kLoginRows / sizeof kLoginRows[0]};
