/*
 * Works out which words can finish the last word of a shell line. CompleteLine finds where that
 * word starts, splits the text before it into finished words and has KindOf turn the command and
 * the argument position into a kind of word. Candidates then gathers the names of that kind from
 * the live windows, the current layout or the command list, and those that begin with the typed
 * text are returned. File names are not gathered but flagged for the caller. A command that KindOf
 * does not list gets no completion for its arguments.
 */
#include "host/shell/completion.h"

#include <algorithm>
#include <set>

#include "host/shell/shell.h"
#include "platform/cocoa/Application.h"
#include "platform/cocoa/Button.h"
#include "platform/cocoa/PathControl.h"
#include "platform/cocoa/PopUpButton.h"
#include "platform/cocoa/Slider.h"
#include "platform/cocoa/TabView.h"
#include "platform/cocoa/TextField.h"
#include "platform/cocoa/Window.h"

namespace host {

namespace {

using platform::cocoa::View;

enum class Kind { kNone, kCommand, kAnyControl, kButton, kField, kPopUp, kSlider, kPath, kTab, kItem, kWindow, kFile };

// The kind of word at argument `index` (0 the first after the command) of the command.
Kind KindOf(const std::string& command, size_t index) {
  static const std::set<std::string> firstIsItem = {"rotate",        "text",        "text-select", "select-table",
                                                    "select-cells",  "picture-link", "table-flag"};
  // Every argument of this command is an item, so the index is not looked at.
  if (command == "select") return Kind::kItem;
  if (firstIsItem.count(command) != 0) return index == 0 ? Kind::kItem : Kind::kNone;
  if (command == "controls") return Kind::kAnyControl;
  // From here on only first arguments complete, except the window title that may follow the file
  // name of "snapshot".
  if (index != 0) return command == "snapshot" && index == 1 ? Kind::kWindow : Kind::kNone;
  if (command == "click") return Kind::kButton;
  if (command == "type" || command == "edit" || command == "end-edit") return Kind::kField;
  if (command == "choose" || command == "popup-rows" || command == "popup-items") return Kind::kPopUp;
  if (command == "slide") return Kind::kSlider;
  if (command == "click-path") return Kind::kPath;
  if (command == "tab") return Kind::kTab;
  if (command == "open" || command == "snapshot") return Kind::kFile;
  return Kind::kNone;
}

bool Fits(const View& view, Kind kind) {
  switch (kind) {
    case Kind::kAnyControl:
      return true;
    case Kind::kButton:
      return dynamic_cast<const platform::cocoa::Button*>(&view) != nullptr;
    case Kind::kField: {
      const auto* field = dynamic_cast<const platform::cocoa::TextField*>(&view);
      // Labels are text fields too, so only an editable one counts as a field to type in.
      return field != nullptr && field->isEditable();
    }
    case Kind::kPopUp:
      return dynamic_cast<const platform::cocoa::PopUpButton*>(&view) != nullptr;
    case Kind::kSlider:
      return dynamic_cast<const platform::cocoa::Slider*>(&view) != nullptr;
    case Kind::kPath:
      return dynamic_cast<const platform::cocoa::PathControl*>(&view) != nullptr;
    case Kind::kNone:
    case Kind::kCommand:
    case Kind::kTab:
    case Kind::kItem:
    case Kind::kWindow:
    case Kind::kFile:
      return false;
  }
  return false;
}

// The shown views of the palettes (visible floating windows) with an outlet, of the kind.
void Controls(const View& view, Kind kind, std::set<std::string>& out) {
  // A hidden view ends the walk for its whole subtree.
  if (view.isHidden()) return;
  if (!view.outletName().empty() && Fits(view, kind)) out.insert(view.outletName());
  for (View* child : view.childViews()) {
    // The parent is asked as well, so a child it is not showing is passed over with everything
    // inside it, even when the child is not itself marked hidden.
    if (view.showsChild(child)) Controls(*child, kind, out);
  }
}

void Candidates(Shell& shell, Kind kind, std::set<std::string>& out) {
  const auto& windows = platform::cocoa::Application::shared().windows();
  switch (kind) {
    case Kind::kNone:
    case Kind::kFile:
      return;
    case Kind::kCommand:
      for (const std::string& name : shell.commandNames()) out.insert(name);
      return;
    case Kind::kTab:
      for (const auto& w : windows) {
        if (!w->isFloating() || !w->isVisible()) continue;
        if (auto* tabs = w->find<platform::cocoa::TabView>("tabControl")) {
          for (const auto& item : tabs->items()) out.insert(item->label());
        }
      }
      return;
    case Kind::kWindow:
      // Unlike the palette kinds, this takes hidden and non-floating windows too.
      for (const auto& w : windows) {
        if (!w->title().empty()) out.insert(w->title());
      }
      return;
    case Kind::kItem: {
      const model::Model& m = shell.app().model();
      const model::Layout* layout = m.CurrentLayout();
      if (layout == nullptr) return;
      // Ordinary spreads first, then master spreads; both are numbered from 1.
      for (bool master : {false, true}) {
        const int count = master ? layout->MasterCount() : layout->SpreadCount();
        for (int s = 1; s <= count; ++s) {
          for (model::BoxId id = m.FirstItem(layout->value, {s, master}); id != model::kNoBox; id = m.NextItem(id)) {
            const model::Item* item = m.FindItem(id);
            if (item == nullptr) break;
            if (!item->name.empty()) out.insert(item->name);
          }
        }
      }
      return;
    }
    case Kind::kAnyControl:
    case Kind::kButton:
    case Kind::kField:
    case Kind::kPopUp:
    case Kind::kSlider:
    case Kind::kPath:
      for (const auto& w : windows) {
        if (w->isFloating() && w->isVisible() && w->contentView()) Controls(*w->contentView(), kind, out);
      }
      return;
  }
}

}  // namespace

Completion CompleteLine(Shell& shell, std::string_view line) {
  // The word being typed starts after the last blank outside double quotes.
  size_t start = 0;
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    // A backslash takes the next character with it, so an escaped blank does not end the word and
    // an escaped quote does not open or close one.
    if (line[i] == '\\') {
      ++i;
    } else if (line[i] == '"') {
      quoted = !quoted;
    } else if (!quoted && (line[i] == ' ' || line[i] == '\t')) {
      start = i + 1;
    }
  }
  std::string typed(line.substr(start));
  if (!typed.empty() && typed.front() == '"') typed.erase(0, 1);
  std::vector<std::string> before;
  std::string error;
  SplitCommandLine(std::string(line.substr(0, start)), &before, &error);

  Completion completion;
  Kind kind = Kind::kCommand;
  // The command itself is among the finished words, hence the minus one: after "snapshot a.png "
  // there are two, which gives index 1 and so a window title.
  if (!before.empty()) kind = KindOf(before.front(), before.size() - 1);
  if (kind == Kind::kFile) {
    completion.fileName = true;
    return completion;
  }
  std::set<std::string> candidates;
  Candidates(shell, kind, candidates);
  for (const std::string& word : candidates) {
    // An empty typed word matches every candidate, so a line ending in a blank lists them all.
    if (word.compare(0, typed.size(), typed) == 0) completion.words.push_back(word);
  }
  return completion;
}

}  // namespace host
