// Shell commands that drive the host's menus and the XTensions' palettes: choosing menu items, printing a palette,
// keys, clicks, typing, the close box, and what was shown or beeped.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/app/host_menus.h"
#include "host/app/user_events.h"
#include "host/shell/shell.h"
#include "platform/Event.h"
#include "platform/KeyCodes.h"
#include "platform/Record.h"
#include "platform/Responder.h"
#include "platform/Unicode.h"
#include "platform/cocoa/Application.h"
#include "platform/cocoa/Button.h"
#include "platform/cocoa/PopUpButton.h"
#include "platform/cocoa/TabView.h"
#include "platform/cocoa/TextField.h"
#include "platform/cocoa/Window.h"
#include "platform/cocoa/WindowText.h"

namespace host {

namespace {

using platform::cocoa::Application;
using platform::cocoa::View;
using platform::cocoa::Window;

// The palettes shown: the visible floating windows, in the order they were made.
std::vector<std::shared_ptr<Window>> ShownPalettes() {
  std::vector<std::shared_ptr<Window>> out;
  for (const auto& w : Application::shared().windows()) {
    if (w->isFloating() && w->isVisible()) out.push_back(w);
  }
  return out;
}

std::shared_ptr<Window> ShownPalette() {
  auto shown = ShownPalettes();
  return shown.empty() ? nullptr : shown.front();
}

void CollectNamed(View& view, const std::string& outlet, std::vector<View*>& out) {
  if (view.outletName() == outlet) out.push_back(&view);
  for (View* child : view.childViews()) CollectNamed(*child, outlet, out);
}

// The palette's view with the outlet name: the one a person can see, when outlets repeat across tabs.
View* FindInPalette(Window& palette, const std::string& outlet) {
  std::vector<View*> named;
  if (palette.contentView()) CollectNamed(*palette.contentView(), outlet, named);
  for (View* v : named) {
    if (v->isEffectivelyVisible()) return v;
  }
  return named.empty() ? nullptr : named.front();
}

// Where a person's clicks and keys go: the sheet attached to the palette while there is one (the palette itself
// takes no clicks then), else the palette.
Window& ClickTarget(Window& palette) {
  const auto& sheet = palette.attachedSheet();
  return sheet && sheet->isVisible() ? *sheet : palette;
}

std::string WhereNamed(Window& palette) {
  return palette.attachedSheet() ? "the palette's sheet \"" + palette.attachedSheet()->title() + "\""
                                 : std::string("the palette");
}

// A person's work in the palette starts a user event and gives the palette the keyboard.
void TouchPalette(HostApp& app, Window& palette) {
  BeginUserEvent(app);
  if (palette.canBecomeKey()) palette.makeKeyWindow();
}

std::optional<int> ParseIndex(const std::string& s) {
  if (s.empty() || s.size() > 6) return std::nullopt;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

std::optional<ArrowKey> ArrowOf(uint16_t keyCode) {
  switch (keyCode) {
    case 123:
      return ArrowKey::kLeft;
    case 124:
      return ArrowKey::kRight;
    case 125:
      return ArrowKey::kDown;
    case 126:
      return ArrowKey::kUp;
    default:
      return std::nullopt;
  }
}

// One UTF-8 character at a time, as a person types them.
std::vector<std::string> Characters(const std::string& text) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t n = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (i + n > text.size()) n = text.size() - i;
    out.push_back(text.substr(i, n));
    i += n;
  }
  return out;
}

// Types text into a palette field as a person would: the whole text is selected, so the first character replaces
// it and an empty text deletes it. With endEdit the edit ends with Return; a refusal is printed, not failed.
bool TypeInto(Shell& shell, const char* command, const std::string& outlet, const std::string& text, bool endEdit) {
  auto palette = ShownPalette();
  if (!palette) return shell.fail("no palette is open");
  auto* field = dynamic_cast<platform::cocoa::TextField*>(FindInPalette(ClickTarget(*palette), outlet));
  if (field == nullptr) return shell.fail("no text field \"" + outlet + "\" in " + WhereNamed(*palette));
  if (!field->acceptsUserInput() || !field->isEditable()) return shell.fail("\"" + outlet + "\" cannot be edited now");
  TouchPalette(shell.app(), *palette);
  // `type` starts a fresh edit; `edit` goes on with one left open.
  if (endEdit || !field->isEditing()) field->beginEditing();
  bool accepted = text.empty() ? field->deleteBackward() || field->stringValue().empty() : true;
  for (const std::string& c : Characters(text)) {
    if (!field->insertText(c)) {
      accepted = false;
      break;
    }
  }
  if (endEdit && accepted) accepted = field->endEditing(platform::cocoa::EditingEnd::Return);
  if (!accepted) {
    if (endEdit) field->abortEditing();
    shell.out() << command << " " << outlet << ": refused\n";
  }
  return true;
}

}  // namespace

// A path as a panel answer takes it: "~/" is the home folder, a relative path is taken from the working folder.
std::string ExpandedPath(const std::string& path) {
  const char* home = std::getenv("HOME");
  if (path.rfind("~/", 0) == 0 && home != nullptr) return std::string(home) + path.substr(1);
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  return ec ? path : absolute.lexically_normal().string();
}

// The record's text with the home folder written "~" and the working folder ".", so that it reads the same on every
// machine.
std::string ShortenedPaths(std::string text) {
  auto replace = [&text](const std::string& prefix, const char* with) {
    if (prefix.size() < 2) return;
    for (std::size_t at; (at = text.find(prefix)) != std::string::npos;) text.replace(at, prefix.size(), with);
  };
  std::error_code ec;
  const std::string cwd = std::filesystem::current_path(ec).string();
  const char* home = std::getenv("HOME");
  // The longer one first, in case one lies inside the other.
  if (home != nullptr && std::string(home).size() > cwd.size()) {
    replace(std::string(home) + "/", "~/");
    if (!ec) replace(cwd + "/", "./");
  } else {
    if (!ec) replace(cwd + "/", "./");
    if (home != nullptr) replace(std::string(home) + "/", "~/");
  }
  return text;
}

namespace {

}  // namespace

void RegisterPaletteCommands(Shell& shell) {
  shell.addCommand("menus", "menus", [&shell](const std::vector<std::string>& a) {
    if (!a.empty()) return shell.fail("usage: menus");
    shell.out() << MenusOf(shell.app()).describe();
    return true;
  });

  shell.addCommand("menu", "menu TITLE", [&shell](const std::vector<std::string>& a) {
    if (a.size() != 1) return shell.fail("usage: menu TITLE");
    BeginUserEvent(shell.app());
    std::string error;
    if (!MenusOf(shell.app()).perform(a[0], &error)) return shell.fail(error);
    return true;
  });

  shell.addCommand("palette", "palette", [&shell](const std::vector<std::string>& a) {
    if (!a.empty()) return shell.fail("usage: palette");
    const auto shown = ShownPalettes();
    if (shown.empty()) {
      shell.out() << "no palette is open\n";
      return true;
    }
    for (const auto& w : shown) shell.out() << platform::cocoa::WindowText::describe(*w);
    return true;
  });

  shell.addCommand("focus", "focus palette|layout", [&shell](const std::vector<std::string>& a) {
    if (a.size() != 1 || (a[0] != "palette" && a[0] != "layout")) return shell.fail("usage: focus palette|layout");
    if (a[0] == "layout") {
      Application::shared().setKeyWindow(nullptr);
      return true;
    }
    auto palette = ShownPalette();
    if (!palette) return shell.fail("no palette is open");
    palette->makeKeyWindow();
    return true;
  });

  shell.addCommand("key", "key NAME [MODIFIERS]", [&shell](const std::vector<std::string>& a) {
    if (a.empty() || a.size() > 2) return shell.fail("usage: key NAME [MODIFIERS]");
    std::uint64_t modifiers = 0;
    if (a.size() == 2) {
      auto parsed = platform::KeyCodes::modifiersNamed(a[1]);
      if (!parsed) return shell.fail("unknown modifiers \"" + a[1] + "\" (shift, control, option, command)");
      modifiers = *parsed;
    }
    auto key = Application::shared().keyWindow();
    const int window = key ? key->windowNumber() : 0;
    auto event = platform::KeyCodes::keyDown(a[0], modifiers, window);
    if (!event) return shell.fail("unknown key \"" + a[0] + "\"");
    BeginUserEvent(shell.app());
    const std::optional<platform::Event> left = Application::shared().sendEvent(*event);
    shell.out() << "key " << a[0] << (a.size() == 2 ? " " + a[1] : std::string()) << ": ";
    if (!left) {
      shell.out() << "swallowed\n";
      return true;
    }
    if (window != 0) {
      shell.out() << "to the window \"" << key->title() << "\"\n";
      return true;
    }
    // Keys left for the layout: the arrows move the selection.
    if (auto arrow = ArrowOf(left->keyCode)) {
      MoveSelectionByArrow(shell.app(), *arrow, left->has(platform::ModifierFlag::Option));
    }
    shell.out() << "to the layout\n";
    return true;
  });

  // A mouse click with the modifiers held: it becomes the current event, so a key pressed before leaves no
  // modifier behind.
  shell.addCommand("click", "click OUTLET [MODIFIERS]", [&shell](const std::vector<std::string>& a) {
    if (a.empty() || a.size() > 2) return shell.fail("usage: click OUTLET [MODIFIERS]");
    std::uint64_t modifiers = 0;
    if (a.size() == 2) {
      auto parsed = platform::KeyCodes::modifiersNamed(a[1]);
      if (!parsed) return shell.fail("unknown modifiers \"" + a[1] + "\" (shift, control, option, command)");
      modifiers = *parsed;
    }
    auto palette = ShownPalette();
    if (!palette) return shell.fail("no palette is open");
    Window& target = ClickTarget(*palette);
    View* view = FindInPalette(target, a[0]);
    auto* control = dynamic_cast<platform::cocoa::Control*>(view);
    if (control == nullptr) return shell.fail("no control \"" + a[0] + "\" in " + WhereNamed(*palette));
    if (!control->acceptsUserInput()) return shell.fail("\"" + a[0] + "\" cannot be clicked now");
    TouchPalette(shell.app(), *palette);
    platform::Event mouse;
    mouse.type = platform::EventType::LeftMouseDown;
    mouse.modifierFlags = modifiers;
    mouse.windowNumber = target.windowNumber();
    Application::shared().sendEvent(mouse);
    if (auto* button = dynamic_cast<platform::cocoa::Button*>(control)) {
      button->performClick();
    } else {
      control->sendAction();
    }
    return true;
  });

  shell.addCommand("choose", "choose OUTLET ROW-or-TITLE", [&shell](const std::vector<std::string>& a) {
    if (a.size() != 2) return shell.fail("usage: choose OUTLET ROW-or-TITLE");
    auto palette = ShownPalette();
    if (!palette) return shell.fail("no palette is open");
    auto* popUp = dynamic_cast<platform::cocoa::PopUpButton*>(FindInPalette(ClickTarget(*palette), a[0]));
    if (popUp == nullptr) return shell.fail("no pop-up \"" + a[0] + "\" in " + WhereNamed(*palette));
    if (!popUp->acceptsUserInput()) return shell.fail("\"" + a[0] + "\" cannot be used now");
    int row = popUp->indexOfItemWithTitle(a[1]);
    if (row < 0) row = ParseIndex(a[1]).value_or(-1);
    TouchPalette(shell.app(), *palette);
    if (!popUp->choose(row)) return shell.fail("\"" + a[0] + "\" has no row \"" + a[1] + "\" to choose");
    return true;
  });

  shell.addCommand("tab", "tab LABEL-or-INDEX", [&shell](const std::vector<std::string>& a) {
    if (a.size() != 1) return shell.fail("usage: tab LABEL-or-INDEX");
    auto palette = ShownPalette();
    if (!palette) return shell.fail("no palette is open");
    platform::cocoa::TabView* tabs = nullptr;
    std::function<void(View&)> collect = [&](View& v) {
      if (auto* t = dynamic_cast<platform::cocoa::TabView*>(&v); t != nullptr && tabs == nullptr) tabs = t;
      for (View* c : v.childViews()) collect(*c);
    };
    if (palette->contentView()) collect(*palette->contentView());
    if (tabs == nullptr) return shell.fail("the palette has no tabs");
    if (palette->attachedSheet()) return shell.fail("the palette takes no clicks while its sheet is open");
    int index = -1;
    for (int i = 0; i < tabs->numberOfItems(); ++i) {
      if (tabs->items()[static_cast<std::size_t>(i)]->label() == a[0]) index = i;
    }
    if (index < 0) index = ParseIndex(a[0]).value_or(-1);
    if (index < 0 || index >= tabs->numberOfItems()) return shell.fail("no tab \"" + a[0] + "\"");
    TouchPalette(shell.app(), *palette);
    tabs->selectItem(index);
    return true;
  });

  shell.addCommand("type", "type OUTLET TEXT", [&shell](const std::vector<std::string>& a) {
    if (a.size() != 2) return shell.fail("usage: type OUTLET TEXT");
    return TypeInto(shell, "type", a[0], a[1], /*endEdit=*/true);
  });

  // An edit left open, so that the layout can change before it ends (end-edit).
  shell.addCommand("edit", "edit OUTLET TEXT", [&shell](const std::vector<std::string>& a) {
    if (a.size() != 2) return shell.fail("usage: edit OUTLET TEXT");
    return TypeInto(shell, "edit", a[0], a[1], /*endEdit=*/false);
  });

  shell.addCommand("end-edit", "end-edit OUTLET", [&shell](const std::vector<std::string>& a) {
    if (a.size() != 1) return shell.fail("usage: end-edit OUTLET");
    auto palette = ShownPalette();
    if (!palette) return shell.fail("no palette is open");
    auto* field = dynamic_cast<platform::cocoa::TextField*>(FindInPalette(ClickTarget(*palette), a[0]));
    if (field == nullptr) return shell.fail("no text field \"" + a[0] + "\" in " + WhereNamed(*palette));
    if (!field->isEditing()) return shell.fail("\"" + a[0] + "\" is not being edited");
    TouchPalette(shell.app(), *palette);
    if (!field->endEditing(platform::cocoa::EditingEnd::Return)) {
      field->abortEditing();
      shell.out() << "end-edit " << a[0] << ": refused\n";
    }
    return true;
  });

  shell.addCommand("close-box", "close-box", [&shell](const std::vector<std::string>& a) {
    if (!a.empty()) return shell.fail("usage: close-box");
    auto palette = ShownPalette();
    if (!palette) return shell.fail("no palette is open");
    if (palette->attachedSheet()) return shell.fail("the palette takes no clicks while its sheet is open");
    BeginUserEvent(shell.app());
    if (!palette->performClose()) return shell.fail("the palette has no close box");
    return true;
  });

  // What was shown and beeped since the last call; the record itself is left for the other readers.
  auto seen = std::make_shared<std::size_t>(0);
  shell.addCommand("alerts", "alerts", [&shell, seen](const std::vector<std::string>& a) {
    if (!a.empty()) return shell.fail("usage: alerts");
    const auto& entries = platform::Record::entries();
    if (*seen > entries.size()) *seen = 0;
    bool any = false;
    for (std::size_t i = *seen; i < entries.size(); ++i) {
      const auto kind = entries[i].kind;
      if (kind != platform::RecordEntry::Kind::Alert && kind != platform::RecordEntry::Kind::Beep) continue;
      shell.out() << entries[i].describe() << "\n";
      any = true;
    }
    *seen = entries.size();
    if (!any) shell.out() << "no alerts\n";
    return true;
  });

  // The answer the next alert, sheet or panel takes (the scripted responder's queue, first in first out): a button
  // by title or index from 0 (`answer Save`, `answer 1`, `answer button "Don't Save"`), a path chosen in a panel, or
  // a cancel.
  shell.addCommand("answer", "answer BUTTON|button BUTTON|path PATH|cancel", [&shell](const std::vector<std::string>& a) {
    auto button = [](const std::string& w) {
      const bool digits = !w.empty() && w.size() < 3 && w.find_first_not_of("0123456789") == std::string::npos;
      return digits ? platform::Answer::button(std::stoi(w)) : platform::Answer::button(w);
    };
    if (a.size() == 1 && a[0] == "cancel") {
      platform::Responder::enqueue(platform::Answer::cancel());
    } else if (a.size() == 2 && a[0] == "path" && !a[1].empty()) {
      platform::Responder::enqueue(platform::Answer::path(ExpandedPath(a[1])));
    } else if (a.size() == 2 && a[0] == "button") {
      platform::Responder::enqueue(button(a[1]));
    } else if (a.size() == 1 && !a[0].empty()) {
      platform::Responder::enqueue(button(a[0]));
    } else {
      return shell.fail("usage: answer BUTTON|button BUTTON|path PATH|cancel (a button's title or its index from 0)");
    }
    return true;
  });

  // What the product did besides alerts and beeps since the last call: panels run, URLs and files opened, files
  // revealed, applications launched, sounds played. Paths under the home and the working folder print as ~ and .
  auto recorded = std::make_shared<std::size_t>(0);
  shell.addCommand("record", "record [ITEM]", [&shell, recorded](const std::vector<std::string>& a) {
    if (a.size() == 1) return PrintBoxRecordOf(shell, a[0]);
    if (!a.empty()) return shell.fail("usage: record [ITEM]");
    const auto& entries = platform::Record::entries();
    if (*recorded > entries.size()) *recorded = 0;
    bool any = false;
    for (std::size_t i = *recorded; i < entries.size(); ++i) {
      const auto kind = entries[i].kind;
      if (kind == platform::RecordEntry::Kind::Alert || kind == platform::RecordEntry::Kind::Beep) continue;
      shell.out() << ShortenedPaths(entries[i].describe()) << "\n";
      any = true;
    }
    *recorded = entries.size();
    if (!any) shell.out() << "nothing recorded\n";
    return true;
  });
}

}  // namespace host
