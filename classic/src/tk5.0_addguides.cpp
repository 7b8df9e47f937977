/*
 * Runs the dialog that adds ruler guides: an outer procedure holds the tab control, and two page
 * procedures share PageWap, told apart by a Direction record. Preview and OK both end in
 * GuideAction, which reads the page's fields and writes guide records to the host's lists for the
 * page or the spread. Preview records carry a tag in their owner field, and that tag is how later
 * steps find them to delete them or make them permanent. AddGuidesWap stores the wanted page in
 * gWhatDlg when asked for its resource and reads it again at initialisation, so the messages must
 * come in that order.
 */
#include "classic/src/tk5.0_functions.h"
#include "classic/src/tk5.0_addguides.h"

#include <cstring>

#include "classic/MyLibrariesQ8/Q8_LayoutWrappers.h"
#include "classic/editions/tk4.01_shell.h"
#include "classic/MyLibrariesQ8/Q8_Legacy.h"
#include "classic/MyLibrariesQ8/Q8_Library_CommonFunctions.h"
#include "classic/src/tk5.0_build.h"
#include "classic/src/tk5.0_globals.h"
#include "platform/carbon/Controls.h"
#include "platform/carbon/Windows.h"
#include "sdk/calls/box_fitting.h"
#include "sdk/calls/dialog_choices.h"
#include "sdk/calls/dialog_controls.h"
#include "sdk/calls/dialogs.h"
#include "sdk/calls/host_commands.h"
#include "sdk/calls/memory.h"
#include "sdk/dialog_records.h"
#include "sdk/glue/LegacyTextWrappers.h"
#include "sdk/glue/xtglue.h"

int16_t gWhatDlg = 0;

namespace {

constexpr int32_t kOuterResource = build::kOlderHost ? 26402 : 26490;
constexpr int32_t kHorizontalResource = 26405, kVerticalResource = 26406;
// The host-6 pages take their item texts from the string list, items 1, 2, 3, 6, 7, 9, 12, 13 from string 130 on.
constexpr int32_t kTextedItems[] = {1, 2, 3, 6, 7, 9, 12, 13};
constexpr int16_t kFirstItemString = 130;
// The host-6 titles: the outer dialog's, then the horizontal and vertical pages'.
constexpr int16_t kOuterTitleString = 127, kHorizontalTitleString = 128, kVerticalTitleString = 129;
constexpr int32_t kTabControl = 4;
constexpr int16_t kFirstButtonString = 124;
constexpr int32_t kPlace = 1, kPosition = 4, kRepeatFrame = 5, kRepeat = 6, kCount = 8, kStep = 10;
constexpr int32_t kThresholdFrame = 11, kUseThreshold = 12, kThreshold = 14;
constexpr int32_t kFieldError = 27;
// These are the radio group's values, counted from 1, while kOfPage and kOfSpread below are the
// list kinds the guide calls take, counted from 0. AddOne translates one into the other, so the
// two sets must not be mixed.
constexpr int16_t kOnPage = 1, kOnSpread = 2;
constexpr int16_t kHorizontal = 2, kVertical = 1;
constexpr int16_t kOfPage = 0, kOfSpread = 1;
// (8, 808): the host's Show Guides command.
constexpr int32_t kShowGuidesCommand = (8 << 16) | 808;
constexpr char kPreviewTag[4] = {'K', 'T', 'Q', 'R'};

// The tag is compared, and in AddOne written, as four bytes in memory order, so the test holds
// whatever number those bytes make as an integer.
bool IsPreview(const guidelinerec& r) { return std::memcmp(&r.owner, kPreviewTag, sizeof kPreviewTag) == 0; }

void SetStates(std::initializer_list<int32_t> items, int16_t state) {
  for (int32_t item : items) XTCall<xtxdcore::SetItemState>(item, state);
}

bool CurrentPage(pagenumdata* page) { return xtseq2page(G_DOCSTATUS.page, page) == 0; }

// The value starts at 0, so a button whose value is not delivered counts as off.
int16_t ButtonValue(int32_t item) {
  int16_t value = 0;
  XTCall<xtxdctlbtn::GetButtonValue>(item, &value);
  return value;
}

// What differs between the two pages.
struct Direction {
  int16_t direction;
  int32_t resource;
  int16_t unit;
  int16_t pageIndex;     // the page's place in the tab control
  int16_t titleString;   // the host-6 page title
};
// The tab order is the reverse of the direction codes: horizontal is direction 2 but tab 0,
// vertical is direction 1 but tab 1. The pageIndex values must follow the order in which
// AddGuidesWap adds the pages.
constexpr Direction kHorizontalPage{kHorizontal, kHorizontalResource, 116, 0, kHorizontalTitleString};
constexpr Direction kVerticalPage{kVertical, kVerticalResource, 115, 1, kVerticalTitleString};

// The host-6 page's title on its tab: the page is the tab control's sub-control of its index in the dialog's window.
[[maybe_unused]] void TitlePage(const Direction& d) {
  namespace carbon = platform::carbon;
  carbon::WindowRef window = XTCall<xtxddev::GetDialogWindow>();
  const carbon::ControlID tabId{0, kTabControl};
  carbon::ControlRef tab = nullptr, page = nullptr;
  // Each lookup depends on the one before it, and if one fails the page simply keeps the title it
  // has. Carbon counts sub-controls from 1, hence pageIndex + 1.
  if (window == nullptr || carbon::GetControlByID(window, &tabId, &tab) != carbon::noErr ||
      carbon::GetIndexedSubControl(tab, static_cast<uint16_t>(d.pageIndex + 1), &page) != carbon::noErr) {
    return;
  }
  Str255 title;
  GETSTRING(title, d.titleString, 255);
  carbon::SetControlTitle(page, title);
}

// Removes the tagged records of one direction from one owner's list, walking with the index the host counts.
void DeleteTagged(int16_t direction, int16_t kind, int16_t number) {
  XTHandle list = XTCall<xtmemory::NewHandle>(0);
  if (list == nullptr) return;
  xtGetAllGuides(kind, number, list);
  // The fetched list holds the vertical records first, so the vertical count is needed even for
  // the horizontal ones. With 2 vertical and 3 horizontal guides, the horizontal records are
  // entries 2 to 4 of the list.
  const int32_t vertical = xtCountGuides(kVertical, number, kind);
  const int32_t count = direction == kHorizontal ? xtCountGuides(kHorizontal, number, kind) : vertical;
  const int32_t first = direction == kHorizontal ? vertical : 0;
  // The list is a copy taken before the first deletion, while the host's own numbering closes up
  // after each one. So index moves on only past a record that stays: for preview, user, preview
  // the deletions go to index 0 and then index 1.
  int16_t index = 0;
  for (int32_t k = 0; k < count; ++k) {
    guidelinerec r;
    if (!GuideRecordAt(list, first + k, &r)) break;
    if (IsPreview(r)) {
      xtDelGuideByIndex(direction, number, index, kind);
    } else {
      ++index;
    }
  }
  XTCall<xtmemory::DisposeHandle>(list);
}

// Both lists are searched because the place choice may have changed between two previews, leaving
// tagged records on the page as well as on the spread.
void DeleteMyGuides(int16_t direction, const pagenumdata& page) {
  DeleteTagged(direction, kOfPage, page.page);
  DeleteTagged(direction, kOfSpread, page.spread);
}

// Rewrites the tagged records of one owner as the user's, in place: vertical ones first, then horizontal.
void MakePermanent(int16_t kind, int16_t number) {
  XTHandle list = XTCall<xtmemory::NewHandle>(0);
  if (list == nullptr) return;
  xtGetAllGuides(kind, number, list);
  const int32_t vertical = xtCountGuides(kVertical, number, kind);
  const int32_t horizontal = xtCountGuides(kHorizontal, number, kind);
  for (int16_t direction : {kVertical, kHorizontal}) {
    const int32_t first = direction == kHorizontal ? vertical : 0;
    const int32_t count = direction == kHorizontal ? horizontal : vertical;
    for (int32_t k = 0; k < count; ++k) {
      guidelinerec r;
      if (!GuideRecordAt(list, first + k, &r)) break;
      if (!IsPreview(r)) continue;
      // Clearing the owner takes the record out of IsPreview's reach, so a later pass skips it and
      // the subtraction below is applied to it only once.
      r.owner = 0;
      r.position = FixSub(r.position, fixed::kOne);
      // The host's index counts within one direction, so it is k alone; the offset `first` applies
      // only to the combined list.
      xtSetGuideByIndex(direction, number, static_cast<int16_t>(k), &r, kind);
    }
  }
  XTCall<xtmemory::DisposeHandle>(list);
}

// Both limits are inclusive. With an extent of 792 and a slop of 36, a page guide may lie from 0
// to 792 and a spread guide from -36 to 828. Another place value is not limited at all.
bool InRange(Fixed position, int16_t place, Fixed extent, Fixed slop) {
  if (place == kOnPage) return position >= 0 && position <= extent;
  if (place == kOnSpread) return position >= FixSub(0, slop) && position <= FixAdd(extent, slop);
  return true;
}

void AddOne(const Direction& d, const pagenumdata& page, int16_t place, Fixed position, bool preview,
            Fixed threshold, bool masters) {
  // The position travels as a single edge of an otherwise zero rectangle, because the
  // page-to-spread conversion works on rectangles. It must be read back from the same edge, bottom
  // for horizontal and right for vertical.
  fixedrect r{};
  if (d.direction == kHorizontal) {
    r.bottom = position;
  } else {
    r.right = position;
  }
  pagefrect2sprd(&r, &page);
  guidelinerec record;
  record.position = d.direction == kHorizontal ? r.bottom : r.right;
  if (preview) std::memcpy(&record.owner, kPreviewTag, sizeof kPreviewTag);
  record.threshold = threshold;
  record.masters = static_cast<int16_t>(masters ? 4 : 0);
  // A place other than kOnPage goes to the spread's list. The position stored is the converted one
  // in both cases.
  if (place == kOnPage) {
    xtAddGuide(d.direction, page.page, &record, kOfPage);
  } else {
    xtAddGuide(d.direction, page.spread, &record, kOfSpread);
  }
}

// Shared by Preview and OK. Old previews of this direction are removed, the first guide and its
// repeats are added, and on OK the records that still carry the tag, such as the other direction's
// previews, become permanent.
void GuideAction(const Direction& d, bool preview) {
  int16_t window = 0;
  XTCall<xtdoc::GetCurrentDocument>(&window);
  setdoc(window);
  const bool masters = xtget_showmaster();
  // This comes before the fields are read, so hidden guides are switched on even when the position
  // then turns out to be unusable.
  if (!xtget_docshowguides()) XTCall<xtapplication::RunMenuCommand>(kShowGuidesCommand);
  pagenumdata page{};
  if (!CurrentPage(&page)) return;

  Str255 text;
  Fixed position = 0;
  uint8_t invalid = 0;
  xd_edt_get(kPosition, &text, &position, &invalid);
  int16_t place = 0;
  XTCall<xtxdctlbtn::GetRadioGroupValue>(kPlace, &place);
  // A new preview replaces this direction's last one.
  if (preview) DeleteMyGuides(d.direction, page);

  // A horizontal guide is measured down the page and a vertical one across it, so the limits come
  // from the page length or the page width, each with its matching slop.
  const Fixed extent = d.direction == kHorizontal ? xtget_docpagelength() : xtget_docpagewidth();
  const Fixed slop = d.direction == kHorizontal ? xtget_sloplength() : xtget_slopwidth();
  // An empty or unreadable first position adds nothing, as one out of range does.
  if (text[0] == 0 || invalid != 0 || !InRange(position, place, extent, slop)) return;
  // OK adds the guides for good: this direction's preview of them goes first rather than staying as a copy.
  if (!preview) DeleteMyGuides(d.direction, page);

  // With the check box off the threshold stays 0 and the field's content is ignored.
  Fixed threshold = 0;
  if (ButtonValue(kUseThreshold) == 1) xd_edt_get(kThreshold, nullptr, &threshold, &invalid);
  AddOne(d, page, place, position, preview, threshold, masters);
  if (ButtonValue(kRepeat) == 1) {
    Fixed count = 0, step = 0;
    xd_edt_get(kCount, nullptr, &count, &invalid);
    xd_edt_get(kStep, nullptr, &step, &invalid);
    // The count is the number of guides after the first one. Position 72, step 18 and count 3 give
    // guides at 72, 90, 108 and 126.
    const int32_t repeats = FixRound(count);
    for (int32_t k = 1; k <= repeats; ++k) {
      position = FixAdd(position, step);
      // A repeat outside the range is skipped without ending the loop, and position advances
      // either way.
      if (InRange(position, place, extent, slop)) AddOne(d, page, place, position, preview, threshold, masters);
    }
  }
  // Both lists are gone through in both directions, since the other page's previews may lie on
  // either. The guides just added have no tag and are passed over.
  if (!preview) {
    MakePermanent(kOfPage, page.page);
    MakePermanent(kOfSpread, page.spread);
  }
  redrawpage(G_DOCSTATUS.page);
}

void DeclarePage(const Direction& d) {
  XTCall<xtxdctlbtn::DeclareRadioGroup>(kPlace, int32_t{2}, int32_t{0});
  for (int32_t label : {3, 7, 9, 13}) XTCall<xtxdctltxt::DeclareStaticText>(label, int32_t{0});
  XTCall<xtxdctltxt::DeclareStaticText>(16, int32_t{1});
  for (int32_t field : {kPosition, kStep}) {
    XTCall<xtxdctledt::DeclareEditField>(field, int32_t{0}, int32_t{0}, int32_t{d.unit}, Fixed{kFieldNoMinimum},
                                         Fixed{kFieldNoMaximum}, kFieldError);
  }
  // The limits are 16.16 values: the count runs from 1 to 999, and the threshold below from about
  // 0.1 to 8.
  XTCall<xtxdctledt::DeclareEditField>(kCount, int32_t{0}, int32_t{1}, int32_t{100}, Fixed{0x10000},
                                       Fixed{0x3E70000}, kFieldError);
  XTCall<xtxdctledt::DeclareEditField>(kThreshold, int32_t{0}, int32_t{11}, int32_t{101}, Fixed{0x1999},
                                       Fixed{0x80000}, kFieldError);
  XTCall<xtxdctlfrm::DeclareFrame>(kRepeatFrame, kRepeat, int32_t{0});
  XTCall<xtxdctlfrm::DeclareFrame>(kThresholdFrame, kUseThreshold, int32_t{0});
  XTCall<xtxdctlbtn::DeclareCheckBox>(kRepeat, int32_t{0});
  XTCall<xtxdctlbtn::DeclareCheckBox>(kUseThreshold, int32_t{0});
}

int32_t PageWap(void* record, const Direction& d) {
  auto* p = static_cast<xdwapparamrec*>(record);
  if (p == nullptr) return 0;
  switch (p->message) {
    case wapmsg::kGiveResource:
      GiveResource(p, d.resource);
      break;
    // Kept apart from the default case, which would set p->result to 0.
    case wapmsg::kNothing:
      break;
    case wapmsg::kDeclare:
      DeclarePage(d);
      break;
    case wapmsg::kInit:
      if constexpr (build::kHost6) {
        Str255 text;
        // The strings are consecutive, so the order of kTextedItems decides which item gets which:
        // item 1 takes string 130, item 2 takes 131, item 3 takes 132 and item 6 takes 133.
        // Inserting an item shifts the strings of those after it.
        int16_t index = kFirstItemString;
        for (int32_t item : kTextedItems) {
          GETSTRING(text, index++, 255);
          // These four are the items DeclarePage declares as static texts; the others are buttons
          // and need the button call.
          if (item == 3 || item == 7 || item == 9 || item == 13) {
            xd_txt_settext(item, text);
          } else {
            xd_btn_settext(item, text);
          }
        }
        MyResizeCheckBtnTextFrame(kRepeat);
        MyResizeCheckBtnTextFrame(kUseThreshold);
        TitlePage(d);
      }
      // The fields that depend on the two check boxes start disabled; the item-hit case below
      // switches the same two groups, so the item lists must stay in step.
      SetStates({7, 8, 9, 10, 13, kThreshold, 16}, itemstate::kDisabled);
      xd_edt_set(kCount, nullptr, fixed::kOne);
      xd_edt_set(kStep, nullptr, IntToFixed(18));
      xd_edt_set(kThreshold, nullptr, fixed::kOne);
      break;
    case wapmsg::kItemHit:
      if (p->item == kRepeat) {
        SetStates({7, 8, 9, 10}, ButtonValue(kRepeat) == 1 ? itemstate::kEnabled : itemstate::kDisabled);
      } else if (p->item == kUseThreshold) {
        SetStates({13, kThreshold, 16}, ButtonValue(kUseThreshold) == 1 ? itemstate::kEnabled : itemstate::kDisabled);
      }
      break;
    case wapmsg::kOK:
    case wapmsg::kPreview:
      GuideAction(d, p->message == wapmsg::kPreview);
      break;
    default:
      p->result = 0;
      break;
  }
  return 0;
}

}  // namespace

void DeleteMyHorGuides(const pagenumdata& page) { DeleteMyGuides(kHorizontal, page); }
void DeleteMyVerGuides(const pagenumdata& page) { DeleteMyGuides(kVertical, page); }

int32_t AddGuidesWap(void* record, void*) {
  auto* p = static_cast<xdwapparamrec*>(record);
  if (p == nullptr) return 0;
  pagenumdata page{};
  // The page is looked up for every message, but only Cancel uses it.
  const bool havePage = CurrentPage(&page);
  switch (p->message) {
    case wapmsg::kGiveResource:
      gWhatDlg = static_cast<int16_t>(p->openingValue);
      GiveResource(p, kOuterResource);
      break;
    case wapmsg::kDeclare:
      XTCall<xtxdctltab::DeclareTabControl>(kTabControl, int32_t{0});
      break;
    case wapmsg::kInit: {
      Str255 title;
      if constexpr (build::kHost6) {
        GETSTRING(title, kOuterTitleString, 255);
        platform::carbon::SetWTitle(XTCall<xtxddev::GetDialogWindow>(), title);
      }
      // Buttons 1 to 3 take strings 124 to 126.
      for (int32_t button = 1; button <= 3; ++button) {
        GETSTRING(title, static_cast<int16_t>(kFirstButtonString + button - 1), 255);
        xd_btn_settext(button, title);
      }
      // Horizontal is added first and so becomes tab 0, which gWhatDlg and the Direction records
      // rely on.
      XTCall<xtxdctltab::AddTabPage>(kTabControl, g_cbcode_wap_addhorguides, int32_t{0}, int32_t{0});
      XTCall<xtxdctltab::AddTabPage>(kTabControl, g_cbcode_wap_addverguides, int32_t{0}, int32_t{0});
      XTCall<xtxdctltab::SelectTabPage>(kTabControl, int32_t{0});
      XTCall<xtxdctltab::SelectTabPage>(kTabControl, int32_t{1});
      // The last selection decides which page is left showing, so the requested one must come
      // after the two fixed ones.
      XTCall<xtxdctltab::SelectTabPage>(kTabControl, int32_t{gWhatDlg});
      break;
    }
    case wapmsg::kCancel:
      // Without a page record there are no lists to search, so the deletion is skipped, but the
      // page is redrawn either way.
      if (havePage) {
        DeleteMyHorGuides(page);
        DeleteMyVerGuides(page);
      }
      redrawpage(G_DOCSTATUS.page);
      break;
    default:
      break;
  }
  return 0;
}

int32_t AddHorGuidesWap(void* record, void*) { return PageWap(record, kHorizontalPage); }
int32_t AddVerGuidesWap(void* record, void*) { return PageWap(record, kVerticalPage); }
