/*
 * Runs the text tab: it shows the counts for the current selection and turns popups and buttons
 * into calls of the counting, case, fitting, insertion and export functions. The choices for
 * counting, case and export are stored as preferences and read from there when the work is done,
 * while tools and insertions go by the popup's current row. The work relies on the shared
 * G_DOCSTATUS for the current box, layout and project, so GetDocStatus has to run before it.
 * Layout and project counts and the box insets use sheets on the palette, which finish later in
 * their end handlers. makeTabView must come before everything else, since the other methods use
 * its controls.
 */
#include "modern/TalliskText.h"

#include "modern/BoxFitting.h"
#include "modern/BuildConstants.h"
#include "modern/CaseChanges.h"
#include "modern/DocStatus.h"
#include "modern/NibViews.h"
#include "modern/TalliskFormatterSubclass.h"
#include "modern/TalliskWindow.h"
#include "modern/TextExport.h"
#include "modern/TextTools.h"
#include "platform/cocoa/Sound.h"
#include "platform/cocoa/Geometry.h"

using namespace platform::cocoa;

namespace {

// The row index is what gets stored and handed to CountText as the count type, so the order of the
// rows carries meaning.
constexpr const char* kCountTypeRows[] = {"Selection", "Box", "Story"};
constexpr const char* kCaseRows[] = {"Sentence case", "Title Case", "lower case", "UPPER CASE"};
// The "-" rows take up an index as well, which is why setToolAction skips 3, 5, 7 and 9: "Resize
// Text to Fit Box" is row 4 and "Remove Double Tabs" row 12. A row added or moved here needs the
// same change in that switch.
constexpr const char* kToolRows[] = {"Fit Box Height to Text", "Fit Box Width to Text", "Fit Box to Text", "-",
                                     "Resize Text to Fit Box", "-", "Add Guide at Baseline", "-",
                                     "Change All Box Insets...", "-", "Remove Double Spaces", "Remove Double Returns",
                                     "Remove Double Tabs"};
// InsertionText gets the plain row index, with the "-" counted: "Layout Name" is 3, not 2.
constexpr const char* kInsertRows[] = {"Date", "Time", "-", "Layout Name", "Project Name", "Folder Name",
                                       "User Name"};
constexpr const char* kExportTypeRows[] = {"Selection", "Story"};
// Stored and exported by row index, with the "-" counted, so "Mail" is 5.
constexpr const char* kExportFormatRows[] = {"RTF", "Word", "HTML", "Plain Text", "-", "Mail"};

// Turns a stored 64-bit value into a popup row: 2 stays 2, while -3 and 65536 become -1, no row.
// The limit makes the cast to int lossless; it does not check that the popup has so many rows.
int RowOf(int64_t value) { return value >= 0 && value <= 0xFFFF ? static_cast<int>(value) : -1; }

}  // namespace

std::shared_ptr<View> TalliskText::makeTabView(Window* palette) {
  auto tab = std::make_shared<View>();
  mainPaletteWindow = palette;

  // The text controls sit in this group so that updateTextTab can hide them with one call. The "No
  // text selected" label is put on the tab itself, or it would vanish with them.
  textPanelBackgroundView = nib::Group(*tab, "textPanelBackgroundView");
  View& panel = *textPanelBackgroundView;
  countTitleTextField = nib::Label(panel, "countTitleTextField", "Count");
  countTypeSegmentedControl = nib::PopUp(panel, "countTypeSegmentedControl", kCountTypeRows);
  characterCountTitleTextField = nib::Label(panel, "characterCountTitleTextField", "Characters");
  characterCountTextField = nib::Label(panel, "characterCountTextField");
  wordCountTitleTextField = nib::Label(panel, "wordCountTitleTextField", "Words");
  wordCountTextField = nib::Label(panel, "wordCountTextField");
  paragraphCountTitleTextField = nib::Label(panel, "paragraphCountTitleTextField", "Paragraphs");
  paragraphCountTextField = nib::Label(panel, "paragraphCountTextField");
  linesCountTitleTextField = nib::Label(panel, "linesCountTitleTextField", "Lines");
  linesCountTextField = nib::Label(panel, "linesCountTextField");
  includeSpacesButton = nib::CheckBox(panel, "includeSpacesButton", "Include spaces");
  includeReturnsButton = nib::CheckBox(panel, "includeReturnsButton", "Include returns");
  caseTypePopUp = nib::PopUp(panel, "caseTypePopUp", kCaseRows);
  toolPopUp = nib::PopUp(panel, "toolPopUp", kToolRows);
  insertPopUp = nib::PopUp(panel, "insertPopUp", kInsertRows);
  exportTypePopUp = nib::PopUp(panel, "exportTypePopUp", kExportTypeRows);
  exportFormatPopUp = nib::PopUp(panel, "exportFormatPopUp", kExportFormatRows);
  openExportedFileButton = nib::CheckBox(panel, "openExportedFileButton", "Open exported file");
  auto* exportButton = nib::PushButton(panel, "exportTextButton", "Export");
  nib::PushButton(panel, "layoutTextCountButton", "Layout")->setAction([this](Control&) {
    layoutTextCountButtonAction();
  });
  nib::PushButton(panel, "projectTextCountButton", "Project")->setAction([this](Control&) {
    projectTextCountButtonAction();
  });

  countTypeSegmentedControl->setAction(
      [this](Control& sender) { countTypeSegmentedControlAction(static_cast<PopUpButton&>(sender)); });
  includeSpacesButton->setAction([this](Control& sender) { includeSpacesButtonAction(static_cast<Button&>(sender)); });
  includeReturnsButton->setAction(
      [this](Control& sender) { includeReturnsButtonAction(static_cast<Button&>(sender)); });
  caseTypePopUp->setAction([this](Control& sender) { caseTypePopUpAction(static_cast<PopUpButton&>(sender)); });
  exportButton->setAction([this](Control&) { exportTextButtonAction(); });
  toolPopUp->setAction([this](Control&) { toolPopUpAction(); });
  insertPopUp->setAction([this](Control&) { insertPopUpAction(); });
  exportTypePopUp->setAction([this](Control& sender) { exportTypePopUpAction(static_cast<PopUpButton&>(sender)); });
  exportFormatPopUp->setAction(
      [this](Control& sender) { exportFormatPopUpAction(static_cast<PopUpButton&>(sender)); });
  openExportedFileButton->setAction(
      [this](Control& sender) { openExportedFileButtonAction(static_cast<Button&>(sender)); });

  noTextTextField = nib::Label(*tab, "noTextTextField", "No text selected");
  noTextTextField->setHidden(true);

  // Made once and used for both the layout and the project count; ShowCountSheet fills in the
  // title and the numbers each time.
  layoutTextCountWindow = Window::create("Text Count", makeRect(0, 0, 260, 160), WindowStyle::Titled);
  View& sheet = *layoutTextCountWindow->contentView();
  layoutTextCountTitle = nib::Label(sheet, "layoutTextCountTitle");
  layoutCharacterCountTextField = nib::Label(sheet, "layoutCharacterCountTextField");
  layoutWordCountTextField = nib::Label(sheet, "layoutWordCountTextField");
  layoutParagraphCountTextField = nib::Label(sheet, "layoutParagraphCountTextField");
  layoutLinesCountTextField = nib::Label(sheet, "layoutLinesCountTextField");
  nib::PushButton(sheet, "closelayoutCountWindowButton", "Close")->setAction([this](Control&) {
    closelayoutCountWindowButtonAction();
  });

  boxInsetsWindow = Window::create("Box Insets", makeRect(0, 0, 240, 110), WindowStyle::Titled);
  View& insets = *boxInsetsWindow->contentView();
  boxInsetsTextField = nib::Field(insets, "boxInsetsTextField");
  nib::PushButton(insets, "boxInsetsChangeButton", "Change")->setAction([this](Control&) {
    boxInsetsChangeButtonAction();
  });
  nib::PushButton(insets, "cancelBoxInsetsButton", "Cancel")->setAction([this](Control&) {
    cancelBoxInsetsButtonAction();
  });
  return tab;
}

// Needs the controls of makeTabView. The tool and insert popups are not restored, because their
// rows are never stored.
void TalliskText::loadTextControls() {
  auto formatter = std::make_shared<TalliskFormatterSubclass>();
  // Limits the insets field to 0 through 999.
  formatter->setMinimum(0);
  formatter->setMaximum(999);
  boxInsetsTextField->setFormatter(formatter);
  const auto state = [this](const char* key) { return globalBool(key) ? ControlState::On : ControlState::Off; };
  countTypeSegmentedControl->selectItem(RowOf(globalInteger(prefkey::kTextCountType)));
  includeSpacesButton->setState(state(prefkey::kTextCountIncludeSpaces));
  includeReturnsButton->setState(state(prefkey::kTextCountIncludeReturn));
  openExportedFileButton->setState(state(prefkey::kTextOpenExportedFile));
  caseTypePopUp->selectItem(RowOf(globalInteger(prefkey::kTextCaseType)));
  exportTypePopUp->selectItem(RowOf(globalInteger(prefkey::kTextExportType)));
  exportFormatPopUp->selectItem(RowOf(globalInteger(prefkey::kTextExportFormat)));
}

// Counts in G_DOCSTATUS.curBox as it stands, so the caller must have called GetDocStatus, as
// updateTextTab does.
TextCountRecord TalliskText::getTextCount() {
  TextCountOptions options;
  options.type = globalInteger(prefkey::kTextCountType);
  options.includeSpaces = globalBool(prefkey::kTextCountIncludeSpaces);
  options.includeReturns = globalBool(prefkey::kTextCountIncludeReturn);
  return CountText(G_DOCSTATUS.curBox, options);
}

void TalliskText::updateTextTab() {
  GetDocStatus();
  // Either the panel or the label is visible, not both. Returning here also keeps the count from
  // running when the status shows no text.
  if (!StatusShowsTextTab(G_DOCSTATUS.status)) {
    textPanelBackgroundView->setHidden(true);
    noTextTextField->setHidden(false);
    return;
  }
  noTextTextField->setHidden(true);
  textPanelBackgroundView->setHidden(false);
  const TextCountRecord counts = getTextCount();
  paragraphCountTextField->setIntegerValue(counts.paragraphs);
  wordCountTextField->setIntegerValue(counts.words);
  characterCountTextField->setIntegerValue(counts.characters);
  // Only the line count gives way to "-" here; the sheet of ShowCountSheet blanks the paragraphs
  // as well.
  if (counts.linesUnknown) {
    linesCountTextField->setStringValue("-");
  } else {
    linesCountTextField->setIntegerValue(counts.lines);
  }
}

// Leaves the count type at its default: the choice of selection, box or story concerns the current
// box, not a whole layout. Spaces and returns follow the same two settings as the tab.
TextCountRecord TalliskText::getLayoutTextCount() {
  TextCountOptions options;
  options.includeSpaces = globalBool(prefkey::kTextCountIncludeSpaces);
  options.includeReturns = globalBool(prefkey::kTextCountIncludeReturn);
  return CountLayoutText(G_DOCSTATUS.docID, options);
}

TextCountRecord TalliskText::getProjectTextCount() {
  TextCountOptions options;
  options.includeSpaces = globalBool(prefkey::kTextCountIncludeSpaces);
  options.includeReturns = globalBool(prefkey::kTextCountIncludeReturn);
  return CountProjectText(G_DOCSTATUS.projectID, options);
}

namespace {

void ShowCountSheet(TalliskText& tab, const TextCountRecord& counts, const std::string& title) {
  if (counts.linesUnknown) {
    tab.layoutParagraphCountTextField->setStringValue("-");
    tab.layoutLinesCountTextField->setStringValue("-");
  } else {
    tab.layoutParagraphCountTextField->setIntegerValue(counts.paragraphs);
    tab.layoutLinesCountTextField->setIntegerValue(counts.lines);
  }
  tab.layoutWordCountTextField->setIntegerValue(counts.words);
  tab.layoutCharacterCountTextField->setIntegerValue(counts.characters);
  tab.layoutTextCountTitle->setStringValue(title);
  // The fields are filled before this, so the sheet opens with its numbers in place. The end
  // handler holds a reference to the tab, which must therefore outlive the sheet. Without a
  // palette, or when the sheet is refused, a beep is the only answer.
  if (tab.mainPaletteWindow == nullptr ||
      !tab.mainPaletteWindow->beginSheet(tab.layoutTextCountWindow,
                                         [&tab](int code) { tab.layoutCountSheetDidEnd(code); })) {
    Sound::beep();
  }
}

}  // namespace

void TalliskText::layoutTextCountButtonAction() {
  // Must come before the count and the title, which both read G_DOCSTATUS. The "\r" puts the name
  // on a second line, so a layout called Cover shows "Cover", in quotes, below the text.
  GetDocStatus();
  ShowCountSheet(*this, getLayoutTextCount(), "Text count for layout:\r\"" + G_DOCSTATUS.layoutName + "\"");
}

void TalliskText::projectTextCountButtonAction() {
  GetDocStatus();
  ShowCountSheet(*this, getProjectTextCount(), "Text count for project:\r\"" + G_DOCSTATUS.projectName + "\"");
}

void TalliskText::closelayoutCountWindowButtonAction() {
  if (mainPaletteWindow != nullptr) mainPaletteWindow->endSheet(*layoutTextCountWindow, 0);
  // Also done by layoutCountSheetDidEnd; repeated here so that the window goes away without a
  // palette too.
  layoutTextCountWindow->orderOut();
}

void TalliskText::layoutCountSheetDidEnd(int) { layoutTextCountWindow->orderOut(); }

void TalliskText::includeSpacesButtonAction(Button& sender) {
  // Stored before updateTextTab, because the new count reads the setting and not the check box.
  setGlobal(PropertyValue(sender.state() == ControlState::On), prefkey::kTextCountIncludeSpaces);
  updateTextTab();
}

void TalliskText::includeReturnsButtonAction(Button& sender) {
  setGlobal(PropertyValue(sender.state() == ControlState::On), prefkey::kTextCountIncludeReturn);
  updateTextTab();
}

void TalliskText::countTypeSegmentedControlAction(PopUpButton& sender) {
  setGlobal(PropertyValue(static_cast<int64_t>(sender.indexOfSelectedItem())), prefkey::kTextCountType);
  updateTextTab();
}

// Shared by the case popup and the keyboard shortcut of TalliskPreferences. It uses the stored
// case type, so the shortcut repeats the case chosen last.
void TalliskText::changeCaseButtonAction() {
  GetDocStatus();
  ChangeCaseOfSelection(G_DOCSTATUS.curBox, globalInteger(prefkey::kTextCaseType));
  ForceDocumentWindowToFront();
}

// Picking a row does two things: it keeps the case for later and applies it to the selection at
// once.
void TalliskText::caseTypePopUpAction(PopUpButton& sender) {
  setGlobal(PropertyValue(static_cast<int64_t>(sender.indexOfSelectedItem())), prefkey::kTextCaseType);
  changeCaseButtonAction();
}

void TalliskText::toolPopUpAction() { setToolAction(); }

// Shared by the tool popup and the keyboard shortcut, which applies whatever row the popup shows
// at that moment. The status is refreshed here once for the tool methods called below, since most
// of them read G_DOCSTATUS without refreshing it.
void TalliskText::setToolAction() {
  GetDocStatus();
  if constexpr (!build::kHost10) {
    // Text in a table cell gets a beep and no tool, except in the host-10 build, where this test
    // is left out.
    if (G_DOCSTATUS.status == DocStatusCode::kTableCellText) {
      Sound::beep();
      return;
    }
  }
  switch (toolPopUp->indexOfSelectedItem()) {
    case 0: fitBoxToText(true, false); break;
    case 1: fitBoxToText(false, true); break;
    case 2:
      FitSelectedBoxBothWays(G_DOCSTATUS.curBox);
      ForceDocumentWindowToFront();
      break;
    case 4: resizeTextToFitBox(); break;
    case 6: addGuideAtBaseline(); break;
    case 8: changeAllBoxInsets(); break;
    case 10: removeDoubleSpaces(); break;
    case 11: removeDoubleReturns(); break;
    case 12: removeDoubleTabs(); break;
    // Reached by the "-" rows and by an index of -1 when nothing is selected.
    default: break;
  }
}

void TalliskText::fitBoxToText(bool doHeight, bool doWidth) {
  FitSelectedBoxToText(G_DOCSTATUS.curBox, doHeight, doWidth);
  ForceDocumentWindowToFront();
}

bool TalliskText::isBoxOverflowing(boxid box) { return IsBoxOverflowing(box); }

void TalliskText::resizeTextToFitBox() { ResizeTextToFitBox(G_DOCSTATUS.curBox, G_DOCSTATUS.docID); }

void TalliskText::addGuideAtBaseline() {
  AddGuideAtBaseline();
  ForceDocumentWindowToFront();
}

// The sheet stays up until one of its buttons ends it; the change is made when Change ends it.
void TalliskText::changeAllBoxInsets() {
  GetDocStatus();
  // Kept now because the sheet ends later: by then another layout may be current, and the insets
  // must go to the one the sheet was opened for.
  boxInsetsDocID = G_DOCSTATUS.docID;
  boxInsetsTextField->setStringValue("0");
  // Cleared at each opening, so that an earlier Cancel cannot swallow this Change.
  boxInsetsCancelButtonHit = false;
  if (mainPaletteWindow == nullptr ||
      !mainPaletteWindow->beginSheet(boxInsetsWindow, [this](int code) { sheetDidEnd(code); })) {
    Sound::beep();
  }
}

void TalliskText::boxInsetsChangeButtonAction() {
  // Only ends the sheet; the insets are set in sheetDidEnd. The code 1 is not looked at there, the
  // cancel flag decides.
  if (mainPaletteWindow != nullptr) mainPaletteWindow->endSheet(*boxInsetsWindow, 1);
}

void TalliskText::cancelBoxInsetsButtonAction() {
  // Set before endSheet, since the end handler reads it and may run within that call.
  boxInsetsCancelButtonHit = true;
  if (mainPaletteWindow != nullptr) mainPaletteWindow->endSheet(*boxInsetsWindow, 0);
}

// Without the cancel flag, any end of the sheet counts as Change. Typing 12 sets 12 as the inset
// in the layout remembered by changeAllBoxInsets. The field is read only here, after the sheet has
// ended.
void TalliskText::sheetDidEnd(int) {
  boxInsetsWindow->orderOut();
  if (boxInsetsCancelButtonHit) {
    boxInsetsCancelButtonHit = false;
    return;
  }
  SetInsetsOfAllTextBoxes(boxInsetsDocID, boxInsetsTextField->integerValue());
  ForceDocumentWindowToFront();
}

void TalliskText::removeDoubleSpaces() {
  RemoveDoubles(G_DOCSTATUS.curBox, u' ');
  ForceDocumentWindowToFront();
}

void TalliskText::removeDoubleReturns() {
  // Paragraphs are separated by a carriage return here, not by a line feed.
  RemoveDoubles(G_DOCSTATUS.curBox, u'\r');
  ForceDocumentWindowToFront();
}

void TalliskText::removeDoubleTabs() {
  RemoveDoubles(G_DOCSTATUS.curBox, u'\t');
  ForceDocumentWindowToFront();
}

void TalliskText::insertPopUpAction() { setInsertAction(); }

void TalliskText::setInsertAction() {
  GetDocStatus();
  // The text is worked out after GetDocStatus and goes into the box that is current at that
  // moment. The popup row is used as it is and not stored.
  InsertAtSelection(G_DOCSTATUS.curBox, InsertionText(insertPopUp->indexOfSelectedItem()));
  ForceDocumentWindowToFront();
}

// Only remembers the choice; exportTextButtonAction reads it when the button is pressed.
void TalliskText::exportTypePopUpAction(PopUpButton& sender) {
  setGlobal(PropertyValue(static_cast<int64_t>(sender.indexOfSelectedItem())), prefkey::kTextExportType);
}

void TalliskText::exportFormatPopUpAction(PopUpButton& sender) {
  setGlobal(PropertyValue(static_cast<int64_t>(sender.indexOfSelectedItem())), prefkey::kTextExportFormat);
}

// Takes type, format and the open-afterwards choice from the stored settings at the moment of the
// press, so the popups themselves are not asked. A story sent by mail arrives as type 1 and format
// 5.
void TalliskText::exportTextButtonAction() {
  GetDocStatus();
  ExportText(G_DOCSTATUS.curBox, globalInteger(prefkey::kTextExportType), globalInteger(prefkey::kTextExportFormat),
             globalBool(prefkey::kTextOpenExportedFile), gTempTextFilesWorkingPath);
}

void TalliskText::openExportedFileButtonAction(Button& sender) {
  setGlobal(PropertyValue(sender.state() == ControlState::On), prefkey::kTextOpenExportedFile);
}
