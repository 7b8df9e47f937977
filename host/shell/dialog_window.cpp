// A classic host dialog drawn as the cocoa stand-in's windows are: each shown item becomes the control it is on
// screen, at its rect, so that one drawing code serves both lineages.
#include "host/shell/dialog_window.h"

#include <algorithm>
#include <optional>
#include <vector>
#include <string>

#include "host/dialogs/dialog_groups.h"
#include "host/dialogs/dialog_manager.h"
#include "host/dialogs/owner_drawing.h"
#include "host/app/host_app.h"
#include "host/groups/host_strings.h"
#include "platform/cocoa/Button.h"
#include "platform/cocoa/ColorWell.h"
#include "platform/cocoa/ImageView.h"
#include "platform/cocoa/PopUpButton.h"
#include "platform/cocoa/Slider.h"
#include "platform/cocoa/TextField.h"
#include "platform/cocoa/WindowDrawing.h"
#include "platform/cocoa/WindowGeometry.h"

namespace host {

namespace {

using dialogs::Dialog;
using dialogs::Item;
namespace cocoa = platform::cocoa;

std::string RowText(const dialogs::ListRow& row) {
  if (row.display) return dialogs::MetaListText(row.display.get());
  return Utf16ToUtf8(row.text);
}

// A QuickDraw rect (y down from the content's top) as a frame in the content view (y up from its bottom).
cocoa::Rect FrameOf(const Rect& r, double contentHeight) {
  return cocoa::makeRect(r.left, contentHeight - r.bottom, r.right - r.left, r.bottom - r.top);
}

cocoa::ControlState StateOf(int32_t value) { return value != 0 ? cocoa::ControlState::On : cocoa::ControlState::Off; }

// The swatches an owner drew in a display list, as colour wells of the size it measured: filled with what it
// painted, empty when it only framed.
std::vector<std::shared_ptr<cocoa::ColorWell>> SwatchesOf(const XDMetaListRec* list) {
  std::vector<std::shared_ptr<cocoa::ColorWell>> wells;
  HostApp* app = HostApp::Current();
  if (app == nullptr || list == nullptr) return wells;
  for (const dialogs::OwnerDrawing& d : dialogs::DrawOwnerEntries(*app, list)) {
    if (!d.drawn || d.painted.empty()) continue;
    std::optional<cocoa::WellColour> colour;
    for (const auto& op : d.painted) {
      if (op.kind != platform::carbon::QuickDrawOperation::Kind::Paint) continue;
      colour = cocoa::WellColour{static_cast<uint8_t>(op.colour.red >> 8), static_cast<uint8_t>(op.colour.green >> 8),
                                 static_cast<uint8_t>(op.colour.blue >> 8)};
      break;
    }
    auto well = std::make_shared<cocoa::ColorWell>(colour);
    well->setFrame(cocoa::makeRect(0, 0, d.width, d.height));
    wells.push_back(std::move(well));
  }
  return wells;
}

// Puts the swatches at the left of a frame, centred on its height, and answers how far they reach.
double PlaceSwatches(cocoa::View& parent, const std::vector<std::shared_ptr<cocoa::ColorWell>>& wells,
                     const cocoa::Rect& frame) {
  double x = frame.minX();
  for (const auto& well : wells) {
    const cocoa::Size size = well->frame().size;
    well->setFrame(cocoa::makeRect(x, frame.minY() + (frame.size.height - size.height) / 2, size.width, size.height));
    parent.addSubview(well);
    x += size.width + 2;
  }
  return x - frame.minX();
}

std::shared_ptr<cocoa::View> ViewOf(const Item& item) {
  const std::string text = dialogs::ItemText(item);
  switch (item.kind) {
    case XDItemKind::kEditField:
      return std::make_shared<cocoa::TextField>(std::string(), text, true);
    case XDItemKind::kStaticText:
      return std::make_shared<cocoa::TextField>(std::string(), text, false);
    case XDItemKind::kButton:
    case XDItemKind::kPCB: {
      // Tab buttons and clickable icons show their value as a pressed state.
      auto button = std::make_shared<cocoa::Button>(std::string(), text, cocoa::ButtonType::Toggle);
      button->setState(StateOf(item.currentValue()));
      return button;
    }
    case XDItemKind::kCheckBox:
    case XDItemKind::kRadioButton: {
      auto button = std::make_shared<cocoa::Button>(
          std::string(), text,
          item.kind == XDItemKind::kCheckBox ? cocoa::ButtonType::CheckBox : cocoa::ButtonType::Radio);
      button->setState(StateOf(item.currentValue()));
      return button;
    }
    case XDItemKind::kStaticList: {
      auto popUp = std::make_shared<cocoa::PopUpButton>();
      if (item.list) {
        for (const auto& row : item.list->rows) popUp->addItem(row.separator ? std::string("-") : RowText(row));
        popUp->selectItem(item.list->chosen);
      }
      return popUp;
    }
    case XDItemKind::kSlider: {
      auto slider = std::make_shared<cocoa::Slider>();
      slider->setRange(0, std::max(100, item.currentValue()));
      slider->setDoubleValue(item.currentValue());
      return slider;
    }
    case XDItemKind::kSSI:
      if (item.display) return std::make_shared<cocoa::TextField>(std::string(), text, false);
      return std::make_shared<cocoa::ImageView>();
    case XDItemKind::kFrame: {
      // A frame is a box: a named view holding another, which draws nothing itself.
      auto box = std::make_shared<cocoa::View>();
      auto inside = std::make_shared<cocoa::View>();
      inside->setHidden(true);
      box->addSubview(inside);
      return box;
    }
    case XDItemKind::kTabControl:
    case XDItemKind::kUndeclared:
      return nullptr;
  }
  return nullptr;
}

void AddItems(Dialog& d, cocoa::View& content, double height) {
  for (auto& [number, item] : d.items) {
    if (item.state == itemstate::kHidden) continue;
    std::shared_ptr<cocoa::View> view = ViewOf(item);
    if (view == nullptr) continue;
    view->setOutletName(d.shellName() + ":" + std::to_string(number));
    cocoa::Rect frame = FrameOf(item.rect, height);
    if (item.kind == XDItemKind::kStaticText && item.display) {
      const double used = PlaceSwatches(content, SwatchesOf(item.display.get()), frame);
      frame = cocoa::makeRect(frame.minX() + used, frame.minY(), std::max(0.0, frame.size.width - used),
                              frame.size.height);
    }
    view->setFrame(frame);
    if (auto* control = dynamic_cast<cocoa::Control*>(view.get())) {
      control->setEnabled(item.state != itemstate::kDisabled);
    }
    content.addSubview(view);
  }
  // The shown page of each tab item: its items lie in the same window.
  for (auto& [number, item] : d.items) {
    if (item.kind != XDItemKind::kTabControl || item.state == itemstate::kHidden) continue;
    if (item.shownPage < 0 || item.shownPage >= static_cast<int32_t>(item.pages.size())) continue;
    AddItems(*item.pages[static_cast<size_t>(item.shownPage)], content, height);
  }
}

// An open pop-up list of the dialog: its rows as a menu under the item that popped it up.
void AddPopup(dialogs::DialogManager& dm, Dialog& d, cocoa::View& content, double height) {
  const dialogs::OpenPopup* popup = dm.popup();
  if (popup == nullptr || popup->dialog == nullptr || popup->dialog->topLevel() != &d) return;
  dialogs::List* list = popup->dialog->list(popup->list);
  Item* anchor = popup->dialog->item(popup->anchorItem);
  if (list == nullptr || anchor == nullptr) return;
  constexpr double kRow = 18;
  double width = anchor->rect.right - anchor->rect.left;
  for (const auto& row : list->rows) {
    width = std::max(width, cocoa::WindowDrawing::measureText(RowText(row)).width + 32);
  }
  const double rows = static_cast<double>(list->rows.size());
  auto menu = std::make_shared<cocoa::View>("popup");
  Rect r = anchor->rect;
  menu->setFrame(cocoa::makeRect(r.left, height - r.bottom - rows * kRow - 4, width, rows * kRow + 4));
  for (size_t i = 0; i < list->rows.size(); ++i) {
    const auto& row = list->rows[i];
    auto line = std::make_shared<cocoa::TextField>(std::string(),
                                                   row.separator ? std::string("\u2014")
                                                                 : (row.checked ? "\u2713 " : "    ") + RowText(row),
                                                   false);
    line->setEnabled(row.enabled && !row.separator);
    cocoa::Rect frame = cocoa::makeRect(4, rows * kRow + 2 - (static_cast<double>(i) + 1) * kRow, width - 8, kRow);
    std::vector<std::shared_ptr<cocoa::ColorWell>> wells;
    if (row.display) wells = SwatchesOf(row.display.get());
    if (!wells.empty()) {
      // The check mark in its column, the row's swatch, then its text.
      if (row.checked) {
        auto check = std::make_shared<cocoa::TextField>(std::string(), "✓", false);
        check->setFrame(cocoa::makeRect(frame.minX(), frame.minY(), 14, frame.size.height));
        menu->addSubview(check);
      }
      const cocoa::Rect after = cocoa::makeRect(frame.minX() + 14, frame.minY(), frame.size.width - 14, frame.size.height);
      const double used = 14 + PlaceSwatches(*menu, wells, after);
      line->setStringValue(RowText(row));
      frame = cocoa::makeRect(frame.minX() + used, frame.minY(), std::max(0.0, frame.size.width - used), frame.size.height);
    }
    line->setFrame(frame);
    menu->addSubview(line);
  }
  content.addSubview(menu);
}

}  // namespace

std::shared_ptr<cocoa::Window> DialogWindow(dialogs::DialogManager& dm, dialogs::Dialog& d) {
  const double width = std::max(1, d.bounds.right - d.bounds.left);
  const double height = std::max(1, d.bounds.bottom - d.bounds.top);
  const unsigned style = cocoa::WindowStyle::Titled | cocoa::WindowStyle::Closable |
                         (d.modal ? 0u : cocoa::WindowStyle::UtilityWindow);
  auto window = cocoa::Window::create(d.shownTitle(), cocoa::makeRect(d.bounds.left, 0, width, height), style);
  // The dialog's bounds are its content; the title bar comes on top.
  window->setFrame(cocoa::makeRect(d.bounds.left, 0, width, height + cocoa::WindowGeometry::titleBarHeight(*window)));
  AddItems(d, *window->contentView(), height);
  AddPopup(dm, d, *window->contentView(), height);
  return window;
}

}  // namespace host
