/*
 * Reads the love trees and lover profiles the server sends, keeps each in a fixed byte image, and
 * builds the profile and search requests in the same form. A record is a 2-byte tag, a 2-byte
 * length and the value, low bytes first; a field table maps the tag to its place in the image.
 * CLoverDataMgr walks a message and passes its cursor to a profile or tree, which reads on until
 * the next one begins. Profiles are kept by name and trees by id, and a profile's tree id links
 * the two. Bond changes are collected during the walk and announced after it.
 */
#include "model/social/LoverData.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "model/chat/ZerbOrvek.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/game/GlobalData.h"
#include "engine/game/RootPost.h"
#include "net/GameControl.h"
#include "net/NetLog.h"
#include "platform/bytes/ByteReader.h"
#include "platform/win32/Clock.h"
#include "world/Character.h"

namespace {

constexpr int kRecordHeader = 4;
constexpr int kLoverNoticeKind = 4;
constexpr DWORD kLoverNoticeColour = 251;

// The tag and length of the record at the cursor; false when its header or
// its value would run past what remains.
bool PeekRecord(const BYTE* cursor, int remaining, int& tag, int& length) {
  // Nothing is consumed, so the loops can also use this to look at the next tag before taking it.
  // An empty value is a valid record of 4 bytes. With 10 bytes remaining a length of 6 fits (4 + 6
  // = 10) and a length of 7 does not.
  if (!cursor || remaining < kRecordHeader) return false;
  ByteReader r(cursor, remaining);
  tag = r.U16();
  length = r.U16();
  return kRecordHeader + length <= remaining;
}

void PushNotice(const char* text) {
  if (g_pGlobalData) g_pGlobalData->m_TalkMgr.PushLineMsg(kLoverNoticeKind, text, kLoverNoticeColour);
}

const char* OwnCharacterName() { return g_pCharacter ? g_pCharacter->GetName() : ""; }

// The table of a record layout from {tag, place, width, text} rows.
struct SFieldRow {
  int tag, place, width;
  bool text;
};

// A text gives up its last byte to the closing zero: a width of 16 becomes a wMax of 15, so Fill
// never writes the sixteenth byte. Tags without a row are not touched and keep the width 0 of the
// zeroed table, which Fill and the profile's readers take as "no such field".
template <int Tags, size_t N>
void FillTable(SFieldPlace (&table)[Tags], const SFieldRow (&rows)[N]) {
  for (const SFieldRow& row : rows) {
    table[row.tag].wPlace = static_cast<WORD>(row.place);
    table[row.tag].wMax = static_cast<WORD>(row.text ? row.width - 1 : row.width);
    table[row.tag].bText = row.text;
  }
}

}  // namespace

// ---- the record image ----

template <int Size, int Tags>
int CTaggedRecord<Size, Tags>::Fill(const SFieldPlace (&table)[Tags], int tag, const BYTE* value, int length) {
  // An unknown tag leaves the image as it was. Otherwise the result is the number of bytes stored,
  // which can be less than length.
  if (tag < 0 || tag >= Tags || table[tag].wMax == 0) return 0;
  const SFieldPlace& field = table[tag];
  int n = std::max(0, std::min(length, static_cast<int>(field.wMax)));
  if (field.bText && value && n < length) {
    // A text too long for its field keeps only whole characters.
    int whole = 0;
    // Seventeen bytes of two-byte characters meant for a field of 15 keep 14, because the eighth
    // character would end at 16. A lead byte with nothing after it in the value counts as one
    // byte.
    while (whole < n) {
      const int step = IsGbkLead(value[whole]) && whole + 1 < length ? 2 : 1;
      if (whole + step > n) break;
      whole += step;
    }
    n = whole;
  }
  // The whole field is cleared first, so a shorter value leaves no tail of the old one and a short
  // number reads with zero high bytes. ClearText relies on this, passing no value at all.
  std::memset(m_Bytes + field.wPlace, 0, field.wMax);
  if (n > 0 && value) std::memcpy(m_Bytes + field.wPlace, value, static_cast<size_t>(n));
  return n;
}

template <int Size, int Tags>
DWORD CTaggedRecord<Size, Tags>::U32At(int place) const {
  ByteReader r(m_Bytes, Size);
  r.Seek(place);
  return r.U32();
}

template <int Size, int Tags>
WORD CTaggedRecord<Size, Tags>::U16At(int place) const {
  ByteReader r(m_Bytes, Size);
  r.Seek(place);
  return r.U16();
}

// The member bodies are in this source file, not in the header, so each size in use has to be
// instantiated here. The last tree field ends at 273 + 512 = 785 and the last profile field at 972
// + 4 = 976, so both images hold their fields; a field added at the end has to stay within these
// sizes.
template class CTaggedRecord<788, 23>;
template class CTaggedRecord<976, 307>;

// ---- the love tree ----

const char* const CLoveTreeData::kWeatherTexts[9] = {"晴朗", "暴雨", "严寒", "飓风", "酷晒", "沼气", "天火", "地震", "蝗灾"};
const char* const CLoveTreeData::kConditionTexts[9] = {"正常", "涝灾", "霜冻", "枝干倾斜", "干旱",
                                                        "毒化", "灼热", "根基散裂", "枝干侵蚀"};
const char* const CLoveTreeData::kStageTexts[7] = {"枯萎之树", "树种", "树苗", "稚嫩小树", "挺拔的树", "繁茂大树", "爱情之树"};

const SFieldPlace (&CLoveTreeData::InitLoveTreeFieldTable())[kTagCount] {
  // Built on the first call and shared by all trees afterwards. The places must not overlap, since
  // Fill clears a field's full width before writing.
  static const auto table = [] {
    struct STable {
      SFieldPlace places[kTagCount];
    } t{};
    const SFieldRow rows[] = {
        {TAG_ID, 0, 4, false},          {TAG_STAGE, 4, 4, false},       {TAG_CREATED, 8, 4, false},
        {TAG_WATER, 12, 2, false},      {TAG_WATER_NEED, 14, 2, false}, {TAG_BAR3, 16, 2, false},
        {TAG_BAR3_MAX, 18, 2, false},   {TAG_BAR2, 20, 2, false},       {TAG_BAR2_MAX, 22, 2, false},
        {TAG_CONDITION, 24, 4, false},  {TAG_VALUE12, 28, 2, false},    {TAG_OWNER1, 30, 16, true},
        {TAG_OWNER2, 46, 16, true},     {TAG_TEXT1, 62, 64, true},      {TAG_VALUE2, 128, 4, false},
        {TAG_VALUE16, 132, 4, false},   {TAG_CONSIGN_END, 136, 4, false}, {TAG_OVER_WATER, 140, 2, false},
        {TAG_COUNT18, 142, 2, false},   {TAG_CONSIGNED, 144, 1, false}, {TAG_STATUS, 145, 64, true},
        {TAG_REPLY, 209, 64, true},     {TAG_DISASTER, 273, 512, true},
    };
    FillTable(t.places, rows);
    return t;
  }();
  return table.places;
}

CLoveTreeData::CLoveTreeData() {
  // A new tree carries the present time as its creation time until a record with that tag replaces
  // it. The bytes are laid out low first, the order in which the server's numbers are stored.
  const DWORD now = static_cast<DWORD>(platform::Clock().UnixTime());
  const BYTE bytes[4] = {static_cast<BYTE>(now), static_cast<BYTE>(now >> 8), static_cast<BYTE>(now >> 16),
                         static_cast<BYTE>(now >> 24)};
  Fill(InitLoveTreeFieldTable(), TAG_CREATED, bytes, 4);
}

DWORD CLoveTreeData::GetValue(ETag tag) const {
  // The field's width chooses the read, so this suits the number tags; a text tag would give just
  // its first byte.
  const SFieldPlace& f = InitLoveTreeFieldTable()[tag];
  if (f.wMax == 4) return U32At(f.wPlace);
  if (f.wMax == 2) return U16At(f.wPlace);
  return m_Bytes[f.wPlace];
}

const char* CLoveTreeData::GetText(ETag tag) const { return TextAt(InitLoveTreeFieldTable()[tag].wPlace); }

void CLoveTreeData::ClearText(ETag tag) { Fill(InitLoveTreeFieldTable(), tag, nullptr, 0); }

bool CLoveTreeData::InitialData(const BYTE*& cursor, int& remaining) {
  if (!cursor || remaining <= 0) return false;
  int tag = 0, length = 0;
  while (PeekRecord(cursor, remaining, tag, length)) {
    Fill(InitLoveTreeFieldTable(), tag, cursor + kRecordHeader, length);
    cursor += kRecordHeader + length;
    remaining -= kRecordHeader + length;
    int next = 0, nextLength = 0;
    // The check comes after a record has been taken, so the tree's own id does not stop the loop
    // but the id of the next tree does. The cursor is then left on that id for the caller.
    if (!PeekRecord(cursor, remaining, next, nextLength) || next == TAG_ID) break;
  }
  // What remains here is either the next tree's record, which is kept for the caller, or a broken
  // one. The broken rest is used up whole, so that the caller's loop comes to its end.
  if (remaining > 0 && !PeekRecord(cursor, remaining, tag, length)) {
    LogDroppedFrame("tree record of %d bytes runs past its data", remaining);
    cursor += remaining;
    remaining = 0;
  }
  if (!m_bNotified) {
    char notice[512];
    const DWORD condition = GetValue(TAG_CONDITION);
    // A tree without water counts as withered, whatever its condition says. Otherwise conditions 1
    // to 8 pick the weather and damage texts; entry 0 is the normal state and gives no notice.
    if (GetValue(TAG_WATER) == 0) {
      std::snprintf(notice, sizeof notice,
                    "%s和%s的树宝宝由于生命耗尽，已经枯萎，你们的树宝宝已离你们而去，目前只能找龙隐村门口的凯罗尔(157,144)将其砍伐",
                    GetText(TAG_OWNER1), GetText(TAG_OWNER2));
      PushNotice(notice);
    } else if (condition >= 1 && condition <= 8) {
      std::snprintf(notice, sizeof notice,
                    "%s和%s的树宝宝碰到了%s，正遭受%s，赶快去太极平原龙隐村西南口，找柏伦(153,144)谈谈吧。",
                    GetText(TAG_OWNER1), GetText(TAG_OWNER2), kWeatherTexts[condition], kConditionTexts[condition]);
      PushNotice(notice);
    }
  }
  // Set even when there was nothing to tell, so later updates of the same tree push no notice
  // while the flag stands.
  m_bNotified = true;
  return true;
}

// ---- the profile ----

const SFieldPlace (&CLoverData::InitLoverFieldTable())[kTagCount] {
  // The rows follow the places in the image, not the tags. Tag 64 ends at 970 and tag 7 starts at
  // 972, so two bytes between them belong to no field.
  static const auto table = [] {
    struct STable {
      SFieldPlace places[kTagCount];
    } t{};
    const SFieldRow rows[] = {
        {0, 0, 16, true},      {2, 16, 32, true},     {3, 48, 32, true},     {4, 80, 32, true},
        {6, 112, 4, false},    {8, 116, 1, false},    {9, 117, 1, false},    {10, 118, 1, false},
        {1, 119, 1, false},    {100, 120, 16, true},  {101, 136, 32, true},  {102, 168, 16, true},
        {103, 184, 128, true}, {104, 312, 128, true}, {105, 440, 32, true},  {106, 472, 32, true},
        {200, 504, 16, true},  {201, 520, 16, true},  {202, 536, 16, true},  {203, 552, 16, true},
        {204, 568, 50, true},  {205, 618, 50, true},  {206, 668, 50, true},  {207, 718, 50, true},
        {208, 768, 50, true},  {209, 818, 50, true},  {210, 868, 50, true},  {11, 918, 1, false},
        {12, 919, 1, false},   {300, 920, 16, true},  {301, 936, 2, false},  {302, 938, 2, false},
        {303, 940, 4, false},  {304, 944, 4, false},  {305, 948, 4, false},  {306, 952, 4, false},
        {60, 956, 4, false},   {61, 960, 4, false},   {62, 964, 2, false},   {63, 966, 2, false},
        {64, 968, 2, false},   {7, 972, 4, false},
    };
    FillTable(t.places, rows);
    return t;
  }();
  return table.places;
}

void CLoverData::ClearFields() { std::memset(m_Bytes, 0, sizeof m_Bytes); }

bool CLoverData::IsEmptyFields() const {
  const SFieldPlace (&table)[kTagCount] = InitLoverFieldTable();
  // The fields with tags 100 to 299 are all texts, so a first byte of zero means an empty one. A
  // birthday alone does not make the profile count as filled in.
  for (int tag = 100; tag < 300; tag++) {
    if (tag == TAG_BIRTHDAY || table[tag].wMax == 0) continue;
    if (m_Bytes[table[tag].wPlace] != 0) return false;
  }
  return true;
}

int CLoverData::SetField(int tag, const void* value, int length) {
  // The bond list has no place in the image and is refused with -1, as is a tag out of range; a
  // tag in range but without a field gives 0 from Fill.
  if (tag == TAG_BOND_LIST || tag < 0 || tag >= kTagCount) return -1;
  // A negative length means that value is a zero-terminated string; with a null value it clears
  // the field.
  if (length < 0) length = value ? static_cast<int>(std::strlen(static_cast<const char*>(value))) : 0;
  return Fill(InitLoverFieldTable(), tag, static_cast<const BYTE*>(value), length);
}

DWORD CLoverData::GetValue(int tag) const {
  if (tag < 0 || tag >= kTagCount) return 0;
  const SFieldPlace& f = InitLoverFieldTable()[tag];
  if (f.wMax == 4) return U32At(f.wPlace);
  if (f.wMax == 2) return U16At(f.wPlace);
  // Unlike the tree's version, this gives 0 for a field of any other width, which covers the texts
  // and the unused tags.
  return f.wMax == 1 ? m_Bytes[f.wPlace] : 0;
}

float CLoverData::GetFloat(int tag) const {
  const DWORD bits = GetValue(tag);
  float value = 0.0f;
  // The field holds the bits of a float, so they are copied as they are; a cast would convert the
  // whole number instead.
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

const char* CLoverData::GetText(int tag) const {
  if (tag < 0 || tag >= kTagCount || InitLoverFieldTable()[tag].wMax == 0) return "";
  return TextAt(InitLoverFieldTable()[tag].wPlace);
}

bool CLoverData::InitialData(const BYTE*& cursor, int& remaining, CLoverDataMgr* owner) {
  if (!cursor || remaining <= 0) return false;
  const SFieldPlace (&table)[kTagCount] = InitLoverFieldTable();
  bool announce = false;
  int tag = 0, length = 0;
  while (PeekRecord(cursor, remaining, tag, length)) {
    // The cursor stays on the list, so CLoverDataMgr::InitialData meets it next and handles it
    // there.
    if (tag == TAG_BOND_LIST) return false;  // the bond list ends the section unread
    const BYTE* value = cursor + kRecordHeader;
    if (tag < kTagCount && table[tag].wMax > 0) {
      if (tag == TAG_TREE_ID || tag == TAG_BOND_KIND) {
        // A value shorter than 4 bytes is widened with zeros so that it compares properly with the
        // stored number. The comparison has to come before Fill, which overwrites the old value.
        BYTE bytes[4] = {};
        std::memcpy(bytes, value, static_cast<size_t>(std::min(length, 4)));
        ByteReader r(bytes, 4);
        const DWORD next = r.U32(), current = GetValue(tag);
        // A profile that changes to another tree takes its former tree out of the manager. Search
        // results are read without an owner and so remove nothing.
        if (tag == TAG_TREE_ID && next != current && owner) owner->RemoveTree(current);
        if (tag == TAG_BOND_KIND && next != current) announce = true;
      }
      Fill(table, tag, value, length);
    }
    cursor += kRecordHeader + length;
    remaining -= kRecordHeader + length;
    int next = 0, nextLength = 0;
    // A second name starts the next profile. This profile's own name was already taken before the
    // check.
    if (!PeekRecord(cursor, remaining, next, nextLength) || next == TAG_NAME) break;
  }
  if (remaining > 0 && !PeekRecord(cursor, remaining, tag, length)) {
    LogDroppedFrame("lover record of %d bytes runs past its data", remaining);
    cursor += remaining;
    remaining = 0;
  }
  // Held back until all fields are read, because OnAddLover words its message by the bond kind now
  // in the record.
  if (announce && owner) owner->OnAddLover(GetName());
  return true;
}

std::string CLoverData::ProfileBody() const {
  constexpr size_t kRequestArea = 1024;
  std::string body;
  const SFieldPlace (&table)[kTagCount] = InitLoverFieldTable();
  for (int tag = TAG_PROFILE_FIRST; tag <= TAG_PROFILE_LAST; tag++) {
    if (table[tag].wMax == 0) continue;
    const char* text = TextAt(table[tag].wPlace);
    const size_t n = strnlen(text, table[tag].wMax);
    // A text that would pass the 1024 bytes ends the body before its header, so the body never
    // holds half a record.
    if (body.size() + kRecordHeader + n > kRequestArea) break;
    // Five bytes of text under tag 201 go out as 201, 0, 5, 0 and then the text. An empty text
    // still gets its header, with length 0.
    body += static_cast<char>(tag & 0xFF);
    body += static_cast<char>(tag >> 8);
    body += static_cast<char>(n & 0xFF);
    body += static_cast<char>(n >> 8);
    body.append(text, n);
  }
  return body;
}

void CLoverData::PacketAndSendData() const {
  if (!g_pGameControl) return;
  const std::string body = ProfileBody();
  g_pGameControl->SEND_Lover_Function(0, nullptr, reinterpret_cast<const BYTE*>(body.data()), static_cast<int>(body.size()));
}

void CLoverData::SendBeYourLover() const {
  if (!g_pGameControl) return;
  const char* name = GetName();
  g_pGameControl->SEND_Lover_Function(2, nullptr, reinterpret_cast<const BYTE*>(name), static_cast<int>(strnlen(name, 15)));
}

int CLoverData::ConstellationNumber(const char* birthday) {
  if (!birthday || std::strlen(birthday) != 8) return 0;
  // Month and day become one number, and the year is left out: "19900320" gives 320. That is past
  // 218 but not past 320, so the result is 2. Only the length of the text is checked, not that it
  // holds digits.
  const int v = ((birthday[4] - '0') * 10 + (birthday[5] - '0')) * 100 + (birthday[6] - '0') * 10 + (birthday[7] - '0');
  constexpr int kEnds[11] = {218, 320, 420, 520, 621, 722, 822, 922, 1022, 1121, 1221};
  // Sign 12 runs across the new year, so it takes the days before 01.20 here and those after 12.21
  // at the end.
  if (v < 120) return 12;
  for (int i = 0; i < 11; i++) {
    if (v <= kEnds[i]) return i + 1;
  }
  return 12;
}

const char* CLoverData::GetConstellation(const char* birthday) {
  static const char* const kNames[13] = {"",
                                         "水瓶座 01.20-02.18", "双鱼座 02.19-03.20", "白羊座 03.21-04.20",
                                         "金牛座 04.21-05.20", "双子座 05.21-06.21", "巨蟹座 06.22-07.22",
                                         "狮子座 07.23-08.22", "处女座 08.23-09.22", "天秤座 09.23-10.22",
                                         "天蝎座 10.23-11.21", "射手座 11.22-12.21", "魔羯座 12.22-01.19"};
  return kNames[ConstellationNumber(birthday)];
}

const char* CLoverData::GetZodiac(const char* birthday) {
  static const char* const kAnimals[12] = {"鼠", "牛", "虎", "兔", "龙", "蛇", "马", "羊", "猴", "鸡", "狗", "猪"};
  if (!birthday) return "";
  const int year = std::atoi(std::string(birthday, strnlen(birthday, 4)).c_str());
  // The count starts at 1900, a year of the rat: 1990 gives 90 % 12 = 6, the horse. An earlier
  // year with a negative remainder gives an empty text. Only the calendar year counts, not the
  // date of the lunar new year.
  const int r = (year - 1900) % 12;
  return r < 0 ? "" : kAnimals[r];
}

// ---- the search condition ----

void SearchCondition::Reset() {
  m_byField1 = 0;
  m_byGender = 3;
  m_wAgeRange = 0;
  m_wConstellations = 0xFFFF;
  m_strProvince.clear();
  // The high byte is the upper end and the low byte the lower one: 0x63 is 99, so the range runs
  // from 1 to 99.
  m_wRange7 = m_wRange8 = 0x6301;
  m_strName.clear();
  m_byJob = m_byNoble = 0;
  m_wLevelRange = 0;
}

void SearchCondition::SetConstellation(int n) {
  // Each sign has its own bit: sign 3 gives 0x0004. Any number outside 1 to 12 sets all bits, the
  // same value Reset uses.
  m_wConstellations = n >= 1 && n <= 12 ? static_cast<WORD>(1u << (n - 1)) : 0xFFFF;
}

namespace {

// A name or region as the search sends it: at most a name's 15 bytes, cut
// before a character that would not fit whole.
std::string NameText(const std::string& text) {
  constexpr int kNameBytes = 15;
  std::string cut = text;
  cut.resize(static_cast<size_t>(CutGbkString(cut.data(), kNameBytes)));
  return cut;
}

// A choice read as a number: its leading digits (after blanks), 0 for none.
int ChoiceNumber(const char* text) { return text ? std::max(0, std::atoi(text)) : 0; }

}  // namespace

WORD SearchCondition::AgeRange(const char* low, const char* high) {
  constexpr int kAnyLow = 0, kAnyHigh = 99;
  // An end that is null or "不限" falls back to its limit, so two open ends give 0x6300. From 18 to
  // 25 gives 0x1912, with 25 in the high byte.
  const int from = low && std::strcmp(low, "不限") != 0 ? ChoiceNumber(low) : kAnyLow;
  const int to = high && std::strcmp(high, "不限") != 0 ? ChoiceNumber(high) : kAnyHigh;
  return static_cast<WORD>(((to & 0xFF) << 8) | (from & 0xFF));
}

WORD SearchCondition::ChoiceRange(const char* from, const char* to) {
  constexpr WORD kUnchosen = 0x6464;
  const int a = ChoiceNumber(from), b = ChoiceNumber(to);
  // One end left unchosen makes the whole range unchosen. From 3 to 7 gives 0x0703; the ends are
  // not swapped when they come the wrong way round.
  if (a == 0 || b == 0) return kUnchosen;  // "请选择" reads as 0
  return static_cast<WORD>(((b & 0xFF) << 8) | (a & 0xFF));
}

std::string SearchCondition::SearchBody() const {
  std::string body;
  const auto record = [&body](int tag, const std::string& value) {
    // The second byte is the tag's high byte, which is 0 as the tags here go no higher than 12.
    body += static_cast<char>(tag);
    body += '\0';
    body += static_cast<char>(value.size() & 0xFF);
    body += static_cast<char>(value.size() >> 8);
    body += value;
  };
  const auto u16 = [](WORD v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; };
  const auto u8 = [](BYTE v) { return std::string(1, static_cast<char>(v)); };
  // The low word goes first, so the two halves together form one 4-byte number in the same byte
  // order as the others.
  record(0, u16(static_cast<WORD>(m_dwStart)) + u16(static_cast<WORD>(m_dwStart >> 16)));
  record(1, u8(m_byField1));
  record(2, u8(m_byGender));
  record(3, u8(m_byOnline));
  record(4, u16(m_wAgeRange));
  record(5, u16(m_wConstellations));
  record(7, u16(m_wRange7));
  record(8, u16(m_wRange8));
  record(6, NameText(m_strProvince));
  record(9, NameText(m_strName));
  record(10, u8(m_byJob));
  record(11, u8(m_byNoble));
  record(12, u16(m_wLevelRange));
  return body;
}

void SearchCondition::PacketAndSendSearch(int operation, DWORD start) {
  // Stored before the connection is checked, because SearchBody reads the start from the member.
  m_dwStart = start;
  if (!g_pGameControl) return;
  const std::string body = SearchBody();
  g_pGameControl->SEND_Lover_Function(operation, nullptr, reinterpret_cast<const BYTE*>(body.data()),
                                      static_cast<int>(body.size()));
}

// ---- the manager ----

void CLoverDataMgr::Clear(int) {
  for (std::string& name : m_Names) name.clear();
  for (int i = 0; i < kLists; i++) {
    m_Lists[i].results.clear();
    // With the flags back at 0, the bonds in the next lover data are taken in without being
    // announced as new.
    m_byReceived[i] = 0;
  }
  m_Trees.clear();
  m_Records.clear();
}

CLoverData* CLoverDataMgr::FindByName(const char* name) {
  if (!name || !*name) return nullptr;
  // A lookup that never adds: an unknown name gives null, whereas indexing m_Records, as
  // InitialData does, creates the profile.
  auto found = m_Records.find(name);
  return found == m_Records.end() ? nullptr : &found->second;
}

const CLoverData* CLoverDataMgr::FindByName(const char* name) const {
  return const_cast<CLoverDataMgr*>(this)->FindByName(name);
}

bool CLoverDataMgr::IsPartner(const char* name) const {
  // Slot 0 holds the player's own name and is left out on purpose.
  return name && *name && (m_Names[1] == name || m_Names[2] == name || m_Names[3] == name);
}

bool CLoverDataMgr::InitialData(const BYTE* body, int length) {
  struct SChange {
    std::string name;
    EBondChange kind;
  };
  // Changes wait here until the message has been read through, since a new partner's profile may
  // come after the list that names the partner.
  std::vector<SChange> changes;
  const BYTE* cursor = body;
  int remaining = body ? length : 0;
  int tag = 0, size = 0;
  while (remaining > 0) {
    if (!PeekRecord(cursor, remaining, tag, size)) {
      LogDroppedFrame("lover-data record of %d bytes runs past its block", remaining);
      break;
    }
    const char* value = reinterpret_cast<const char*>(cursor + kRecordHeader);
    if (tag == CLoverData::TAG_NAME) {
      const std::string name(value, strnlen(value, std::min(size, 15)));
      const std::string own = OwnCharacterName();
      // Slot 0 takes the first profile that bears the player's name, or simply the first one while
      // the character's name is not known yet.
      if (m_Names[0].empty() && (name == own || own.empty())) m_Names[0] = name;
      CLoverData& record = m_Records[name];
      const int before = remaining;
      record.InitialData(cursor, remaining, this);
      if (remaining == before) break;  // nothing read: no progress to make
    } else if (tag == CLoverData::TAG_BOND_LIST) {
      std::string listed[3];
      int count = 0;
      // Names are separated by zero bytes: "A", 0, "BC", 0 is read at 0 and then at 2. The last
      // name may lack its zero, as the search stops at size. An empty name still takes a place,
      // but OnAddLover ignores it.
      for (int at = 0; at < size && count < 3;) {
        const size_t n = strnlen(value + at, static_cast<size_t>(size - at));
        listed[count++].assign(value + at, n);
        at += static_cast<int>(n) + 1;
      }
      bool matched[kSlots] = {};
      for (int i = 0; i < count; i++) {
        int slot = 1;
        while (slot < kSlots && (m_Names[slot].empty() || m_Names[slot] != listed[i])) slot++;
        if (slot < kSlots) {
          matched[slot] = true;
          changes.push_back({listed[i], BOND_KEPT});
        } else {
          changes.push_back({listed[i], BOND_ADDED});
        }
      }
      for (int slot = 1; slot < kSlots; slot++) {
        // The old slots were compared with the full list beforehand, so each can be overwritten
        // now. With A, B, C held and B, D listed, B is kept, D is added, A and C are removed, and
        // the slots become B, D and empty. A removal is reported only when a profile was stored
        // under that name.
        if (!matched[slot] && !m_Names[slot].empty() && m_Records.erase(m_Names[slot]) > 0) {
          changes.push_back({m_Names[slot], BOND_REMOVED});
        }
        m_Names[slot] = slot - 1 < count ? listed[slot - 1] : std::string();
      }
      cursor += kRecordHeader + size;
      remaining -= kRecordHeader + size;
    } else {
      for (BYTE& received : m_byReceived) received = 1;
      return false;
    }
  }
  const CLoverData* own = FindByName(m_Names[0].c_str());
  // A reminder for a player of level 10 or more with a filled-in profile and no partner. It can
  // come only while the received flag is 0, so it has to stay above the loop that sets the flags.
  if (!m_byReceived[0] && g_pCharacter && !g_pCharacter->HasState(0x2000) && own && !own->IsEmptyFields() &&
      m_Names[1].empty() && m_Names[2].empty() && m_Names[3].empty() && g_pCharacter->GetLevel() > 9) {
    PushNotice("您还没有结交奥维宝贝！");
    PostWnd(853, 6, 0);
  }
  // Runs before the flags are set: on the first lover data OnAddLover therefore only records the
  // names and shares no message about bonds that already existed.
  for (const SChange& change : changes) {
    if (change.kind == BOND_ADDED) OnAddLover(change.name.c_str());
    if (change.kind == BOND_REMOVED) OnDeleteLover(change.name.c_str());
  }
  for (BYTE& received : m_byReceived) received = 1;
  return true;
}

bool CLoverDataMgr::AddSearchData(int list, const BYTE* body, int length) {
  if (list < 0 || list >= kLists) return false;
  std::vector<CLoverData>& results = m_Lists[list].results;
  const BYTE* cursor = body;
  int remaining = body ? length : 0;
  int added = 0, tag = 0, size = 0;
  CLoverData scratch;
  while (remaining > 0) {
    // Results read before a broken or unexpected record stay in the list, although the call
    // returns false.
    if (!PeekRecord(cursor, remaining, tag, size) || tag != CLoverData::TAG_NAME) return false;
    // The scratch profile is used again for each result; without this, a field missing from one
    // person would show the value of the person before.
    scratch.ClearFields();
    const int before = remaining;
    scratch.InitialData(cursor, remaining);  // results are no bonds: no announcement, no tree
    if (remaining == before) return false;
    results.push_back(scratch);
    added++;
  }
  // Posted only when this message brought less than a full page. The number sent is how many rows
  // the list's last, partly filled page has, or 0 when the pages come out even.
  if (added < kRowsPerPage) PostWnd(3084, static_cast<intptr_t>(results.size() % kRowsPerPage), 0);
  return true;
}

CLoverDataMgr::SResultList* CLoverDataMgr::ClearSearchData(int list) {
  if (list < 0 || list >= kLists) return nullptr;
  m_Lists[list].results.clear();
  m_Lists[list].wPage = 0;
  return &m_Lists[list];
}

const CLoverData* CLoverDataMgr::GetSearchResult(int list, int row) const {
  if (list < 0 || list >= kLists || row < 0) return nullptr;
  const SResultList& results = m_Lists[list];
  // A row beyond the page is refused, as it would otherwise show an entry of the next page. With 8
  // rows a page, row 3 of page 2 is entry 3 + 8 * 2 = 19.
  if (row >= results.wRowsPerPage) return nullptr;
  const size_t index = static_cast<size_t>(row) + static_cast<size_t>(results.wRowsPerPage) * results.wPage;
  return index < results.results.size() ? &results.results[index] : nullptr;
}

bool CLoverDataMgr::InitialTreeData(const BYTE* body, int length) {
  const BYTE* cursor = body;
  int remaining = body ? length : 0;
  int tag = 0, size = 0;
  while (remaining > 0) {
    if (!PeekRecord(cursor, remaining, tag, size) || tag != CLoveTreeData::TAG_ID || size < 4) return false;
    ByteReader r(cursor + kRecordHeader, size);
    // A new id creates its tree here; a known one is updated in place and keeps its notified flag,
    // so its notice is not repeated. The id record is only looked at, and tree.InitialData reads
    // it again to store it.
    CLoveTreeData& tree = m_Trees[r.U32()];
    const int before = remaining;
    tree.InitialData(cursor, remaining);
    if (remaining == before) return false;
  }
  return true;
}

CLoveTreeData* CLoverDataMgr::GetTree(int slot) {
  if (slot < 0 || slot >= kSlots || m_Names[slot].empty()) return nullptr;
  const CLoverData* record = FindByName(m_Names[slot].c_str());
  if (!record) return nullptr;
  // Leads from the slot's name to the profile and from the profile's tree id to the tree; a gap at
  // any step gives null.
  auto found = m_Trees.find(record->GetValue(CLoverData::TAG_TREE_ID));
  return found == m_Trees.end() ? nullptr : &found->second;
}

// A pointer that GetTree gave for this id must not be used afterwards.
void CLoverDataMgr::RemoveTree(DWORD id) { m_Trees.erase(id); }

void CLoverDataMgr::OnAddLover(const char* name) {
  if (!name || !*name) return;
  const CLoverData* record = FindByName(name);
  // Shared only once the first lover data has been taken in and while the partner's profile is
  // present. The name history below is updated in either case.
  if (m_byReceived[0] && record) {
    char text[256];
    std::snprintf(text, sizeof text,
                  record->GetValue(CLoverData::TAG_BOND_KIND) ? "%s与%s缔结成为\57奥维恋人呢\75" : "%s与%s缔结成为奥维宝贝了哦\65",
                  OwnCharacterName(), name);
    CZerbOrvek::ZERB_shareHappiness(1, 12, text);
  }
  if (g_pCharacter) {
    g_pCharacter->m_NameHistory.PushName(name);
    g_pCharacter->m_NameHistory.MarkName(name, CNameHistory::kLoverFlag);
  }
}

void CLoverDataMgr::OnDeleteLover(const char* name) {
  if (g_pCharacter && name) g_pCharacter->m_NameHistory.RemoveName(name);
}
