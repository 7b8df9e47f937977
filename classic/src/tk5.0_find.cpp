/*
 * Runs a pane that searches the document for boxes whose chosen attribute compares in a chosen way
 * with a given value. Messages enter through Wap_Find; the popups' choices cascade from kind of
 * box to attribute to value control and comparisons, and each step stores its result in
 * G_FINDSTATUS. Two row tables, indexed by the attribute popup's row, decide which control, limits
 * and comparisons an attribute gets. The search keeps its place in the same status record, as a
 * page and the last box looked at, so a further click goes on from there. Changing the kind or the
 * attribute sends it back to the first page.
 */
#include "classic/src/tk5.0_find.h"

#include <algorithm>

#include "classic/MyLibrariesQ8/Q8_LayoutWrappers.h"
#include "classic/MyLibrariesQ8/Q8_Legacy.h"
#include "classic/MyLibrariesQ8/Q8_Library_CommonFunctions.h"
#include "classic/MyLibrariesQ8/Q8_WalkWrappers.h"
#include "classic/editions/tk4.01_shell.h"
#include "classic/src/tk5.0_build.h"
#include "classic/src/tk5.0_fields.h"
#include "classic/src/tk5.0_find_attributes.h"
#include "classic/src/tk5.0_functions.h"
#include "classic/src/tk5.0_globals.h"
#include "classic/src/tk5.0_tabs.h"
#include "platform/carbon/Sound.h"
#include "sdk/box_record.h"
#include "sdk/host_version.h"
#include "sdk/calls/box_facts.h"
#include "sdk/calls/colours.h"
#include "sdk/calls/dialog_controls.h"
#include "sdk/calls/dialogs.h"
#include "sdk/calls/documents.h"
#include "sdk/calls/item_walk.h"
#include "sdk/calls/items.h"
#include "sdk/calls/menus.h"
#include "sdk/calls/story_text.h"
#include "sdk/calls/strings.h"
#include "sdk/calls/text_formatting.h"
#include "sdk/glue/xtglue.h"

// 1 while the button reads "Find First". It lets HandleIdle put the other title back once after
// the key is released, instead of on every idle. HandleFind does not consult it but reads the key
// itself.
uint8_t G_FINDFIRSTSHOWING = 0;

namespace {

// Items of the pane; the static lists' ids are their item numbers.
constexpr int32_t kLabelWhat = 1, kLabelAttribute = 3, kFindButton = 7, kIncludeCells = 9;
// kValuePopup and kValueField are two controls for one value: SetValueControl hides one whenever
// it shows the other.
constexpr XDListID kWhatPopup = 2, kAttributePopup = 4, kVerbPopup = 5, kValuePopup = 8;
constexpr int32_t kValueField = 6;

// Nib menus.
constexpr int32_t kVerbMenu = 26452, kSuppressionMenu = 26453, kWhatMenu = 26454, kTextAttributeMenu = 26455,
                  kPictureAttributeMenu = 26456, kVertAlignMenu = 26457, kPictureContentMenu = 26458,
                  kStatusMenu = 26459, kModelMenu = 26460, kFormatMenu = 26461;

constexpr uint16_t kOptionKey = 58;
// With master spreads shown, the search's page counter counts spreads rather than pages, hence a
// separate start value.
constexpr int16_t kFirstDocumentPage = 1, kFirstMasterSpread = 3;
constexpr int16_t kPasteboardPage = 2001;
constexpr int16_t kBlackColour = 1;

// Decides how the value is entered: kField uses the edit field, and the kinds after it use the
// value popup, filled by LoadValuePopUp. A new kind needs a case there.
enum class Control : uint8_t {
  kNone,  // no attribute: the field shows 0, the index and the unit stay
  kField,
  kColour,
  kColourWithoutNone,
  kSuppression,
  kVertAlign,
  kFrameStyle,
  kPictureContent,
  kStatus,
  kModel,
  kFormat,
};

// The comparisons a row offers: all six, equal and not equal, or equal only.
enum class Verbs : uint8_t { kAll, kEqualOrNot, kEqual };

// One row of the attribute popup. `index` is the attribute's place in the vector that Matches
// reads, which differs from the row number. Unit, flags and limits go to the edit field and are
// zero for popup rows.
struct AttributeRow {
  int16_t index;
  Control control;
  int16_t unit;
  int16_t flags;
  Fixed minimum;
  Fixed maximum;
  Verbs verbs;
};

constexpr Fixed kNoMin = kFieldNoMinimum, kNoMax = kFieldNoMaximum;
// Whole number to 16.16 fixed point: Pt(360) is 360 * 65536 = 23592960. The product is made in 32
// bits, so v must stay within -32768 to 32767.
constexpr Fixed Pt(int32_t v) { return static_cast<Fixed>(v * 65536); }
// One tenth in 16.16, rounded down: 0.1 * 65536 = 6553.6, stored as 6553.
constexpr Fixed kTenPercent = 0x1999;

constexpr AttributeRow Field(int16_t index, int16_t unit, int16_t flags, Fixed min, Fixed max) {
  return {index, Control::kField, unit, flags, min, max, Verbs::kAll};
}
constexpr AttributeRow Popup(int16_t index, Control control, Verbs verbs) { return {index, control, 0, 0, 0, 0, verbs}; }
// Stands for rows that carry no attribute and for rows out of range. It offers all comparisons, so
// passing over one leaves the chosen comparison as it was.
constexpr AttributeRow kNoAttribute{0, Control::kNone, 0, 0, 0, 0, Verbs::kAll};

// Rows 0 to 10 and the frame rows are the same for both kinds of box.
#define TALLISK_FIND_COMMON_ROWS                                                                   \
  Field(0, 115, 0, kNoMin, kNoMax), Field(1, 116, 0, kNoMin, kNoMax), Field(2, 115, 0, kNoMin, kNoMax), \
      Field(3, 116, 0, kNoMin, kNoMax), Popup(4, Control::kColour, Verbs::kEqualOrNot),             \
      Field(5, 101, 11, 0, Pt(1)), Field(6, 101, 11, 0, Pt(1)), Field(7, 105, 7, Pt(-360), Pt(360)), \
      Field(8, 105, 7, Pt(-75), Pt(75)), Field(9, 102, 0, 0, Pt(144)),                              \
      Popup(10, Control::kSuppression, Verbs::kEqual), kNoAttribute
// Five rows that close both tables. They start at row 23 for text boxes and row 26 for picture
// boxes, yet carry the same indices 49 to 53.
#define TALLISK_FIND_FRAME_ROWS                                                                       \
  Field(49, 108, 0, 0, Pt(864)), Popup(50, Control::kFrameStyle, Verbs::kEqualOrNot),                \
      Popup(51, Control::kColourWithoutNone, Verbs::kEqualOrNot), Field(52, 101, 11, 0, Pt(1)),       \
      Field(53, 101, 11, 0, Pt(1))

// The position in this table is the row chosen in the text attribute popup, so the order and the
// gaps must match that menu. Row 11 is a gap, and row 12 is attribute 20.
constexpr AttributeRow kTextRows[] = {
    TALLISK_FIND_COMMON_ROWS,
    Field(20, 100, 1, Pt(1), Pt(1000)),
    Field(21, 115, 0, kNoMin, kNoMax),
    Field(22, 113, 0, 0, Pt(288)),
    Field(23, 113, 0, 0, Pt(288)),
    Field(24, 113, 0, 0, Pt(288)),
    Field(25, 113, 0, 0, Pt(288)),
    Field(26, 105, 0, Pt(-360), Pt(360)),
    Field(27, 105, 0, Pt(-75), Pt(75)),
    Field(28, 116, 0, kNoMin, kNoMax),
    Popup(29, Control::kVertAlign, Verbs::kEqualOrNot),
    kNoAttribute,
    TALLISK_FIND_FRAME_ROWS,
};
// 12 common rows, 9 fields, 1 popup, 1 gap and 5 frame rows. The check catches a row added or
// dropped, but not two rows exchanged.
static_assert(std::size(kTextRows) == 28);

// The same scheme for picture boxes, with its own gaps in the indices: row 16 is attribute 35 and
// row 17 is attribute 38.
constexpr AttributeRow kPictureRows[] = {
    TALLISK_FIND_COMMON_ROWS,
    Popup(31, Control::kPictureContent, Verbs::kEqual),
    Field(32, 115, 0, kNoMin, kNoMax),
    Field(33, 116, 0, kNoMin, kNoMax),
    Field(34, 101, 11, kTenPercent, Pt(10)),
    Field(35, 101, 11, kTenPercent, Pt(10)),
    Field(38, 105, 0, Pt(-360), Pt(360)),
    Field(39, 105, 0, Pt(-75), Pt(75)),
    Popup(40, Control::kSuppression, Verbs::kEqual),
    kNoAttribute,
    Popup(41, Control::kFormat, Verbs::kEqualOrNot),
    Popup(42, Control::kModel, Verbs::kEqualOrNot),
    Field(43, 100, 1, 0, Pt(10000)),
    Popup(44, Control::kStatus, Verbs::kEqualOrNot),
    kNoAttribute,
    TALLISK_FIND_FRAME_ROWS,
};
static_assert(std::size(kPictureRows) == 31);

#undef TALLISK_FIND_COMMON_ROWS
#undef TALLISK_FIND_FRAME_ROWS

// Returns a reference, which stays valid because the tables and kNoAttribute are constants with
// static storage. The negative test comes first since the cast would turn -1 into a huge number.
const AttributeRow& RowOf(const AttributeRow* rows, std::size_t count, int32_t row) {
  if (row < 0 || static_cast<std::size_t>(row) >= count) return kNoAttribute;
  return rows[row];
}

// A failed call gives -1, the same as no row chosen; RowOf turns that into kNoAttribute and
// Compares matches nothing with it.
int32_t ChosenRow(XDListID list) {
  int32_t row = -1;
  if (XTCall<xtxdctllst::GetChosenRow>(list, &row) != 0) return -1;
  return row;
}

bool DocumentOpen() { return G_DOCSTATUS.context != context::kNoDocument; }

// The text is set only if the host really added the row. When adding fails, `row` receives -1, so
// callers must test it before checking the row.
void AppendRow(XDListID list, const Str255& text, int32_t* row = nullptr) {
  int32_t index = -1;
  XTCall<xtxdctllst::AddRow>(list, listrow::kAtEnd, &index);
  if (index >= 0) xd_lst_setrowtext(list, index, text);
  if (row != nullptr) *row = index;
}

// The host-7 build's MENU resource with the rows of a nib menu.
[[maybe_unused]] int16_t MenuResourceOf(int32_t nibMenu) {
  // A table is needed because the two numberings are not a fixed distance apart: 26453 goes with
  // 26404, but 26454 with 26406.
  static constexpr struct {
    int32_t nib;
    int16_t resource;
  } kMenus[] = {{kVerbMenu, 26403},           {kSuppressionMenu, 26404},      {kWhatMenu, 26406},
                {kTextAttributeMenu, 26407},  {kPictureAttributeMenu, 26408}, {kVertAlignMenu, 26409},
                {kPictureContentMenu, 26410}, {kStatusMenu, 26411},           {kModelMenu, 26412},
                {kFormatMenu, 26413}};
  for (const auto& m : kMenus) {
    if (m.nib == nibMenu) return m.resource;
  }
  return 0;
}

// A popup's rows: from the nib, or in the host-7 build from the XTension's MENU resources.
void LoadMenuRows(XDListID list, int32_t nibMenu) {
  // This is not a template, so the branch that is not taken must still compile in both builds.
  if constexpr (build::kHost7) {
    LoadDummyListWithMenu(list, MenuResourceOf(nibMenu), false);
  } else {
    LoadMenuFromNib(list, nibMenu, G_ResSpecRef);
  }
}

// The popup is shared by many attributes, so the rows of the previous one are emptied before the
// new menu is loaded. Row 0 becomes the starting choice.
void LoadNibValuePopUp(int32_t menu) {
  MyEmptyPopUp(kValuePopup);
  LoadMenuRows(kValuePopup, menu);
  XTCall<xtxdctllst::CheckRow>(kValuePopup, int32_t{0});
}

void LoadValuePopUp(Control control, int16_t index) {
  switch (control) {
    case Control::kColour:
    case Control::kColourWithoutNone:
      LoadFindColorPopUp();
      // Row 0 is "None", which LoadFindColorPopUp has just added, so this must come after the
      // load. The row is disabled rather than left out, which keeps the row numbers of the colours
      // the same for each colour attribute.
      if (index == findattr::kFrameColour) XTCall<xtxdctllst::EnableRow>(kValuePopup, int32_t{0}, int32_t{0});
      return;
    case Control::kSuppression:
      LoadSuppressionPopUp();
      return;
    case Control::kVertAlign:
      LoadVertAlignPopUp();
      return;
    case Control::kFrameStyle:
      LoadFrameStylePopUp();
      return;
    case Control::kPictureContent:
      LoadPictureBoxContentPopUp();
      return;
    case Control::kStatus:
      LoadPictureStatusPopUp();
      return;
    case Control::kModel:
      LoadPictureModelPopUp();
      return;
    case Control::kFormat:
      LoadPictureFormatPopUp();
      return;
    case Control::kNone:
    case Control::kField:
      return;
  }
}

// The attribute index and the value control of a row; `shownState` is the state the shown control gets.
void SetValueControl(const AttributeRow& row, int16_t shownState) {
  // A row without an attribute shares the field's path but skips the index, unit and limits, so
  // the attribute chosen before it stays in force.
  if (row.control == Control::kNone || row.control == Control::kField) {
    if (row.control == Control::kField) {
      G_FINDSTATUS.attributeIndex = row.index;
      XTCall<xtxdctledt::SetFieldUnit>(kValueField, int32_t{row.unit}, int32_t{row.flags});
      XTCall<xtxdctledt::SetFieldLimits>(kValueField, row.minimum, row.maximum);
    }
    XTCall<xtxdcore::SetItemState>(static_cast<int32_t>(kValuePopup), itemstate::kHidden);
    XTCall<xtxdcore::SetItemState>(kValueField, shownState);
    // The field is reset last, once the new attribute's unit and limits are in place.
    xd_edt_set(kValueField, nullptr, 0);
    return;
  }
  // The popup is filled while it may still be hidden, and is shown only after its rows are ready.
  G_FINDSTATUS.attributeIndex = row.index;
  LoadValuePopUp(row.control, row.index);
  XTCall<xtxdcore::SetItemState>(kValueField, itemstate::kHidden);
  XTCall<xtxdcore::SetItemState>(static_cast<int32_t>(kValuePopup), shownState);
}

// Fits the comparison popup to the attribute. Row 0, equal, is offered by every kind of row, so
// the loop starts at 1.
void SetVerbs(const AttributeRow& row) {
  for (int32_t verb = 1; verb <= 5; ++verb) {
    const bool offered = row.verbs == Verbs::kAll || (row.verbs == Verbs::kEqualOrNot && verb == 1);
    XTCall<xtxdctllst::EnableRow>(kVerbPopup, verb, int32_t{offered ? 1 : 0});
  }
  const int32_t highest = row.verbs == Verbs::kAll ? 5 : row.verbs == Verbs::kEqualOrNot ? 1 : 0;
  // A comparison the new attribute does not offer falls back to equal. With 3 (less than) chosen
  // and an attribute offering only equal and not equal, `highest` is 1, so 3 becomes 0; a choice
  // of 1 would be kept.
  if (G_FINDSTATUS.comparison > highest) {
    G_FINDSTATUS.comparison = 0;
    XTCall<xtxdctllst::CheckRow>(kVerbPopup, int32_t{0});
  }
}

void Declare() {
  XTCall<xtxdctltxt::DeclareStaticText>(kLabelWhat, int32_t{1});
  XTCall<xtxdctltxt::DeclareStaticText>(kLabelAttribute, int32_t{1});
  for (XDListID list : {kWhatPopup, kAttributePopup, kVerbPopup, kValuePopup}) {
    XTCall<xtxdctllst::DeclareStaticList>(static_cast<int32_t>(list), int32_t{-1}, uint32_t{0x80000000u}, int32_t{0});
  }
  // These wide limits hold only until a field attribute is chosen; SetValueControl then puts in
  // that row's own.
  XTCall<xtxdctledt::DeclareEditField>(kValueField, int32_t{16387}, int32_t{0}, int32_t{1000},
                                       static_cast<Fixed>(0x80000001u), fixed::kMax, int32_t{26});
  XTCall<xtxdctlbtn::DeclareButton>(kFindButton, int32_t{0}, int32_t{0});
  XTCall<xtxdctlbtn::DeclareCheckBox>(kIncludeCells, int32_t{2});
  XTCall<xtxdcore::SetItemAttribute>(kIncludeCells, int32_t{3});
}

// Rebuilds the pane from G_FINDSTATUS, so the earlier choices come back when it is shown again.
void Initialise() {
  XTCall<xtxdctlbtn::SetButtonValue>(kIncludeCells, static_cast<int16_t>(G_FINDSTATUS.includeTableCells));
  LoadMenuRows(kWhatPopup, kWhatMenu);
  LoadMenuRows(kVerbPopup, kVerbMenu);
  XTCall<xtxdctllst::CheckRow>(kVerbPopup, G_FINDSTATUS.comparison);
  XTCall<xtxdctllst::CheckRow>(kWhatPopup, G_FINDSTATUS.what);
  // Reads the chosen row back from the popup, so the rows must be loaded and checked before this.
  // The comparison menu must be loaded too, because the cascade enables and disables its rows.
  HandleFindWhatPopUpSelection();
  SetControlStyleWithOSCalls();
  XTCall<xtxdcore::SetDialogOption>(int32_t{1}, int32_t{0}, int32_t{0});
}

void SetFindButtonTitle(bool first) {
  Str255 title;
  pstr::Assign(title, first ? "Find First" : "Find Next");
  xd_btn_settext(kFindButton, title);
}

void HandleIdle() {
  if (IsKeyPressed(kOptionKey)) {
    G_FINDFIRSTSHOWING = 1;
    SetFindButtonTitle(true);
  } else if (G_FINDFIRSTSHOWING == 1) {
    G_FINDFIRSTSHOWING = 0;
    SetFindButtonTitle(false);
  }
  // The flag is cleared as it is consumed, so one change causes one rebuild. The popups are
  // refilled because colours and frame styles come from the document or project, and box ids kept
  // from the earlier search no longer apply.
  if (G_DOCSTATUS.docChanged != 0) {
    G_DOCSTATUS.docChanged = 0;
    HandleFindWhatPopUpSelection();
    InitializeWithNewSearch();
  }
}

// The last page of the walk: the count now, so that pages deleted since the search began are never walked.
int16_t PageCountNow() { return G_DOCSTATUS.mastersShown != 0 ? nummastersprds() : numpages(); }

// The spread the walk of the current page goes over.
int16_t SpreadToWalk(int16_t page) {
  // With masters shown the counter already is a spread number and needs no lookup.
  if (G_DOCSTATUS.mastersShown != 0) return page;
  pagenumdata record{};
  if (xtseq2page(page, &record) != 0) return 0;
  return record.spread;
}

// Needed because a walk covers a whole spread, which can hold several pages. A box whose page
// cannot be found counts as not on the page and is skipped.
bool OnPage(boxid item, int16_t page) {
  pagenumdata record{};
  if (XTCall<xtxtbox::GetBoxPage>(item, int32_t{0}, &record) != 0) return false;
  // From 2001 upwards the page number is not an ordinary one and pageAlt is compared instead: a
  // record with page 2001 and pageAlt 4 belongs to page 4.
  return (record.page >= kPasteboardPage ? record.pageAlt : record.page) == page;
}

// `comparison` is the row of the comparison popup, so the cases must follow the menu's order.
// Values are compared exactly, with no tolerance for fixed-point rounding. Any other number, such
// as -1 for no choice, matches nothing.
bool Compares(int32_t v, int32_t target, int32_t comparison) {
  switch (comparison) {
    case 0: return v == target;
    case 1: return v != target;
    case 2: return v > target;
    case 3: return v < target;
    case 4: return v >= target;
    case 5: return v <= target;
    default: return false;
  }
}

// Sorts out boxes before the costlier reading of their attributes: lines first, then table cells
// unless they are included, then the wrong kind of content. `spread` serves only the shadow box
// test.
bool IsCandidate(boxid item, BOX& record, int16_t spread, int16_t page) {
  const BoxView view(record, kBoxLayout);
  if (boxshape::IsLineLike(view.shape())) return false;
  const bool cell = view.isTablePart() && (view.content() == boxcontent::kTable || view.tableLink() != 0);
  if (cell && G_FINDSTATUS.includeTableCells == 0) return false;
  if (G_FINDSTATUS.what == 0 && view.content() != boxcontent::kText) return false;
  if (G_FINDSTATUS.what == 1 && (view.content() != boxcontent::kPicture || BoxIsShadowBox(spread, item))) {
    return false;
  }
  // With masters shown the walked spread is itself the unit of the search, so no page test is
  // needed.
  return G_DOCSTATUS.mastersShown != 0 || OnPage(item, page);
}

// Gathers the box's attributes into one vector and picks the chosen one by index, so a new
// attribute needs a table row and a vector entry but no code here.
bool Matches(boxid item, BOX& record) {
  extraxtboxrec extra;
  GetExtraBoxInfo(item, record, extra);
  FindVector vector;
  TransferBoxDataToStructure(item, record, extra, vector);
  const int16_t index = G_FINDSTATUS.attributeIndex;
  if (index < 0 || index >= kFindVectorSize) return false;
  const int32_t v = vector[static_cast<std::size_t>(index)];
  // For these two attributes -1 means there is no value. Without this test such a box would
  // satisfy "not equal", or "less than" any positive target.
  if ((index == findattr::kColourModel || index == findattr::kResolution) && v == -1) return false;
  return Compares(v, G_FINDSTATUS.target, G_FINDSTATUS.comparison);
}

// The document is looked up from the box itself, not taken from the pane's state.
void SelectFound(boxid item) {
  DocRef ref = nullptr;
  XTCall<xtdoc::GetDocRef>(XTCall<xtxtbox::GetBoxDocValue>(item), &ref);
  uint8_t shown = 0;
  XTCall<xtbox::ShowBox>(ref, item, int32_t{0}, &shown);
  XTCall<xtbox::PrepareBox>(item);
  XTCall<xtmenu::RefreshMenus>(int32_t{1});
}

// The document's colours in the host's colour-list order; `checked` gets the row of Black.
// A host that never ends its list still gives a popup of at most this many rows.
void AppendDocumentColours(int32_t* checked) {
  constexpr int kMostColours = 32767;
  int count = 0;
  for (int16_t id = XTCall<xtcolor::FirstColor>(int32_t{0}, int32_t{0});
       id != colourid::kEndOfList && count < kMostColours;
       id = XTCall<xtcolor::NextColor>(int32_t{0}, int32_t{0}, id), ++count) {
    Str255 name;
    // Cleared first, so a name the host does not supply gives a blank row rather than leftover
    // bytes. The row is added all the same, which keeps the rows in step with the colour list.
    pstr::Clear(name);
    color_getstring(0, id, 0, name);
    int32_t row = -1;
    AppendRow(kValuePopup, name, &row);
    // If Black is not in the list, `checked` keeps the value the caller gave it.
    if (id == kBlackColour && row >= 0) *checked = row;
  }
}

}  // namespace

int32_t Wap_Find(void* record, void*) {
  auto* p = static_cast<xdwapparamrec*>(record);
  if (p == nullptr) return 0;
  switch (p->message) {
    case wapmsg::kDeclare:
      Declare();
      p->result = 1;
      return 0;
    case wapmsg::kInit:
      Initialise();
      p->result = 1;
      return 0;
    case wapmsg::kItemHit:
      if (p->item == kWhatPopup && p->eventKind == wapevent::kStaticListChanged) {
        HandleFindWhatPopUpSelection();
      } else if (p->item == kAttributePopup && p->eventKind == wapevent::kStaticListChanged) {
        HandleAttributePopUpSelection();
      } else if (p->item == kVerbPopup && p->eventKind == wapevent::kStaticListChanged) {
        HandleVerbPopUpSelection();
      } else if (p->item == kFindButton) {
        // The order matters: the field gives up the focus before the value is read, and the value
        // must be read before the search, which compares with the stored target.
        RemoveAnyFieldFocus();
        GetAttributeValueToFind();
        HandleFind();
      } else if (p->item == kIncludeCells) {
        // The check box flips itself on a click: it is set to the flag, never toggled a second time.
        G_FINDSTATUS.includeTableCells = G_FINDSTATUS.includeTableCells != 0 ? 0 : 1;
        XTCall<xtxdctlbtn::SetButtonValue>(kIncludeCells, static_cast<int16_t>(G_FINDSTATUS.includeTableCells));
      }
      p->result = 0;
      return 0;
    case wapmsg::kIdle:
      HandleIdle();
      return 0;
    default:
      // Field messages are offered first, then those common to the panes; only a message neither
      // takes gets a result of 0.
      if (HandleFieldMessage(p)) return 0;
      if (!HandlePaneMessage(p, pane::kFind)) p->result = 0;
      return 0;
  }
}

// Items 6 and 8 are left out of the first list because one of them is normally hidden, and setting
// a state on it would bring it into view. They are treated below according to their present state.
void UpdateFindTab() {
  const int16_t state = DocumentOpen() ? itemstate::kEnabled : itemstate::kDisabled;
  for (int32_t item : {1, 2, 3, 4, 5, 7, 9}) XTCall<xtxdcore::SetItemState>(item, state);
  for (int32_t item : {kValueField, static_cast<int32_t>(kValuePopup)}) {
    int16_t now = itemstate::kEnabled;
    XTCall<xtxdcore::GetItemState>(item, &now);
    if (now != itemstate::kHidden) XTCall<xtxdcore::SetItemState>(item, state);
  }
}

// Puts the search before the first box of the first page. A lastBox of -1 means that the walk of
// currentPage has yet to begin. The last page is noted here, so pages added later are not walked
// until the search restarts.
void InitializeWithNewSearch() {
  if (G_DOCSTATUS.mastersShown != 0) {
    G_FINDSTATUS.firstPage = kFirstMasterSpread;
    G_FINDSTATUS.lastPage = nummastersprds();
  } else {
    G_FINDSTATUS.firstPage = kFirstDocumentPage;
    G_FINDSTATUS.lastPage = numpages();
  }
  G_FINDSTATUS.currentPage = G_FINDSTATUS.firstPage;
  G_FINDSTATUS.lastBox = -1;
}

// Each kind of box remembers its own attribute row, so switching from text to picture and back
// restores the earlier choice. That row must be checked before the final call, which reads it back
// and stores it.
void HandleFindWhatPopUpSelection() {
  G_FINDSTATUS.what = ChosenRow(kWhatPopup);
  MyEmptyPopUp(kAttributePopup);
  if (G_FINDSTATUS.what == 1) {
    LoadMenuRows(kAttributePopup, kPictureAttributeMenu);
    XTCall<xtxdctllst::CheckRow>(kAttributePopup, G_FINDSTATUS.pictureAttribute);
  } else if (G_FINDSTATUS.what == 0) {
    LoadMenuRows(kAttributePopup, kTextAttributeMenu);
    XTCall<xtxdctllst::CheckRow>(kAttributePopup, G_FINDSTATUS.textAttribute);
  }
  HandleAttributePopUpSelection();
}

void HandleAttributePopUpSelection() {
  const int32_t row = ChosenRow(kAttributePopup);
  if (G_FINDSTATUS.what == 1) {
    // Stored before the two calls below, since both look up their table row from it.
    G_FINDSTATUS.pictureAttribute = row;
    SetPictureBoxValueControl();
    SetPictureBoxVerbSelection();
  } else if (G_FINDSTATUS.what == 0) {
    G_FINDSTATUS.textAttribute = row;
    SetTextBoxValueControl();
    SetTextBoxVerbSelection();
  }
  InitializeWithNewSearch();
}

// Does not restart the search: the new comparison applies from the box after the last one looked
// at.
void HandleVerbPopUpSelection() { G_FINDSTATUS.comparison = ChosenRow(kVerbPopup); }

void SetTextBoxValueControl() {
  SetValueControl(RowOf(kTextRows, std::size(kTextRows), G_FINDSTATUS.textAttribute), itemstate::kEnabled);
}

void SetPictureBoxValueControl() {
  SetValueControl(RowOf(kPictureRows, std::size(kPictureRows), G_FINDSTATUS.pictureAttribute),
                  DocumentOpen() ? itemstate::kEnabled : itemstate::kDisabled);
}

void SetTextBoxVerbSelection() { SetVerbs(RowOf(kTextRows, std::size(kTextRows), G_FINDSTATUS.textAttribute)); }

void SetPictureBoxVerbSelection() {
  SetVerbs(RowOf(kPictureRows, std::size(kPictureRows), G_FINDSTATUS.pictureAttribute));
}

// Row 0 is "None", followed by a separator and the document's colours. Black is checked if it is
// there, otherwise "None".
void LoadFindColorPopUp() {
  MyEmptyPopUp(kValuePopup);
  Str255 text;
  pstr::Assign(text, "None");
  AppendRow(kValuePopup, text);
  XTCall<xtxdctllst::AddSeparator>(kValuePopup, listrow::kAtEnd, int32_t{0});
  int32_t checked = 0;
  AppendDocumentColours(&checked);
  XTCall<xtxdctllst::CheckRow>(kValuePopup, checked);
}

void LoadFrameStylePopUp() {
  MyEmptyPopUp(kValuePopup);
  int32_t project = -1;
  XTCall<xtproject::GetCurProjectID>(&project);
  XTAssetSet set = XTCall<xtxas::GetProjectAssetSet>(project);
  const int32_t count = XTCall<xtxas::CountAssets>(set, assetkind::kDashes);
  // Without any styles the popup stays empty and no row is checked.
  if (count <= 0) return;
  Str255 first;
  pstr::Clear(first);
  for (int32_t i = 0; i < count; ++i) {
    QXStringRef s = nullptr;
    Str255 name;
    pstr::Clear(name);
    if (XTCall<xtxas::GetDashName>(set, assetkind::kDashes, i, &s) == 0) GetLocalStringFromQXStringRef(s, name);
    // The name is copied out before the string is released. The release depends on the pointer,
    // not on the call's result, so a string handed back by a failed call is released too.
    if (s != nullptr) XTCall<qxstring::Release>(s);
    int32_t row = -1;
    AppendRow(kValuePopup, name, &row);
    // The first style's name is kept as the default to check. Blank names still get a row, so that
    // row i goes on standing for style i.
    if (i == 0) pstr::Assign(first, pstr::View(name));
    if (row >= 0 && StringsAreEqual(name, first)) XTCall<xtxdctllst::CheckRow>(kValuePopup, row);
  }
}

void LoadSuppressionPopUp() { LoadNibValuePopUp(kSuppressionMenu); }
void LoadVertAlignPopUp() { LoadNibValuePopUp(kVertAlignMenu); }
void LoadPictureBoxContentPopUp() { LoadNibValuePopUp(kPictureContentMenu); }
void LoadPictureStatusPopUp() { LoadNibValuePopUp(kStatusMenu); }
void LoadPictureModelPopUp() { LoadNibValuePopUp(kModelMenu); }
void LoadPictureFormatPopUp() { LoadNibValuePopUp(kFormatMenu); }

// Looks for the next match and stops at it, leaving the place in G_FINDSTATUS. The checks before
// the loop restart the search when Option is held, when the last box no longer exists or when the
// page is out of range. After a search that ran through pages 1 to 5, currentPage is 6, so the
// next click begins at page 1 again.
void HandleFind() {
  if (IsKeyPressed(kOptionKey)) InitializeWithNewSearch();
  if (XTCall<xtbox::IsValidBox>(boxid{G_FINDSTATUS.lastBox}) == 0) InitializeWithNewSearch();
  const int16_t now = PageCountNow();
  if (G_FINDSTATUS.currentPage < G_FINDSTATUS.firstPage || G_FINDSTATUS.currentPage > now) InitializeWithNewSearch();
  // Pages deleted since the search began are never walked.
  const int16_t last = std::min(G_FINDSTATUS.lastPage, PageCountNow());

  while (G_FINDSTATUS.currentPage <= last) {
    const int16_t page = G_FINDSTATUS.currentPage;
    const int16_t spread = SpreadToWalk(page);
    // With -1 the walk begins at the spread's first box, otherwise just after the last box looked
    // at. If pages 2 and 3 share a spread, its boxes are walked once for each page and OnPage
    // divides them.
    boxid item = G_FINDSTATUS.lastBox == -1 ? firstbox(spread)
                                            : XTCall<xtbox::NextBoxInSpread>(boxid{G_FINDSTATUS.lastBox}, int32_t{0});
    for (; item > 0; item = XTCall<xtbox::NextBoxInSpread>(item, int32_t{0})) {
      // Noted before the box is tested, so a match is not found again by the next click.
      G_FINDSTATUS.lastBox = static_cast<int32_t>(item);
      BOX* record = XTCall<xtxtbox::CopyBox>(int32_t{0}, item, int32_t{0});
      if (record == nullptr) continue;
      const bool found = IsCandidate(item, *record, spread, page) && Matches(item, *record);
      // The copy is released before the match is acted on, so both the return and the next turn of
      // the loop leave nothing behind.
      XTCall<xtxtbox::DisposeBox>(record, int16_t{1});
      if (found) {
        SelectFound(item);
        return;
      }
    }
    // Must go back to -1 with the change of page; otherwise the next page would continue from a
    // box of this one.
    G_FINDSTATUS.lastBox = -1;
    G_FINDSTATUS.currentPage = static_cast<int16_t>(page + 1);
  }
  // Reached only when the pages ran out without a match; the beep is the only sign of it.
  platform::carbon::SysBeep(5);
}
