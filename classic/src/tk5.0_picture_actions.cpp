// The picture actions.
#include "classic/src/tk5.0_picture_actions.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "classic/MyLibrariesQ8/Q8_Library_CommonFunctions.h"
#include "classic/src/tk5.0_build.h"
#include "classic/src/tk5.0_functions.h"
#include "classic/src/tk5.0_globals.h"
#include "classic/src/tk5.0_pane_pictures.h"
#include "platform/carbon/Alerts.h"
#include "platform/carbon/AppleEvents.h"
#include "platform/carbon/Navigation.h"
#include "platform/carbon/Sound.h"
#include "sdk/box_record.h"
#include "sdk/host_version.h"
#include "sdk/calls/application.h"
#include "sdk/calls/classic_pictures.h"
#include "sdk/calls/dialog_controls.h"
#include "sdk/calls/documents.h"
#include "sdk/calls/item_geometry.h"
#include "sdk/calls/item_walk.h"
#include "sdk/calls/items.h"
#include "sdk/calls/layout_facts.h"
#include "sdk/calls/pictures.h"
#include "sdk/calls/story_text.h"
#include "sdk/calls/strings.h"
#include "sdk/glue/xtglue.h"

namespace fm = platform::carbon;

namespace {

// Acts on the pictures of the host's document: cuts a folder's file spec out of a picture's path,
// shows an item in the Finder, lets the user pick an application and opens a picture file with it,
// re-imports modified pictures, and moves a picture against an edge of its box. The exported
// functions do not call one another and keep no state here; what they share is the host's own,
// such as the path list control, the current box and the utilities menu. `build::kOlderHost`
// settles at compile time which alert is shown and how a menu title is matched.
constexpr uint32_t kFinderSignature = 0x4D414353;  // 'MACS'
constexpr uint32_t kApplicationType = 0x4150504C;  // 'APPL'
constexpr int16_t kCannotOpenString = 25;

// The box's rotation and skew as its record holds them; records without the fields hold none.
// The item's rotation and skew; 0 in a build whose record does not carry them.
Fixed BoxAngle(const BoxView& v) { return kBoxLayout.itemAngle >= 0 ? v.fixedAt(kBoxLayout.itemAngle) : 0; }
Fixed BoxSkew(const BoxView& v) { return kBoxLayout.itemSkew >= 0 ? v.fixedAt(kBoxLayout.itemSkew) : 0; }
// A negative layout offset marks a field the record lacks, and the write is skipped. BoxAngle and
// BoxSkew return 0 for the same case, so AlignPicture treats such a box as not turned.
void SetBoxAngleAndSkew(BoxView& v, Fixed angle, Fixed skew) {
  if (kBoxLayout.itemAngle >= 0) v.setFixedAt(kBoxLayout.itemAngle, angle);
  if (kBoxLayout.itemSkew >= 0) v.setFixedAt(kBoxLayout.itemSkew, skew);
}

// The later hosts' note alert with its one OK button.
[[maybe_unused]] void ShowNoteAlert(const Str255& message, const Str255* detail) {
  fm::AlertStdAlertParamRec param;
  param.movable = true;
  param.defaultText = fm::kAlertDefaultOKText;
  param.defaultButton = fm::kAlertStdAlertOKButton;
  int16_t hit = 0;
  // `detail` may be null and is then passed on as null. The button hit is not read, since OK is
  // the only one set up.
  fm::StandardAlert(fm::kAlertNoteAlert, message, detail == nullptr ? nullptr : *detail, &param, &hit);
}

}  // namespace

// Cuts `path` after a colon counted from its start, while `row` counts from its end. With
// "Disk:A:B:pic" in 4 rows, row 1 wants 3 colons and gives "Disk:A:B:", and row 3 gives "Disk:".
// The control must still list this same path, because its row count sets the cut.
int16_t MyMakeFolderFSSpec(fm::FSSpec* out, int16_t row, const Str255& path) {
  if (out == nullptr) return -50;
  int32_t rows = 0;
  XTCall<xtxdctllst::CountRows>(g_itemid_picpathlist, &rows);
  const int32_t wanted = rows - row;
  std::string prefix;
  int32_t colons = 0;
  for (std::size_t i = 1; i <= path[0]; ++i) {
    prefix.push_back(static_cast<char>(path[i]));
    // The colon is copied before the test, so "Disk:" keeps it and still reads as a full path.
    // When `wanted` is 0 or less, or above the number of colons, nothing matches and the whole
    // path is used.
    if (path[i] == ':' && ++colons == wanted) break;
  }
  return XTCall<xtfile::MakeFSSpec>(int16_t{0}, int32_t{0}, prefix.c_str(), out);
}

// Sends the Finder a make-visible event that names the item twice, as the direct object and as the
// one entry of the selection list. Nothing is returned; a beep is the only sign of failure,
// including when no Finder process is found.
void MyRevealFolder(const fm::FSSpec* item) {
  fm::ProcessSerialNumber psn;
  fm::ProcessInfoRec info;
  bool found = false;
  while (fm::GetNextProcess(&psn) == 0) {
    info = fm::ProcessInfoRec{};
    if (fm::GetProcessInformation(&psn, &info) == 0 && info.processSignature == kFinderSignature) {
      found = true;
      break;
    }
  }
  fm::AliasHandle direct = nullptr, selected = nullptr;
  fm::AEDesc target, event, directDesc, selectedDesc, list;
  fm::OSErr err = found ? 0 : fm::procNotFound;
  // From here each step runs only while `err` is 0, so the first failure skips the rest and falls
  // through to the beep and the clean-up.
  if (err == 0) err = fm::AECreateDesc(fm::typeProcessSerialNumber, &psn, sizeof psn, &target);
  if (err == 0) {
    err = fm::AECreateAppleEvent(fm::kAEMiscStandards, fm::kAEMakeObjectsVisible, &target,
                                 fm::kAutoGenerateReturnID, fm::kAnyTransactionID, &event);
  }
  if (err == 0) err = fm::NewAlias(nullptr, item, &direct);
  if (err == 0) err = fm::NewAlias(nullptr, item, &selected);
  if (err == 0) err = fm::AECreateDesc(fm::typeAlias, direct, sizeof *direct, &directDesc);
  if (err == 0) err = fm::AEPutParamDesc(&event, fm::keyDirectObject, &directDesc);
  if (err == 0) err = fm::AECreateList(nullptr, 0, false, &list);
  if (err == 0) err = fm::AECreateDesc(fm::typeAlias, selected, sizeof *selected, &selectedDesc);
  // Index 0 appends to the list.
  if (err == 0) err = fm::AEPutDesc(&list, 0, &selectedDesc);
  if (err == 0) err = fm::AEPutParamDesc(&event, fm::keySelection, &list);
  // A refused interaction leaves the Finder where it is but does not touch `err`, so the event is
  // still sent.
  if (err == 0 && fm::AEInteractWithUser(fm::kAEDefaultTimeout, nullptr, nullptr) == 0) fm::SetFrontProcess(&psn);
  if (err == 0) {
    fm::AppleEvent reply;
    err = fm::AESend(&event, &reply, fm::kAENoReply | fm::kAEAlwaysInteract | fm::kAECanSwitchLayer,
                     fm::kAENormalPriority, fm::kAEDefaultTimeout, nullptr, nullptr);
  }
  if (err != 0) fm::SysBeep(5);
  // Every path reaches this point, including those where some descriptors and handles were never
  // made. An early return added above would leak the ones that were.
  for (fm::AEDesc* d : {&target, &event, &directDesc, &selectedDesc, &list}) fm::AEDisposeDesc(d);
  fm::DisposeHandle(direct);
  fm::DisposeHandle(selected);
}

int16_t GetApplicationToEditWith(fm::FInfo* info, fm::FSSpec* application) {
  fm::NavDialogOptions options;
  fm::NavGetDefaultDialogOptions(&options);
  options.version = 0;
  options.dialogOptionFlags = fm::kNavNoTypePopup | fm::kNavDontAutoTranslate | fm::kNavSupportPackages | 0x0800;
  Str255 text;
  GETSTRING(text, 23, 255);
  // The extra byte is the Pascal length byte, copied along with the characters.
  std::memcpy(options.message, text, text[0] + 1u);
  GETSTRING(text, 24, 255);
  std::memcpy(options.actionButtonLabel, text, text[0] + 1u);
  options.cancelButtonLabel[0] = 0;
  options.preferenceKey = 0;
  options.popupExtension = nullptr;
  // The 'open' resource 26400: applications.
  fm::NavTypeList types;
  types.componentSignature = 0x4B545152;  // 'KTQR'
  types.osTypes = {kApplicationType};
  fm::NavReplyRecord reply;
  const fm::OSErr err = fm::NavGetFile(nullptr, &reply, &options, nullptr, nullptr, nullptr, &types, nullptr);
  // A reply without a valid record becomes userCanceledErr even when the call gave no error, so 0
  // is never returned without a choice.
  if (err != 0 || !reply.validRecord) {
    fm::NavDisposeReply(&reply);
    return err != 0 ? err : fm::userCanceledErr;
  }
  fm::FSRef chosen;
  uint32_t keyword = 0, type = 0;
  long size = 0;
  // The selection list counts from 1, and only its first entry is used.
  fm::OSErr result = fm::AEGetNthPtr(&reply.selection, 1, fm::typeFSRef, &keyword, &type, &chosen, sizeof chosen,
                                     &size);
  if (result == 0) {
    // No catalog fields are asked for; the call serves to turn the FSRef into the FSSpec the
    // caller wants.
    result = fm::FSGetCatalogInfo(&chosen, fm::kFSCatInfoNone, nullptr, nullptr, application, nullptr);
    if (result == 0 && info != nullptr) fm::FSpGetFInfo(application, info);
  }
  // The reply owns the selection, so it goes only after the last read from it.
  fm::NavDisposeReply(&reply);
  return result;
}

// Opens one document with the given application. A failure is both shown to the user and returned,
// so a caller that alerts again would report it twice.
int32_t MyLaunchApplication(const fm::FSSpec& application, const fm::FSRef& document) {
  fm::FSRef app;
  // A document reference with id 0 ends in paramErr before the application is looked up, and takes
  // the same alert path as a failed launch.
  fm::OSStatus status = document.id == 0 ? fm::paramErr : fm::FSpMakeFSRef(&application, &app);
  if (status == 0) {
    fm::LSLaunchFSRefSpec spec;
    spec.appRef = &app;
    spec.numDocs = 1;
    // The launch record only points at `app` and `document`; both must live until the call
    // returns.
    spec.itemRefs = &document;
    spec.passThruParams = nullptr;
    spec.launchFlags = fm::kLSLaunchDefaults;
    spec.asyncRefCon = nullptr;
    status = fm::LSOpenFromRefSpec(&spec, nullptr);
  }
  if (status != 0) {
    if constexpr (build::kOlderHost) {
      // The older builds say it with a caution alert of their string list, without a beep.
      Str255 message, empty;
      GETSTRING(message, kCannotOpenString, 255);
      empty[0] = 0;
      DisplayOKAlert(message, empty, fm::kAlertCautionAlert);
    } else {
      fm::SysBeep(5);
      Str255 message;
      pstr::Assign(message, "Cannot open this picture.");
      ShowNoteAlert(message, nullptr);
    }
  }
  return status;
}

void UpdateAllModifiedPictures() {
  // The batch opened with 1 is closed with 0 after the loops. A return added between them would
  // leave it open.
  XTCall<xtundo::UndoBatch>(uint8_t{1});
  int32_t updated = 0;
  const int32_t doc = XTCall<xtdoc::GetDocValue>(XTCall<xtdoc::GetCurDocID>());
  int16_t spreads = 0;
  XTCall<xtspread::CountSpreads>(doc, &spreads);
  for (int16_t spread = 1; spread <= spreads; ++spread) {
    boxid box = 0;
    XTCall<xtbox::FirstBoxOfSpread>(doc, spread, int32_t{0}, &box);
    // The step to the next box sits in the loop header, so each `continue` below still advances. A
    // box id of 0 or less ends the spread.
    for (; box > 0; box = XTCall<xtbox::NextBoxInSpread>(box, int32_t{0})) {
      if (XTCall<xtinfo::IsPictureBox>(box) == 0) continue;
      int16_t status = 0;
      if (XTCall<xtpicture::GetPictureStatus>(box, int16_t{1}, &status) != 0 || status != picstatus::kModified) {
        continue;
      }
      const XTResult result = XTCall<xtpicture::ReimportPicture>(box, uint8_t{1});
      // Success and failure are both passed to the host, and a refused picture does not stop the
      // walk. With three modified pictures and one refused, the count is 2.
      XTCall<xtutility::PassItemResult>(result);
      // Only the pictures the host took count as updated.
      if (result == 0) ++updated;
    }
  }
  XTCall<xtundo::UndoBatch>(uint8_t{0});
  Str255 message, empty;
  empty[0] = 0;
  if (updated == 0) {
    pstr::Assign(message, "No modified pictures were found.");
  } else {
    pstr::Assign(message, std::to_string(updated) + " modified picture(s) were updated.");
  }
  if constexpr (build::kOlderHost) {
    DisplayOKAlert(message, empty, fm::kAlertNoteAlert);
  } else {
    ShowNoteAlert(message, &empty);
  }
}

// Rows 5 to 8 mean left, top, right and bottom; any other row returns before the box is touched.
// The box is stored unturned first, measured, then stored again with the new offset and its old
// angle and skew.
void AlignPicture(int32_t row) {
  if (row < 5 || row > 8) return;
  const boxid box = G_DOCSTATUS.box;
  BOX* rec = XTCall<xtxtbox::CopyBox>(int32_t{0}, box, int32_t{0});
  if (rec == nullptr) return;
  BoxView view(*rec, kBoxLayout);
  const Fixed angle = BoxAngle(view), skew = BoxSkew(view);
  const bool turned = angle != 0 || skew != 0;
  if (turned) {
    SetBoxAngleAndSkew(view, 0, 0);
    XTCall<xtxtbox::StoreBox>(rec, box, int32_t{0}, int16_t{0});
  }
  XTCall<xtxtbox::DisposeBox>(rec, int16_t{1});

  // A fresh copy is taken so that the measuring below sees the box as the host holds it after the
  // store above.
  rec = XTCall<xtxtbox::CopyBox>(int32_t{0}, box, int32_t{0});
  if (rec == nullptr) return;
  BoxView now(*rec, kBoxLayout);
  fixedrect edges{};
  if (now.shape() == boxshape::kBezierBox || now.shape() == boxshape::kFreehandBox) {
    XTShape shape = XTCall<xtshape::GetItemShape>(box, int32_t{0}, int32_t{1}, int32_t{0}, int32_t{0});
    if (shape != nullptr) {
      XTCall<xtshape::GetShapeBounds>(shape, &edges);
      XTCall<xtshape::DisposeShape>(&shape);
    }
  } else {
    const fixedrect b = now.bounds();
    // All four edges move by one unit, so the rectangle shifts without changing size: a left edge
    // of 36 becomes 37.
    edges = fixedrect{FixAdd(b.top, fixed::kOne), FixAdd(b.left, fixed::kOne), FixAdd(b.bottom, fixed::kOne),
                      FixAdd(b.right, fixed::kOne)};
  }
  const fixedrect pict = now.pictRect();
  const Fixed width = FixSub(pict.right, pict.left), height = FixSub(pict.bottom, pict.top);
  const fixedpoint corners[4] = {{0, 0}, {height, 0}, {height, width}, {0, width}};
  const xtgeometryrec* g = XTCall<xtgeometry::GetPictureGeometry>(box);
  Fixed vs[4], hs[4];
  // Without a geometry record the corners stay unmapped. All four are mapped because the map may
  // turn the picture, and then any of them can be the outermost.
  for (int i = 0; i < 4; ++i) {
    fixedpoint out = corners[i];
    if (g != nullptr) XTCall<xtgeometry::MapPoint>(&corners[i], g, &out);
    vs[i] = out.v;
    hs[i] = out.h;
  }
  const BoxLayout& l = kBoxLayout;
  auto shift = [&](int offset, Fixed by) { now.setFixedAt(offset, FixAdd(now.fixedAt(offset), by)); };
  switch (row) {
    case 5: shift(l.pictOffsetH, FixSub(edges.left, *std::min_element(hs, hs + 4))); break;
    case 6: shift(l.pictOffsetV, FixSub(edges.top, *std::min_element(vs, vs + 4))); break;
    // The offset grows by the gap between the box edge and the outermost corner. With the right
    // edge at 201 and the largest corner at 150, 51 is added, so an offset of 10 becomes 61.
    case 7: shift(l.pictOffsetH, FixSub(edges.right, *std::max_element(hs, hs + 4))); break;
    default: shift(l.pictOffsetV, FixSub(edges.bottom, *std::max_element(vs, vs + 4))); break;
  }
  // Put back in the same record, so one store carries both the new offset and the old rotation.
  if (turned) SetBoxAngleAndSkew(now, angle, skew);
  // A refused store must not leave the box unrotated: its angle and skew go back as they were, and the host says
  // why it refused.
  const XTResult stored = XTCall<xtxtbox::StoreBox>(rec, box, int32_t{0}, int16_t{1});
  XTCall<xtxtbox::DisposeBox>(rec, int16_t{1});
  if (stored != 0) {
    // The new copy comes from the host and not from the refused record, so only angle and skew are
    // changed in it. A box that was not turned needs no second store.
    if (turned && (rec = XTCall<xtxtbox::CopyBox>(int32_t{0}, box, int32_t{0})) != nullptr) {
      BoxView back(*rec, kBoxLayout);
      SetBoxAngleAndSkew(back, angle, skew);
      XTCall<xtxtbox::StoreBox>(rec, box, int32_t{0}, int16_t{1});
      XTCall<xtxtbox::DisposeBox>(rec, int16_t{1});
    }
    XTCall<xterror::ReportResult>(stored);
  }
}

// Returns the item's position counted from 1, or 0 when none of the first 49 items matches.
int16_t GetZentrovaMenuPosition() {
  // The older hosts' sibling titles its item with the ellipsis (Mac OS Roman 0xC9); the later hosts' titles are
  // compared by their first 16 characters.
  constexpr bool kWholeTitle = build::kOlderHost;
  Str255 wanted;
  pstr::Assign(wanted, kWholeTitle ? "Orvanel Zentrova\xC9" : "Orvanel Zentrova");
  for (int16_t item = 1; item <= 49; ++item) {
    Str255 text;
    GetHostMenuItemText(G_UTILITIESMENU, item, text);
    if constexpr (!kWholeTitle) {
      // A title of exactly 16 characters is passed over too; something must follow the compared
      // part, such as an ellipsis. Longer titles are cut by rewriting the length byte.
      if (text[0] <= 16) continue;
      text[0] = 16;
    }
    if (XTCall<xtnumstr::CompareStr255>(text, wanted) == 0) return item;
  }
  return 0;
}
