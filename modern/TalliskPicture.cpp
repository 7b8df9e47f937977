/*
 * Shows facts about the selected picture box in a palette tab, and re-imports, relinks, reveals
 * and steps through pictures. makeTabView has to run first, because the other methods use the
 * controls it stores. updatePictureTab then takes the selection from GetDocStatus, gathers one
 * picinfo record, and copies its texts into the labels, menus and thumbnail. It leaves the path,
 * status and box id in the globals below, which the button and menu actions read later. Actions
 * that change a picture reset the remembered box id so that the next update reads the facts
 * afresh, while the navigation actions select a box and run the update themselves.
 */
#include "modern/TalliskPicture.h"

#include <cmath>
#include <ctime>
#include <filesystem>

#include "modern/BuildConstants.h"
#include "modern/DocStatus.h"
#include "modern/HostWrappers.h"
#include "modern/NibViews.h"
#include "modern/PictureExport.h"
#include "modern/ShadowAndReflow.h"
#include "modern/TalliskWindow.h"
#include "platform/Strings.h"
#include "platform/cocoa/DateFormatter.h"
#include "platform/cocoa/Alert.h"
#include "platform/cocoa/Application.h"
#include "platform/cocoa/OpenPanel.h"
#include "platform/cocoa/PictureServices.h"
#include "platform/cocoa/Sound.h"
#include "platform/cocoa/Workspace.h"
#include "sdk/calls/box_facts.h"
#include "sdk/calls/item_walk.h"
#include "sdk/calls/item_walk_back.h"
#include "sdk/calls/items.h"
#include "sdk/calls/layout_facts.h"
#include "sdk/calls/menus.h"
#include "sdk/calls/pictures.h"
#include "sdk/calls/story_text.h"
#include "sdk/calls/system.h"
#include "sdk/glue/xtglue.h"

using namespace platform::cocoa;

// POSIX path of the picture last read. It holds an empty string when the host's path could not be
// converted, so readers test for both no value and an empty one.
std::optional<std::string> gPictureFullPath;
int64_t gPictureStatus = 0;
// Box whose facts the panel now holds. No box has the id -1, so storing it makes the next
// updatePictureTab read everything again, even for the same box.
boxid gPreviousPictureBoxID = -1;

namespace {

// Positions in the statusPopUp list built by makeTabView, where item 0 is the title. Reordering
// that list means changing these too.
constexpr int kStatusItemRelink = 1;
constexpr int kStatusItemUpdateAll = 2;


// Trailing slashes are dropped first, so "/a/b/" gives "b". A name without a slash comes back
// whole, and "/" gives an empty string.
std::string LastComponent(const std::string& posix) {
  std::string p = posix;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  const std::size_t slash = p.rfind('/');
  return slash == std::string::npos ? p : p.substr(slash + 1);
}

// "/a/b" gives "/a", and "/a" gives "/". The root gives itself, so repeated calls stop there; a
// name without a slash gives an empty string.
std::string RemoveLastComponent(const std::string& posix) {
  std::string p = posix;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  const std::size_t slash = p.rfind('/');
  if (slash == std::string::npos) return {};
  return slash == 0 ? "/" : p.substr(0, slash);
}

bool EndsWith(const std::string& s, const std::string& tail) {
  // The length test comes first because the subtraction is unsigned and would wrap for a string
  // shorter than the tail. The comparison is case-sensitive.
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Medium date and short time in the user's time zone.
std::string DateText(int64_t seconds) {
  platform::cocoa::DateFormatter formatter;
  formatter.dateStyle = platform::cocoa::DateStyle::Medium;
  formatter.timeStyle = platform::cocoa::DateStyle::Short;
  formatter.timeZone = "";
  return formatter.stringFromDate(static_cast<double>(seconds)).value_or("?");
}

// A status not listed here gives an empty text, which leaves the status label blank.
std::string StatusText(int64_t status) {
  switch (status) {
    case picturestatus::kUpToDate:
      return "✔ OK";
    case picturestatus::kMissing:
      return build::kHost10 ? "✖ Missing" : "⛔️ Missing";
    case picturestatus::kModified:
      return build::kHost10 ? "❢ Modified" : "⚠️ Modified";
    case picturestatus::kEmbedded:
      return "❢ Embedded";
    case picturestatus::kNoDiskFile:
      return "❢ OK";
    default:
      return {};
  }
}

// Retitles item 1 of the status pull-down, keeping the others and the selection.
void SetStatusItemTitle(PopUpButton& popUp, const std::string& title) {
  if (popUp.numberOfItems() <= kStatusItemRelink || popUp.items()[kStatusItemRelink].title == title) return;
  // The items are copied because the control's own list is about to be emptied. The order stays
  // the same, so the saved index still names the same item afterwards.
  std::vector<PopUpItem> items = popUp.items();
  items[kStatusItemRelink].title = title;
  const int selected = popUp.indexOfSelectedItem();
  popUp.removeAllItems();
  for (PopUpItem& item : items) popUp.addItem(std::move(item));
  popUp.selectItem(selected);
}

// Reads the docID left by the latest GetDocStatus, so callers run that first.
int32_t CurrentDocValue() { return XTCall<xtdoc::GetDocValue>(G_DOCSTATUS.docID); }

// The record of a picture box; false for a failed copy.
bool CopyIsEmptyPicture(boxid box, bool* empty) {
  // The host hands back a copy that this function must dispose of, after the emptiness test has
  // read it. On failure *empty is left untouched, so callers give it a value beforehand.
  BOX* record = XTCall<xtxtbox::CopyBox>(int32_t{0}, box, int32_t{0});
  if (record == nullptr) return false;
  *empty = IsEmptyPictureBox(record);
  disposextbox(record, 1);
  return true;
}

}  // namespace

// With a known resolution, 600 pixels at 300 dpi become 600 * 72 / 300 = 144 points. With a dpi of
// 0 the numbers are taken as points already, so 600 stays 600. The units affect just the final
// formatting.
std::string DimensionsText(const picinfo& record, uint8_t hUnit, uint8_t vUnit, double xDpi, double yDpi) {
  if (record.dimensionsKnown == 0) return "-";
  // Points at each axis's resolution; a size that leaves the range of a page shows as unknown.
  auto points = [](int64_t pixels, double dpi, int64_t* out) {
    const double v = dpi > 0 ? static_cast<double>(pixels) * 72.0 / dpi : static_cast<double>(pixels);
    // Must come before the rounding, since llround has no defined result for NaN, infinity or a
    // value outside its integer range.
    if (!std::isfinite(v) || std::fabs(v) > 9.0e15) return false;
    *out = static_cast<int64_t>(std::llround(v));
    return true;
  };
  int64_t w = 0, h = 0;
  if (!points(record.pixelWidth, xDpi, &w) || !points(record.pixelHeight, yDpi, &h)) return "-";
  return FormattedDimensionsString(w, h, hUnit, vUnit);
}

// Builds the tab and stores its controls in members for the other methods. The actions capture
// this, so the object must live as long as the controls can fire.
std::shared_ptr<View> TalliskPicture::makeTabView() {
  auto tab = std::make_shared<View>();
  picturePanelBackgroundView = nib::Group(*tab, "picturePanelBackgroundView");
  View& panel = *picturePanelBackgroundView;
  thumbnailView = nib::Add<ImageView>(panel, "thumbnailView");
  thumbnailView->setFrame(platform::cocoa::Rect{{8, 300}, {96, 96}});
  // Each fact has a label beside it; only the facts are outlets.
  auto fact = [&panel](const char* label, const char* outlet) {
    nib::Label(panel, {}, label);
    return nib::Label(panel, outlet);
  };
  nameTextField = fact("Name", "nameTextField");
  statusTextField = fact("Status", "statusTextField");
  sizeTextField = fact("File size", "sizeTextField");
  modifiedTextField = fact("Modified", "modifiedTextField");
  formatTextField = fact("Format", "formatTextField");
  modelTextField = fact("Colour space", "modelTextField");
  resolutionTextField = fact("Resolution", "resolutionTextField");
  effectiveResolutionTextField = fact("Effective", "effectiveResolutionTextField");
  folderTextField = fact("Folder", "folderTextField");
  profileTextField = fact("Profile", "profileTextField");
  dimensionsTextField = fact("Dimensions", "dimensionsTextField");
  // Item 0 is the menu's fixed title. updatePictureTab removes what follows it and fills in the
  // path again.
  pathPopUp = nib::PopUp(panel, "pathPopUp", {"Path"});
  pathPopUp->setAction([this](Control& c) { pathPopUpAction(c); });
  revealInFolder = nib::PushButton(panel, "revealInFolder", "Reveal");
  revealInFolder->setAction([this](Control& c) { revealInFolderAction(c); });
  statusPopUp = nib::PopUp(panel, "statusPopUp", {"Status", "Relink...", "Update All Modified Pictures"});
  statusPopUp->setAction([this](Control& c) { statusPopUpAction(c); });
  postProcessingAppsPopUp = nib::PopUp(panel, "postProcessingAppsPopUp", {"Open With"});
  postProcessingAppsPopUp->setAction([this](Control& c) { postProcessingAppsPopUpAction(c); });
  openFileButton = nib::PushButton(panel, "openFileButton", "Open");
  openFileButton->setAction([this](Control& c) { openFileButtonAction(c); });
  creatorIcon = nib::Add<ImageView>(panel, "creatorIcon");
  creatorTextField = nib::Label(panel, "creatorTextField");
  auto* previous = nib::PushButton(panel, "previousPictureButton", "Previous Picture");
  previous->setAction([this](Control& c) { previousPictureButtonAction(c); });
  auto* next = nib::PushButton(panel, "nextPictureButton", "Next Picture");
  next->setAction([this](Control& c) { nextPictureButtonAction(c); });

  // Placed on the tab rather than in the panel, so the message stays visible when showNoPicture
  // hides the panel.
  noPictureTextField = nib::Label(*tab, "noPictureTextField", "No picture selected");
  noPictureTextField->setHidden(true);
  // The button is not made on the kHost10 build, which is why its uses elsewhere test for null.
  if constexpr (!build::kHost10) {
    findFirstPictureButton = nib::PushButton(*tab, "findFirstPictureButton", "Find First Picture");
    findFirstPictureButton->setHidden(true);
    findFirstPictureButton->setAction([this](Control& c) { findFirstPictureButtonAction(c); });
  }
  return tab;
}

// Assigning a fresh record clears all fields at once, so nothing from an earlier picture can show
// up in the labels.
void TalliskPicture::initializePictureRecord(picinfo& record) const { record = picinfo{}; }

void TalliskPicture::parseEPS(const std::string& posixPath, picinfo* record) const { ParseEPSFile(posixPath, record); }

std::string TalliskPicture::formattedDimensionsString(int64_t width, int64_t height) const {
  return FormattedDimensionsString(width, height, G_DOCSTATUS.hUnit, G_DOCSTATUS.vUnit);
}

std::string TalliskPicture::stringFromFileSize(int64_t bytes) const { return StringFromFileSize(bytes); }

// Swaps the panel for a message. Forgetting the box id matters: if the same box is selected again,
// its facts are read anew instead of being taken as still current.
void TalliskPicture::showNoPicture(const std::string& text) {
  picturePanelBackgroundView->setHidden(true);
  noPictureTextField->setStringValue(text);
  noPictureTextField->setHidden(false);
  // A negative docID means there is no document to search, so the button stays hidden.
  if (findFirstPictureButton != nullptr) findFirstPictureButton->setHidden(G_DOCSTATUS.docID < 0);
  gPreviousPictureBoxID = -1;
}

void TalliskPicture::updatePictureTab() {
  if constexpr (!build::kHost10) {
    // While the application is in the background the work is put off. The flag makes the next call
    // in the foreground do a full read, even if the selection is the same.
    if (!Application::shared().isActive()) {
      gMustUpdatePictureTab = 1;
      return;
    }
  }
  GetDocStatus();
  noPictureTextField->setBackgroundStyle(1);
  const DocStatusCode code = G_DOCSTATUS.status;
  if (code != DocStatusCode::kPictureContentTool && code != DocStatusCode::kPictureItemTool &&
      code != DocStatusCode::kTableCellPicture) {
    if constexpr (!build::kHost10) gMustUpdatePictureTab = 1;
    showNoPicture("No picture selected");
    return;
  }
  const boxid box = G_DOCSTATUS.curBox;
  bool empty = false;
  if (!CopyIsEmptyPicture(box, &empty)) {
    // A box gone since the status was taken reads as no selection.
    if constexpr (!build::kHost10) gMustUpdatePictureTab = 1;
    showNoPicture("No picture selected");
    return;
  }
  if (empty) {
    showNoPicture("Empty picture box");
    return;
  }

  noPictureTextField->setHidden(true);
  if (findFirstPictureButton != nullptr) findFirstPictureButton->setHidden(true);
  picturePanelBackgroundView->setHidden(false);
  // Skips the costly read when the same box is still selected. A change to the picture within that
  // box is therefore noticed only if the flag was set or the remembered id was reset.
  if (gMustUpdatePictureTab == 0 && box == gPreviousPictureBoxID) return;

  gMustUpdatePictureTab = 0;
  gPreviousPictureBoxID = box;
  // Cleared before the read so that the previous picture's path does not linger.
  gPictureFullPath.reset();
  picinfo record;
  initializePictureRecord(record);
  record.box = box;
  GetPictureInfo(&record);

  std::string path = record.hostPath;
  // There is no file to describe, so a fixed text stands in for the path, and the zero size and
  // kDistantPast date later turn into "-".
  if (record.status == picturestatus::kNoDiskFile) {
    record.formatText = "PICT";
    path = "No Disk File";
    record.fileSize = 0;
    record.modificationDate = kDistantPast;
  }

  std::string posix;
  std::string hfs;
  // The path may come in either form. A leading slash, or ":/" at index 1 as in "C:/art/a.tif",
  // marks it as POSIX; anything else is taken as colon-separated. Both forms are needed below:
  // POSIX for file access, colons for the folder name and the path menu.
  if (!path.empty() && (path[0] == '/' || path.find(":/") == 1)) {
    posix = path;
    hfs = PictureServices::hfsPathFromPosix(path);
  } else {
    hfs = path;
    posix = PictureServices::posixPathFromHFS(path).value_or("");
  }
  record.posixPath = posix;
  gPictureFullPath = posix;
  record.hostPath = hfs;
  record.fileName = path == "No Disk File" ? path : LastComponent(posix);
  nameTextField->setStringValue(record.fileName);

  // The title has to agree with statusPopUpAction, which uses gPictureStatus to choose between
  // re-importing and relinking for this same item.
  SetStatusItemTitle(*statusPopUp, record.status == picturestatus::kModified ? "Update Now" : "Relink...");
  record.statusText = StatusText(record.status);
  gPictureStatus = record.status;

  if (record.status == picturestatus::kEmbedded || record.status == picturestatus::kNoDiskFile) {
    record.hasExternalPath = 0;
    record.folderName = "-";
  } else {
    record.hasExternalPath = 1;
    const std::vector<std::string> parts = platform::SplitString(record.hostPath, ':');
    // The folder is the last piece but one: "Disk:Art:logo.tif" gives "Art". A path of a single
    // piece has no folder and shows "-".
    record.folderName = parts.size() >= 2 ? parts[parts.size() - 2] : "-";
  }

  record.fileSizeText = record.fileSize != 0 ? stringFromFileSize(record.fileSize) : "-";
  record.modificationDateText = record.modificationDate != kDistantPast ? DateText(record.modificationDate) : "-";

  if (record.formatText.find("PDF") != std::string::npos) record.formatText = "PDF";
  // Runs after the PDF test so that the file extension wins: an .ai file whose format text
  // contains "PDF" is shown as "Illustrator".
  if (EndsWith(posix, ".ai")) record.formatText = "Illustrator";
  if (EndsWith(posix, ".ait")) record.formatText = "Illustrator Template";

  // The image reader's resolution per axis; the host's (one for both) when it names none.
  double xDpi = 0, yDpi = 0;
  // The file itself is opened here, so it must exist on disk. Other pictures keep a dpi of 0, and
  // DimensionsText then takes their width and height as points.
  if (record.status != picturestatus::kMissing && record.hasExternalPath == 1 && record.isTIFF != 0) {
    if (const std::optional<BitmapFacts> tiff = PictureServices::bitmapImageRep(posix)) {
      if (tiff->compression == 6) {
        record.formatText = "TIFF JPEG Compressed";
      } else if (tiff->compression == 5) {
        record.formatText = "TIFF LZW";
      } else if (tiff->compression != 1) {
        // A compression value of 1 matches none of the branches and keeps the host's format text.
        record.formatText = "TIFF Compressed";
      }
      record.pixelWidth = tiff->width;
      record.pixelHeight = tiff->height;
      record.dimensionsKnown = 1;
      // A missing horizontal value falls back to the host's resolution, and a missing vertical one
      // to the horizontal. A file giving 300 and 0 is measured at 300 on both axes.
      xDpi = tiff->xResolution > 0 ? tiff->xResolution : record.resolution;
      yDpi = tiff->yResolution > 0 ? tiff->yResolution : xDpi;
    }
  }

  record.scaleText = ScaleText(record.scaleX, record.scaleY);
  if (record.resolution != 0) {
    record.resolutionText = DpiText(record.resolution);
    record.effectiveResolution = EffectiveResolution(record.resolution, record.scaleX, record.scaleY);
    record.effectiveResolutionText = record.effectiveResolution != 0 ? DpiText(record.effectiveResolution) : "-";
  }

  // Has to run before the labels are set, so that whatever the parser writes into the record is
  // shown.
  if (record.status != picturestatus::kMissing && record.hasExternalPath == 1 && record.isEPS != 0) {
    parseEPS(posix, &record);
  }

  statusTextField->setStringValue(record.statusText);
  sizeTextField->setStringValue(record.fileSizeText);
  modifiedTextField->setStringValue(record.modificationDateText);
  formatTextField->setStringValue(record.formatText);
  modelTextField->setStringValue(record.colorSpaceText);
  resolutionTextField->setStringValue(record.resolutionText);
  effectiveResolutionTextField->setStringValue(record.effectiveResolutionText);
  folderTextField->setStringValue(record.folderName);
  drawOpenWithIconAndName();

  while (pathPopUp->numberOfItems() > 1) pathPopUp->removeItem(pathPopUp->numberOfItems() - 1);
  if (record.hasExternalPath == 1) {
    const bool disable = record.status == picturestatus::kMissing || record.status == picturestatus::kEmbedded;
    // A missing picture still lists its path, with the items disabled, so the user can see where
    // the file was expected.
    buildPicturePath(record.hostPath, disable);
    revealInFolder->setEnabled(!disable);
  } else {
    pathPopUp->addItem(PopUpItem{"No External Path", 0, false, false, {}});
    revealInFolder->setEnabled(false);
  }

  profileTextField->setStringValue(record.profileText);
  dimensionsTextField->setStringValue(
      DimensionsText(record, G_DOCSTATUS.hUnit, G_DOCSTATUS.vUnit, xDpi, yDpi));

  loadPostProcessingAppsPopUp();
  displayThumbnail(record, thumbnailView);
}

// Picks the image by status: a preview for a file on disk, the host's own rendering of the box for
// a missing one, and a file-type icon for the rest. On kHost10 a missing picture gets the icon
// too.
void TalliskPicture::displayThumbnail(const picinfo& record, ImageView* view) {
  if (view == nullptr) return;
  const bool quickLook = record.status == picturestatus::kUpToDate || record.status == picturestatus::kModified;
  if (quickLook) {
    if (record.posixPath.empty()) {
      view->setImage(std::nullopt);
      return;
    }
    const platform::cocoa::Rect bounds = view->frame();
    std::optional<Image> image =
        PictureServices::thumbnail(record.posixPath, bounds.size.width, bounds.size.height, build::kHost10);
    // A file that yields no preview still shows its icon.
    if (!image) image = Workspace::iconForFile(record.posixPath);
    view->setImage(image);
    return;
  }
  if (!build::kHost10 && record.status == picturestatus::kMissing) {
    // The file name here must match the one loaded below. If the export fails, the view is cleared
    // so that the previous picture's image does not stay.
    if (exportBoxThumbnail(record.box, "missingimage.png")) {
      displayExportedImage(
          (std::filesystem::path(gTempTextFilesWorkingPath).parent_path() / "missingimage.png").string(), view);
    } else {
      displayExportedImage(std::nullopt, view);
    }
    return;
  }
  view->setImage(Workspace::iconForFileType("unfs"));
}

// The path is a file-system path, never percent-encoded, so it is used as it is.
void TalliskPicture::displayExportedImage(const std::optional<std::string>& path, ImageView* view) {
  if (view == nullptr) return;
  view->setImage(path ? Image::fromFile(*path) : std::nullopt);
}

// Adds one item per piece, outermost first: "Disk:Art:logo.tif" adds Disk, Art and logo.tif.
// pathPopUpAction works out folders from this order, so no piece may be left out.
void TalliskPicture::buildPicturePath(const std::string& hfsPath, bool disableAll) {
  if (hfsPath.empty()) return;
  std::string cumulative;
  for (const std::string& piece : platform::SplitString(hfsPath, ':')) {
    cumulative = cumulative.empty() ? piece : cumulative + ":" + piece;
    PopUpItem item{piece, 0, !disableAll, false, {}};
    // The icon is looked up with the path up to this piece, such as "Disk:Art". A failed
    // conversion costs the item its icon but not its place.
    if (const std::optional<std::string> posix = PictureServices::posixPathFromHFS(cumulative)) {
      item.imageName = Workspace::iconForFile(*posix).name();
    }
    pathPopUp->addItem(item);
  }
}

void TalliskPicture::pathPopUpAction(Control&) {
  if (!gPictureFullPath || gPictureFullPath->empty()) {
    Sound::beep();
    return;
  }
  const int chosen = pathPopUp->indexOfSelectedItem();
  const int count = pathPopUp->numberOfItems();
  // The last item is the file itself, which is selected in its folder rather than opened.
  if (chosen == count - 1) {
    Workspace::selectFile(*gPictureFullPath);
    return;
  }
  std::string folder = *gPictureFullPath;
  // Strips one component for each step above the file. With Path, Disk, Art and logo.tif the count
  // is 4, so choosing Art at index 2 strips 4 - 1 - 2 = 1 component, and Disk strips two.
  for (int i = 0; i < count - 1 - chosen; ++i) folder = RemoveLastComponent(folder);
  Workspace::openFile(folder);
}

void TalliskPicture::revealInFolderAction(Control&) {
  // These states have no file to show. The status is the one stored by the last full update.
  if (gPictureStatus == picturestatus::kMissing || gPictureStatus == picturestatus::kEmbedded ||
      gPictureStatus == picturestatus::kNoDiskFile) {
    Sound::beep();
    return;
  }
  if (gPictureFullPath && !gPictureFullPath->empty()) Workspace::selectFile(*gPictureFullPath, "");
}

void TalliskPicture::statusPopUpAction(Control&) {
  const int chosen = statusPopUp->indexOfSelectedItem();
  if (chosen == kStatusItemUpdateAll) {
    updateAllModifiedPictures();
    return;
  }
  if (chosen != kStatusItemRelink) return;
  // Refreshes curBox, so the re-import acts on the box selected now.
  GetDocStatus();
  if (gPictureStatus == picturestatus::kModified) {
    if (G_DOCSTATUS.curBox > 0) reimportpic(G_DOCSTATUS.curBox, 0);
  } else {
    replacePicture();
  }
  // Nothing is redrawn here; the reset makes the next updatePictureTab read the changed picture.
  gPreviousPictureBoxID = -1;
}

std::optional<std::string> TalliskPicture::chooseFile() {
  OpenPanel panel;
  panel.setMessage("Choose a file:");
  panel.setCanChooseFiles(true);
  panel.setCanChooseDirectories(false);
  panel.setAllowsMultipleSelection(false);
  // Cancelling gives no value, and replacePicture then leaves the picture as it is.
  if (panel.runModal() != ModalResponse::OK) return std::nullopt;
  return panel.path();
}

void TalliskPicture::replacePicture() {
  if (const std::optional<std::string> path = chooseFile()) relinkPictureWithNewPath(*path, true);
}

void TalliskPicture::updateAllModifiedPictures() {
  GetDocStatus();
  const int32_t doc = CurrentDocValue();
  long count = 0;
  // Opens an undo batch that the matching call with 0 closes after the loops. The loops skip with
  // continue and never return, so the closing call is reached; keep it so when adding checks.
  XTCall<xtundo::UndoBatch>(uint8_t{1});
  int16_t spreads = 0;
  // If the count fails, spreads stays 0, the loop does not run, and the alert reports that nothing
  // was found.
  XTCall<xtspread::CountSpreads>(doc, &spreads);
  for (int16_t spread = 1; spread <= spreads; ++spread) {
    boxid box = 0;
    if (XTCall<xtbox::FirstBoxOfSpread>(doc, spread, int32_t{0}, &box) != 0) continue;
    for (; box > 0; box = XTCall<xtbox::NextBoxInSpread>(box, int32_t{0})) {
      if (XTCall<xtinfo::IsPictureBox>(box) == 0) continue;
      int16_t status = 0;
      // The host is asked about each box directly, so its picstatus values are compared here, not
      // the picturestatus values used by the tab.
      if (XTCall<xtpicture::GetPictureStatus>(box, int16_t{1}, &status) != 0 || status != picstatus::kModified) {
        continue;
      }
      // Only the re-imports the host carried out are counted; it reports the others itself.
      if (reimportpic(box, 1) == 0) ++count;
    }
  }
  XTCall<xtundo::UndoBatch>(uint8_t{0});
  gPreviousPictureBoxID = -1;
  Alert alert;
  alert.setMessageText(count == 0 ? std::string("No modified pictures were found.")
                                  : std::to_string(count) + " modified picture(s) were updated.");
  alert.setInformativeText("");
  alert.addButton("OK");
  alert.runModal();
}

// Decides where the navigation buttons may stop: picture boxes with content that are not shadow
// boxes. The record is copied last, once the simpler tests have passed, and a box whose copy fails
// is skipped.
bool TalliskPicture::qualifiesForNavigation(boxid box) {
  if (XTCall<xtinfo::IsPictureBox>(box) == 0 || BoxIsShadowBox(box)) return false;
  bool empty = true;
  return CopyIsEmptyPicture(box, &empty) && !empty;
}

bool TalliskPicture::showFoundPicture(boxid box) {
  // The searches return 0 when they find nothing, which ends here in a beep with the selection
  // unchanged.
  if (box <= 0) {
    Sound::beep();
    return false;
  }
  gotobox(box);
  XTCall<xtbox::PrepareBox>(box);
  XTCall<xtmenu::RefreshMenus>(int32_t{1});
  // Comes after gotobox because the update reads the selection afresh through GetDocStatus.
  updatePictureTab();
  return true;
}

// The first picture box worth showing in spreads first to last, in the host's item order.
boxid TalliskPicture::FirstQualifyingPicture(int32_t doc, int16_t first, int16_t last) {
  // If first is greater than last the loop does not run and the result is 0, as when
  // nextPictureButtonAction starts from the last spread.
  for (int16_t spread = first; spread <= last; ++spread) {
    boxid b = 0;
    if (XTCall<xtbox::FirstBoxOfSpread>(doc, spread, int32_t{0}, &b) != 0) continue;
    for (; b > 0; b = XTCall<xtbox::NextBoxInSpread>(b, int32_t{0})) {
      if (qualifiesForNavigation(b)) return b;
    }
  }
  return 0;
}

// Forward through the rest of the box's spread, then every later spread from its first item.
void TalliskPicture::nextPictureButtonAction(Control&) {
  GetDocStatus();
  XTCall<xtsystem::SetHostState>(int32_t{1});
  const boxid current = G_DOCSTATUS.curBox;
  const int32_t doc = CurrentDocValue();
  boxid found = 0;
  if (current > 0) {
    // Starts after the current box, so the picture already shown is not found again.
    for (boxid b = XTCall<xtbox::NextBoxInSpread>(current, int32_t{0}); b > 0 && found == 0;
         b = XTCall<xtbox::NextBoxInSpread>(b, int32_t{0})) {
      if (qualifiesForNavigation(b)) found = b;
    }
  }
  if (found == 0 && current > 0) {
    pagenumdata page;
    int16_t spreads = 0;
    if (XTCall<xtxtbox::GetBoxPage>(current, int32_t{0}, &page) == 0 &&
        XTCall<xtspread::GetLastSpread>(doc, int32_t{0}, &spreads) == 0) {
      // From spread 3 of 5 this searches 4 and 5. The search does not wrap round to the beginning,
      // so on the last picture the button beeps.
      found = FirstQualifyingPicture(doc, static_cast<int16_t>(page.spread + 1), spreads);
    }
  }
  showFoundPicture(found);
}

void TalliskPicture::findFirstPictureButtonAction(Control&) {
  GetDocStatus();
  // Needs an open document but no selected box, unlike the next and previous buttons.
  if (G_DOCSTATUS.docID < 0) {
    Sound::beep();
    return;
  }
  XTCall<xtsystem::SetHostState>(int32_t{1});
  const int32_t doc = CurrentDocValue();
  int16_t spreads = 0;
  // A failed call leaves spreads at 0, so the search finds nothing and the button beeps.
  XTCall<xtspread::GetLastSpread>(doc, int32_t{0}, &spreads);
  showFoundPicture(FirstQualifyingPicture(doc, 1, spreads));
}

// Backward through the part of the box's spread before it, then each earlier spread from its last item.
void TalliskPicture::previousPictureButtonAction(Control&) {
  GetDocStatus();
  XTCall<xtsystem::SetHostState>(int32_t{1});
  const boxid current = G_DOCSTATUS.curBox;
  const int32_t doc = CurrentDocValue();
  boxid found = 0;
  if (current > 0) {
    for (boxid b = XTCall<xtbox::PrevBoxInSpread>(current); b > 0 && found == 0;
         b = XTCall<xtbox::PrevBoxInSpread>(b)) {
      if (qualifiesForNavigation(b)) found = b;
    }
    pagenumdata page;
    if (found == 0 && XTCall<xtxtbox::GetBoxPage>(current, int32_t{0}, &page) == 0) {
      // From spread 3 this tries 2 and then 1, the lowest spread number, and stops at the first
      // match.
      for (int16_t spread = static_cast<int16_t>(page.spread - 1); spread >= 1 && found == 0; --spread) {
        XTSpreadHandle handle = nullptr;
        // LastBoxOfSpread takes a spread handle, so a spread whose handle cannot be had is passed
        // over and the search goes on to the one before.
        if (XTCall<xtpage::GetSpreadHandle>(doc, spread, &handle) != 0 || handle == nullptr) continue;
        for (boxid b = XTCall<xtbox::LastBoxOfSpread>(handle, spread); b > 0 && found == 0;
             b = XTCall<xtbox::PrevBoxInSpread>(b)) {
          if (qualifiesForNavigation(b)) found = b;
        }
      }
    }
  }
  showFoundPicture(found);
}
