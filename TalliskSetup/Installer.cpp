// The installer window's controller.
#include "TalliskSetup/Installer.h"

#include <array>
#include <string_view>
#include <vector>

#include "TalliskSetup/ProductFiles.h"
#include "TalliskSetup/SetupBuild.h"
#include "platform/cocoa/Alert.h"
#include "platform/cocoa/Bundle.h"
#include "platform/cocoa/Button.h"
#include "platform/cocoa/FileManager.h"
#include "platform/cocoa/Image.h"
#include "platform/cocoa/ImageView.h"
#include "platform/cocoa/OpenPanel.h"
#include "platform/cocoa/PathControl.h"
#include "platform/cocoa/SearchPaths.h"
#include "platform/cocoa/Sound.h"
#include "platform/cocoa/TextField.h"
#include "platform/cocoa/Workspace.h"

// Drives the installer window from the choice of a host application to the outcome of a button
// press. Choosing tests the application's name and version and whether it is running, records its
// path, finishes what an earlier run left and looks for an older copy. Installing and uninstalling
// then work from the three globals below, so a choice must come first; their buttons are disabled
// until one is accepted, and again once either action has run. The file work is done by functions
// of setup, whose errors the helpers here turn into alerts.
std::optional<std::string> gChosenAppPath;
// Written when a choice is accepted and not after an install or removal; this holds because both
// action buttons stay disabled until the next choice.
bool gPreviousProductExists = false;
// Keeps its last value when a later search finds nothing, so it means something only while
// gPreviousProductExists is true.
std::string gPreviousProductPath;

namespace {

using platform::cocoa::Alert;
using platform::cocoa::AlertStyle;
using platform::cocoa::FileError;
using platform::cocoa::FileManager;

constexpr const char* kXTensionsFolder = "XTensions";
// A folder in the installer's resources that holds the product file; it is also what the Finder
// opens when installing fails.
constexpr const char* kProductResource = "OrvanelProduct";

const std::string kProductFileName(setup::build::kProductFileName);

std::string ErrorText(const FileError& error) {
  return error.localizedDescription + " (" + std::to_string(error.code) + ")";
}

std::string RemoveAdvice(const FileError& error) {
  return ErrorText(error) +
         "\r\rPlease remove previously installed copy from the Finder, located in the XTensions folder of your "
         "QuarkXPress folder.\r";
}

std::string ManualInstallationAdvice() {
  return "\rManual Installation:\r\r- The folder with the product will open in the Finder.\r\r- Please copy '" +
         kProductFileName + "' to the XTensions folder inside your QuarkXPress folder.\r";
}

void ShowAlert(const std::string& message, const std::string& informative,
               AlertStyle style = AlertStyle::Warning) {
  Alert alert;
  alert.setStyle(style);
  alert.setMessageText(message);
  alert.setInformativeText(informative);
  alert.addButton("OK");
  alert.runModal();
}

// Where a copy kept under a hidden name lies, in words: the user finds the folder, and the next run puts it back.
std::string KeptHiddenAdvice(const std::string& folder) {
  return "The previous version is kept, hidden, in the folder \u201C" + setup::LastComponent(folder) +
         "\u201D of your QuarkXPress folder. Choose the same application in this installer again to put it back.\r";
}

// Critical, unlike the report below: the older copy exists only under its hidden name, so the host
// does without it until a later run puts it back.
void ReportNotPutBack(const FileError& error, const std::string& folder) {
  platform::cocoa::Sound::beep();
  ShowAlert("Cannot put the previous version back.", ErrorText(error) + "\r\r" + KeptHiddenAdvice(folder),
            AlertStyle::Critical);
}

// The older copy was replaced or removed, but what was kept of it could not be removed: it takes space, nothing else.
void ReportSetAsideLeft(const FileError& error, const std::string& folder) {
  platform::cocoa::Sound::beep();
  ShowAlert("The previous version could not be removed.",
            ErrorText(error) + "\r\rIt is kept, hidden, in the folder \u201C" + setup::LastComponent(folder) +
                "\u201D of your QuarkXPress folder; this installer removes it the next time it runs.\r");
}

// A plain file at the path answers false, as does nothing at all.
bool IsFolder(const std::string& path) {
  bool isDirectory = false;
  return FileManager::fileExists(path, &isDirectory) && isDirectory;
}

// Empty when the bundle cannot be opened, the key is missing or its value is no string;
// getMainQuarkVersion turns that into 0.
std::string ShortVersionOf(const std::string& applicationPath) {
  const auto bundle = platform::cocoa::Bundle::atPath(applicationPath);
  if (!bundle) return {};
  const auto version = bundle->objectForInfoDictionaryKey("CFBundleShortVersionString");
  if (!version || !version->is(platform::cocoa::PropertyValue::Type::String)) return {};
  return version->stringValue();
}

// The folders an older copy is looked for in: "XTensions" first, then the other direct sub-folders in listing order.
std::vector<std::string> ProductFolders(const std::string& hostFolder) {
  std::vector<std::string> folders;
  const auto names = FileManager::contentsOfDirectory(hostFolder);
  // An unreadable host folder and an empty one alike give no folders, so no older copy is found
  // and no recovery is tried.
  if (!names || names->empty()) return folders;
  // "XTensions" first: Update must replace the copy the host loads, not one parked in another folder.
  std::vector<std::string> order{kXTensionsFolder};
  // "XTensions" is in the list already, whether or not the listing has it; skipping it here keeps
  // it from being searched twice. A listing of "Help", "XTensions", "Tools" gives "XTensions",
  // "Help", "Tools".
  for (const std::string& name : *names) {
    if (name != kXTensionsFolder) order.push_back(name);
  }
  for (const std::string& name : order) {
    const std::string subfolder = hostFolder + "/" + name;
    // A linked folder leads outside the host's folder; only "XTensions" is followed, as the host itself does.
    if (name != kXTensionsFolder && FileManager::isSymbolicLink(subfolder)) continue;
    // Plain files drop out here, and so does "XTensions" when the host has no such folder.
    if (IsFolder(subfolder)) folders.push_back(subfolder);
  }
  return folders;
}

// Finishes what an interrupted run left: a set-aside older copy is put back when nothing loadable is in place, and
// hidden leftovers are removed. Tells the user when a copy was put back or something could not be done.
void RecoverInterruptedRun(const std::string& applicationPath) {
  const std::string hostFolder = setup::FolderHolding(applicationPath);
  // The "XTensions" path is handed over as well because a loadable copy there counts as in place
  // for leftovers found in the other folders too.
  const auto recoveries = setup::RecoverLeftovers(ProductFolders(hostFolder),
                                                  hostFolder + "/" + kXTensionsFolder, kProductFileName);
  for (const setup::Recovery& recovery : recoveries) {
    if (recovery.restoreError) {
      ReportNotPutBack(*recovery.restoreError, recovery.folder);
    } else if (recovery.restored) {
      ShowAlert("The previous version was put back.",
                "An earlier run of this installer did not finish. \u201C" + kProductFileName +
                    "\u201D is back in the folder \u201C" + setup::LastComponent(recovery.folder) +
                    "\u201D of your QuarkXPress folder.\r",
                AlertStyle::Informational);
    }
    // Tested apart from the two cases above, since clearing up can fail whether or not a copy was
    // put back; one folder can thus lead to two alerts.
    if (recovery.cleanupError) {
      platform::cocoa::Sound::beep();
      ShowAlert("Cannot remove what an earlier run of this installer left.",
                ErrorText(*recovery.cleanupError) + "\r\rIt is hidden in the folder \u201C" +
                    setup::LastComponent(recovery.folder) + "\u201D of your QuarkXPress folder.\r");
    }
  }
}

}  // namespace

// Uses the outlets without testing them, so they must be connected before launching is done. Both
// action buttons start disabled because their actions rely on what an accepted choice records.
void Installer::initializeInstaller() {
  applicationPathControl->setHidden(true);
  applicationIcon->setImage(platform::cocoa::Workspace::iconForFileType("'unfs'"));
  applicationName->setStringValue(std::string(setup::build::kPrompt));
  installButton->setEnabled(false);
  uninstallButton->setEnabled(false);
}

// Nothing is recorded until the tests have passed, so cancelling the panel or an alert leaves the
// earlier choice, its globals and the buttons as they were.
void Installer::chooseApplicationButtonAction(platform::cocoa::Control&) {
  platform::cocoa::OpenPanel panel;
  panel.setMessage("Choose an application:");
  panel.setCanChooseFiles(true);
  panel.setCanChooseDirectories(false);
  panel.setAllowsMultipleSelection(false);
  panel.setAllowedFileTypes({"app"});
  if (const auto applications = platform::cocoa::SearchPaths::localApplicationsDirectory()) {
    panel.setDirectory(*applications);
  }
  if (panel.runModal() != platform::cocoa::ModalResponse::OK) return;
  const auto chosen = panel.path();
  if (!chosen) return;
  // applicationIsRunning compares whole path strings, so a slash left at the end would hide a
  // running host.
  const std::string path = setup::WithoutTrailingSlashes(*chosen);

  // Looks at the last component alone: "QuarkXPress 9.app" passes, while "Other.app" in a folder
  // called "QuarkXPress" does not.
  const bool namedQuarkXPress = setup::LastComponent(path).find("QuarkXPress") != std::string::npos;
  // Going on is the first button here, so a true answer means continue.
  if (!namedQuarkXPress &&
      !displayCautionAlertTwoButtons("Application does not seem to be QuarkXPress.", "", "Continue Anyway", "Cancel")) {
    return;
  }
  if (namedQuarkXPress) {
    const long version = getMainQuarkVersion(path);
    // The buttons are the other way round from the alert above: "Cancel" comes first, so it is the
    // default and a true answer means stop.
    if (!setup::build::IsAcceptedVersion(version) &&
        displayCautionAlertTwoButtons(std::string(setup::build::kVersionRequired),
                                      "You selected: QuarkXPress " + std::to_string(version), "Cancel",
                                      "Continue Anyway")) {
      return;
    }
  }
  // Must come before RecoverInterruptedRun, which may already move and remove files in the folders
  // beside the host.
  if (applicationIsRunning(path)) {
    platform::cocoa::Sound::beep();
    ShowAlert(std::string(setup::build::kRunning), "Please quit QuarkXPress before running this installer.");
    return;
  }

  gChosenAppPath = path;
  if (FileManager::itemExists(path)) {
    applicationIcon->setImage(platform::cocoa::Workspace::iconForFile(path));
  }
  applicationPathControl->setPath(panel.url());
  applicationPathControl->setHidden(false);
  // "/Applications/QuarkXPress.app" with the short version "9.5" is shown as "QuarkXPress 9.5".
  applicationName->setStringValue(setup::NameWithoutExtension(path) + " " + ShortVersionOf(path));
  installButton->setEnabled(true);

  // Recovery goes before the search, so that a copy it puts back is found as the older copy. The
  // other way round, a plain install would be offered and CopyIntoPlace would then meet an
  // occupied destination.
  RecoverInterruptedRun(path);
  gPreviousProductExists = previousVersionExists(path);
  // Both branches set the button and the title, because an earlier choice in the same session may
  // have left them the other way.
  if (gPreviousProductExists) {
    uninstallButton->setEnabled(true);
    installButton->setTitle("Update");
  } else {
    uninstallButton->setEnabled(false);
    installButton->setTitle(kInstallTitle);
  }
}

// Matches the start of the version text instead of parsing it: "10.2" fails "6" to "9", then
// matches "10" and answers 10, provided 10 is not above the highest recognised version. "5.0"
// matches nothing and answers 0.
long Installer::getMainQuarkVersion(const std::string& applicationPath) {
  // The entries must ascend for the break below, and none is the start of another, so no version
  // can match two of them.
  static constexpr std::array<std::string_view, 9> kPrefixes{"6", "7", "8", "9", "10", "11", "12", "13", "14"};
  const std::string version = ShortVersionOf(applicationPath);
  if (version.empty()) return 0;
  for (std::string_view prefix : kPrefixes) {
    const long number = std::stol(std::string(prefix));
    // Ends the search at the first entry above the limit; a version that would match it or a later
    // one answers 0.
    if (number > setup::build::kHighestRecognisedVersion) break;
    if (version.starts_with(prefix)) return number;
  }
  return 0;
}

// Compares by path, so a second copy of the host running from another folder does not count.
bool Installer::applicationIsRunning(const std::string& applicationPath) {
  for (const auto& application : platform::cocoa::Workspace::launchedApplications()) {
    const auto entry = application.find("NSApplicationPath");
    // An entry without the path key is passed over before its value is read.
    if (entry != application.end() && entry->second.stringValue() == applicationPath) return true;
  }
  return false;
}

bool Installer::previousVersionExists(const std::string& applicationPath) {
  for (const std::string& folder : ProductFolders(setup::FolderHolding(applicationPath))) {
    const std::string candidate = folder + "/" + kProductFileName;
    // An item of whatever kind under the product's name counts, loadable or not, since it would
    // occupy the destination. Hidden leftovers have other names and are not found.
    if (FileManager::itemExists(candidate)) {
      gPreviousProductPath = candidate;
      return true;
    }
  }
  return false;
}

void Installer::installButtonAction(platform::cocoa::Control&) {
  if (gPreviousProductExists) {
    uninstallButton->setEnabled(false);
    FileError error;
    // The older copy is set aside rather than removed, so that a failed copy can put it back.
    if (const auto aside = setup::MoveAside(gPreviousProductPath, &error)) {
      // The older copy's folder, which need not be "XTensions": the new copy goes there in either
      // case, and the older one is then removed from where it was found.
      const std::string folder = setup::FolderHolding(gPreviousProductPath);
      if (installProduct()) {
        // Replaces the plain install text that installProduct has just set; its success icon
        // stays.
        afterInstallationMessage->setStringValue("The XTension was successfully updated.");
        FileError left;
        // A failure here does not undo the update, as the new copy is already in place; it is
        // reported and nothing more.
        if (!setup::RemoveSetAside(*aside, kProductFileName, &left)) ReportSetAsideLeft(left, folder);
      } else {
        FileError back;
        if (!setup::PutBack(*aside, gPreviousProductPath, &back)) ReportNotPutBack(back, folder);
        // Replaces the text installProduct set on failing; the stop image it set stays.
        afterInstallationMessage->setStringValue("Updating failed.");
        // The text may still be on show from an earlier success in the same session.
        howToUseProductTextField->setHidden(true);
      }
    } else {
      // The older copy could not be moved aside, so no install is tried and it stays where it was.
      platform::cocoa::Sound::beep();
      ShowAlert("Cannot remove previous version.", RemoveAdvice(error));
      afterInstallationMessage->setStringValue("Cannot update.");
      showStopIcon();
    }
  } else {
    // The result is not needed: installProduct has set the message and the icon for either
    // outcome.
    installProduct();
  }
  // Disabled after a failure too, so that a new try goes through the choice again, which clears
  // leftovers and looks for the older copy afresh.
  installButton->setEnabled(false);
  showOutcome();
}

void Installer::uninstallButtonAction(platform::cocoa::Control&) {
  uninstallButton->setEnabled(false);
  howToUseProductTextField->setHidden(true);
  const std::string folder = setup::FolderHolding(gPreviousProductPath);
  // The copy is kept until the removal is done, so that a removal failing part way leaves it whole.
  const setup::Removal removal = setup::RemoveKeepingACopy(gPreviousProductPath);
  using Outcome = setup::Removal::Outcome;
  // In both cases nothing is left under the product's name; the second adds that the hidden spare
  // copy could not be removed.
  if (removal.outcome == Outcome::Removed || removal.outcome == Outcome::RemovedKeptCopyLeft) {
    afterInstallationMessage->setStringValue("The XTension was successfully removed.");
    showSuccessIcon();
    if (removal.outcome == Outcome::RemovedKeptCopyLeft) ReportSetAsideLeft(removal.leftError, folder);
  } else {
    platform::cocoa::Sound::beep();
    ShowAlert("Cannot remove previous version.", RemoveAdvice(removal.error));
    // A second alert: the first tells why the removal failed, this one why the spare copy could
    // not return to its place.
    if (removal.outcome == Outcome::NotPutBack) ReportNotPutBack(removal.leftError, folder);
    afterInstallationMessage->setStringValue("Cannot uninstall.");
    showStopIcon();
  }
  installButton->setEnabled(false);
  showOutcome();
}

// Expects nothing under the product's name in "XTensions", because CopyIntoPlace does not replace
// an item; this is why an update sets the older copy aside first. Sets message and icon itself but
// leaves showing them to showOutcome.
bool Installer::installProduct() {
  const platform::cocoa::Bundle installer = platform::cocoa::Bundle::main();
  std::string failureTitle;
  // Without a chosen path this comes to "./XTensions"; the test of gChosenAppPath below keeps that
  // path from being used.
  const std::string xtensions = setup::FolderHolding(gChosenAppPath.value_or("")) + "/" + kXTensionsFolder;
  const std::optional<std::string> product = installer.pathForResource(kProductResource);
  if (!gChosenAppPath || !IsFolder(xtensions)) {
    failureTitle = "Cannot find the 'XTensions' folder inside your QuarkXPress folder.";
  } else if (!product) {
    failureTitle = "Cannot find product inside installer.";
  }

  if (failureTitle.empty()) {
    FileError error;
    // The product path has a value here, since its absence would have set failureTitle.
    if (setup::CopyIntoPlace(*product + "/" + kProductFileName, xtensions + "/" + kProductFileName, &error)) {
      // A missing sound does not count as a failure.
      if (const auto sound = platform::cocoa::Sound::named("completed.aiff")) sound->play();
      showInstalled();
      howToUseProductTextField->setHidden(false);
      return true;
    }
    platform::cocoa::Sound::beep();
    ShowAlert("An error occurred while installing.", ErrorText(error) + "\r" + ManualInstallationAdvice());
  } else {
    platform::cocoa::Sound::beep();
    ShowAlert(failureTitle, ManualInstallationAdvice());
  }

  // Both kinds of failure arrive here, after the alert has told the user that the folder will open
  // for copying by hand.
  platform::cocoa::Workspace::openFile(installer.resourcePath() + "/" + kProductResource);
  afterInstallationMessage->setStringValue("Installation Failed");
  showStopIcon();
  return false;
}

bool Installer::displayCautionAlertTwoButtons(const std::string& message, const std::string& smallType,
                                              const std::string& defaultButton, const std::string& secondButton) {
  platform::cocoa::Sound::beep();
  Alert alert;
  alert.setStyle(AlertStyle::Critical);
  alert.setMessageText(message);
  alert.setInformativeText(smallType);
  alert.addButton(defaultButton);
  alert.addButton(secondButton);
  return alert.runModal() == Alert::FirstButtonReturn;
}

// Called last by both button actions, when text and image are those of the step just done.
void Installer::showOutcome() {
  afterInstallationMessage->setHidden(false);
  afterInstallationIcon->setHidden(false);
}

// An earlier failure's text and stop image must not stay on show after a step that succeeded.
void Installer::showInstalled() {
  afterInstallationMessage->setStringValue(kInstalledMessage);
  showSuccessIcon();
}

void Installer::showSuccessIcon() {
  afterInstallationIcon->setImage(platform::cocoa::Image::named(platform::cocoa::ImageName::ApplicationIcon));
}

void Installer::showStopIcon() { afterInstallationIcon->setImage(platform::cocoa::Image::named("stop.tiff")); }
