/*
 * Holds the helpers the panes share: local string editing and conversion, the XTension's string
 * list, item states, alerts, colour names and page numbers. Host text reaches a local buffer
 * mostly through GetLocalStringFromQXStringRef, and text goes the other way through HostStringOf,
 * with each function releasing the host strings it obtained. Two string functions and the menu
 * loader pick their path at compile time from the host version. GETSTRING relies on globals for
 * its resource file or table, so these must be set before it is called.
 */
#include "classic/MyLibrariesQ8/Q8_Library_CommonFunctions.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/PascalStrings.h"
#include "platform/carbon/Controls.h"
#include "platform/carbon/Resources.h"
#include "classic/MyLibrariesQ8/Q8_Legacy.h"
#include "platform/carbon/Sound.h"
#include "sdk/calls/application.h"
#include "sdk/calls/colours.h"
#include "sdk/calls/host_commands.h"
#include "sdk/calls/dialog_controls.h"
#include "sdk/calls/dialogs.h"
#include "sdk/calls/file_names.h"
#include "sdk/calls/unicode_conversion.h"
#include "sdk/calls/platform_strings.h"
#include "sdk/calls/screen.h"
#include "sdk/calls/strings.h"
#include "sdk/calls/xtensions.h"
#include "sdk/glue/xtglue.h"
#include "sdk/host_version.h"

#include "classic/editions/tk4.01_shell.h"
#include "classic/src/tk5.0_globals.h"

namespace pstr {

// Copies at most the smallest of the source size, the caller's limit and the capacity; 40 bytes
// with a limit of 31 store 31. The move allows the source to lie inside the same buffer. Cutting
// goes by bytes, so a multi-byte character can be split.
void Assign(Str255& s, std::string_view bytes, std::size_t limit) {
  const std::size_t n = std::min({bytes.size(), limit, kCapacity});
  std::memmove(s + 1, bytes.data(), n);
  s[0] = static_cast<unsigned char>(n);
}

// Adds only what still fits and drops the rest without notice. With 3 bytes held, 2 more go to
// s[4] and s[5], and the length becomes 5.
void Append(Str255& s, std::string_view bytes) {
  const std::size_t have = s[0];
  const std::size_t n = std::min(bytes.size(), kCapacity - have);
  std::memmove(s + 1 + have, bytes.data(), n);
  s[0] = static_cast<unsigned char>(have + n);
}

}  // namespace pstr

namespace {
constexpr int32_t kStringTable = 26400;
// A local string of length 0, which is just its length byte.
constexpr unsigned char kEmpty[1] = {0};
}  // namespace

// Mac OS Roman is tried first and UTF-8 only when that fails, so the bytes may be in either
// encoding and the buffer does not say which. A null string or a failed conversion leaves it
// empty.
void GetLocalStringFromQXStringRef(QXStringRef s, Str255& buffer) {
  XTCall<xtnumstr::CopyStr255>(kEmpty, buffer);
  buffer[0] = 0;
  if (s == nullptr) return;
  std::string platformString;
  if (XTCall<qxstring::ToPlatformString>(s, &platformString) != 0) return;
  // One byte more than the characters allowed, for the length byte in front.
  constexpr std::size_t kBufferSize = pstr::kFromHostCapacity + 1;
  if (!platform::PascalStrings::fromPlatformString(platformString, platform::PascalEncoding::kMacRoman, buffer,
                                                   kBufferSize) &&
      !platform::PascalStrings::fromPlatformString(platformString, platform::PascalEncoding::kUtf8, buffer,
                                                   kBufferSize)) {
    // A failed attempt may have left something behind, so the length is cleared again.
    buffer[0] = 0;
  }
}

// Goes through a temporary host string, so the result follows the same encoding rules as any other
// host text.
void GetLocalStringFromUniCharString(const char16_t* chars, int32_t count, Str255& buffer) {
  buffer[0] = 0;
  QXStringRef s = nullptr;
  if (XTCall<qxstring::FromUnicode>(chars, count, int32_t{2}, &s) != 0 || s == nullptr) return;
  GetLocalStringFromQXStringRef(s, buffer);
  XTCall<qxstring::Release>(s);
}

namespace {
// Fixed at compile time: older hosts read strings and menus from resources, the others from the
// host's tables and nibs.
constexpr bool kOlderHost = kBuildHostVersion == HostVersion::k7 || kBuildHostVersion == HostVersion::k6;
}  // namespace

// Gives string `index` of the XTension's list, cut to `maximum` characters; a negative maximum
// means no cut. On any failure the buffer is empty and the result non-zero.
XTResult GETSTRING(Str255& buffer, int16_t index, int16_t maximum) {
  buffer[0] = 0;
  if constexpr (kOlderHost) {
    // The XTension's own string list in its resource file; host 6 reads the list of its language, and a string
    // that list lacks from 26400, so that no text (the preferences file's name among them) comes out empty.
    const int16_t saved = platform::carbon::CurResFile();
    // The current resource file is shared state, so it is switched only for the lookups and set
    // back before any return.
    if (G_MYXTRESFILENUM > 0) platform::carbon::UseResFile(G_MYXTRESFILENUM);
    // The offset picks a list by adding to the base id: an offset of 3 reads list 26403 first,
    // then 26400 if that gave nothing.
    platform::carbon::GetIndString(buffer, static_cast<int16_t>(kStringTable + G_LANGUAGEOFFSET), index);
    if (buffer[0] == 0 && G_LANGUAGEOFFSET != 0) platform::carbon::GetIndString(buffer, static_cast<int16_t>(kStringTable), index);
    platform::carbon::UseResFile(saved);
    // A missing string and one that is present but empty look alike here, and both count as
    // failure.
    if (buffer[0] == 0) return -1;
    // Only the length byte changes: 40 characters with a maximum of 31 become 31, and the bytes
    // after them stay in the buffer unused.
    if (maximum >= 0 && buffer[0] > maximum) buffer[0] = static_cast<unsigned char>(maximum);
    return 0;
  }
  QXStringRef s = nullptr;
  const XTResult err = XTCall<xtxrm::GetTableString>(kStringTable, int32_t{index}, G_ResSpecRef, &s);
  if (err != 0 || s == nullptr) {
    if (s != nullptr) XTCall<qxstring::Release>(s);
    // Success without a string is turned into -1, so that a result of 0 means the buffer was
    // filled from a real host string.
    return err != 0 ? err : XTResult{-1};
  }
  GetLocalStringFromQXStringRef(s, buffer);
  XTCall<qxstring::Release>(s);
  // The caller's buffer may hold fewer than 255 characters.
  if (maximum >= 0 && buffer[0] > maximum) buffer[0] = static_cast<unsigned char>(maximum);
  return 0;
}

bool StringsAreEqual(const Str255& a, const Str255& b) {
  if constexpr (kBuildHostVersion == HostVersion::k8) {
    return platform::PascalStrings::compare(a, b) == 0;
  } else {
    return XTCall<xtnumstr::CompareStr255>(a, b) == 0;
  }
}

// Two empty strings do not count as equal: either one being empty gives false. The flags start at
// 1 and a failed test also returns false, so Compare runs only on two strings known to hold text.
bool QXStringsAreEqual(QXStringRef a, QXStringRef b) {
  uint8_t emptyA = 1;
  uint8_t emptyB = 1;
  if (XTCall<qxstring::TestEmpty>(a, &emptyA) != 0 || emptyA != 0) return false;
  if (XTCall<qxstring::TestEmpty>(b, &emptyB) != 0 || emptyB != 0) return false;
  return XTCall<qxstring::Compare>(a, b) == 0;
}

void Enable1Control(int32_t item) { XTCall<xtxdcore::SetItemState>(item, itemstate::kEnabled); }
void Disable1Control(int32_t item) { XTCall<xtxdcore::SetItemState>(item, itemstate::kDisabled); }
void Hide1Control(int32_t item) { XTCall<xtxdcore::SetItemState>(item, itemstate::kHidden); }

void SetItemsState(std::initializer_list<int32_t> items, int16_t state) {
  for (int32_t item : items) XTCall<xtxdcore::SetItemState>(item, state);
}

// Selects from 0 to 32767, the largest signed 16-bit value, which covers the whole text without
// asking for its length.
void SelectField(int32_t item) { XTCall<xtxdctledt::SelectFieldText>(item, int32_t{0}, int32_t{32767}); }

void RedrawDialog(XDWindow window) {
  XTCall<xtxdcore::RedrawDialog>();
  // The redraw call names no window; the window serves only to flush its port, so that the drawing
  // shows at once. A null window skips just the flush.
  if (window != nullptr) platform::carbon::QDFlushPortBuffer(platform::carbon::GetWindowPort(window), nullptr);
}

void LoadMenuFromNib(XDListID list, int32_t menuId, XTHandle spec) {
  if constexpr (kOlderHost) {
    // No nib: the XTension's MENU resource of that id.
    (void)spec;
    LoadDummyListWithMenu(list, static_cast<int16_t>(menuId), false);
    return;
  }
  XTMenuRec* menu = nullptr;
  XTCall<xtxrm::LoadNibMenu>(spec, menuId, &menu);
  // With no menu the list is left as it was.
  if (menu == nullptr) return;
  XTCall<xtxdctllst::FillListFromMenu>(list, menu, menuId);
  // Released only after the list has been filled from it.
  XTCall<xtxrm::ReleaseNibMenu>(menu);
}

bool IsXTensionRunning(uint32_t xtensionId) {
  const int32_t answer = XTCall<xtxtension::GetXTensionState>(xtensionId);
  // Both 0 and -1 mean not running; any other state counts as running.
  return answer != 0 && answer != -1;
}

bool IsADialogOpen() {
  xtscreenstaterec state;
  XTCall<xtscreen::GetScreenState>(&state);
  return state.modalDialogs != 0;
}

void ShowMessage(const Str255& message, const Str255& explanation, bool beep, int32_t a, int32_t b) {
  // The beep comes first and sounds even when a string cannot be made and no alert follows.
  if (beep) platform::carbon::SysBeep(5);
  QXStringRef m = HostStringOf(message);
  QXStringRef e = HostStringOf(explanation);
  if (m != nullptr && e != nullptr) {
    XTCall<xtxdcore::ShowHostAlert>(a, b, int32_t{0}, m, e, int32_t{0}, int32_t{0}, int32_t{0}, int32_t{0},
                                    int32_t{0});
  }
  // Each string is released on its own, as one may exist while the other could not be made.
  if (m != nullptr) XTCall<qxstring::Release>(m);
  if (e != nullptr) XTCall<qxstring::Release>(e);
}

void ShowValue(int32_t number) {
  Str255 text;
  pstr::Assign(text, std::to_string(number));
  if (QXStringRef s = HostStringOf(text); s != nullptr) {
    // The number has to be set before the alert below is shown. If its string cannot be made, the
    // alert still appears, without this parameter being set.
    XTCall<xterror::SetAlertParameter>(int32_t{0}, s, int32_t{0}, int32_t{0});
    XTCall<qxstring::Release>(s);
  }
  XTCall<xterror::ShowCodeAlert>(int16_t{2}, int32_t{512}, int32_t{0});
}

int16_t color_findbyname(int32_t colours, const Str255& name, int32_t flags) {
  QXStringRef s = HostStringOf(name);
  // Without a host string the search is skipped and -1 returned.
  if (s == nullptr) return -1;
  const int16_t id = XTCall<xtcolor::FindColorByName>(colours, s, flags);
  XTCall<qxstring::Release>(s);
  return id;
}

void color_getstring(int32_t colours, int16_t id, int32_t flags, Str255& buffer) {
  buffer[0] = 0;
  QXStringRef s = nullptr;
  if (XTCall<xtcolor::GetColorName>(colours, id, flags, int32_t{0}, &s) == 0) GetLocalStringFromQXStringRef(s, buffer);
  if (s != nullptr) XTCall<qxstring::Release>(s);
}

// Converts UTF-16 text into the caller's buffer. On entry *destinationLength is the room
// available, on return the length written without the closing NUL. The outcome is also left in the
// host's error state, which is cleared first and is what the function returns.
int32_t XUFromUnicodePreAlloc(int32_t sourceLength, const char16_t* source, int32_t* destinationLength,
                              char* destination, uint8_t* ok) {
  XTCall<xtxerr::SetErrorState>(int32_t{0});
  int32_t error = 0;
  // The tests run in order and the first one that fails decides the code: a null source with a
  // length of 0 gives 4, not 5. The flag pointer comes first because it is written through further
  // down.
  if (ok == nullptr) {
    error = 8;
  } else if (sourceLength <= 0) {
    error = 4;
  } else if (source == nullptr) {
    error = 5;
  } else if (destinationLength == nullptr || *destinationLength == 0) {
    error = 6;
  } else if (destination == nullptr) {
    error = 7;
  }
  // A bad argument returns before *ok or *destinationLength is written, so both keep the caller's
  // values.
  if (error != 0) {
    XTCall<xtxerr::SetErrorState>(error);
    XTCall<xtxerr::NoteErrorPath>();
    return XTCall<xtxerr::GetErrorState>();
  }
  *ok = 0;
  XUConverter converter = nullptr;
  XTResult result = XTCall<xunicodeconv::CreateConverter>(int32_t{1}, int32_t{1}, int32_t{0}, int32_t{1},
                                                            int32_t{0}, int32_t{0}, &converter);
  if (result == 0) {
    result = XTCall<xunicodeconv::Convert>(converter, sourceLength, source, destinationLength, destination);
    // Disposed of whether or not the conversion worked; when creation failed there is no converter
    // to dispose of.
    XTCall<xunicodeconv::DisposeConverter>(converter);
  } else {
    *destinationLength = 0;
  }
  // The host counts the closing NUL; a failed conversion wrote nothing, and its length stays 0, not -1.
  if (*destinationLength > 0) --*destinationLength;
  if (result == 0) *ok = 1;
  XTCall<xtxerr::SetErrorState>(result);
  return XTCall<xtxerr::GetErrorState>();
}

void GetLongFileNameFromFSSpec(const platform::carbon::FSSpec* spec, Str255& buffer) {
  buffer[0] = 0;
  char name[256] = {};
  if (XTCall<xtfile::GetLongFileName>(spec, name) != 0) return;
  // The search for the NUL stops at the end of the array, so a name that fills it is not read past
  // its end.
  const std::string_view text(name, strnlen(name, sizeof name));
  // Mac OS Roman when every character has a byte there, else the UTF-8 bytes.
  if (!platform::PascalStrings::fromPlatformString(text, platform::PascalEncoding::kMacRoman, buffer, sizeof(Str255))) {
    platform::PascalStrings::fromPlatformString(text, platform::PascalEncoding::kUtf8, buffer, sizeof(Str255));
  }
}

// Builds the page's number text. From page 2001 on, a mark goes in front and the number comes from
// pageAlt instead of page. The mark takes three bytes, so page 2003 with a number text of "5"
// gives a string of length 4.
void GetPageSectionNumber(const pagenumdata& record, Str255& buffer) {
  buffer[0] = 0;
  const bool pasteboard = record.page >= 2001;
  if (pasteboard) pstr::Assign(buffer, "\xE2\x80\xA0");
  const int32_t doc = XTCall<xtdoc::GetDocValue>(XTCall<xtdoc::GetCurDocID>());
  QXStringRef s = nullptr;
  XTCall<xtpage::GetPageNumberText>(doc, pasteboard ? record.pageAlt : record.page, &s);
  // With no number text, the buffer keeps the mark alone, or stays empty for an ordinary page.
  if (s == nullptr) return;
  Str255 number;
  GetLocalStringFromQXStringRef(s, number);
  XTCall<qxstring::Release>(s);
  pstr::Append(buffer, pstr::View(number));
}
