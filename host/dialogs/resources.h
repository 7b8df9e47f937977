// The resource sets of classic XTensions (xtxrm): the bundle a set names, its string tables, dialogs and menus, read
// from the files in the bundle's Contents/Resources when the XTension registers them (docs/classic-resources.md).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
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
  const std::u16string* string(int32_t table, int32_t number) const;
  const DialogResource* dialog(int32_t id) const;
  const MenuResource* menu(int32_t id) const;
};

// Parsers, each answering the problems it met; they never throw and skip what they cannot read.
void ParseStringTable(std::string_view text, ResourceSet& set, const std::string& file);
void ParseDialogs(std::string_view text, ResourceSet& set, const std::string& file);
void ParseMenus(std::string_view text, ResourceSet& set, const std::string& file);

// The set behind a handle of xtxrm 3373, or null.
ResourceSet* ResourceSetOf(XTHandle spec);
// A new set for a bundle identifier (resolved among the registered bundles) behind the handle.
ResourceSet& OpenResourceSetFor(XTHandle spec, const std::string& identifier);
void CloseResourceSetFor(XTHandle spec);

}  // namespace host::dialogs
