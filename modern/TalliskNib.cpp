/*
 * Builds the palette window, its controllers and their connections in code. Loading drops any
 * earlier set, makes the controllers, fills the tabs, connects the outlets, places the views and
 * finally wakes the window controller. The text, picture and document controllers are owned here,
 * while the window, item and preferences controllers are shared instances with their own release
 * calls. The order of release matters because the controllers hold raw pointers to one another.
 */
#include "modern/TalliskNib.h"

#include <memory>

#include "modern/BuildConstants.h"
#include "modern/NibViews.h"
#include "modern/TalliskDocument.h"
#include "modern/TalliskGlobals.h"
#include "modern/TalliskItem.h"
#include "modern/TalliskNibLayout.h"
#include "modern/TalliskPicture.h"
#include "modern/TalliskPreferences.h"
#include "modern/TalliskText.h"
#include "modern/TalliskWindow.h"
#include "platform/cocoa/Geometry.h"
#include "platform/cocoa/TabView.h"
#include "platform/cocoa/TabViewItem.h"

using namespace platform::cocoa;

namespace {

// The nib's objects that are not process singletons.
struct NibObjects {
  const void* owner = nullptr;
  std::unique_ptr<TalliskText> text;
  std::unique_ptr<TalliskPicture> picture;
  std::unique_ptr<TalliskDocument> document;
};

// Null means that no nib is loaded, which is what TalliskNibLoaded reports.
std::unique_ptr<NibObjects>& Loaded() {
  static std::unique_ptr<NibObjects> loaded;
  return loaded;
}

bool gNibMissing = false;

}  // namespace

void SetTalliskNibMissingForTesting(bool missing) { gNibMissing = missing; }

bool TalliskNibLoaded() { return Loaded() != nullptr; }

bool LoadTalliskNib(const void* owner) {
  // Tested before the release below, so a load refused here leaves an earlier one untouched.
  if (gNibMissing) return false;
  ReleaseTalliskNib();
  auto objects = std::make_unique<NibObjects>();
  objects->owner = owner;
  objects->text = std::make_unique<TalliskText>();
  objects->picture = std::make_unique<TalliskPicture>();
  objects->document = std::make_unique<TalliskDocument>();

  // Fetched only after the release above, which forgets the shared instances; pointers taken
  // before it would dangle.
  TalliskWindow* controller = TalliskWindow::sharedWindowInstance();
  TalliskPreferences* preferences = TalliskPreferences::sharedPreferencesInstance();
  TalliskItem* item = TalliskItem::sharedInstance();

  auto palette = Window::create(kPaletteTitle, makeRect(0, 0, kPaletteWidth, kPaletteHeight),
                                WindowStyle::Titled | WindowStyle::Closable | WindowStyle::Miniaturizable |
                                    WindowStyle::UtilityWindow);
  palette->setFloating(true);
  palette->setCanBecomeMain(false);
  View& content = *palette->contentView();

  // The host-10 build has no such button, and its slot in the layout table is then skipped.
  if constexpr (!build::kHost10) {
    controller->minimizePaletteButton = nib::PushButton(content, "minimizePaletteButton", "");
    controller->minimizePaletteButton->setAction([controller](Control&) { controller->minimizePaletteButtonAction(); });
  }

  auto* tabs = nib::Add<TabView>(content, "tabControl");
  // The identifiers are also keys of the layout table: "text" is looked up there as "tab:text".
  tabs->addItem(std::make_shared<TabViewItem>("text", "Text", objects->text->makeTabView(palette.get())));
  tabs->addItem(std::make_shared<TabViewItem>("picture", "Picture", objects->picture->makeTabView()));
  tabs->addItem(std::make_shared<TabViewItem>("item", "Item", item->makeTabView()));
  tabs->addItem(std::make_shared<TabViewItem>("document", "Document", objects->document->makeTabView()));
  tabs->addItem(std::make_shared<TabViewItem>("preferences", "Preferences", preferences->makeTabView(palette.get())));
  TabViewDelegate delegate;
  delegate.didSelect = [controller](TabView& view, TabViewItem& selected) {
    controller->tabViewDidSelectTabViewItem(view, selected);
  };
  // Attached once all the tabs are in, so adding them sends the controller nothing.
  tabs->setDelegate(std::move(delegate));
  preferences->textOutlet = objects->text.get();

  controller->tabControl = tabs;
  controller->talliskPalette = std::move(palette);
  controller->globalsOutlet = TalliskGlobals::globalsInstance();
  controller->preferencesOutlet = preferences;
  controller->pictureOutlet = objects->picture.get();
  controller->textOutlet = objects->text.get();
  controller->itemOutlet = item;
  controller->documentOutlet = objects->document.get();

  // The layout finds views by outlet name, so it runs after the tab views have been made; a window
  // that does not exist is skipped.
  for (Window* window : {controller->talliskPalette.get(), objects->text->layoutTextCountWindow.get(),
                         objects->text->boxInsetsWindow.get(), preferences->aboutWindow.get()}) {
    if (window != nullptr) LayOutTalliskNibWindow(*window);
  }
  // Stored before the controller wakes, so that TalliskNibLoaded already answers true inside
  // awakeFromNib.
  Loaded() = std::move(objects);
  controller->awakeFromNib();
  return true;
}

void ReleaseTalliskNib() {
  // The window controller first: it stops the timer and the monitor that reach the other objects.
  TalliskWindow::releaseSharedInstance();
  TalliskPreferences::releaseSharedInstance();
  TalliskItem::releaseSharedInstance();
  // The window controller and the preferences hold raw pointers to these tab controllers, so both
  // are released before them.
  Loaded().reset();
  TalliskGlobals::releaseGlobalsInstance();
}
