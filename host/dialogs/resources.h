// The resource sets of classic XTensions (xtxrm): the bundle a set names, its string tables, dialogs and menus, read
// from the files in the bundle's Contents/Resources when the XTension registers them (docs/classic-resources.md).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/geometry.h"
#include "sdk/dialog_records.h"
#include "sdk/xtypes.h"

namespace host::dialogs {

struct ItemResource {
  XDItemKind kind = XDItemKind::kUndeclared;
  Rect rect;
  std::u16string title;
};

struct DialogResource {
  std::string name;
  std::string title;
  int16_t width = 0;
  int16_t height = 0;
  std::map<int32_t, ItemResource> items;
};

struct MenuItemResource {
  std::string text;
  bool separator = false;
  bool enabled = true;
};

struct MenuResource {
  std::string title;
  std::vector<MenuItemResource> items;
};

struct ResourceSet {
  std::string identifier;
  std::filesystem::path bundle;  // empty when no loaded bundle has the identifier
  std::vector<std::string> registered;
  std::map<int32_t, std::map<int32_t, std::u16string>> strings;  // table -> number -> text
  std::map<int32_t, DialogResource> dialogs;
  std::map<int32_t, MenuResource> menus;
  std::vector<std::string> problems;  // "FILE: FAULT", in order

  // Reads the file the XTension registered ("Master.strings", "Tallisk5.nib").
  void add(const std::string& name);
  // Reads dialogs.json and, when there is one, menus.json.
  void addDialogsAndMenus();
  const std::u16string* string(int32_t table, int32_t number) const;
  const DialogResource* dialog(int32_t id) const;
  const MenuResource* menu(int32_t id) const;

 private:
  void read(const std::string& file, void (*parse)(std::string_view, ResourceSet&, const std::string&));
};

// Parsers, each answering the problems it met; they never throw and skip what they cannot read.
void ParseStringTable(std::string_view text, ResourceSet& set, const std::string& file);
void ParseDialogs(std::string_view text, ResourceSet& set, const std::string& file);
void ParseMenus(std::string_view text, ResourceSet& set, const std::string& file);

// The bundle's resource files (Master.strings, dialogs.json, menus.json), as the older hosts open them for an
// XTension that registers no resource set.
std::unique_ptr<ResourceSet> ReadBundleResources(const std::filesystem::path& bundle);

// Files of the Resource Manager's chain made from a set: a 'STR#' per string table (string n of the table is string n
// of the list, in Mac OS Roman or else UTF-8), a 'MENU' per menu and a 'DLOG' per dialog, whose resource the host
// keeps in the set.
inline constexpr uint32_t kDialogResType = 0x444C4F47;  // 'DLOG'
// Opens the file under `refNum` at the top of the chain and keeps the set for its dialogs; the file that was current
// stays current.
void OpenResourceFileOf(int16_t refNum, std::unique_ptr<ResourceSet> set);
void CloseResourceFileOf(int16_t refNum);
// The dialog found from resource file `from` down the chain, or null.
const DialogResource* FindDialogInChain(int32_t id, int16_t from);

// The set behind a handle of xtxrm 3373, or null.
ResourceSet* ResourceSetOf(XTHandle spec);
// A new set for a bundle identifier (resolved among the registered bundles) behind the handle.
ResourceSet& OpenResourceSetFor(XTHandle spec, const std::string& identifier);
void CloseResourceSetFor(XTHandle spec);

}  // namespace host::dialogs
