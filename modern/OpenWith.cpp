// The Picture tab's applications to open the picture with: the list, its pull-down and the open button.
#include "modern/TalliskPicture.h"
#include "modern/TalliskGlobals.h"
#include "platform/cocoa/FileManager.h"
#include "platform/cocoa/OpenPanel.h"
#include "platform/cocoa/PictureServices.h"
#include "platform/cocoa/SearchPaths.h"
#include "platform/cocoa/Workspace.h"

using namespace platform::cocoa;

namespace {

// Rows of the pull-down: 0 is its title, 1 the default application, 2 a separator, and the listed
// applications start at 3. With two applications they take rows 3 and 4, a separator takes 5 and
// "Other..." is row 6. With none, "Other..." is row 3. loadPostProcessingAppsPopUp builds this
// layout and the action decodes it, so both must change together.
constexpr int kDefaultApplicationItem = 1;
constexpr int kFirstApplicationItem = 3;
// A pull-down item's tag 1 stands for its state: ticked.
constexpr int kTicked = 1;

// Answers the shared global list itself, not a copy, so edits through the reference are edits of
// the stored setting. A value of any other type is first replaced by an empty array, which makes
// array() valid for the callers.
PropertyValue::Array& AppList() {
  PropertyValue& list = TalliskGlobals::getOpenWithAppListValue();
  if (!list.is(PropertyValue::Type::Array)) list = PropertyValue(PropertyValue::Array{});
  return list.array();
}

// A malformed entry, a missing key or a value that is not a boolean counts as not selected.
bool EntrySelected(const PropertyValue& entry) {
  const PropertyValue* v = entry.is(PropertyValue::Type::Dictionary) ? entry.find(prefkey::kOpenWithIsSelected)
                                                                     : nullptr;
  return v != nullptr && v->is(PropertyValue::Type::Boolean) && v->boolValue();
}

// A malformed entry gives an empty path, which validateOpenWithApplicationList then treats as a
// missing application and drops.
std::string EntryPath(const PropertyValue& entry) {
  const PropertyValue* v = entry.is(PropertyValue::Type::Dictionary) ? entry.find(prefkey::kOpenWithPath) : nullptr;
  return v != nullptr && v->is(PropertyValue::Type::String) ? v->stringValue() : std::string();
}

// Gives the last path component without its final extension: "/Applications/Sample.2.app/" loses
// the trailing slash, then the folders, then ".app", leaving "Sample.2". A name whose only dot
// comes first, such as ".app", is kept whole.
std::string TitleOf(const std::string& path) {
  std::string name = path;
  while (name.size() > 1 && name.back() == '/') name.pop_back();
  const std::size_t slash = name.rfind('/');
  if (slash != std::string::npos) name = name.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name;
}

// The first selected entry's path, if any.
std::optional<std::string> SelectedApplication() {
  for (const PropertyValue& entry : AppList()) {
    if (EntrySelected(entry)) return EntryPath(entry);
  }
  return std::nullopt;
}

// Statuses whose picture has no file of its own to open.
bool HasNoFileToOpen(int64_t status) {
  return status == picturestatus::kMissing || status == picturestatus::kEmbedded ||
         status == picturestatus::kNoDiskFile;
}

}  // namespace

// The result points into the shared list, so it must not be kept across a call that changes or
// erases entries. An index out of range or an entry that is not a dictionary gives null.
const PropertyValue* TalliskPicture::getOpenWithAppListGlobal(const std::string& key, int index) const {
  const PropertyValue::Array& list = AppList();
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<std::size_t>(index)].is(PropertyValue::Type::Dictionary)
             ? list[static_cast<std::size_t>(index)].find(key)
             : nullptr;
}

// Changes one key and keeps the entry's other keys by editing a copy and storing it back. An entry
// that is not a dictionary is replaced by one holding just this key; an index out of range is
// ignored.
void TalliskPicture::setOpenWithAppListGlobal(const PropertyValue& value, const std::string& key, int index) const {
  PropertyValue::Array& list = AppList();
  if (index < 0 || index >= static_cast<int>(list.size())) return;
  PropertyValue entry = list[static_cast<std::size_t>(index)];
  if (!entry.is(PropertyValue::Type::Dictionary)) entry = PropertyValue(PropertyValue::Dictionary{});
  entry.dictionary()[key] = value;
  list[static_cast<std::size_t>(index)] = entry;
}

// The preference holds an index into the table, not the limit itself: 2 means 20 applications.
int TalliskPicture::openWithListLimit() const {
  static constexpr int kLimits[] = {5, 10, 20, 50, 100};
  const int64_t index = globalInteger(prefkey::kRecentAppsCount);
  // An index the Preferences tab never writes reads as the smallest limit.
  return index >= 0 && index <= 4 ? kLimits[index] : kLimits[0];
}

std::optional<std::string> TalliskPicture::chooseApplication() {
  OpenPanel panel;
  panel.setMessage("Choose an application:");
  panel.setCanChooseFiles(true);
  // A macOS application is a folder that open panels present as a single file, so applications can
  // still be picked with directories turned off.
  panel.setCanChooseDirectories(false);
  panel.setAllowsMultipleSelection(false);
  panel.setAllowedFileTypes({"app"});
  if (const std::optional<std::string> folder = SearchPaths::localApplicationsDirectory()) panel.setDirectory(*folder);
  // Cancelling gives nothing, and selectApplication then leaves the type and the list as they
  // were.
  if (panel.runModal() != ModalResponse::OK) return std::nullopt;
  return panel.path();
}

void TalliskPicture::selectApplication() {
  if (const std::optional<std::string> path = chooseApplication()) setCustomPostApplication(*path);
}

void TalliskPicture::setCustomPostApplication(const std::string& path) {
  // Type 1 opens the picture with the selected list entry, type 0 with the picture's default
  // application.
  setGlobal(PropertyValue(int64_t{1}), prefkey::kPostAppType);
  addPostApplicationToList(path);
}

// Makes the path the one selected entry. A path already listed is selected where it stands; a new
// one goes to the end.
void TalliskPicture::addPostApplicationToList(const std::string& path) {
  PropertyValue::Array& list = AppList();
  const int limit = openWithListLimit();
  // Clearing every flag first keeps at most one entry selected, which SelectedApplication relies
  // on because it takes the first it finds.
  for (int i = 0; i < static_cast<int>(list.size()); ++i) setOpenWithAppListGlobal(false, prefkey::kOpenWithIsSelected, i);
  bool found = false;
  for (int i = 0; i < static_cast<int>(list.size()) && !found; ++i) {
    if (EntryPath(list[static_cast<std::size_t>(i)]) == path) {
      setOpenWithAppListGlobal(true, prefkey::kOpenWithIsSelected, i);
      found = true;
    }
  }
  if (!found) {
    PropertyValue::Dictionary entry{{prefkey::kOpenWithPath, PropertyValue(std::string(path))},
                                    {prefkey::kOpenWithIsSelected, PropertyValue(true)}};
    // A full list gives up its front entry, the one added earliest: with a limit of 5 and five
    // entries, the first goes and the new one lands at index 4.
    if (static_cast<int>(list.size()) >= limit && !list.empty()) list.erase(list.begin());
    list.push_back(PropertyValue(std::move(entry)));
  }
  // The count is stored beside the list, and the pull-down is filled from it, so it has to be
  // renewed whenever the list changes length.
  setGlobal(PropertyValue(static_cast<int64_t>(list.size())), prefkey::kPostAppCount);
}

// Applications are folders on macOS, so a plain file at the path does not count as one.
bool TalliskPicture::checkFolderExistance(const std::string& path) {
  if (path.empty()) return false;
  bool isFolder = false;
  return FileManager::fileExists(path, &isFolder) && isFolder;
}

bool TalliskPicture::isTrashedFileAtPath(const std::string& path) { return PictureServices::isInTrash(path); }

void TalliskPicture::validateOpenWithApplicationList() {
  PropertyValue::Array& list = AppList();
  const int limit = openWithListLimit();
  std::size_t i = 0;
  while (i < list.size()) {
    const std::string path = EntryPath(list[i]);
    // Here i counts the entries kept so far, so dropped ones use up none of the limit. With a
    // limit of 5 and seven entries of which the second is gone, the first and the third to sixth
    // stay and the seventh is dropped.
    if (!checkFolderExistance(path) || isTrashedFileAtPath(path) || static_cast<int>(i) >= limit) {
      // The next entry slides into position i, so i must not advance after an erase.
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  setGlobal(PropertyValue(static_cast<int64_t>(list.size())), prefkey::kPostAppCount);
  // If the selected application was among those dropped, the choice falls back to the default
  // application; otherwise type 1 would have nothing to open with.
  if (globalInteger(prefkey::kPostAppType) == 1 && !SelectedApplication()) {
    setGlobal(PropertyValue(int64_t{0}), prefkey::kPostAppType);
  }
}

void TalliskPicture::loadPostProcessingAppsPopUp() {
  if (postProcessingAppsPopUp == nullptr) return;
  // Removes rows from the end and stops at one, keeping row 0, the title of the pull-down.
  while (postProcessingAppsPopUp->numberOfItems() > 1) {
    postProcessingAppsPopUp->removeItem(postProcessingAppsPopUp->numberOfItems() - 1);
  }
  // Must run before the type and the count are read below, because it can change both.
  validateOpenWithApplicationList();
  const int64_t type = globalInteger(prefkey::kPostAppType);
  PopUpItem defaultItem{"Default Application", type == 0 ? kTicked : 0, true, false, {}};
  // A missing picture gets a fixed icon, and its default application is not looked up.
  if (gPictureStatus == picturestatus::kMissing) {
    defaultItem.imageName = Workspace::iconForFileType("unfs").name();
  } else if (const std::optional<std::string> app = defaultApplicationPathForPicture()) {
    defaultItem.imageName = Workspace::iconForFile(*app).name();
  }
  postProcessingAppsPopUp->addItem(defaultItem);
  postProcessingAppsPopUp->addSeparator();
  const int64_t count = globalInteger(prefkey::kPostAppCount);
  const PropertyValue::Array& list = AppList();
  for (int64_t i = 0; i < count && i < static_cast<int64_t>(list.size()); ++i) {
    const PropertyValue& entry = list[static_cast<std::size_t>(i)];
    const std::string path = EntryPath(entry);
    // The tick needs type 1 as well as the entry's own flag, so an entry still flagged from
    // earlier shows no tick while the default application is in force.
    postProcessingAppsPopUp->addItem(PopUpItem{TitleOf(path), type == 1 && EntrySelected(entry) ? kTicked : 0, true,
                                               false, Workspace::iconForFile(path).name()});
  }
  // Without applications this separator would directly follow the one above, so it is left out.
  if (count != 0) postProcessingAppsPopUp->addSeparator();
  postProcessingAppsPopUp->addItem("Other...");
  postProcessingAppsPopUp->selectItem(0);
  drawOpenWithIconAndName();
}

void TalliskPicture::postProcessingAppsPopUpAction(Control&) {
  // The chosen row and the counts are read before anything changes, because rebuilding the
  // pull-down replaces its rows and selects row 0 again.
  const int chosen = postProcessingAppsPopUp->indexOfSelectedItem();
  const int last = postProcessingAppsPopUp->numberOfItems() - 1;
  const int count = static_cast<int>(AppList().size());
  // Changes just the type; the flags in the list stay, and the type alone keeps them from taking
  // effect.
  if (chosen == kDefaultApplicationItem) {
    setGlobal(PropertyValue(int64_t{0}), prefkey::kPostAppType);
  } else if (chosen == last) {
    selectApplication();
    // The new application may have pushed out an old one, so the rows are rebuilt from the list.
    loadPostProcessingAppsPopUp();
  } else if (chosen >= kFirstApplicationItem && chosen < kFirstApplicationItem + count) {
    setGlobal(PropertyValue(int64_t{1}), prefkey::kPostAppType);
    for (int i = 0; i < count; ++i) setOpenWithAppListGlobal(false, prefkey::kOpenWithIsSelected, i);
    // Row 3 is entry 0, so choosing row 5 selects entry 2.
    setOpenWithAppListGlobal(true, prefkey::kOpenWithIsSelected, chosen - kFirstApplicationItem);
  }
  loadPostProcessingAppsPopUp();
}

std::optional<std::string> TalliskPicture::defaultApplicationPathForPicture() const {
  if (!gPictureFullPath || gPictureFullPath->empty()) return std::nullopt;
  return PictureServices::defaultApplicationForFile(*gPictureFullPath);
}

void TalliskPicture::drawOpenWithIconAndName() {
  // The icon, the name and the button are updated together or not at all.
  if (openFileButton == nullptr || creatorIcon == nullptr || creatorTextField == nullptr) return;
  // Enabled first, so that a button disabled for an earlier picture recovers; the branches below
  // disable it again where there is no file or no known default application.
  openFileButton->setEnabled(true);
  if (HasNoFileToOpen(gPictureStatus)) {
    creatorIcon->setImage(Workspace::iconForFileType("unfs"));
    creatorTextField->setStringValue("");
    openFileButton->setEnabled(false);
    return;
  }
  const int64_t type = globalInteger(prefkey::kPostAppType);
  if (type == 0) {
    if (const std::optional<std::string> app = defaultApplicationPathForPicture()) {
      creatorTextField->setStringValue(PictureServices::displayName(*app));
      creatorIcon->setImage(Workspace::iconForFile(*app));
    } else {
      creatorIcon->setImage(Workspace::iconForFileType("unfs"));
      creatorTextField->setStringValue("Unknown app");
      openFileButton->setEnabled(false);
    }
  } else if (type == 1) {
    // Without a selected entry the icon and name stay as they are. When the call comes from
    // loadPostProcessingAppsPopUp, validation has already turned that case into type 0.
    if (const std::optional<std::string> app = SelectedApplication()) {
      creatorTextField->setStringValue(PictureServices::displayName(*app));
      creatorIcon->setImage(Workspace::iconForFile(*app));
    }
  }
}

void TalliskPicture::openFileButtonAction(Control&) {
  // Tests the path and status again instead of relying on the button being disabled, which
  // drawOpenWithIconAndName skips when one of its views is absent.
  if (!gPictureFullPath || gPictureFullPath->empty() || HasNoFileToOpen(gPictureStatus)) return;
  const int64_t type = globalInteger(prefkey::kPostAppType);
  if (type == 0) {
    if (const std::optional<std::string> app = defaultApplicationPathForPicture()) {
      Workspace::openFile(*gPictureFullPath, *app);
    }
  } else if (type == 1) {
    // As with type 0, nothing happens when no application is found.
    if (const std::optional<std::string> app = SelectedApplication()) Workspace::openFile(*gPictureFullPath, *app);
  }
}
