/*
 * Builds the host's own menus, string lists and dialog in memory and opens them as a numbered
 * resource file, and does the same with the resources read from an XTension bundle. The host's
 * file has a fixed number and is made the current one; a bundle's file gets the number its caller
 * picks. Closing goes by that same number.
 */
#include "host/app/host_resources.h"

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "host/dialogs/host_preferences.h"
#include "host/dialogs/resources.h"
#include "host/groups/host_strings.h"
#include "platform/carbon/Resources.h"

namespace host {

namespace {

using dialogs::MenuItemResource;
using dialogs::MenuResource;
using dialogs::ResourceSet;

// Items keep the order of the list and get the same two flags, so a menu whose items need other
// flags has to be built another way.
MenuResource MenuOf(const char* title, std::initializer_list<const char*> items) {
  MenuResource menu;
  menu.title = title;
  for (const char* item : items) menu.items.push_back(MenuItemResource{item, false, true});
  return menu;
}

// The map keeps the numbers as given, so a number without a string stays absent rather than blank.
// If a number were listed twice, the later text would win.
std::map<int32_t, std::u16string> StringsOf(std::initializer_list<std::pair<int32_t, const char*>> strings) {
  std::map<int32_t, std::u16string> out;
  for (const auto& [index, text] : strings) out[index] = Utf8ToUtf16(text);
  return out;
}

// The keys are resource ids, and the XTensions look menus and strings up by number, so new entries
// must leave the existing ids and indexes as they are.
std::unique_ptr<ResourceSet> HostResources() {
  auto set = std::make_unique<ResourceSet>();
  set->menus[50] = MenuOf("Units", {"Inches", "Inches Decimal", "Picas", "Points", "Millimeters", "Centimeters",
                                    "Ciceros", "Agates", "Pixels"});
  set->menus[68] = MenuOf("Vertical Alignment", {"Top", "Centered", "Bottom", "Justified"});
  set->menus[77] = MenuOf("Preferences", {"Application…", "Document…", "Index…"});
  set->menus[90] = MenuOf("Length", {"Indents", "Text"});
  set->menus[142] = MenuOf("Item", {"Modify…", "Frame…", "Runaround…", "Duplicate", "Step and Repeat…", "Delete",
                                    "Group", "Ungroup", "Constrain", "Lock", "Send to Back", "Bring to Front",
                                    "Space/Align…", "Shape", "Content"});
  set->menus[182] = MenuOf("Alignment", {"Left", "Centered", "Right", "Justified", "Forced"});
  // The list has gaps, such as 190 followed by 192, so an index must be written out and cannot be
  // taken from the position.
  set->strings[500] = StringsOf({{64, "None"},
                                 {77, "Add"},
                                 {181, "No Disk File"},
                                 {182, "Missing"},
                                 {183, "Modified"},
                                 {184, "In Use"},
                                 {185, "No Access"},
                                 {186, "Can't Open"},
                                 {187, "Wrong Type"},
                                 {188, "Embedded"},
                                 {189, "OK"},
                                 {190, "No XTension"},
                                 {192, "No Style"},
                                 {239, "Edit Colors"},
                                 {241, "Edit Style Sheets"},
                                 {244, "Edit H&Js"},
                                 {245, "Edit Dashes & Stripes"},
                                 {335, "Mixed Colors"},
                                 {336, "Mixed H&Js"},
                                 {390, "Edit"},
                                 {414, "Grayscale"},
                                 {415, "RGB"},
                                 {417, "CMYK"},
                                 {436, "Item"},
                                 {439, " dpi"},
                                 {449, "Manual"},
                                 {450, "Runaround"},
                                 {451, "Same as Clip"}});
  set->strings[504] = StringsOf({{40, "Tabs:"}});
  set->strings[513] = StringsOf({{94, "Tabs"}});
  set->strings[545] = StringsOf({{4, "New Color"}});
  // Menu 142 above has no Table or Gridlines item; their titles are strings 1 and 2 of this list.
  set->strings[24700] = StringsOf({{1, "Table"}, {2, "Gridlines"}});
  set->dialogs[dialogs::kHostPreferencesDialog] = dialogs::HostPreferencesResource();
  return set;
}

}  // namespace

void OpenHostResourceFile() {
  dialogs::OpenResourceFileOf(kHostResourceFile, HostResources());
  // The file has to be open before it can be selected, hence the order.
  platform::carbon::UseResFile(kHostResourceFile);
}

void CloseHostResourceFile() { dialogs::CloseResourceFileOf(kHostResourceFile); }

// Unlike OpenHostResourceFile, this does not select the file. refNum must differ from
// kHostResourceFile, which the host's own file holds, and the caller has to keep it for
// CloseBundleResourceFile.
void OpenBundleResourceFile(int16_t refNum, const std::filesystem::path& bundle) {
  dialogs::OpenResourceFileOf(refNum, dialogs::ReadBundleResources(bundle));
}

void CloseBundleResourceFile(int16_t refNum) { dialogs::CloseResourceFileOf(refNum); }

}  // namespace host
