/*
 * Keeps the shared picture of what the user has selected and offers the small dialog, popup, alert
 * and menu helpers that the panes build on. GetDocStatus asks the host for the project, document,
 * box, tool and page, stores them in G_DOCSTATUS, and then narrows the selection down to one
 * context code. The selection tests and the table cell checks read that global rather than asking
 * the host again, so they are only as fresh as the last GetDocStatus call. The display helpers
 * share one pattern: take the control's current display list or a new one, empty it, add the
 * elements and hand it back to the control.
 */
#include "classic/src/tk5.0_functions.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

#include "classic/MyLibrariesQ8/Q8_Legacy.h"
#include "classic/MyLibrariesQ8/Q8_Library_CommonFunctions.h"
#include "classic/MyLibrariesQ8/Q8_WalkWrappers.h"

#include "classic/src/tk5.0_build.h"
#include "classic/src/tk5.0_globals.h"
#include "classic/src/tk5.0_keystrokes.h"
#include "common/TableCells.h"
#include "platform/carbon/Alerts.h"
#include "platform/carbon/Resources.h"
#include "platform/carbon/Displays.h"
#include "platform/carbon/Events.h"
#include "sdk/box_record.h"
#include "sdk/byte_record.h"
#include "sdk/calls/application.h"
#include "sdk/calls/host_commands.h"
#include "sdk/calls/layout_facts.h"
#include "sdk/calls/dialog_controls.h"
#include "sdk/calls/dialogs.h"
#include "sdk/calls/metalists.h"
#include "sdk/calls/strings.h"
#include "sdk/calls/text_formatting.h"
#include "sdk/fourcc.h"
#include "sdk/calls/box_fitting.h"
#include "sdk/calls/documents.h"
#include "sdk/calls/item_walk.h"
#include "sdk/calls/items.h"
#include "sdk/calls/memory.h"
#include "sdk/calls/menus.h"
#include "sdk/calls/other_xtensions.h"
#include "sdk/calls/story_text.h"
#include "sdk/glue/xtglue.h"

namespace {

// Tool modes as the host reports them. The context code tells item work from content work by
// these, and mode 16 counts as content work for pictures only.
constexpr uint8_t kItemTool = 0;
constexpr uint8_t kContentTool = 1;
constexpr uint8_t kPictureMode = 16;
constexpr uint8_t kNoContent = 0;

DocRef RefOfDocument(int16_t doc) {
  DocRef ref = nullptr;
  XTCall<xtdoc::GetDocRef>(XTCall<xtdoc::GetDocValue>(doc), &ref);
  return ref;
}

int16_t CurrentPage(int16_t doc) {
  int16_t page = 0;
  const XTResult r = XTCall<xtdoc::GetCurPage>(RefOfDocument(doc), &page);
  // The host 9 build hands the result on to the host utility; the page returned is the same either
  // way.
  if constexpr (build::kHost9) XTCall<xtutility::PassDocResult>(r);
  return page;
}

// Every listed hilited cell of the table box holds `content`; stops at the first that does not.
uint8_t HilitedCellsAre(uint8_t content) {
  // An empty handle for the host to fill with cell ids. It belongs to this function and is
  // disposed of once below, which is why the loop leaves by break and not by return.
  XTHandle cells = XTCall<xtmemory::NewHandle>(int32_t{0});
  if (cells == nullptr) return 1;
  int16_t count = 0;
  // Starts at yes, so a failed query or an empty list also answers yes. Callers should first know
  // that cells are hilited, as ContextOfSelection does.
  uint8_t all = 1;
  if (XTCall<tablext32::GetHilitedCells>(G_DOCSTATUS.tableBox, &count, cells) == 0) {
    // The count is trusted only as far as the block holds 4-byte cell ids.
    const int32_t held = XTCall<xtmemory::GetHandleSize>(cells) / static_cast<int32_t>(sizeof(int32_t));
    // With a reported count of 5 and a block of 12 bytes, held is 3 and only three ids are read. A
    // negative count becomes 0.
    const int32_t n = std::min<int32_t>(std::max<int16_t>(count, 0), held);
    for (int32_t i = 0; i < n && all != 0; ++i) {
      // The pointer is fetched again for each cell, so none is held across the box calls, during
      // which the block might move.
      const uint8_t* ids = XTCall<xtmemory::HandleData>(cells);
      if (ids == nullptr) break;
      const int32_t cell = byterec::Load<int32_t>(ids, static_cast<std::size_t>(i) * sizeof(int32_t));
      BOX* rec = XTCall<xtxtbox::CopyBox>(int32_t{0}, boxid{cell}, int32_t{0});
      // A cell that cannot be read cannot be vouched for, so the answer is no.
      if (rec == nullptr) {
        all = 0;
        break;
      }
      // The content must be read before the copy is disposed of, since the view looks into that
      // copy.
      all = BoxView(*rec, kBoxLayout).content() == content ? 1 : 0;
      XTCall<xtxtbox::DisposeBox>(rec, int16_t{1});
    }
  }
  XTCall<xtmemory::DisposeHandle>(cells);
  return all;
}

// Step 10: the code from the box record's shape and content.
int16_t ContextOfRecord(DocStatus& s) {
  BOX* rec = XTCall<xtxtbox::CopyBox>(int32_t{0}, boxid{s.box}, int32_t{0});
  // The box went away since the host named it: as if nothing were selected.
  if (rec == nullptr) return context::kNoBox;
  const BoxView view(*rec, kBoxLayout);
  // Stored as a side effect, so G_DOCSTATUS.lineShape is only set when the decision gets as far as
  // the record.
  s.lineShape = boxshape::IsLineLike(view.shape()) ? 1 : 0;
  const uint8_t content = view.content();
  XTCall<xtxtbox::DisposeBox>(rec, int16_t{1});
  const bool line = s.lineShape != 0;
  const bool inTable = s.inTable != 0;
  // Text depends on tool, line and table, in that order: the content tool on text along a line
  // gives kTextPathContent, in a table cell kTableText, elsewhere kTextBoxContent. Without the
  // content tool the table makes no difference.
  if (content == boxcontent::kText) {
    if (s.tool == kContentTool) {
      if (line) return context::kTextPathContent;
      return inTable ? context::kTableText : context::kTextBoxContent;
    }
    return line ? context::kTextPathItem : context::kTextBoxItem;
  }
  if (content == boxcontent::kPicture) {
    if (s.tool == kContentTool || s.tool == kPictureMode) {
      return inTable ? context::kTablePicture : context::kPictureContent;
    }
    return context::kPictureItem;
  }
  // The line test comes first, so a line without content is reported as a line even inside a
  // table.
  if (line) return context::kLine;
  return inTable ? context::kTableOther : context::kOtherBox;
}

// Steps 5 to 10.
int16_t ContextOfSelection(DocStatus& s) {
  // Tools from 2 upwards do not work on a selection, apart from picture mode. The order of the
  // tests from here on matters, because the first one that applies decides the code.
  if (s.box <= 0 || (s.tool >= 2 && s.tool != kPictureMode)) return context::kNoBox;

  s.webFormKind = XTCall<webformsxt::GetWebFormKind>(s.box);
  if (s.webFormKind != 0) return context::kWebForm;

  // The flag is cleared before each question and copied only on success; on failure the field
  // keeps the 0 that GetDocStatus gave it.
  uint8_t flag = 0;
  if (XTCall<tablext32::IsTableItem>(s.box, &flag) == 0) s.isTable = flag;
  flag = 0;
  if (XTCall<tablext32::IsInTable>(s.box, &flag) == 0) s.inTable = flag;
  flag = 0;
  if (XTCall<tablext32::GetThirdFlag>(s.box, &flag) == 0) s.tableFlag3 = flag;
  if (s.tableFlag3 != 0) return context::kTableFlag3;

  if (s.inTable != 0) {
    int32_t table = 0;
    // Has to be stored before the cell checks below, which take the table from G_DOCSTATUS and not
    // from an argument.
    if (XTCall<tablext32::GetTableOfItem>(s.box, &table) == 0) s.tableBox = table;
    if (IsCellHilitedState(s.tableBox)) {
      // Text is asked first, then pictures; whatever is neither wholly one nor the other is mixed.
      if (AreHilitedCellAllText()) return context::kCellsAllText;
      if (AreHilitedCellAllPict()) return context::kCellsAllPicture;
      return context::kCellsMixed;
    }
  } else if (s.isTable != 0 && s.tool == kItemTool) {
    // A table picked with the item tool is its own table box. With another tool it goes on to the
    // general tests below.
    s.tableBox = s.box;
    return context::kTableAsItem;
  }

  // Only the low byte of the result carries the answer. Groups and multiple selections must be
  // caught here, because ContextOfRecord describes a single item.
  if ((XTCall<xtinfo::IsGroupOrSelection>(boxid{s.box}) & 0xFF) != 0) return context::kSeveralItems;
  return ContextOfRecord(s);
}

}  // namespace

// These three work on G_DOCSTATUS.tableBox, so it must already name the table in question.
uint8_t AreHilitedCellAllText() { return HilitedCellsAre(boxcontent::kText); }
uint8_t AreHilitedCellAllPict() { return HilitedCellsAre(boxcontent::kPicture); }
uint8_t AreHilitedCellAllNoneContent() { return HilitedCellsAre(kNoContent); }

// Refreshes G_DOCSTATUS from the host. It returns 0 on both paths, so callers learn the outcome
// from the context field and not from the result.
int16_t GetDocStatus() {
  DocStatus& s = G_DOCSTATUS;
  int32_t project = -1;
  if (XTCall<xtproject::GetCurProjectID>(&project) != 0) project = -1;
  const int16_t doc = XTCall<xtdoc::GetCurDocID>();
  // Compared before the stored ids are overwritten further down. The flag is only raised here, not
  // lowered, so a change stays visible over several calls.
  if (project != s.projectID || doc != s.docID) s.docChanged = 1;

  // Reset on each call, because the queries below write their field only on success and
  // ContextOfSelection may return before reaching some of them.
  s.mastersShown = 0;
  s.lineShape = 0;
  s.inTable = 0;
  s.isTable = 0;
  s.tableFlag3 = 0;
  s.webFormKind = 0;
  s.projectID = project;
  s.docID = doc;

  // Tool, page and tableBox keep their last values in this case, so test the context before using
  // them.
  if (doc < 0) {
    // No document: nothing else is asked.
    s.box = 0;
    s.docWindow = 0;
    s.context = context::kNoDocument;
    return 0;
  }
  boxid box = 0;
  // A failed query counts as box 0, which ContextOfSelection turns into kNoBox.
  if (XTCall<xtbox::GetCurrentBox>(&box) != 0) box = 0;
  s.box = static_cast<int32_t>(box);
  s.tool = XTCall<xtapplication::GetToolMode>();
  int16_t window = 0;
  if (XTCall<xtdoc::GetCurrentDocument>(&window) == 0) s.docWindow = window;
  uint8_t masters = 0;
  if (XTCall<xtdocdisplay::GetShowMaster>(RefOfDocument(doc), &masters) == 0) s.mastersShown = masters;
  s.page = CurrentPage(doc);
  // Must come last: it relies on the box and tool stored above.
  s.context = ContextOfSelection(s);
  return 0;
}

// Popup, item and small helpers.

namespace {

constexpr int32_t kTextElementPosition = 0;
constexpr int16_t kWholeNumberUnit = 100;
// A byte of 255 stands for differing values in the selection, so 255 cannot be shown as a real
// number.
constexpr uint8_t kMixedByte = 255;

// A display list emptied for reuse, or a new one when the target shows none.
XDMetaList Reused(XDMetaList current) {
  // The result can still be null when no new list could be made, so callers test it before adding
  // anything.
  if (current != nullptr) {
    XTCall<xtxmetalist::EmptyMetaList>(current);
    return current;
  }
  XDMetaList list = nullptr;
  XTCall<xtxmetalist::NewMetaList>(&list);
  return list;
}

void AddText(XDMetaList list, const Str255& text, int32_t style) {
  xml_inserttext(list, kMetaListGroup, kTextElementPosition, style, 0, text);
}

void AddIcon(XDMetaList list, int32_t icon) {
  XTCall<xtxmetalist::AddIconElement>(list, kMetaListGroup, int32_t{0}, icon);
}

void AddPicture(XDMetaList list, int32_t picture) {
  XTCall<xtxmetalist::AddPictureElement>(list, kMetaListGroup, int32_t{0}, picture, int32_t{0});
}

// Hands back an emptied list that may not belong to the control yet; the caller has to set it on
// the item again after filling it.
XDMetaList SSIList(int32_t item) {
  XDMetaList current = nullptr;
  XTCall<xtxdctlssi::GetSSIDisplayList>(item, &current);
  return Reused(current);
}

XDMetaList PCBList(int32_t item) {
  XDMetaList current = nullptr;
  XTCall<xtxdctlpcb::GetPCBDisplayList>(item, &current, int32_t{0});
  return Reused(current);
}

// The field shows `value` by writing it only when its text differs from the host's text of the value.
void SetFieldUnlessShown(int32_t item, Fixed value, int16_t unit) {
  Str255 shown;
  Fixed current = 0;
  xd_edt_get(item, &shown, &current, nullptr);
  Str255 formatted;
  formatted[0] = 0;
  QXStringRef s = nullptr;
  uint8_t ok = 0;
  // The host formats the value in the field's unit, so what is compared is the text the user would
  // see and not the raw number.
  if (XTCall<xtnumstr::FixedToMeasureText>(value, &s, unit, int32_t{0}, &ok) == 0 && s != nullptr) {
    GetLocalStringFromQXStringRef(s, formatted);
  }
  if (s != nullptr) XTCall<qxstring::Release>(s);
  // Skips the write only if the formatting worked and the texts match (0 means equal); in doubt
  // the field is written.
  if (ok != 0 && XTCall<xtnumstr::CompareStr255>(shown, formatted) == 0) return;
  xd_edt_set(item, nullptr, value);
}

// GetQuarkString finds these words by position, so an insertion in the middle would shift the
// later ones: 7 is "None" and 23 is "OK". The space at the start of " dpi" belongs to the word.
constexpr const char* kQuarkWords[30] = {
    "Mixed Colors", "No Style",     "New Color...",   "Edit",        "Edit Style Sheets", "Mixed H&Js",
    "Edit H&Js",    "None",         "Tabs:",          "Tabs",        "Item",              "Runaround",
    "Same as Clip", "Manual",       "Edit Colors...", "No Disk File", "Missing",          "Modified",
    "In Use",       "No Access",    "Can't Open",     "Wrong Type",  "Embedded",          "OK",
    "No XTension",  " dpi",         "RGB",            "CMYK",        "Grayscale",         "Add"};

}  // namespace

void MyEmptyPopUp(XDListID list) {
  int32_t rows = 0;
  XTCall<xtxdctllst::CountRows>(list, &rows);
  // Runs from the last row up, because deleting a row moves the ones after it. With three rows it
  // deletes 2, 1, 0.
  for (int32_t row = rows - 1; row >= 0; --row) XTCall<xtxdctllst::DeleteRow>(list, row);
}

// Returns the new row's number, or -1 with nothing added. The display list is made before the row,
// so a failure there leaves no blank row behind.
int32_t AddRowWithStringToList(XDListID list, const Str255& text, int32_t style) {
  XDMetaList rowList = nullptr;
  if (XTCall<xtxmetalist::NewMetaList>(&rowList) != 0 || rowList == nullptr) return -1;
  int32_t row = -1;
  XTCall<xtxdctllst::AddRow>(list, listrow::kAtEnd, &row);
  const xmlownerentry plain{0, 2};
  XTCall<xtxmetalist::AddOwnerEntry>(rowList, kMetaListGroup, XTIdValue(FourCC("KTQR")), &plain, int32_t{4},
                                     int32_t{2}, int32_t{0});
  AddText(rowList, text, style);
  XTCall<xtxdctllst::SetRowDisplayList>(list, row, rowList);
  return row;
}

// Replaces the text of an existing row; the row stays where it is, and stays unchanged if no list
// can be had.
void SetOneListRowTextMetalist(XDListID list, int32_t row, const Str255& text, int32_t style) {
  XDMetaList current = nullptr;
  XTCall<xtxdctllst::GetRowDisplayList>(list, row, &current);
  XDMetaList rowList = Reused(current);
  if (rowList == nullptr) return;
  AddText(rowList, text, style);
  XTCall<xtxdctllst::SetRowDisplayList>(list, row, rowList);
}

void GetOneListRowMetalistText(XDListID list, int32_t row, Str255& buffer, int32_t element) {
  // Cleared first, so a row without a display list gives an empty text and not the caller's old
  // one.
  buffer[0] = 0;
  XDMetaList current = nullptr;
  XTCall<xtxdctllst::GetRowDisplayList>(list, row, &current);
  if (current == nullptr) return;
  // The host counts text elements from 1.
  xml_gettextinfo(current, element + 1, buffer);
}

// Opens the popup beside its anchor item, 15 above the top edge and 1 inside the right edge: a
// rectangle with top 100 and right 220 gives the point 85, 219.
void DisplayDynamicPopUp(XDListID list, int32_t anchorItem) {
  Rect r;
  XTCall<xtxdcore::GetItemRect>(anchorItem, &r);
  XDPoint at;
  at.v = static_cast<int16_t>(r.top - 15);
  at.h = static_cast<int16_t>(r.right - 1);
  XTCall<xtxdctllst::PopUpList>(list, listrow::kNone, &at);
}

void SetOneMetalistTextField(int32_t item, const Str255& text, int32_t style) {
  XDMetaList current = nullptr;
  XTCall<xtxdctltxt::GetTextDisplayList>(item, &current);
  XDMetaList list = Reused(current);
  if (list == nullptr) return;
  AddText(list, text, style);
  XTCall<xtxdctltxt::SetTextDisplayList>(item, list);
}

// The list comes back emptied, so the new icon replaces what the item showed and does not stack on
// top of it. The picture version and the PCB pair work the same way.
void SetOneSSIItemIconMetalist(int32_t item, int32_t icon) {
  if (XDMetaList list = SSIList(item); list != nullptr) {
    AddIcon(list, icon);
    XTCall<xtxdctlssi::SetSSIDisplayList>(item, list);
  }
}

void SetOneSSIItemPictureMetalist(int32_t item, int32_t picture) {
  if (XDMetaList list = SSIList(item); list != nullptr) {
    AddPicture(list, picture);
    XTCall<xtxdctlssi::SetSSIDisplayList>(item, list);
  }
}

void SetOnePCBItemIconMetalist(int32_t item, int32_t icon) {
  if (XDMetaList list = PCBList(item); list != nullptr) {
    AddIcon(list, icon);
    XTCall<xtxdctlpcb::SetPCBDisplayList>(item, list, int32_t{0});
  }
}

void SetOnePCBItemPictureMetalist(int32_t item, int32_t picture) {
  if (XDMetaList list = PCBList(item); list != nullptr) {
    AddPicture(list, picture);
    XTCall<xtxdctlpcb::SetPCBDisplayList>(item, list, int32_t{0});
  }
}

// Only the value 1 counts as checked; any other button state reads as false.
bool MyIsBtnChecked(int32_t item) {
  int16_t value = 0;
  XTCall<xtxdctlbtn::GetButtonValue>(item, &value);
  return value == 1;
}

// Rebuilds the whole item, since SSIList empties it; the label must therefore be passed on every
// call or it disappears. Label 0 means none, and any state but 1 shows the box as off.
void SetIconCheckBox(int32_t item, int32_t state, int16_t label) {
  XDMetaList list = SSIList(item);
  if (list == nullptr) return;
  AddIcon(list, state == 1 ? kIconCheckBoxOn : kIconCheckBoxOff);
  if (label != 0) {
    Str255 text;
    GETSTRING(text, label, 255);
    AddText(list, text, metastyle::kFieldValue);
  }
  XTCall<xtxdctlssi::SetSSIDisplayList>(item, list);
}

void CheckButtonSetStateExtended(int16_t paneIndex, int32_t item, int32_t value) {
  // On host 7 the check box is drawn as an icon with its label, so the few items that carry text
  // need their string number here. Elsewhere the control is a real button that keeps its own
  // label.
  if constexpr (build::kHost7) {
    int16_t label = 0;
    if (paneIndex == 2 && item == 14) label = 114;
    if (paneIndex == 2 && item == 15) label = 113;
    if (paneIndex == 3 && item == 1) label = 151;
    SetIconCheckBox(item, value, label);
  } else {
    XTCall<xtxdctlbtn::SetButtonValue>(item, static_cast<int16_t>(value));
  }
}

void SetOneFixedField(int32_t item, Fixed value, int16_t unit) {
  // A mixed byte that was widened to Fixed on the way here arrives as 255 and is treated like the
  // Fixed mixed value.
  if (value == kMixedFieldValue || value == kMixedByte) {
    xd_edt_set(item, nullptr, kMixedFieldValue);
    return;
  }
  SetFieldUnlessShown(item, value, unit);
}

void SetOneByteField(int32_t item, uint8_t value) {
  if (value == kMixedByte) {
    xd_edt_set(item, nullptr, kMixedFieldValue);
    return;
  }
  // The field works in Fixed, so the byte is scaled up first: 12 becomes 12.0 and is formatted as
  // a whole number.
  SetFieldUnlessShown(item, static_cast<Fixed>(value) * fixed::kOne, kWholeNumberUnit);
}

void GetQuarkString(Str255& buffer, int16_t index) {
  // An index outside the table leaves the buffer as it was, so callers should clear it beforehand.
  if (index < 0 || index >= static_cast<int16_t>(std::size(kQuarkWords))) return;
  Str255 word;
  pstr::Assign(word, kQuarkWords[index]);
  XTCall<xtnumstr::CopyStr255>(word, buffer);
}

bool SelectionIsText(int16_t code) {
  return code == context::kTextPathContent || code == context::kTextBoxContent || code == context::kTableText;
}

// Text on a path counts as a line here, with either tool, as well as a line without content.
bool SelectionIsALine() {
  const int16_t c = G_DOCSTATUS.context;
  return c == context::kTextPathContent || c == context::kTextPathItem || c == context::kLine;
}

// Covers the contexts in which text itself is being edited; a text box picked as an item does not
// count.
bool SelectionIsText() {
  const int16_t c = G_DOCSTATUS.context;
  return c == context::kTextPathContent || c == context::kTextBoxContent || c == context::kTableText;
}

void RedrawTextKeepingSelection(int32_t start, int32_t end) {
  // The selection is collapsed to a caret at its start for the redraw and restored afterwards, so
  // the order of the three calls matters.
  XTCall<xtgetsettext::SetSelection>(start, start, int16_t{0});
  XTCall<xttext::RedrawText>(int16_t{1});
  XTCall<xtgetsettext::SetSelection>(start, end, int16_t{1});
}

// The top and left edges belong to the rectangle, the bottom and right edges do not, so a point on
// the border of two touching rectangles falls into one of them only.
bool MyPtInRect(XDPoint p, const Rect& r) { return p.v >= r.top && p.v < r.bottom && p.h >= r.left && p.h < r.right; }

void MyOffSetXRect(Rect& r, int16_t dh, int16_t dv) {
  r.left = static_cast<int16_t>(r.left + dh);
  r.right = static_cast<int16_t>(r.right + dh);
  r.top = static_cast<int16_t>(r.top + dv);
  r.bottom = static_cast<int16_t>(r.bottom + dv);
}

int32_t MyMinPoint(int32_t a, int32_t b, int32_t c, int32_t d) { return std::min({a, b, c, d}); }
int32_t MyMaxPoint(int32_t a, int32_t b, int32_t c, int32_t d) { return std::max({a, b, c, d}); }

void MyOSTypeToString(uint32_t code, Str255& buffer) {
  // The first byte is the Pascal length. The characters follow from the highest byte down, so the
  // code of EPSF gives 4, E, P, S, F.
  buffer[0] = 4;
  for (int i = 0; i < 4; ++i) buffer[1 + i] = static_cast<unsigned char>(code >> (24 - 8 * i));
}

void MyZoomRects() {}

void GiveResource(xdwapparamrec* p, int32_t resource) {
  if (p->resource != nullptr) {
    p->resource->resourceId = resource;
    p->resource->resourceSpec = G_ResSpecRef;
  }
  // Set even when there was no resource record to fill in.
  p->result = 1;
}

bool IsAMenuItemEnabled(platform::carbon::MenuRef menu, uint16_t item) {
  return platform::carbon::IsMenuItemEnabled(menu, item);
}

int16_t GetNumberOfMonitors() {
  int16_t count = 0;
  for (platform::carbon::GDHandle d = platform::carbon::GetDeviceList(); d != nullptr;
       d = platform::carbon::GetNextDevice(d)) {
    // Devices in the list that are not active screens are left out of the count.
    if (platform::carbon::TestDeviceAttribute(d, platform::carbon::screenDevice) &&
        platform::carbon::TestDeviceAttribute(d, platform::carbon::screenActive)) {
      ++count;
    }
  }
  return count;
}

bool IsStringInPopUp(const Str255& text, XDListID list, int32_t* row, bool fromDisplayList, int32_t firstRow,
                     int32_t element) {
  int32_t count = 0;
  XTCall<xtxdctllst::CountRows>(list, &count);
  // A negative first row starts at 0. The first match wins, and without one *row keeps its value,
  // so the returned flag must be checked. The element number matters only when display lists are
  // read.
  for (int32_t r = std::max(firstRow, int32_t{0}); r < count; ++r) {
    Str255 rowText;
    if (fromDisplayList) {
      GetOneListRowMetalistText(list, r, rowText, element);
    } else {
      xd_lst_getrowtext(list, r, rowText);
    }
    if (XTCall<xtnumstr::CompareStr255>(rowText, text) == 0) {
      if (row != nullptr) *row = r;
      return true;
    }
  }
  return false;
}

bool DocumentTextSelectionIsCaretOnly() {
  XTTextHandle text = nullptr;
  int32_t start = 0;
  int32_t end = 0;
  int32_t length = 0;
  XTCall<xtgetsettext::GetSelection>(boxid{G_DOCSTATUS.box}, &text, &start, &end, &length);
  // An empty range is a caret. All values start at 0, so this also answers true if the host writes
  // none.
  return start == end;
}

void GetTalliskGlobalRect(Rect* r) {
  if (r == nullptr) return;
  // The bounds are asked of the current dialog, so the master dialog is made current for the one
  // call; each set needs its restore.
  XTCall<xtxdcore::SetCurrentDialog>(G_CURSTATE.masterDialog);
  XTCall<xtxdcore::GetDialogBounds>(r);
  XTCall<xtxdcore::RestoreCurrentDialog>();
}

void GetHostMenuItemText(XTMenuRec* menu, int16_t item, Str255& text) {
  // An absent menu or a failed query leaves the text empty.
  pstr::Clear(text);
  QXStringRef s = nullptr;
  if (menu != nullptr && XTCall<xtxmenu::GetMenuItemText>(menu, item, &s) == 0) GetLocalStringFromQXStringRef(s, text);
  if (s != nullptr) XTCall<qxstring::Release>(s);
}

void GetTableAndGridlinesMenuHandles(platform::carbon::MenuRef* table, platform::carbon::MenuRef* gridlines,
                                     int16_t* tableId, int16_t* gridlinesId) {
  // Every output pointer may be null. The outputs are cleared first, so an early return leaves
  // defined values.
  if (table != nullptr) *table = nullptr;
  if (gridlines != nullptr) *gridlines = nullptr;
  if (tableId != nullptr) *tableId = 0;
  if (gridlinesId != nullptr) *gridlinesId = 0;
  platform::carbon::MenuRef root = platform::carbon::AcquireRootMenu();
  if (root == nullptr) return;
  platform::carbon::MenuRef sub = nullptr;
  // The submenu is found by its position in the menu bar, the eighth item, and not by its title,
  // so this depends on the host's menu order.
  if (platform::carbon::GetMenuItemHierarchicalMenu(root, 8, &sub) == platform::carbon::noErr && sub != nullptr) {
    if (table != nullptr) *table = sub;
    if (tableId != nullptr) *tableId = platform::carbon::GetMenuID(sub);
  }
  platform::carbon::ReleaseMenu(root);
}

void MyGetGlobalMouse(platform::carbon::Point* p) {
  // GetMouse answers in the current port's coordinates and LocalToGlobal converts from the same
  // port, so the port must not change between the two.
  platform::carbon::GetMouse(p);
  platform::carbon::LocalToGlobal(p);
}

void MyGetLocalMouse(platform::carbon::Point* p, platform::carbon::WindowRef window) {
  platform::carbon::CGrafPtr saved = nullptr;
  // The port is saved, switched so that the mouse position comes out in the window's own
  // coordinates, and then put back for the caller.
  platform::carbon::GetPort(&saved);
  platform::carbon::SetPortWindowPort(window);
  platform::carbon::GetMouse(p);
  platform::carbon::SetPort(saved);
}

bool IsKeyPressed(int16_t virtualKey) { return IsThisKeyPhysicallyPressed(virtualKey); }

namespace {

int16_t Alert(int16_t type, const Str255& message, const Str255& explanation, bool withCancel) {
  platform::carbon::AlertStdAlertParamRec param;
  param.movable = true;
  param.helpButton = false;
  param.filterProc = nullptr;
  param.defaultText = platform::carbon::kAlertDefaultOKText;
  param.cancelText = withCancel ? platform::carbon::kAlertDefaultCancelText : nullptr;
  param.otherText = nullptr;
  param.defaultButton = platform::carbon::kAlertStdAlertOKButton;
  param.cancelButton = withCancel ? platform::carbon::kAlertStdAlertCancelButton : 0;
  int16_t hit = 0;
  const auto result = platform::carbon::StandardAlert(type, message, explanation, &param, &hit);
  // An error code takes the place of the button number, so a caller must compare with the button
  // it wants and not merely with zero.
  return result != 0 ? result : hit;
}

constexpr int16_t kNoteAlert = 1;
constexpr int16_t kCautionAlert = 2;

}  // namespace

int16_t DisplayOKAlert(const Str255& message, const Str255& explanation, int16_t alertType) {
  return Alert(alertType, message, explanation, false);
}

int16_t DisplayOKCancelAlert(const Str255& message, const Str255& explanation) {
  // Only the OK button, number 1, counts as consent; Cancel and a failed alert both give 2.
  return Alert(kCautionAlert, message, explanation, true) == 1 ? 1 : 2;
}

void DisplayHelpAlert(const Str255& message, const Str255& explanation) {
  Alert(kNoteAlert, message, explanation, false);
}

void DisplayErrorCode(int32_t code) {
  // The number is shown in decimal with its sign, as the message, with no explanation under it.
  Str255 message;
  pstr::Assign(message, std::to_string(code));
  Str255 empty;
  empty[0] = 0;
  Alert(kNoteAlert, message, empty, false);
}

void PerformMenuAction(int16_t menuId, int16_t item) {
  // The command runs with the host's resource file as the current one, and the previous file is
  // put back afterwards. If the host names no file (-1), the current one stays in place.
  const int16_t saved = platform::carbon::CurResFile();
  int16_t file = -1;
  XTCall<xtspell::GetHostResourceFile>(&file);
  if (file != -1) platform::carbon::UseResFile(file);
  // Menu and item share one 32-bit number, the menu in the upper half: menu 5, item 3 is 5 * 65536
  // + 3 = 327683.
  XTCall<xtapplication::RunMenuCommand>(static_cast<int32_t>(menuId) * 65536 + item);
  platform::carbon::UseResFile(saved);
}

void RemoveAnyUndo() {
  int16_t a = 0;
  int16_t b = 0;
  int32_t c = 0;
  // Without a pending record there is nothing to drop.
  if (XTCall<xtundo::GetUndoRecord>(&a, &b, &c) != 0) return;
  // The three values from the query identify the record and must be passed on unchanged.
  XTCall<xtundo::DiscardUndoRecord>(a, b, c);
}

void DisplayParamTextAlert(const Str255& text, int16_t code) {
  // The text has to be set before the alert is shown. If no host string can be made, the alert
  // still appears, without the new text.
  if (QXStringRef s = HostStringOf(text); s != nullptr) {
    XTCall<xterror::SetAlertParameter>(int32_t{0}, s, int32_t{0}, int32_t{0});
    XTCall<qxstring::Release>(s);
  }
  XTCall<xterror::ShowCodeAlert>(code, int32_t{512}, int32_t{0});
}

int16_t GetNumberOfPagesOnSpread(int16_t spread) {
  const int32_t doc = XTCall<xtdoc::GetDocValue>(XTCall<xtdoc::GetCurDocID>());
  XTHandle pages = nullptr;
  // A spread that cannot be read counts as one page, and a handle delivered along with an error is
  // still disposed of.
  if (XTCall<xtspread::GetSpreadPages>(doc, spread, &pages) != 0 || pages == nullptr) {
    if (pages != nullptr) XTCall<xtmemory::DisposeHandle>(pages);
    return 1;
  }
  const int32_t size = XTCall<xtmemory::GetHandleSize>(pages);
  XTCall<xtmemory::DisposeHandle>(pages);
  // Each page takes two bytes in the block, so 6 bytes mean 3 pages; the clamp keeps the result
  // within 16 bits.
  return static_cast<int16_t>(std::clamp<int32_t>(size / 2, 0, INT16_MAX));
}

bool BoxIsShadowBox(int16_t spread, boxid box) {
  // Without the drop shadow XTension there are no links to ask for, and its calls must not be
  // made.
  if (G_DROPSHADOWXTPRESENT == 0) return false;
  // Walks the items of the spread for a shadow whose link names `box`. True therefore means that
  // `box` has a shadow, not that it is one. The cost grows with the number of items, so avoid
  // calling it for each item in turn.
  for (boxid item = firstbox(spread); item > 0; item = XTCall<xtbox::NextBoxInSpread>(item, int32_t{0})) {
    uint8_t isShadow = 0;
    int32_t linked = -1;
    XTCall<dropshadowxt32::GetShadowLink>(static_cast<int32_t>(item), &isShadow, &linked);
    if (isShadow != 0 && linked == box) return true;
  }
  return false;
}

void DisableAllPopUpRows(XDListID list) {
  // Drawing is off while the rows change, so the list does not redraw for each one; it has to be
  // switched on again at the end.
  XTCall<xtxdctllst::SetListDrawing>(list, int32_t{0});
  int32_t rows = 0;
  XTCall<xtxdctllst::CountRows>(list, &rows);
  for (int32_t row = 0; row < rows; ++row) XTCall<xtxdctllst::EnableRow>(list, row, int32_t{0});
  XTCall<xtxdctllst::SetListDrawing>(list, int32_t{1});
}

// Works like SetOneListRowTextMetalist, but for one cell: the display list belongs to a row and
// column, so the other columns keep theirs.
void SetColumnatedListMetalistText(XDListID list, int32_t row, int32_t column, int32_t style, const Str255& text) {
  XDMetaList current = nullptr;
  XTCall<xtxdctllst::GetCellDisplayList>(list, row, column, &current);
  XDMetaList cell = Reused(current);
  if (cell == nullptr) return;
  AddText(cell, text, style);
  XTCall<xtxdctllst::SetCellDisplayList>(list, row, column, cell);
}

void SetColumnatedListMetalistIcon(XDListID list, int32_t row, int32_t column, int32_t icon) {
  XDMetaList current = nullptr;
  XTCall<xtxdctllst::GetCellDisplayList>(list, row, column, &current);
  XDMetaList cell = Reused(current);
  if (cell == nullptr) return;
  AddIcon(cell, icon);
  XTCall<xtxdctllst::SetCellDisplayList>(list, row, column, cell);
}

void GetColumnatedListMetalistText(XDListID list, int32_t row, int32_t column, Str255& buffer) {
  buffer[0] = 0;
  XDMetaList current = nullptr;
  XTCall<xtxdctllst::GetCellDisplayList>(list, row, column, &current);
  if (current == nullptr) return;
  // Reads the cell's first text element; the host counts from 1.
  xml_gettextinfo(current, 1, buffer);
}

namespace {

// The name of dash or stripe `index` of the set; empty when there is none.
void DashName(XTAssetSet set, int32_t index, Str255& name) {
  name[0] = 0;
  QXStringRef s = nullptr;
  XTCall<xtxas::GetDashName>(set, assetkind::kDashes, index, &s);
  // No string leaves the name empty, which callers take to mean that there is no such dash.
  if (s == nullptr) return;
  GetLocalStringFromQXStringRef(s, name);
  XTCall<qxstring::Release>(s);
}

}  // namespace

// Rebuilds the popup completely: a command row, a separator, then the project's dashes in list
// order. `current` is a position in that list, not a popup row.
void LoadDashStyleListToPopUp(XDListID list, int32_t current) {
  MyEmptyPopUp(list);
  Str255 text;
  pstr::Assign(text, "Edit Dashes & Stripes...");
  AddRowWithStringToList(list, text, metastyle::kCommandRow);
  XTCall<xtxdctllst::AddSeparator>(list, listrow::kAtEnd, int32_t{0});
  int32_t project = 0;
  XTCall<xtproject::GetCurProjectID>(&project);
  XTAssetSet set = XTCall<xtxas::GetProjectAssetSet>(project);
  const int32_t count = XTCall<xtxas::CountAssets>(set, assetkind::kDashes);
  Str255 shown;
  // Looked up once before the loop. If `current` names no dash, this is empty and no row gets
  // checked.
  DashName(set, current, shown);
  for (int32_t i = 0; i < count; ++i) {
    Str255 name;
    DashName(set, i, name);
    // The returned row is used for the check mark because the two rows on top shift the numbering:
    // dash 0 normally lands in row 2.
    const int32_t row = AddRowWithStringToList(list, name, metastyle::kValueRow);
    // Found by name: every row named as the current style is checked in turn.
    if (shown[0] != 0 && StringsAreEqual(name, shown)) XTCall<xtxdctllst::CheckRow>(list, row);
  }
}
