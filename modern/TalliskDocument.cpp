/*
 * Builds the Document tab, refills it from the host and carries the user's changes back.
 * makeTabView has to run first, since loadDocumentControls and updateDocumentTab use the control
 * pointers it sets. updateDocumentTab refreshes G_DOCSTATUS, copies the layout's facts into the
 * controls and leaves the path, the saved state and the guide counts there for the methods that
 * follow. Changes to units and view switches end in refreshDocumentPage, while changes of scale
 * call UpdateHostWindows.
 */
#include "modern/TalliskDocument.h"

#include <cstring>
#include <vector>

#include "modern/BuildConstants.h"
#include "modern/DocStatus.h"
#include "modern/DocumentFacts.h"
#include "modern/HostWrappers.h"
#include "modern/NibViews.h"
#include "modern/PlatformString.h"
#include "modern/TalliskWindow.h"
#include "platform/cocoa/Bundle.h"
#include "platform/cocoa/DateFormatter.h"
#include "platform/cocoa/Sound.h"
#include "platform/cocoa/Workspace.h"
#include "sdk/calls/guides.h"
#include "sdk/calls/item_geometry.h"
#include "sdk/calls/layout_facts.h"
#include "sdk/calls/memory.h"
#include "sdk/calls/menus.h"
#include "sdk/calls/platform_strings.h"
#include "sdk/calls/strings.h"
#include "sdk/glue/xtglue.h"

using namespace platform::cocoa;

namespace {

// Host field units of the measurement texts.
constexpr int16_t kUnitPercent = 101;
constexpr int16_t kUnitHorizontal = 115;
constexpr int16_t kUnitVertical = 116;
constexpr int kRaisedBackgroundStyle = 2;

constexpr const char* kLockedImage = "Locked.png";
constexpr const char* kUnlockedImage = "Unlocked.png";

// Asks the host afresh on each call, so the result follows whatever docID G_DOCSTATUS holds at
// that moment.
int32_t DocValue() { return XTCall<xtdoc::GetDocValue>(G_DOCSTATUS.docID); }

// The ref starts as null, which is what the caller gets if the host call leaves it unset.
DocRef RefOf(int32_t value) {
  DocRef ref = nullptr;
  XTCall<xtdoc::GetDocRef>(value, &ref);
  return ref;
}

// The host's text of a value in a field unit; nothing when the host gives none.
std::optional<std::string> MeasureText(Fixed value, int16_t unit) {
  QXStringRef s = nullptr;
  uint8_t ok = 0;
  XTCall<xtnumstr::FixedToMeasureText>(value, &s, unit, 0, &ok);
  if (s == nullptr) return std::nullopt;
  // A string can come back even when the host reports no success, so it is released here. On the
  // normal path TakePlatformString does that.
  if (ok == 0) {
    XTCall<qxstring::Release>(s);
    return std::nullopt;
  }
  // A marker used as the fallback, so that a failed conversion can be told apart from a text that
  // is really empty.
  constexpr const char* kNone = "\x01";
  std::string text = TakePlatformString(s, kNone);
  if (text == kNone) return std::nullopt;
  return text;
}

// When the host gives no text, the field keeps what it showed before.
void ShowMeasure(TextField* field, Fixed value, int16_t unit) {
  if (field == nullptr) return;
  if (auto text = MeasureText(value, unit)) field->setStringValue(*text);
}

// The project's file: its path ("" for none) and whether it was never saved.
void ReadProjectFile(std::string* path, bool* neverSaved) {
  *path = "";
  *neverSaved = true;
  // One file ref is created here and disposed below on success and failure alike. The outputs
  // already hold the answer for an unsaved project, so a failed call needs no further handling.
  XTFileRef ref = nullptr;
  XTCall<xtfile::NewFileRef>(&ref);
  uint8_t hasFile = 0, saved = 0, readOnly = 0;
  const XTResult r = XTCall<xtproject::GetProjectFile>(G_DOCSTATUS.projectID, ref, ref, &hasFile, &saved, &readOnly);
  if (r == 0 && ref != nullptr) {
    QXStringRef s = nullptr;
    XTCall<xtfile::GetFilePath>(ref, &s);
    if (s != nullptr) {
      // Preset to empty, so a test that writes nothing takes the release branch and leaves the
      // path as "".
      uint8_t empty = 1;
      XTCall<qxstring::TestEmpty>(s, &empty);
      // Exactly one branch gives the string up: TakePlatformString releases it while converting,
      // the other branch releases it directly.
      if (empty == 0) {
        *path = TakePlatformString(s, "");
        s = nullptr;
      } else {
        XTCall<qxstring::Release>(s);
      }
    }
    if (saved != 0) *neverSaved = false;
  }
  if (ref != nullptr) XTCall<xtfile::DisposeFileRef>(ref);
  // A file without a path cannot be shown or revealed.
  if (path->empty()) *neverSaved = true;
}

void UpdateHostWindows() {
  // Does nothing in builds for other hosts, so callers need no version check of their own.
  if constexpr (build::kHost10) XTCall<xtwap::UpdateWindows>();
}

// One guide row's position text: the listed position less 1 pt, from spread to page coordinates, in the unit of
// its direction.
std::optional<std::string> GuideRowText(int32_t docValue, Fixed listed, bool horizontal) {
  // Only the edge that stands for the guide is filled in, and the same edge is read back after the
  // conversion: bottom for a horizontal guide, left for a vertical one. A listed position of 73 pt
  // goes in as 72 pt.
  fixedrect r{0, 0, 0, 0};
  const Fixed position = FixSub(listed, fixed::kOne);
  if (horizontal) {
    r.bottom = position;
  } else {
    r.left = position;
  }
  XTCall<xtspread::SpreadToPageRect>(docValue, &r);
  return MeasureText(horizontal ? r.bottom : r.left, horizontal ? kUnitVertical : kUnitHorizontal);
}

// The guide list of a page or spread, read within the handle's size.
std::vector<Fixed> GuidePositions(int16_t number, int16_t kind) {
  std::vector<Fixed> positions;
  XTHandle handle = XTCall<xtmemory::NewHandle>(0);
  if (handle == nullptr) return positions;
  // The handle starts with no bytes and the host fills it, so the size and the data pointer are
  // fetched only after this call.
  xtGetAllGuides(number, kind, handle);
  const int32_t size = XTCall<xtmemory::GetHandleSize>(handle);
  const uint8_t* data = XTCall<xtmemory::HandleData>(handle);
  // Whole division drops an incomplete entry at the end, so the loop never reads past the handle's
  // bytes.
  const int32_t records = size / static_cast<int32_t>(sizeof(guidelistentry));
  for (int32_t i = 0; data != nullptr && i < records; ++i) {
    guidelistentry entry;
    // Copied out bytewise, because the data pointer need not be aligned for the entry type.
    std::memcpy(&entry, data + static_cast<std::size_t>(i) * sizeof entry, sizeof entry);
    positions.push_back(entry.record.position);
  }
  XTCall<xtmemory::DisposeHandle>(handle);
  return positions;
}

// One section of a guides pull-down: its title (disabled), then a row per guide record first .. first + count - 1.
void AddGuideSection(PopUpButton& popUp, int32_t docValue, const std::vector<Fixed>& records, int first, int count,
                     bool horizontal, const char* none, const char* title) {
  // With a count of 0 the section is just this one line, showing the "none" text in place of the
  // title.
  popUp.addItem(PopUpItem{count == 0 ? none : title, 0, false, false, {}});
  for (int k = 0; k < count; ++k) {
    const int index = first + k;
    // The count and the records come from separate host calls, so the list may be shorter than the
    // count says. The rows then stop at its end.
    if (index < 0 || index >= static_cast<int>(records.size())) break;
    // A guide without a position text gets no row, so a row's place in the menu does not give the
    // guide's index.
    if (auto text = GuideRowText(docValue, records[static_cast<std::size_t>(index)], horizontal)) {
      popUp.addItem("  " + *text);
    }
  }
}

// These three items have to agree with the header's constants: the title is item 0, the delete
// command item 1 (kGuidesPopUpDeleteItem) and the separator item 2, which makes
// kGuidesPopUpFixedItems 3.
PopUpButton* GuidesPopUp(View& parent, std::string outlet, const char* title, const char* deleteTitle) {
  auto* popUp = nib::Add<PopUpButton>(parent, std::move(outlet));
  popUp->addItem(title);
  popUp->addItem(deleteTitle);
  popUp->addSeparator();
  return popUp;
}

// Gives nothing when the bundle is not found, which showLockState takes as a reason to leave the
// button's image alone.
std::optional<Image> BundleImage(const char* name) {
  auto bundle = Bundle::withIdentifier(build::kBundleIdentifier);
  if (!bundle) return std::nullopt;
  return bundle->imageForResource(name);
}

}  // namespace

// Creates each control under its outlet name and connects its action. The callbacks capture this,
// so the controller must live as long as the controls can call them.
std::shared_ptr<View> TalliskDocument::makeTabView() {
  auto tab = std::make_shared<View>();
  noDocumentTextField = nib::Label(*tab, "noDocumentTextField", "No layout open");
  noDocumentTextField->setHidden(true);

  documentPanelBackgroundView = nib::Group(*tab, "documentPanelBackgroundView");
  View& panel = *documentPanelBackgroundView;
  projectNameTextField = nib::Label(panel, "projectNameTextField");
  projectPathControl = nib::Add<PathControl>(panel, "projectPathControl");
  projectPathControl->setAction([this](Control&) { projectPathControlAction(); });
  unsavedProjectMessage = nib::Label(panel, "unsavedProjectMessage", "The project has not been saved.");
  unsavedProjectMessage->setHidden(true);
  showInFinderButton = nib::PushButton(panel, "showInFinderButton", "Show in Finder");
  showInFinderButton->setAction([this](Control&) { showInFinderButtonAction(); });
  layoutNameTextField = nib::Field(panel, "layoutNameTextField");
  // Both callbacks go to the controller, which checks in controlTextDidChange that the field is
  // the layout name.
  TextFieldDelegate delegate;
  delegate.didChange = [this](TextField& field) { controlTextDidChange(field); };
  delegate.didEndEditing = [this](TextField& field) { controlTextDidEndEditing(field); };
  layoutNameTextField->setDelegate(std::move(delegate));
  projectVersionTextField = nib::Label(panel, "projectVersionTextField");
  createdVersionTextField = nib::Label(panel, "createdVersionTextField");
  creationDateTextField = nib::Label(panel, "creationDateTextField");
  modifiedDateTextField = nib::Label(panel, "modifiedDateTextField");
  sizeTextField = nib::Label(panel, "sizeTextField");
  pagesTextField = nib::Label(panel, "pagesTextField");
  spreadsTextField = nib::Label(panel, "spreadsTextField");
  pageWidthTextField = nib::Label(panel, "pageWidthTextField");
  pageHeightTextField = nib::Label(panel, "pageHeightTextField");
  horUnitsPopUp = nib::PopUp(panel, "horUnitsPopUp");
  verUnitsPopUp = nib::PopUp(panel, "verUnitsPopUp");
  // Each item carries its unit code as tag. The unit actions read the tag back, so they do not
  // depend on the order of the items, and both popups get the same list.
  for (int i = 0; i < kUnitItemCount; ++i) {
    horUnitsPopUp->addItem(UnitItemTitle(i), UnitCodeOfItem(i));
    verUnitsPopUp->addItem(UnitItemTitle(i), UnitCodeOfItem(i));
  }
  horUnitsPopUp->setAction([this](Control&) { horUnitsPopUpAction(); });
  verUnitsPopUp->setAction([this](Control&) { verUnitsPopUpAction(); });
  lockedUnitsButton = nib::PushButton(panel, "lockedUnitsButton", "");
  lockedUnitsButton->setAction([this](Control&) { lockedUnitsButtonAction(); });
  guidesButton = nib::CheckBox(panel, "guidesButton", "Guides");
  guidesButton->setAction([this](Control&) { guidesButtonAction(); });
  trimViewButton = nib::CheckBox(panel, "trimViewButton", "Trim View");
  trimViewButton->setAction([this](Control&) { trimViewButtonAction(); });
  invisiblesButton = nib::CheckBox(panel, "invisiblesButton", "Invisibles");
  invisiblesButton->setAction([this](Control&) { invisiblesButtonAction(); });
  viewSlider = nib::Add<Slider>(panel, "viewSlider");
  viewSlider->setAction([this](Control&) { viewSliderAction(); });
  nib::PushButton(panel, "fiftyPercentButton", "50%")->setAction([this](Control&) { fiftyPercentAction(); });
  nib::PushButton(panel, "oneHundredPercentButton", "100%")->setAction([this](Control&) {
    oneHundredPercentAction();
  });
  nib::PushButton(panel, "oneFiftyPercentButton", "150%")->setAction([this](Control&) { oneFiftyPercentAction(); });
  nib::PushButton(panel, "twoHundredPercentButton", "200%")->setAction([this](Control&) {
    twoHundredPercentAction();
  });
  currentViewTextField = nib::Label(panel, "currentViewTextField");
  horGuidesTextField = nib::Label(panel, "horGuidesTextField");
  verGuidesTextField = nib::Label(panel, "verGuidesTextField");
  horGuidesPopUp = GuidesPopUp(panel, "horGuidesPopUp", "Horizontal Guides", "Delete All Horizontal Guides");
  horGuidesPopUp->setAction([this](Control& sender) {
    auto& popUp = static_cast<PopUpButton&>(sender);
    // The row is read before the pull-down is set back to its title; in the other order it would
    // always be 0. Only row 1 acts, so choosing a guide row just resets the pull-down.
    const int row = popUp.indexOfSelectedItem();
    popUp.selectItem(0);
    if (row == kGuidesPopUpDeleteItem) deleteAllHorizontalGuides();
  });
  verGuidesPopUp = GuidesPopUp(panel, "verGuidesPopUp", "Vertical Guides", "Delete All Vertical Guides");
  verGuidesPopUp->setAction([this](Control& sender) {
    auto& popUp = static_cast<PopUpButton&>(sender);
    // Read before the reset, as for the horizontal guides.
    const int row = popUp.indexOfSelectedItem();
    popUp.selectItem(0);
    if (row == kGuidesPopUpDeleteItem) deleteAllVerticalGuides();
  });
  return tab;
}

// While the units are locked a horizontal choice sets both units, so the vertical popup is
// disabled.
void TalliskDocument::showLockState(bool locked) {
  if (auto image = BundleImage(locked ? kLockedImage : kUnlockedImage)) lockedUnitsButton->setImage(*image);
  verUnitsPopUp->setEnabled(!locked);
}

// Sets up what the periodic update does not touch: the slider's range and the lock state kept in
// the preferences.
void TalliskDocument::loadDocumentControls() {
  viewSlider->setRange(kViewSliderMin, kViewSliderMax);
  showLockState(globalBool(prefkey::kDocumentLockedUnits));
}

void TalliskDocument::updateDocumentTab() {
  // Has to come first, because everything below reads the project, layout, units and page from
  // G_DOCSTATUS.
  GetDocStatus();
  noDocumentTextField->setBackgroundStyle(kRaisedBackgroundStyle);
  // Without a document the panel is hidden as a whole and no document call is made. The controls
  // keep their old values until a document is open again.
  if (G_DOCSTATUS.status == DocStatusCode::kNoDocument) {
    documentPanelBackgroundView->setHidden(true);
    noDocumentTextField->setHidden(false);
    return;
  }
  noDocumentTextField->setHidden(true);
  documentPanelBackgroundView->setHidden(false);
  projectNameTextField->setStringValue(G_DOCSTATUS.projectName);

  bool neverSaved = true;
  // The path is written straight into G_DOCSTATUS, where showInFinderButtonAction later finds the
  // same path that the tab shows.
  ReadProjectFile(&G_DOCSTATUS.path, &neverSaved);
  G_DOCSTATUS.neverSaved = neverSaved ? 1 : 0;
  const std::string& path = G_DOCSTATUS.path;
  projectPathControl->setPath(path.empty() ? std::string() : "file://" + path);
  projectPathControl->setToolTip(path);
  // The message and the path controls swap places: exactly one of the two groups is visible.
  unsavedProjectMessage->setHidden(!neverSaved);
  projectPathControl->setHidden(neverSaved);
  showInFinderButton->setHidden(neverSaved);

  const int32_t docValue = DocValue();
  layoutNameTextField->setStringValue(G_DOCSTATUS.layoutName);
  int16_t pages = 0;
  XTCall<xtpage::CountPages>(docValue, &pages);
  int16_t spreads = 0;
  XTCall<xtspread::CountSpreads>(docValue, &spreads);
  G_DOCSTATUS.pageCount = pages;
  G_DOCSTATUS.spreadCount = spreads;
  pagesTextField->setIntegerValue(pages);
  spreadsTextField->setIntegerValue(spreads);

  int16_t projectVersion = 0;
  XTCall<xtproject::GetProjectVersion>(G_DOCSTATUS.projectID, &projectVersion);
  projectVersionTextField->setStringValue(ProjectVersionText(projectVersion));
  int16_t createdVersion = 0;
  XTCall<xttext::GetLayoutCreationVersion>(docValue, &createdVersion);
  createdVersionTextField->setStringValue(LayoutCreationVersionText(createdVersion));

  // There is no file to ask for dates or size. For a saved project a missing date reads "Unknown"
  // and a missing size "-".
  if (neverSaved) {
    modifiedDateTextField->setStringValue("-");
    creationDateTextField->setStringValue("-");
    sizeTextField->setStringValue("-");
  } else {
    modifiedDateTextField->setStringValue(formattedDateString(GetModifiedDateFromFinder(path)));
    creationDateTextField->setStringValue(formattedDateString(GetCreationDateFromFinder(path)));
    const auto size = GetFileSizeFromFinder(path);
    sizeTextField->setStringValue(size ? stringFromFileSize(*size) : "-");
  }

  Fixed width = 0;
  XTCall<xtdocmeasure::GetPageWidth>(docValue, &width);
  ShowMeasure(pageWidthTextField, width, kUnitHorizontal);
  Fixed height = 0;
  XTCall<xtdocmeasure::GetPageHeight>(docValue, &height);
  ShowMeasure(pageHeightTextField, height, kUnitVertical);

  // A unit code that is not in the list leaves the popup's selection as it was.
  if (auto item = UnitItemOfCode(G_DOCSTATUS.hUnit)) horUnitsPopUp->selectItem(*item);
  if (auto item = UnitItemOfCode(G_DOCSTATUS.vUnit)) verUnitsPopUp->selectItem(*item);

  const DocRef ref = RefOf(docValue);
  uint8_t on = 0;
  XTCall<xtprefs::GetShowGuides>(ref, &on);
  guidesButton->setOn(on != 0);
  // Cleared before each query, so that a call that writes nothing shows as off and does not repeat
  // the previous switch's answer.
  on = 0;
  XTCall<xtprefs::GetTrimView>(ref, &on);
  trimViewButton->setOn(on != 0);
  on = 0;
  XTCall<xtdocdisplay::GetShowInvisibles>(ref, &on);
  invisiblesButton->setOn(on != 0);

  const Fixed scale = GetCurrentViewScale();
  // The scale is a factor and the slider works in percent: a scale of 1.5 gives 100 * 1.5 = 150.
  // The text field gets the factor itself, with the percent unit.
  viewSlider->setIntValue(FixRound(FixMul(IntToFixed(100), scale)));
  ShowMeasure(currentViewTextField, scale, kUnitPercent);

  // Gives the page and spread numbers under which the current page's guides are counted and
  // listed.
  pagenumdata record;
  XTGetPageNumData(docValue, G_DOCSTATUS.page, 0, &record);
  // The order is horizontal page, horizontal spread, vertical page, vertical spread.
  // loadPageGuidesPopUps relies on these positions and must run after the counts are stored.
  int16_t* counts = G_DOCSTATUS.guideCounts;
  counts[0] = xtCountGuides(record.page, kGuideHorizontal, kGuideOfPage);
  counts[1] = xtCountGuides(record.spread, kGuideHorizontal, kGuideOfSpread);
  counts[2] = xtCountGuides(record.page, kGuideVertical, kGuideOfPage);
  counts[3] = xtCountGuides(record.spread, kGuideVertical, kGuideOfSpread);
  // The text adds page and spread guides: 2 on the page and 1 on the spread read "3 horizontal".
  horGuidesTextField->setStringValue(std::to_string(counts[0] + counts[1]) + " horizontal");
  verGuidesTextField->setStringValue(std::to_string(counts[2] + counts[3]) + " vertical");

  loadPageGuidesPopUps();
}

// Rebuilds the rows below the fixed items from the counts in G_DOCSTATUS. Rows are removed from
// the end, so a pull-down with 6 items loses items 5, 4 and 3 and keeps 0 to 2.
void TalliskDocument::loadPageGuidesPopUps() {
  for (PopUpButton* popUp : {horGuidesPopUp, verGuidesPopUp}) {
    while (popUp->numberOfItems() > kGuidesPopUpFixedItems) popUp->removeItem(popUp->numberOfItems() - 1);
  }
  const int32_t docValue = DocValue();
  pagenumdata record;
  XTGetPageNumData(docValue, G_DOCSTATUS.page, 0, &record);
  const int16_t* counts = G_DOCSTATUS.guideCounts;

  // One list holds both directions, the vertical guides first. With 2 vertical and 3 horizontal
  // guides, records 0 and 1 go to the vertical pull-down and records 2 to 4 to the horizontal one,
  // hence counts[2] as the start of the horizontal section.
  const std::vector<Fixed> page = GuidePositions(record.page, kGuideOfPage);
  AddGuideSection(*horGuidesPopUp, docValue, page, counts[2], counts[0], true, "No horizontal page guides",
                  "Horizontal page guides:");
  AddGuideSection(*verGuidesPopUp, docValue, page, 0, counts[2], false, "No vertical page guides",
                  "Vertical page guides:");
  horGuidesPopUp->addSeparator();
  verGuidesPopUp->addSeparator();

  // The spread's list is split in the same way, with counts[3] vertical guides ahead of the
  // horizontal ones.
  const std::vector<Fixed> spread = GuidePositions(record.spread, kGuideOfSpread);
  AddGuideSection(*horGuidesPopUp, docValue, spread, counts[3], counts[1], true, "No horizontal spread guides",
                  "Horizontal spread guides:");
  AddGuideSection(*verGuidesPopUp, docValue, spread, 0, counts[3], false, "No vertical spread guides",
                  "Vertical spread guides:");
}

// Removes the guides of one direction from the current page and from its spread. The status is
// read again first, so the deletes go to the document and page that are current now.
void TalliskDocument::deleteAllGuides(int16_t direction) {
  GetDocStatus();
  if (G_DOCSTATUS.status == DocStatusCode::kNoDocument) return;
  pagenumdata record;
  XTGetPageNumData(DocValue(), G_DOCSTATUS.page, 0, &record);
  // Counted now, on the page the deletes go to, not at the last tick.
  for (int16_t i = static_cast<int16_t>(xtCountGuides(record.page, direction, kGuideOfPage) - 1); i >= 0; --i) {
    xtDelGuideByIndex(record.page, direction, i, kGuideOfPage);
  }
  // Runs from the last index down, so a delete cannot shift a guide still to be deleted. With 3
  // guides the indexes are 2, 1, 0; with none the loop starts at -1 and does nothing.
  for (int16_t i = static_cast<int16_t>(xtCountGuides(record.spread, direction, kGuideOfSpread) - 1); i >= 0; --i) {
    xtDelGuideByIndex(record.spread, direction, i, kGuideOfSpread);
  }
  ForceDocumentWindowToFront();
}

void TalliskDocument::deleteAllHorizontalGuides() { deleteAllGuides(kGuideHorizontal); }
void TalliskDocument::deleteAllVerticalGuides() { deleteAllGuides(kGuideVertical); }

void TalliskDocument::viewSliderAction() {
  // Percent to factor: a slider value of 250 becomes a scale of 2.5.
  const Fixed scale = FixDiv(IntToFixed(viewSlider->intValue()), IntToFixed(100));
  XTSetDocScale(DocValue(), scale, 4, nullptr);
  UpdateHostWindows();
}

// Shared by the fixed percent buttons. Unlike the slider's own action it refills the tab at once,
// so the slider and the scale text show the new value without waiting for the next update.
void TalliskDocument::setScalePercent(int percent) {
  XTSetDocScale(DocValue(), FixDiv(IntToFixed(percent), IntToFixed(100)), 4, nullptr);
  UpdateHostWindows();
  updateDocumentTab();
}

void TalliskDocument::fiftyPercentAction() { setScalePercent(50); }
void TalliskDocument::oneHundredPercentAction() { setScalePercent(100); }
void TalliskDocument::oneFiftyPercentAction() { setScalePercent(150); }
void TalliskDocument::twoHundredPercentAction() { setScalePercent(200); }

void TalliskDocument::horUnitsPopUpAction() {
  uint8_t h = 0, v = 0;
  // The host sets both units in one call, so the current pair is read first and the unit not being
  // changed is written back as it was.
  xtget_dochvmeasure(&h, &v);
  const auto code = static_cast<uint8_t>(horUnitsPopUp->selectedTag());
  h = code;
  // With the lock on, the vertical unit takes the same code; otherwise it keeps the one just read.
  if (globalBool(prefkey::kDocumentLockedUnits)) v = code;
  xtset_dochvmeasure(h, v);
  refreshDocumentPage();
}

// Needs no test of the lock, since showLockState disables this popup while the units are locked.
void TalliskDocument::verUnitsPopUpAction() {
  uint8_t h = 0, v = 0;
  xtget_dochvmeasure(&h, &v);
  v = static_cast<uint8_t>(verUnitsPopUp->selectedTag());
  xtset_dochvmeasure(h, v);
  refreshDocumentPage();
}

void TalliskDocument::lockedUnitsButtonAction() {
  // The new state is the opposite of the stored one. Only the lock changes here: the document's
  // units stay as they are until a unit is chosen.
  const bool locked = !globalBool(prefkey::kDocumentLockedUnits);
  showLockState(locked);
  setGlobal(platform::cocoa::PropertyValue(locked), prefkey::kDocumentLockedUnits);
}

void TalliskDocument::refreshDocumentPage() {
  const DocRef ref = RefOf(DocValue());
  uint8_t flag = 0;
  XTCall<xtdocdisplay::GetRedrawFlag>(ref, &flag);
  // The flag is set to its opposite and then back, so it ends with the value it had: 1 goes to 0
  // and back to 1. Leaving out the second write would leave the flag changed.
  XTCall<xtdocdisplay::SetRedrawFlag>(ref, static_cast<uint8_t>(flag != 0 ? 0 : 1));
  XTCall<xtdocdisplay::SetRedrawFlag>(ref, flag);
  XTCall<xtmenu::RefreshMenusAndPalettes>(1);
  UpdateHostWindows();
}

// Writes the button's state to the setting that which selects: 0 for guides, 1 for trim view, any
// other value for invisibles. The redraw comes after the write, so that it can show the new state.
void TalliskDocument::writeSwitch(Button& button, int which) {
  const DocRef ref = RefOf(DocValue());
  const uint8_t on = button.isOn() ? 1 : 0;
  switch (which) {
    case 0:
      XTCall<xtprefs::SetShowGuides>(ref, on);
      break;
    case 1:
      XTCall<xtprefs::SetTrimView>(ref, on);
      break;
    default:
      XTCall<xtdocdisplay::SetShowInvisibles>(ref, on);
      break;
  }
  refreshDocumentPage();
}

void TalliskDocument::guidesButtonAction() { writeSwitch(*guidesButton, 0); }
void TalliskDocument::trimViewButtonAction() { writeSwitch(*trimViewButton, 1); }
void TalliskDocument::invisiblesButtonAction() { writeSwitch(*invisiblesButton, 2); }

void TalliskDocument::controlTextDidChange(TextField& field) {
  if (&field != layoutNameTextField) return;
  const int32_t docValue = DocValue();
  // The name is read from the host, not from the last update, so the comparison and the restore
  // below use the current one.
  const std::string current = TakePlatformString(XTCall<xtproject::GetLayoutName>(docValue), kUnknownLayoutName);
  const std::string text = field.stringValue();
  // An empty name is refused with a beep, and the field gets the current name back.
  if (text.empty()) {
    Sound::beep();
    field.setStringValue(current);
    return;
  }
  // Unchanged text is not written to the host again.
  if (text == current) return;
  QXStringRef name = nullptr;
  if (XTCall<qxstring::FromPlatformString>(text, &name) == 0 && name != nullptr) {
    XTCall<xtproject::SetLayoutName>(docValue, name);
  }
  // The string created for the call is released here, also when the conversion reported an error
  // but still returned one.
  if (name != nullptr) XTCall<qxstring::Release>(name);
}

// Names are written as they are typed, so nothing remains to be done when editing ends.
void TalliskDocument::controlTextDidEndEditing(TextField&) {}

void TalliskDocument::showInFinderButtonAction() {
  // Uses what the last update stored. The button is hidden for an unsaved project, and this test
  // also covers a call that arrives anyway.
  if (G_DOCSTATUS.neverSaved != 0 || G_DOCSTATUS.path.empty()) return;
  Workspace::selectFile(G_DOCSTATUS.path, "");
}

void TalliskDocument::projectPathControlAction() {
  // The clicked part can be a folder above the project file; an empty one means there is nothing
  // to reveal.
  const std::string& clicked = projectPathControl->clickedPath();
  if (!clicked.empty()) Workspace::selectFile(clicked, "");
}

// A missing date and a date the formatter cannot turn into text give the same word, so callers
// need not tell them apart.
std::string TalliskDocument::formattedDateString(std::optional<double> date) {
  if (!date) return "Unknown";
  DateFormatter formatter;
  formatter.dateStyle = DateStyle::Long;
  formatter.timeStyle = DateStyle::Short;
  return formatter.stringFromDate(*date).value_or("Unknown");
}

std::string TalliskDocument::stringFromFileSize(int64_t bytes) { return DocumentFileSizeText(bytes); }
