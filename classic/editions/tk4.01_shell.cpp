/*
 * Gives the host-7 and host-6 builds their popup filling, item fitting, host words, string
 * conversion and the byte swap of the preferences record. A popup is filled in two stages: the
 * host loads a MENU into a dummy list, and the rows are then copied one by one into the popup as
 * styled texts. The preferences popup takes that path with the host's own resource file. The two
 * resize functions differ in how they read an item's text and in the extra room, and share the
 * routine that sets the rectangle.
 */
#include "classic/editions/tk4.01_shell.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <vector>

#include "classic/MyLibrariesQ8/Q8_Legacy.h"
#include "classic/MyLibrariesQ8/Q8_Library_CommonFunctions.h"
#include "classic/src/tk5.0_build.h"
#include "classic/src/tk5.0_functions.h"
#include "classic/src/tk5.0_globals.h"
#include "classic/src/tk5.0_pane_noselection.h"
#include "classic/src/tk5.0_preferences.h"
#include "classic/src/tk5.0_tabs.h"
#include "platform/carbon/QuickDraw.h"
#include "platform/carbon/Resources.h"
#include "sdk/calls/dialog_controls.h"
#include "sdk/calls/dialogs.h"
#include "sdk/calls/host_commands.h"
#include "sdk/calls/host_dialogs.h"
#include "sdk/calls/metalists.h"
#include "sdk/calls/strings.h"
#include "sdk/calls/unicode_conversion.h"
#include "sdk/glue/xtglue.h"

static_assert(build::kHost7 || build::kHost6, "the editions' shell serves hosts 7 and 6");

namespace {

// The 16- and 32-bit fields of the 220-byte record, by offset; the rest are single bytes.
constexpr std::size_t kWordFields[] = {8, 10, 12, 14};
constexpr std::size_t kLongField = 16;
constexpr std::size_t kShortcutsAt = 20;
constexpr std::size_t kShortcutSize = 20;
// Only the first 12 bytes of each 20-byte shortcut are 16-bit words; the other 8 are single bytes
// and must not be swapped.
constexpr std::size_t kShortcutWords = 6;

// Rows inserted at the end of a list (xtxdctllst 1605).
constexpr int32_t kAppendRows = -2;
// The host's MENU of the View pane's preferences popup.
constexpr int16_t kHostPreferencesMenu = 77;

void SwapAt(uint8_t* bytes, std::size_t at, std::size_t width) { std::reverse(bytes + at, bytes + at + width); }

}  // namespace

// A null or too short buffer is left wholly unswapped, so a record is never turned halfway.
void SwapPrefsByteOrder(uint8_t* bytes, std::size_t size) {
  if (bytes == nullptr || size < kShortcutsAt + kShortcutCount * kShortcutSize) return;
  for (std::size_t at : kWordFields) SwapAt(bytes, at, 2);
  SwapAt(bytes, kLongField, 4);
  for (std::size_t k = 0; k < kShortcutCount; ++k) {
    // For example shortcut 1, word 2 lies at 20 + 20 + 4 = 44.
    for (std::size_t w = 0; w < kShortcutWords; ++w) SwapAt(bytes, kShortcutsAt + k * kShortcutSize + 2 * w, 2);
  }
}

void LoadDummyListWithMenu(XDListID list, int16_t menuId, bool fromHost) {
  MyEmptyPopUp(list);
  if (!fromHost) {
    XTCall<xtxdctllst::FillListFromMenu>(list, static_cast<XTMenuRec*>(nullptr), int32_t{menuId});
    return;
  }
  // The menu is looked up through the current resource file, so the host's file is made current
  // just for the fill. The old one must come back afterwards, or later resource calls would search
  // the host's file.
  const int16_t saved = platform::carbon::CurResFile();
  int16_t hostFile = -1;
  XTCall<xtspell::GetHostResourceFile>(&hostFile);
  // If the host names no file, the value stays -1 and the menu is sought from the current file.
  if (hostFile != -1) platform::carbon::UseResFile(hostFile);
  XTCall<xtxdctllst::FillListFromMenu>(list, static_cast<XTMenuRec*>(nullptr), int32_t{menuId});
  platform::carbon::UseResFile(saved);
}

void LoadListFromDummyMenu(XDListID popup, XDListID dummy, int16_t menuId, bool fromHost) {
  MyEmptyPopUp(popup);
  LoadDummyListWithMenu(dummy, menuId, fromHost);
  int32_t rows = 0;
  // A failed count or an empty menu leaves the popup empty, since it was cleared above.
  if (XTCall<xtxdctllst::CountRows>(dummy, &rows) != 0 || rows <= 0) return;
  // All rows are added before any text is set; because the popup was just emptied, row numbers in
  // both lists agree from 0 on.
  XTCall<xtxdctllst::AddRows>(popup, kAppendRows, rows, int32_t{0});
  for (int32_t row = 0; row < rows; ++row) {
    Str255 text;
    // A zero length byte makes the row's text empty if the call below writes nothing.
    text[0] = 0;
    XTCall<xtxdctllst::GetRowStr255>(dummy, row, text);
    SetOneListRowTextMetalist(popup, row, text, metastyle::kValueRow);
  }
}

void LoadPreferencesPopUpList(XDListID list) {
  LoadListFromDummyMenu(list, g_itemid_noselectiondummylist, kHostPreferencesMenu, true);
}

void HandlePrefsPopUpSelection(int32_t) {
  XTCall<xtdialog::OpenHostPreferences>(int32_t{0}, int32_t{0}, int32_t{0});
}

namespace {

// Widens the item to its text, plus the room the item's own drawing takes.
void FitItemToText(int32_t item, const Str255& text, int16_t extra) {
  Rect r;
  if (XTCall<xtxdcore::GetItemRect>(item, &r) != 0) return;
  // The right edge is set outright, so a shorter text also narrows the item. With left 100, a text
  // 60 wide and 30 extra it becomes 190. The sum is made in 32 bits and then limited, because a
  // Rect holds 16-bit edges and would wrap.
  const int32_t right = int32_t{r.left} + platform::carbon::StringWidth(text) + extra;
  r.right = static_cast<int16_t>(std::min<int32_t>(right, INT16_MAX));
  XTCall<xtxdcore::SetItemRect>(item, &r, int32_t{1});
}

}  // namespace

void MyResizeTextFrame(int32_t item) {
  Str255 text;
  text[0] = 0;
  // An item with no text of its own to measure keeps its size.
  if (XTCall<xtxdctltxt::GetStaticTextStr255>(item, text) != 0) return;
  FitItemToText(item, text, 2);
}

void MyResizeCheckBtnTextFrame(int32_t item) {
  Str255 text;
  text[0] = 0;
  if (XTCall<xtxdctlbtn::GetButtonTitleStr255>(item, text) != 0) return;
  FitItemToText(item, text, 30);
}

// Host 6 reads its words from the host's string lists (classic/editions/tk3.2_shell.cpp).
#if TALLISK_HOST_VERSION != 6
namespace {

struct HostWord {
  int16_t index;
  const char* text;
};

// Host 7's words by the host's own string numbers.
constexpr HostWord kHostWords[] = {
    {4, "New Color"},     {40, "Tabs:"},         {64, "None"},           {77, "Add"},
    {94, "Tabs"},         {181, "No Disk File"}, {182, "Missing"},       {183, "Modified"},
    {184, "In Use"},      {185, "No Access"},    {186, "Can't Open"},    {187, "Wrong Type"},
    {188, "Embedded"},    {189, "OK"},           {190, "No XTension"},   {192, "No Style"},
    {239, "Edit Colors"}, {241, "Edit Style Sheets"}, {244, "Edit H&Js"}, {245, "Edit Dashes & Stripes"},
    {335, "Mixed Colors"}, {336, "Mixed H&Js"},  {390, "Edit"},          {414, "Grayscale"},
    {415, "RGB"},         {417, "CMYK"},         {436, "Item"},          {439, " dpi"},
    {449, "Manual"},      {450, "Runaround"},    {451, "Same as Clip"}};

}  // namespace

// The numbers have gaps and are not positions, so the table is searched: 415 gives RGB. A caller
// that may pass an unknown number has to preset the output.
void GetQuarkString(Str255 out, int16_t index, int16_t) {
  if (out == nullptr) return;
  for (const HostWord& w : kHostWords) {
    if (w.index != index) continue;
    Str255 word;
    pstr::Assign(word, w.text);
    XTCall<xtnumstr::CopyStr255>(word, out);
    return;
  }
}
#endif

void GetCStringFromQXStringRef(QXStringRef s, char* out, TextEncoding, int32_t capacity) {
  if (out == nullptr || capacity <= 0) return;
  // Set before the first check that can fail, so every early return below leaves an empty string.
  out[0] = '\0';
  if (s == nullptr) return;
  const int32_t length = XTCall<qxstring::Length>(s);
  if (length <= 0) return;
  std::vector<char16_t> units(static_cast<std::size_t>(length));
  if (XTCall<qxstring::CopyUnicode>(s, units.data(), length) < 0) return;
  // One byte a character in the 8-bit encodings: only what fits before the NUL is converted.
  const int32_t count = std::min(length, capacity - 1);
  // With a capacity of 32, a 40-character string is cut to 31; with a capacity of 1 nothing fits
  // but the NUL already there.
  if (count == 0) return;
  XUConverter converter = nullptr;
  if (XTCall<xunicodeconv::CreateConverter>(int32_t{1}, int32_t{1}, int32_t{0}, int32_t{1}, int32_t{0}, int32_t{0},
                                            &converter) != 0 ||
      converter == nullptr) {
    return;
  }
  int32_t size = capacity;
  // A failed conversion may have written some bytes, so the result is emptied again; the converter
  // is disposed of either way.
  if (XTCall<xunicodeconv::Convert>(converter, count, units.data(), &size, out) != 0) out[0] = '\0';
  XTCall<xunicodeconv::DisposeConverter>(converter);
}
