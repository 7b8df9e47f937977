// xttext: characters of a story, insertion, redraw, the host's case mappings and the version a layout was made with.
#include <unicode/uchar.h>

#include "host/app/host_app.h"
#include "host/groups/all_groups.h"
#include "host/groups/current_story.h"
#include "host/groups/doc_refs.h"
#include "host/groups/host_handles.h"
#include "host/groups/host_strings.h"
#include "host/groups/text_handles.h"
#include "sdk/byte_record.h"
#include "sdk/calls/layout_facts.h"
#include "sdk/calls/story_text.h"

namespace host {

namespace {

// Resolves a story from a handle or from the current story, then reads or changes it for the calls
// that RegisterTextCalls hands to the group registry. Which reader and which inserter are
// registered depends on the running host's version, so only one form of each is live at a time.
// Every insertion ends in InsertInto, which checks the range, changes the story and notes its
// layout as changed. Results are 0 for done and -50 for a bad argument; the case mappings add 1
// for a character they leave as it is.
model::Story* StoryOf(XTTextHandle text) { return const_cast<model::Story*>(StoryOfTextHandle(text)); }

// Kept out of line so that its call stays out of GetTextChar's quick path. It takes the handles
// whose kept story is stale, and null ones, and reads 0 when no story is found.
[[gnu::noinline]] uint16_t GetTextCharLookedUp(XTTextHandle text, int32_t offset) {
  const model::Story* story = FindStoryOfTextHandle(text);
  return story != nullptr ? story->UnitAt(offset) : 0;
}

// Called once per character by count walks: with the kept story it makes no call and saves no register.
uint16_t GetTextChar(XTTextHandle text, int32_t offset, int32_t) {
  // HoldsKeptStory is false for a null handle, so the handle is dereferenced only once it is known
  // to hold a story.
  if (HoldsKeptStory(text)) return text->found->UnitAt(offset);
  return GetTextCharLookedUp(text, offset);
}

// An offset equal to the length appends: in a story of 5 units, 5 is accepted and 6 gives -50.
// Null units pass only with a count of 0, and even that empty insertion notes the layout as
// changed. The null test on the story serves both callers, which pass on whatever they found.
XTResult InsertInto(model::Story* story, int32_t offset, int32_t count, const char16_t* units) {
  if (story == nullptr || count < 0 || (count > 0 && units == nullptr) || offset < 0 || offset > story->length()) {
    return -50;
  }
  story->Insert(offset, std::u16string_view(units, static_cast<std::size_t>(count)));
  HostApp::Current()->model().NoteChanged(story->layout);
  return 0;
}

XTResult InsertText(XTTextHandle text, int32_t offset, int32_t count, const char16_t* units, int32_t) {
  return InsertInto(StoryOf(text), offset, count, units);
}

XTResult InsertTextClassic(int32_t offset, int32_t count, const char16_t* units, int32_t) {
  return InsertInto(CurrentStory(), offset, count, units);
}

// Hosts 7 and 6 hand story characters in Mac OS Roman: a character that has no Mac OS Roman byte reads as '?',
// and a unit above 255 is no Mac OS Roman character, so an insertion holding one is refused whole.
constexpr uint16_t kNoMacRomanByte = '?';

uint16_t GetTextCharMacRoman(XTTextHandle text, int32_t offset, int32_t) {
  const model::Story* story = FindStoryOfTextHandle(text);
  if (story == nullptr || offset < 0 || offset >= story->length()) return 0;
  const char16_t unit = story->UnitAt(offset);
  // Mac OS Roman and UTF-16 agree below 0x80, so ASCII skips the conversion.
  if (unit < 0x80) return unit;
  std::string roman;
  if (!Utf16ToMacRoman(std::u16string_view(&unit, 1), &roman) || roman.size() != 1) return kNoMacRomanByte;
  // The cast to uint8_t keeps a high byte positive: é is 0x8E in Mac OS Roman and must read as
  // 142, not as a sign-extended 0xFF8E.
  return static_cast<uint8_t>(roman[0]);
}

XTResult InsertTextClassicMacRoman(int32_t offset, int32_t count, const char16_t* characters, int32_t) {
  // The count is checked before it sizes the string, since a negative one would become a huge
  // size.
  if (count < 0 || (count > 0 && characters == nullptr)) return -50;
  std::string roman(static_cast<std::size_t>(count), '\0');
  for (int32_t i = 0; i < count; ++i) {
    if (characters[i] > 0xFF) return -50;
    roman[static_cast<std::size_t>(i)] = static_cast<char>(characters[i]);
  }
  const std::u16string units = MacRomanToUtf16(roman);
  // The count passed on is that of the converted units. Nothing has been inserted before this
  // point, so a refused character leaves the story untouched.
  return InsertInto(CurrentStory(), offset, static_cast<int32_t>(units.size()), units.data());
}

// Replaces the handle's contents with the story's box ids in chain order, 8 bytes each: 3 boxes
// make 24 bytes, the third id at offset 16.
XTResult GetStoryBoxes(XTTextHandle text, int16_t, XTHandle boxes) {
  const model::Story* story = StoryOfTextHandle(text);
  if (story == nullptr || !IsMemoryBlock(boxes)) return -50;
  boxes->bytes.assign(story->boxes.size() * 8, 0);
  for (std::size_t i = 0; i < story->boxes.size(); ++i) {
    byterec::Store<int64_t>(boxes->bytes.data(), i * 8, story->boxes[i]);
  }
  return 0;
}

XTResult RedrawText(int16_t) {
  HostApp::Current()->noteCall("xttext 1375");
  return 0;
}

XTResult RedrawStory(XTTextHandle text, int32_t) {
  if (StoryOfTextHandle(text) == nullptr) return -50;
  HostApp::Current()->noteCall("xttext 1376");
  return 0;
}

// Maps one code point to one code point: 'A' (65) stores 97 and returns 0. When nothing changes,
// as for 'a', it returns 1 and leaves *out unwritten, so a caller must look at the result first.
XTResult LowerCaseOf(uint32_t c, uint32_t* out) {
  if (out == nullptr) return -50;
  const auto m = static_cast<uint32_t>(u_tolower(static_cast<UChar32>(c)));
  if (m == c) return 1;
  *out = m;
  return 0;
}

XTResult UpperCaseOf(uint32_t c, uint32_t* out) {
  if (out == nullptr) return -50;
  const auto m = static_cast<uint32_t>(u_toupper(static_cast<UChar32>(c)));
  if (m == c) return 1;
  *out = m;
  return 0;
}

XTResult NoteLowerCase(uint32_t, uint32_t) {
  HostApp::Current()->noteCall("xttext 3761");
  return 0;
}

XTResult NoteUpperCase(uint32_t, uint32_t) {
  HostApp::Current()->noteCall("xttext 3763");
  return 0;
}

// The same test as in UpperCaseOf: 1 for the characters that call would change.
uint8_t MayRaise(uint32_t c) { return static_cast<uint32_t>(u_toupper(static_cast<UChar32>(c))) != c ? 1 : 0; }
uint8_t MayLower(uint32_t c) { return static_cast<uint32_t>(u_tolower(static_cast<UChar32>(c))) != c ? 1 : 0; }

// A layout counts as made by the running host unless its file names another version.
XTResult GetLayoutCreationVersion(int32_t value, int16_t* version) {
  const model::Layout* layout = LayoutOfDocValue(value);
  if (layout == nullptr || version == nullptr) return -50;
  *version = layout->creation_version != 0                              ? layout->creation_version
             : HostApp::Current()->profile().version == HostVersion::k10 ? 0xA00
                                                                          : 0xC00;
  return 0;
}

}  // namespace

void RegisterTextCalls(GroupRegistry& groups) {
  groups.implement<xttext::GetLayoutCreationVersion>(&GetLayoutCreationVersion);
  const HostVersion version = HostApp::Current()->profile().version;
  // Hosts 7 and 6 are tested first because they need the Mac OS Roman forms. Of the rest, a modern
  // host gets the insertion by handle and the others the one into the current story.
  if (version == HostVersion::k7 || version == HostVersion::k6) {
    groups.implement<xttext::GetTextChar>(&GetTextCharMacRoman);
    groups.implement<xttext::InsertTextClassic>(&InsertTextClassicMacRoman);
  } else if (HostApp::Current()->profile().info().modern) {
    groups.implement<xttext::GetTextChar>(&GetTextChar);
    groups.implement<xttext::InsertText>(&InsertText);
  } else {
    groups.implement<xttext::GetTextChar>(&GetTextChar);
    groups.implement<xttext::InsertTextClassic>(&InsertTextClassic);
  }
  groups.implement<xttext::RedrawText>(&RedrawText);
  groups.implement<xttext::RedrawStory>(&RedrawStory);
  groups.implement<xttext::GetStoryBoxes>(&GetStoryBoxes);
  groups.implement<xttext::LowerCaseOf>(&LowerCaseOf);
  groups.implement<xttext::UpperCaseOf>(&UpperCaseOf);
  groups.implement<xttext::NoteLowerCase>(&NoteLowerCase);
  groups.implement<xttext::NoteUpperCase>(&NoteUpperCase);
  groups.implementIn<xunicodeprop::MayRaise>(compgroup::kUnicodeProp, &MayRaise);
  groups.implementIn<xunicodeprop::MayLower>(compgroup::kUnicodeProp, &MayLower);
}

}  // namespace host
