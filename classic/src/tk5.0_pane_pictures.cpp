/*
 * Runs the dialog pane of a picture box, from declaring its controls to acting on what is chosen
 * in its popups. Wap_Picture receives the dialog's messages: it declares the items, fills the
 * popups whose rows stay the same, and on a click loads and shows a popup or flips a toggle.
 * UpdatePictureTab copies the box, gathers the picture's facts into G_DOCSTATUS.pict and sets
 * texts, states and icons from them. The popup loaders and handlers read that same record later,
 * so they depend on the last update. Handlers tell commands apart by row number, which ties them
 * to the order in which the loaders add rows.
 */
#include "classic/src/tk5.0_pane_pictures.h"

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "classic/MyLibrariesQ8/Q8_Legacy.h"
#include "classic/editions/tk4.01_picture_texts.h"
#include "classic/MyLibrariesQ8/Q8_Library_CommonFunctions.h"
#include "classic/src/tk5.0_build.h"
#include "classic/src/tk5.0_fields.h"
#include "classic/src/tk5.0_functions.h"
#include "classic/src/tk5.0_globals.h"
#include "classic/src/tk5.0_picture_actions.h"
#include "classic/src/tk5.0_pictinfo.h"
#include "classic/src/tk5.0_preferences.h"
#include "classic/src/tk5.0_tabs.h"
#include "common/PictureBoxes.h"
#include "platform/carbon/Sound.h"
#include "sdk/box_record.h"
#include "sdk/host_version.h"
#include "sdk/calls/application.h"
#include "sdk/calls/classic_pictures.h"
#include "sdk/calls/dialog_controls.h"
#include "sdk/calls/dialogs.h"
#include "sdk/calls/documents.h"
#include "sdk/calls/memory.h"
#include "sdk/calls/menus.h"
#include "sdk/calls/items.h"
#include "sdk/calls/metalists.h"
#include "sdk/calls/pictures.h"
#include "sdk/calls/story_text.h"
#include "sdk/calls/string_objects.h"
#include "sdk/calls/strings.h"
#include "sdk/calls/xtensions.h"
#include "sdk/fourcc.h"
#include "sdk/glue/LegacyDocWrappers.h"
#include "sdk/glue/xtglue.h"

// These ids are known at run time: Declare sets them to -1 and hands their addresses to the host.
// Wap_Picture compares them with the item of a chosen row to find the handler.
XDListID g_itemid_picpathlist = -1;
XDListID g_itemid_piccreatorlist = -1;
XDListID g_itemid_picresolutionlist = -1;
XDListID g_itemid_picstatuslist = -1;
XDListID g_itemid_picfontslist = -1;
XDListID g_itemid_piccolorslist = -1;
XDListID g_itemid_pictoolslist = -1;

namespace {

using namespace pictitem;

// Both bits lie in the box's picture flags. UpdatePictureTab tests them and ApplyPictureChange
// sets or clears them.
constexpr uint16_t kSuppressBit = 0x0400;
constexpr uint16_t kGreekBit = 0x1000;
constexpr int32_t kGreekIcon = 26630, kNotGreekIcon = 26629;
constexpr int32_t kSuppressedIcon = 26616, kPrintsIcon = 26615;
constexpr int32_t kVolumePicture = 26951, kFolderPicture = 26952, kFilePicture = 26953;
// The same two values select the names in both ways of reading an EPS picture, AddEPSNameListRows
// and ReadEPSRecord.
constexpr int16_t kFontsOnly = 1, kColoursOnly = 2;
// Host 6: the sibling's Utilities item as found when the status list was last filled (0 none).
int16_t g_siblingMenuPosition = 0;

// The record shared by the update, the loaders and the handlers. UpdatePictureTab fills it for a
// box that holds a picture and leaves it alone for an empty box, so its contents are not by
// themselves proof of a current picture.
picinfo& Info() { return G_DOCSTATUS.pict; }
// The older hosts' record of the texts the pane shows.
[[maybe_unused]] edition::picinfo& Texts() {
  // Static because the creator popup reads its text long after UpdatePictureTab has filled it.
  static edition::picinfo texts;
  return texts;
}

void SetStates(std::initializer_list<int32_t> items, int16_t state) {
  for (int32_t item : items) XTCall<xtxdcore::SetItemState>(item, state);
}

bool IsPictureContext() {
  const int16_t code = G_DOCSTATUS.context;
  if (code == context::kPictureContent || code == context::kPictureItem || code == context::kTablePicture) return true;
  // A web form counts as a picture for form kind 9 and for no other kind.
  return code == context::kWebForm && G_DOCSTATUS.webFormKind == 9;
}

void Declare() {
  XTCall<xtxdctlpcb::DeclarePCB>(kGreek, int32_t{0}, int32_t{10}, int32_t{0});
  XTCall<xtxdctlpcb::DeclarePCB>(kSuppress, int32_t{0}, int32_t{10}, int32_t{0});
  for (int32_t text : {2, 3, 4, 5, 6, 7, 8, 22, 24}) XTCall<xtxdctltxt::DeclareStaticText>(text, int32_t{0x809});
  for (int32_t ssi = 9; ssi <= 16; ++ssi) XTCall<xtxdctlssi::DeclareSSI>(ssi, int32_t{68}, int32_t{0}, int32_t{0});
  // The items that open popups, with the suppress toggle's neighbours left out; Wap_Picture maps
  // each one that it handles to its list.
  for (int32_t anchor : {17, 18, 19, 20, 23, 25, 29}) {
    XTCall<xtxdctlpcb::DeclarePCB>(anchor, int32_t{0}, int32_t{138}, int32_t{0});
  }
  for (int32_t caption : {26, 27, 28}) XTCall<xtxdctltxt::DeclareStaticText>(caption, int32_t{5});
  // An id left from an earlier dialog must not survive into this one, so each is reset before its
  // address goes to the host.
  for (XDListID* list : {&g_itemid_picpathlist, &g_itemid_piccreatorlist, &g_itemid_picresolutionlist,
                         &g_itemid_picstatuslist, &g_itemid_picfontslist, &g_itemid_piccolorslist,
                         &g_itemid_pictoolslist}) {
    *list = -1;
    XTCall<xtxdctllst::DeclareDynamicList>(list, listflags::kPopup, int32_t{0});
  }
  const struct {
    int32_t item;
    const char* tip;
  } tips[] = {{kGreek, "Greek Picture"},
              {kName, "Picture Name"},
              {kCreator, "Picture Creator"},
              {kFileSize, "Picture Size"},
              {kFormat, "Picture Type"},
              {kModel, "Picture Color Model"},
              {kResolution, "Picture Resolution/Effective Resolution"},
              {kStatus, "Picture Status"},
              {kSuppress, "Print/Suppress Picture Printout"},
              {kFonts, "EPS Embedded Fonts"},
              {kColours, "EPS Embedded Colors"}};
  for (const auto& t : tips) SetControlToolTip(t.item, t.tip);
}

void AddTableRow(XDListID list, int16_t string, int32_t style) {
  Str255 text;
  GETSTRING(text, string, 255);
  AddRowWithStringToList(list, text, style);
}

[[maybe_unused]] void AddLiteralRow(XDListID list, const char* literal, int32_t style) {
  Str255 text;
  pstr::Assign(text, literal);
  AddRowWithStringToList(list, text, style);
}

// Follows a change to the box or to a preference. The status is fetched before the palette is
// updated because the pane is filled from G_DOCSTATUS.
void Refresh() {
  XTCall<xtmenu::RefreshMenus>(int32_t{1});
  GetDocStatus();
  UpdatePalette();
}

[[maybe_unused]] void ShowAttribute(int32_t item, int16_t attribute, int32_t style = metastyle::kFieldValue) {
  Str255 text;
  GetPictureAttributeString(attribute, &Info(), text);
  SetOneMetalistTextField(item, text, style);
}

// One value row for each whole length-prefixed name in the handle: a length that runs past it ends the list.
void AddNameRows(XDListID list, XTHandle names) {
  // A null handle gives size 0 and no bytes, so the loop adds nothing and the host is not asked
  // about it.
  const int32_t size = names == nullptr ? 0 : XTCall<xtmemory::GetHandleSize>(names);
  const uint8_t* bytes = names == nullptr ? nullptr : XTCall<xtmemory::HandleData>(names);
  // With 6 bytes holding 3, A, B, C, 2, D, the first name fits (5 bytes remain, 3 needed) and
  // gives the row ABC. At offset 4 one byte remains but 2 are needed, so the loop ends. A zero
  // length byte ends it too. The bounds test stands before the read of the length, which keeps
  // that read inside the handle.
  for (int32_t at = 0; bytes != nullptr && at < size && bytes[at] != 0 && size - at - 1 >= bytes[at];
       at += bytes[at] + 1) {
    Str255 name;
    // The length byte travels with the characters, at most 256 bytes in all, which is exactly what
    // a Str255 holds.
    std::memcpy(name, bytes + at, bytes[at] + 1u);
    AddRowWithStringToList(list, name, metastyle::kValueRow);
  }
}

// The older hosts give an EPS picture's fonts (1) or colours (2) through xteps, as a handle of names.
[[maybe_unused]] void AddEPSNameListRows(XDListID list, int16_t what) {
  XTHandle names = nullptr;
  const XTResult result = build::kHost6 ? XTCall<xteps::GetEPSNameListHost6>(G_DOCSTATUS.box, what, &names)
                                        : XTCall<xteps::GetEPSNameList>(G_DOCSTATUS.box, what, &names);
  if (result == 0) AddNameRows(list, names);
  // Tested apart from the result, so a handle that came back with an error is still disposed of.
  if (names != nullptr) XTCall<xtmemory::DisposeHandle>(names);
}

// A path row: its picture, then its name, inserted at the top so that the list reads from the file to the volume.
void InsertPathRow(XDListID list, int32_t picture, std::string_view name, bool margins) {
  XDMetaList display = nullptr;
  // Without a display list there is nothing to show, so the row is left out and the list is
  // shorter by one.
  if (XTCall<xtxmetalist::NewMetaList>(&display) != 0 || display == nullptr) return;
  // The spacers around the picture are for the file row; volume and folder rows go without them.
  if (margins) XTCall<xtxmetalist::AddSpacerElement>(display, kMetaListGroup, int32_t{0}, int32_t{2}, int32_t{16});
  XTCall<xtxmetalist::AddPictureElement>(display, kMetaListGroup, int32_t{0}, picture, int32_t{0});
  if (margins) XTCall<xtxmetalist::AddSpacerElement>(display, kMetaListGroup, int32_t{0}, int32_t{5}, int32_t{16});
  Str255 text;
  pstr::Assign(text, name);
  xml_inserttext(display, kMetaListGroup, 0, metastyle::kValueRow, 0, text);
  int32_t row = -1;
  // Position 0 pushes earlier rows down. The row number comes back through the pointer and is
  // needed to attach the display list to the new row.
  XTCall<xtxdctllst::AddRow>(list, int32_t{0}, &row);
  XTCall<xtxdctllst::SetRowDisplayList>(list, row, display);
}

// The host's EPS record of the box with fonts or colours only; false when it has none. The caller releases it.
bool ReadEPSRecord(int16_t what, uint8_t (&record)[epsinfo::kSize]) {
  XTCall<xtmemory::ClearMemory>(record, static_cast<int32_t>(sizeof record));
  // Callers pass the record to ReleaseEPSInfo even when this returns false, so it must hold zeros
  // rather than stack remains if the host writes nothing.
  std::memset(record, 0, sizeof record);
  // Starts as 1 so that a call which leaves the flag untouched counts as having no record. Success
  // needs both a zero result and a cleared flag.
  uint8_t none = 1;
  return XTCall<xtdocmeasure::GetEPSInfo>(boxid{G_DOCSTATUS.box}, what, record, &none) == 0 && none == 0;
}

uint32_t RecordWord(const uint8_t (&record)[epsinfo::kSize], std::size_t at) {
  uint32_t v;
  // Copied bytewise because the record is a plain byte array with no promised alignment for a
  // 32-bit read.
  std::memcpy(&v, record + at, sizeof v);
  return v;
}

}  // namespace

// The dialog's entry point for this pane. The return value is 0 on all paths; the answer to a
// message goes into p->result, or is left to the shared handlers that are given p.
int32_t Wap_Picture(void* record, void*) {
  auto* p = static_cast<xdwapparamrec*>(record);
  if (p == nullptr) return 0;
  switch (p->message) {
    case wapmsg::kDeclare:
      Declare();
      p->result = 1;
      return 0;
    case wapmsg::kInit:
      SetControlStyleWithOSCalls();
      // A new dialog shows its resource icons: not greeked, prints.
      G_DOCSTATUS.pictGreekShown = 0;
      G_DOCSTATUS.pictSuppressShown = 0;
      // These three lists have the same rows for any picture, so one filling is enough; later
      // updates just check or enable their rows. The path, creator, font and colour lists depend
      // on the picture and are filled when opened.
      LoadResolutionPopUpList(g_itemid_picresolutionlist);
      LoadStatusPopUpList(g_itemid_picstatuslist);
      LoadPicToolsPopUpList(g_itemid_pictoolslist);
      p->result = 1;
      return 0;
    case wapmsg::kItemHit:
      // The two toggles are handled before the kind of event is looked at. They carry no text or
      // value, so an empty string and 0 are passed.
      if (p->item == kGreek || p->item == kSuppress) {
        RemoveAnyFieldFocus();
        Str255 empty;
        empty[0] = 0;
        ApplyPictureChange(p->item, empty, 0);
      } else if (p->eventKind == wapevent::kMouseDown) {
        struct Anchor {
          int32_t item;
          XDListID list;
          void (*load)(XDListID);
        };
        // Built on each mouse press because the list ids are run-time values. A null loader marks
        // a list that was filled at init.
        const Anchor anchors[] = {{kPathAnchor, g_itemid_picpathlist, &LoadPicturePathListToPopUp},
                                  {kCreatorAnchor, g_itemid_piccreatorlist, &LoadCreatorPopUpList},
                                  {kResolutionAnchor, g_itemid_picresolutionlist, nullptr},
                                  {kStatusAnchor, g_itemid_picstatuslist, nullptr},
                                  {kFontsAnchor, g_itemid_picfontslist, &LoadFontsPopUpList},
                                  {kColoursAnchor, g_itemid_piccolorslist, &LoadColorsPopUpList},
                                  {kToolsAnchor, g_itemid_pictoolslist, nullptr}};
        for (const Anchor& a : anchors) {
          if (a.item != p->item) continue;
          RemoveAnyFieldFocus();
          // Loading comes before display, so the popup opens with the rows of the present picture.
          if (a.load != nullptr) a.load(a.list);
          DisplayDynamicPopUp(a.list, a.item);
        }
      } else if (p->eventKind == wapevent::kListRowChosen) {
        // For a chosen row p->item holds the list's id, not the anchor that opened it.
        if (p->item == g_itemid_picpathlist) HandlePicturePathPopUpSelection(p->item, p->row);
        if (p->item == g_itemid_picresolutionlist) HandleResolutionPopUpSelection(p->item, p->row);
        if (p->item == g_itemid_piccreatorlist) HandleCreatorPopUpSelection(p->item, p->row);
        if (p->item == g_itemid_picstatuslist) HandleStatusPopUpSelection(p->item, p->row);
        if (p->item == g_itemid_pictoolslist) HandlePicToolsPopUpSelection(p->item, p->row);
      }
      G_CURSTATE.suppressCount = 2;
      p->result = 0;
      return 0;
    case wapmsg::kUndo:
    case wapmsg::kRevert:
      HandleFieldUndoAndRevert(p);
      return 0;
    default:
      // A message that the shared handler does not take is answered with 0.
      if (!HandlePaneMessage(p, pane::kPicture)) p->result = 0;
      return 0;
  }
}

// There are three outcomes: no picture box or no copy of it, an empty picture box, and a box with
// a picture. The last one refills the shared record that the popups use. The suppress icon is
// brought up to date in the last two.
void UpdatePictureTab() {
  // Value texts are hidden while controls and captions are disabled. The flag says whether row 1
  // of the status list, which reimports the picture, is disabled as well; a web form leaves that
  // row as it was.
  auto noPicture = [](bool touchStatusRow) {
    XTCall<xtxdcore::SetItemState>(kGreek, itemstate::kDisabled);
    SetStates({2, 3, 4, 5, 6, 7, 8, 22, 24}, itemstate::kHidden);
    XTCall<xtxdcore::SetItemState>(kSuppress, itemstate::kDisabled);
    SetStates({17, 18, 19, 20, 23, 25, 26, 27, 28, 29}, itemstate::kDisabled);
    if (touchStatusRow) XTCall<xtxdctllst::EnableRow>(g_itemid_picstatuslist, int32_t{1}, int32_t{0});
  };
  if (!IsPictureContext()) {
    noPicture(G_DOCSTATUS.context != context::kWebForm);
    return;
  }
  const boxid box = G_DOCSTATUS.box;
  // The copy belongs to this function and is disposed of at its end. A new return placed in
  // between would have to dispose of it too.
  BOX* rec = XTCall<xtxtbox::CopyBox>(int32_t{0}, box, int32_t{0});
  if (rec == nullptr) {
    noPicture(true);
    return;
  }
  // Name, status popup and suppress toggle apply to an empty picture box as well, so they are
  // enabled before the two cases part.
  SetStates({2, 20, 21}, itemstate::kEnabled);
  // Has to follow the line above, which enabled the item. Neither branch below sets the state of
  // item 21 again, so it stays disabled in a document that is not for print.
  if (!IsPrintDoc()) XTCall<xtxdcore::SetItemState>(kSuppress, itemstate::kDisabled);
  const BoxView view(*rec, kBoxLayout);
  if (IsEmptyPictureBox(rec)) {
    XTCall<xtxdcore::SetItemState>(kGreek, itemstate::kDisabled);
    SetStates({3, 4, 5, 6, 7, 8, 22, 24}, itemstate::kHidden);
    SetStates({17, 18, 19, 23, 25, 26, 27, 28, 29}, itemstate::kDisabled);
    Str255 text;
    // An empty box has no file name, so the name field shows string 6 from the table instead.
    GETSTRING(text, 6, 255);
    SetOneMetalistTextField(kName, text, metastyle::kFieldValue);
    XTCall<xtxdctllst::EnableRow>(g_itemid_picstatuslist, int32_t{1}, int32_t{0});
  } else {
    // Items 17 and 18 are left out here because they depend on the picture's file and are decided
    // below.
    SetStates({1, 3, 4, 5, 6, 7, 8, 22, 24, 19, 23, 25, 26, 27, 28, 29}, itemstate::kEnabled);
    // Row 3 is the last of the four fitting commands, the one called Fit Box to Picture in the
    // older list. It is turned off for a picture in a table cell.
    XTCall<xtxdctllst::EnableRow>(g_itemid_pictoolslist, int32_t{3},
                                  int32_t{G_DOCSTATUS.context == context::kTablePicture ? 0 : 1});
    picinfo& info = Info();
    // The box has to be in the record before GetPictureInfo is called, since the record is what
    // that call is given.
    info.box = box;
    info.pageInput = 0;
    GetPictureInfo(&info);
    const picattribute* a = info.attributes;
    const int32_t disk = a[picattr::kDiskFile].value;
    const int32_t status = a[picattr::kLinkStatus].value;
    XTCall<xtxdcore::SetItemState>(kPathAnchor, disk != 0 ? itemstate::kEnabled : itemstate::kDisabled);
    // The path can still be listed for a missing picture, but opening needs the file: with a
    // nonzero disk value and the status kMissing, item 17 is enabled and item 18 disabled.
    XTCall<xtxdcore::SetItemState>(kCreatorAnchor, status != picstatus::kMissing && disk != 0 ? itemstate::kEnabled
                                                                                              : itemstate::kDisabled);
    // Both counts by their low 16 bits: a picture that is no EPS keeps the reset value, whose low half is 0.
    const bool fonts = static_cast<int16_t>(a[picattr::kFontCount].value) != 0;
    const bool colours = static_cast<int16_t>(a[picattr::kColourCount].value) != 0;
    // The popup item and its caption change together. An EPS picture with 2 fonts and no colours
    // enables 23 and 26 and disables 25 and 27.
    SetStates({kFontsAnchor, 26}, fonts ? itemstate::kEnabled : itemstate::kDisabled);
    SetStates({kColoursAnchor, 27}, colours ? itemstate::kEnabled : itemstate::kDisabled);

    const bool effective = G_PREFS.effectiveResolution != 0;
    if constexpr (build::kOlderHost) {
      // The older hosts' pane shows the texts of the older record, with the unreadable groups marked.
      edition::picinfo& texts = Texts();
      texts.box = box;
      texts.pageInput = 0;
      // The texts are made from info, so this must follow GetPictureInfo, and the clean-up must
      // run before show copies a text into the dialog.
      edition::FillPictureTexts(info, rec->bytes[static_cast<std::size_t>(kBoxLayout.pictFlags) + 2], &texts);
      CleanUpRowFields(&texts);
      namespace t = edition::pictext;
      auto show = [&](int32_t item, int text, int32_t style = metastyle::kFieldValue) {
        SetOneMetalistTextField(item, texts.texts[text], style);
      };
      show(kName, t::kFileName);
      show(kCreator, t::kCreator);
      show(kFileSize, t::kSize);
      show(kFormat, t::kFormat);
      show(kModel, t::kColourModel);
      if (effective) {
        show(kResolution, t::kEffectiveResolution, metastyle::kFieldSpecial);
      } else {
        show(kResolution, t::kResolution);
      }
      show(kStatus, t::kLinkStatus);
      show(kFonts, t::kFontCount);
      show(kColours, t::kColourCount);
    } else {
      ShowAttribute(kName, picattr::kFileName);
      ShowAttribute(kCreator, picattr::kCreator);
      ShowAttribute(kFileSize, picattr::kFileSize);
      ShowAttribute(kFormat, picattr::kFormat);
      ShowAttribute(kModel, picattr::kColourModel);
      // One field serves both resolutions. The effective one gets a special style, so that the two
      // can be told apart.
      if (effective) {
        ShowAttribute(kResolution, picattr::kEffectiveResolution, metastyle::kFieldSpecial);
      } else {
        ShowAttribute(kResolution, picattr::kResolution);
      }
      ShowAttribute(kStatus, picattr::kLinkStatus);
      ShowAttribute(kFonts, picattr::kFontCount);
      ShowAttribute(kColours, picattr::kColourCount);
    }
    // The preference serves as the row number: 0 checks the first row, 1 the second.
    XTCall<xtxdctllst::CheckRow>(g_itemid_picresolutionlist, int32_t{effective ? 1 : 0});
    // Reimporting is offered for a picture whose file was modified; for any other link status the
    // row is disabled.
    XTCall<xtxdctllst::EnableRow>(g_itemid_picstatuslist, int32_t{1},
                                  int32_t{status == picstatus::kModified ? 1 : 0});
    const uint8_t greek = (view.pictFlags() & kGreekBit) != 0 ? 1 : 0;
    // The icon is replaced when it would change and otherwise left alone. With flags 0x1000 and a
    // shown value of 0, greek becomes 1, is remembered, and the greek icon is set.
    if (greek != G_DOCSTATUS.pictGreekShown) {
      G_DOCSTATUS.pictGreekShown = greek;
      SetOnePCBItemIconMetalist(kGreek, greek != 0 ? kGreekIcon : kNotGreekIcon);
    }
  }
  // Stands outside the branches because an empty picture box has this flag too.
  const uint8_t suppressed = (view.pictFlags() & kSuppressBit) != 0 ? 1 : 0;
  if (suppressed != G_DOCSTATUS.pictSuppressShown) {
    G_DOCSTATUS.pictSuppressShown = suppressed;
    SetOnePCBItemIconMetalist(kSuppress, suppressed != 0 ? kSuppressedIcon : kPrintsIcon);
  }
  XTCall<xtxtbox::DisposeBox>(rec, int16_t{1});
}

// The direction comes from the state the pane shows, not from the flag in the box. With flags
// 0x1400 and greek shown as set, the result is 0x0400. If the pane showed it as off, the bit would
// be set again and the flags would stay 0x1400.
void ApplyPictureChange(int32_t item, const Str255&, Fixed) {
  if (item != kGreek && item != kSuppress) return;
  const boxid box = G_DOCSTATUS.box;
  XTCall<xtbox::PrepareBox>(box);
  BOX* rec = XTCall<xtxtbox::CopyBox>(int32_t{0}, box, int32_t{0});
  if (rec == nullptr) return;
  BoxView view(*rec, kBoxLayout);
  const uint16_t bit = item == kSuppress ? kSuppressBit : kGreekBit;
  const bool shownSet = (item == kSuppress ? G_DOCSTATUS.pictSuppressShown : G_DOCSTATUS.pictGreekShown) != 0;
  const uint16_t flags = view.pictFlags();
  view.setPictFlags(shownSet ? static_cast<uint16_t>(flags & ~bit) : static_cast<uint16_t>(flags | bit));
  // The changes so far are in the copy; this writes them back to the box. The copy is disposed of
  // whatever the result was.
  XTCall<xterror::ReportResult>(XTCall<xtxtbox::StoreBox>(rec, box, int32_t{0}, int16_t{1}));
  XTCall<xtxtbox::DisposeBox>(rec, int16_t{1});
  // The remembered shown state is not changed here. The update that follows must bring it in line
  // with the box, or the next click would repeat this change instead of undoing it.
  Refresh();
}

// The order matters: row 0 stands for the plain resolution and row 1 for the effective one, as
// UpdatePictureTab checks them.
void LoadResolutionPopUpList(XDListID list) {
  MyEmptyPopUp(list);
  AddTableRow(list, 79, metastyle::kValueRow);
  AddTableRow(list, 80, metastyle::kValueRow);
}

void LoadStatusPopUpList(XDListID list) {
  MyEmptyPopUp(list);
  // Strings 82 to 85 become rows 0 to 3, the numbers that HandleStatusPopUpSelection switches on.
  for (int16_t s = 82; s <= 85; ++s) AddTableRow(list, s, metastyle::kCommandRow);
  const int32_t sibling = XTCall<xtxtension::GetXTensionState>(XTIdValue(FourCC("KTQS")));
  // Row 3 opens the sibling's command, so it is enabled for a state other than 0 and -1.
  XTCall<xtxdctllst::EnableRow>(list, int32_t{3}, int32_t{sibling == 0 || sibling == -1 ? 0 : 1});
  if constexpr (build::kHost6) g_siblingMenuPosition = GetZentrovaMenuPosition();
}

// Both builds must give the same layout: four commands in rows 0 to 3, a separator in row 4, and
// alignments in rows 5 to 8. HandlePicToolsPopUpSelection counts on it.
void LoadPicToolsPopUpList(XDListID list) {
  MyEmptyPopUp(list);
  if constexpr (build::kHost7) {
    // The host's own labels of its picture commands: items 11-14 of its picture Style menu.
    for (int16_t item = 11; item <= 14; ++item) {
      Str255 label;
      GetHostMenuItemText(G_PICSTYLEMENU, item, label);
      AddRowWithStringToList(list, label, metastyle::kCommandRow);
    }
  } else {
    for (const char* tool : {"Center Picture", "Stretch Picture to Fit Box", "Scale Picture to Box", "Fit Box to Picture"}) {
      AddLiteralRow(list, tool, metastyle::kCommandRow);
    }
  }
  XTCall<xtxdctllst::AddSeparator>(list, listrow::kAtEnd, int32_t{0});
  for (int16_t s = 86; s <= 89; ++s) AddTableRow(list, s, metastyle::kCommandRow);
}

void LoadPicturePathListToPopUp(XDListID list) {
  MyEmptyPopUp(list);
  const std::string_view path = pstr::View(Info().pathText);
  std::size_t start = 0;
  bool first = true;
  // For HD:Art:logo.eps the loop inserts HD with the volume picture, then Art with the folder
  // picture, and the remainder logo.eps follows as the file. As each goes in at the top, the list
  // reads logo.eps, Art, HD. A path without a colon gives just the file row.
  for (std::size_t colon = path.find(':'); colon != std::string_view::npos; colon = path.find(':', start)) {
    InsertPathRow(list, first ? kVolumePicture : kFolderPicture, path.substr(start, colon - start), false);
    first = false;
    start = colon + 1;
  }
  InsertPathRow(list, kFilePicture, path.substr(start), true);
  // The path of a missing picture remains readable, but none of its rows can be chosen.
  if (Info().attributes[picattr::kLinkStatus].value == picstatus::kMissing) {
    int32_t rows = 0;
    XTCall<xtxdctllst::CountRows>(list, &rows);
    for (int32_t row = 0; row < rows; ++row) XTCall<xtxdctllst::EnableRow>(list, row, int32_t{0});
  }
}

// Row 0 joins the open string with the name of the creator, row 1 joins it with three dots.
// HandleCreatorPopUpSelection depends on that order.
void LoadCreatorPopUpList(XDListID list) {
  MyEmptyPopUp(list);
  Str255 open, text, creator;
  GETSTRING(open, 81, 255);
  std::memcpy(text, open, open[0] + 1u);
  pstr::Append(text, " ");
  if constexpr (build::kOlderHost) {
    // The older builds take the text that UpdatePictureTab stored, so the pane must have been
    // updated for this picture first.
    std::memcpy(creator, Texts().texts[edition::pictext::kCreator], sizeof creator);
  } else {
    GetPictureAttributeString(picattr::kCreator, &Info(), creator);
  }
  pstr::Append(text, pstr::View(creator));
  const int32_t row = AddRowWithStringToList(list, text, metastyle::kCommandRow);
  // Without a valid creator there is no application to launch, so row 0 is shown but disabled. Row
  // 1 stays available.
  if (Info().attributes[picattr::kCreator].state != picstate::kValid) {
    XTCall<xtxdctllst::EnableRow>(list, row, int32_t{0});
  }
  // Copied afresh because text now ends with the creator's name.
  std::memcpy(text, open, open[0] + 1u);
  pstr::Append(text, "...");
  AddRowWithStringToList(list, text, metastyle::kCommandRow);
}

void LoadFontsPopUpList(XDListID list) {
  MyEmptyPopUp(list);
  if constexpr (build::kOlderHost) {
    AddEPSNameListRows(list, kFontsOnly);
    return;
  }
  uint8_t record[epsinfo::kSize];
  if (ReadEPSRecord(kFontsOnly, record)) {
    AddNameRows(list, XTCall<xtmemory::HandleFromId>(int64_t{RecordWord(record, epsinfo::kFontNames)}));
  }
  // Runs whether or not the record was read, and after the rows are added, because the names are
  // still being read from the record's handle until then.
  XTCall<xtdocmeasure::ReleaseEPSInfo>(record);
}

// Newer hosts give the colours as an array of string objects, not as the packed names used for
// fonts, so they are fetched one at a time.
void LoadColorsPopUpList(XDListID list) {
  MyEmptyPopUp(list);
  if constexpr (build::kOlderHost) {
    AddEPSNameListRows(list, kColoursOnly);
    return;
  }
  uint8_t record[epsinfo::kSize];
  if (ReadEPSRecord(kColoursOnly, record)) {
    const uint32_t array = RecordWord(record, epsinfo::kColourNames);
    int32_t count = 0;
    // A failed count is treated as an empty array, whatever was written to count.
    if (XTCall<qxstringarray::Count>(array, &count) != 0) count = 0;
    for (int32_t i = 0; i < count; ++i) {
      QXStringRef s = nullptr;
      // A string that cannot be fetched is skipped, and the colours after it still get their rows.
      if (XTCall<qxstringarray::StringAt>(array, i, &s) != 0 || s == nullptr) continue;
      Str255 name;
      GetLocalStringFromQXStringRef(s, name);
      // The name has been turned into a local string by now, so the reference can be given back
      // before the row is added.
      XTCall<qxstring::Release>(s);
      AddRowWithStringToList(list, name, metastyle::kValueRow);
    }
  }
  XTCall<xtdocmeasure::ReleaseEPSInfo>(record);
}

void HandlePicturePathPopUpSelection(XDListID, int32_t row) {
  platform::carbon::FSSpec spec;
  // Row 0 is the file and higher rows lie nearer the volume, as LoadPicturePathListToPopUp placed
  // them. If no file record can be made for the row, a beep is the sole response.
  if (MyMakeFolderFSSpec(&spec, static_cast<int16_t>(row), Info().pathText) != 0) {
    platform::carbon::SysBeep(5);
    return;
  }
  MyRevealFolder(&spec);
}

void HandleResolutionPopUpSelection(XDListID, int32_t) {
  // The row is not looked at: either choice switches between the two resolutions. Refresh then
  // brings the field and the check mark in line.
  G_PREFS.effectiveResolution = G_PREFS.effectiveResolution != 0 ? 0 : 1;
  Refresh();
}

void HandleCreatorPopUpSelection(XDListID, int32_t row) {
  picinfo& info = Info();
  // Only a picture whose file was read has a file to open; an earlier picture's file is never opened instead.
  const bool readable = info.attributes[picattr::kDiskFile].value == 1;
  const platform::carbon::FSRef document = readable ? info.fileRef : platform::carbon::FSRef{};
  if (row == 0) {
    MyLaunchApplication(readable ? info.creatorAppSpec : platform::carbon::FSSpec{}, document);
  } else if (row == 1) {
    platform::carbon::FInfo finder;
    platform::carbon::FSSpec application;
    // A nonzero result ends the command with nothing launched.
    if (GetApplicationToEditWith(&finder, &application) != 0) return;
    MyLaunchApplication(application, document);
  }
}

void HandleStatusPopUpSelection(XDListID, int32_t row) {
  // Host 6 keeps its usage command at item 12, finds the sibling's item when the list is filled and leaves the
  // palette's refresh to the host.
  constexpr bool kHost6 = build::kHost6;
  constexpr int16_t kUsageItem = kHost6 ? 12 : 14;
  switch (row) {
    case 0:
      UpdateAllModifiedPictures();
      if (!kHost6) Refresh();
      break;
    case 1:
      // Reimporting needs a box id above 0; otherwise the row just refreshes where the host
      // version calls for it.
      if (G_DOCSTATUS.box > 0) {
        XTCall<xtutility::PassItemResult>(XTCall<xtpicture::ReimportPicture>(boxid{G_DOCSTATUS.box}, uint8_t{0}));
      }
      if (!kHost6) Refresh();
      break;
    case 2: PerformMenuAction(13, kUsageItem); break;
    case 3: {
      // Host 6 uses the position stored by LoadStatusPopUpList, the others look it up now.
      // Position 0 means no such item, and the usage command of row 2 is performed instead.
      const int16_t position = kHost6 ? g_siblingMenuPosition : GetZentrovaMenuPosition();
      if (position != 0) {
        PerformMenuAction(9, position);
      } else {
        PerformMenuAction(13, kUsageItem);
      }
      break;
    }
    default: break;
  }
}

void HandlePicToolsPopUpSelection(XDListID, int32_t row) {
  if (row >= 0 && row <= 3) {
    // Rows 0 to 3 become items 410 to 413, so row 2 performs 412. Row 4 is the separator and falls
    // through both tests.
    PerformMenuAction(11, static_cast<int16_t>(410 + row));
  } else if (row >= 5 && row <= 8) {
    AlignPicture(row);
  }
}
