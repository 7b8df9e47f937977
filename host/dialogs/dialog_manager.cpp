/*
 * Opens, runs and closes dialogs and delivers their messages to the callback registered under each
 * dialog's code. Dialog messages go through send(), which makes the dialog current for the call
 * and puts the stack back afterwards. Opening asks the procedure for its resource, loads it, lets
 * the items be declared and then builds the controls. Because a message can close a dialog, code
 * that continues after one asks isOpen() first, and closed dialogs wait in a graveyard shared by
 * all managers until no send() is running.
 */
#include "host/dialogs/dialog_manager.h"

#include <algorithm>

#include "host/app/host_app.h"
#include "host/app/host_menus.h"
#include "host/dialogs/resources.h"
#include "sdk/callback_codes.h"

namespace host::dialogs {

namespace {

constexpr std::size_t kMaxLogEntries = 20000;

// Keyed by the host's address. DialogsOf() adds an entry; ReleaseDialogs() erases it, which
// destroys the manager and its dialogs.
std::map<const HostApp*, std::unique_ptr<DialogManager>>& AllManagers() {
  static std::map<const HostApp*, std::unique_ptr<DialogManager>> managers;
  return managers;
}

// Dialogs closed while a procedure may still run are kept until the outermost message returns.
std::vector<std::unique_ptr<Dialog>>& Graveyard() {
  static std::vector<std::unique_ptr<Dialog>> dead;
  return dead;
}

// The number of send() calls now running, nested ones included. send() and destroy() empty the
// graveyard only when it is 0.
int gSendDepth = 0;

}  // namespace

std::string MessageName(int32_t message) {
  switch (message) {
    case wapmsg::kGiveResource: return "give-resource";
    case wapmsg::kNothing: return "nothing";
    case wapmsg::kDeclare: return "declare";
    case wapmsg::kInit: return "init";
    case wapmsg::kItemHit: return "hit";
    case wapmsg::kLostFocus: return "lost-focus";
    case wapmsg::kGainedFocus: return "gained-focus";
    case wapmsg::kTabsMoved: return "moved";
    case wapmsg::kShown: return "shown";
    case wapmsg::kHidden: return "hidden";
    case wapmsg::kIdle: return "idle";
    case wapmsg::kUndo: return "undo";
    case wapmsg::kRevert: return "revert";
    case wapmsg::kOK: return "ok";
    case wapmsg::kPreview: return "preview";
    case wapmsg::kCancel: return "cancel";
    case wapmsg::kUpdate: return "update";
    case wapmsg::kClose: return "close";
    default: return "message " + std::to_string(message);
  }
}

DialogManager::DialogManager(HostApp& app) : app_(app) {}

DialogManager::~DialogManager() {
  popup_.reset();
  stack_.clear();
  dialogs_.clear();
  Graveyard().clear();
}

// Serials only grow, so walking `dialogs_` gives the opening order. The dialog is registered
// before its first message, so isOpen() already holds during the opening sequence.
Dialog* DialogManager::create(int32_t code, Dialog* parent) {
  auto d = std::make_unique<Dialog>();
  d->serial = nextSerial_++;
  d->code = code;
  d->parent = parent;
  Dialog* raw = d.get();
  dialogs_[raw->serial] = std::move(d);
  return raw;
}

bool DialogManager::isOpen(const Dialog* d) const {
  if (d == nullptr) return false;
  // The address is compared before anything is read through `d`, so a pointer to a dialog already
  // freed may be passed. Pages count as open dialogs too.
  return std::any_of(dialogs_.begin(), dialogs_.end(),
                     [d](const auto& kv) { return kv.second.get() == d && d->open; });
}

// A hit on row 2 of list 10000 in "master" is logged as "master hit 10000 kind K row 2", where K
// is the event kind's number. At the size limit the oldest entry goes.
void DialogManager::note(const Dialog& d, const xdwapparamrec& rec) {
  std::string line = d.shellName() + " " + MessageName(rec.message);
  if (rec.message == wapmsg::kItemHit) {
    line += " " + std::to_string(rec.item) + " kind " + std::to_string(rec.eventKind);
    if (rec.eventKind == wapevent::kListRowChosen) line += " row " + std::to_string(rec.row);
  } else if (rec.message == wapmsg::kLostFocus || rec.message == wapmsg::kGainedFocus) {
    line += " " + std::to_string(rec.item);
  }
  log_.push_back(std::move(line));
  if (log_.size() > kMaxLogEntries) log_.pop_front();
}

int32_t DialogManager::send(Dialog& d, xdwapparamrec& rec) {
  rec.dialog = &d;
  // At this point the dialog has no name or resource id yet, so runOpeningSequence() logs this
  // message after loading the resource.
  const bool giveResource = rec.message == wapmsg::kGiveResource;
  if (!giveResource) note(d, rec);
  const std::size_t depth = stack_.size();
  stack_.push_back(&d);
  ++gSendDepth;
  app_.callbacks().dispatch(d.code, &rec);
  --gSendDepth;
  // Drops whatever the procedure pushed and did not pop. With a depth of 2, the dialog makes it 3;
  // two more pushes make it 5, and it is cut back to 2. If the procedure popped too much or its
  // dialog was destroyed, the stack may already be shorter, and growing it would add null entries.
  if (stack_.size() > depth) stack_.resize(depth);
  if (gSendDepth == 0) Graveyard().clear();
  // Read from the caller's record, since `d` may have been freed with the graveyard just above.
  return rec.result;
}

int32_t DialogManager::sendMessage(Dialog& d, int32_t message, int32_t item) {
  xdwapparamrec rec;
  rec.message = message;
  rec.item = item;
  return send(d, rec);
}

void DialogManager::loadResource(Dialog& d) {
  // A resource set named by the procedure is the only place searched: if it lacks the dialog, the
  // resource files are not tried and the dialog starts without name, title or items.
  const ResourceSet* set = ResourceSetOf(d.resourceSpec);
  const DialogResource* res = set != nullptr ? set->dialog(d.resourceId) : nullptr;
  // Without a resource set the dialog comes from the resource files, from the WAP's XTension's file down.
  if (set == nullptr) res = FindDialogInChain(d.resourceId, app_.resourceFileOfCode(d.code));
  if (res != nullptr) {
    d.name = res->name;
    d.title = res->title;
    for (const auto& [number, ir] : res->items) {
      Item& item = d.itemOrNew(number);
      item.kind = ir.kind;
      item.rect = ir.rect;
      item.title = ir.title;
    }
  }
  if (d.parent == nullptr) {
    // Equal edges mean the opener gave no size. runModal() passes 100 for all four, so a resource
    // height of 200 gives top 100 and bottom 300. A size given by the opener is kept.
    if (d.bounds.bottom == d.bounds.top && res != nullptr) d.bounds.bottom = static_cast<int16_t>(d.bounds.top + res->height);
    if (d.bounds.right == d.bounds.left && res != nullptr) d.bounds.right = static_cast<int16_t>(d.bounds.left + res->width);
    d.window = std::make_unique<platform::carbon::Window>(d.title);
  }
}

void DialogManager::buildControls(Dialog& d) {
  // A page hangs its controls under its own control in the tab. That is null when the tab had no
  // control as the page was added; the items then stay without controls and currentValue() answers
  // their stored value.
  platform::carbon::Control* parent = d.parent == nullptr ? d.window->root() : d.pageControl;
  if (parent == nullptr) return;
  for (auto& [number, item] : d.items) {
    if (item.control != nullptr) continue;
    item.control = parent->addChild(number);
    // Carries over a value the procedure set before the control existed, for instance during
    // kDeclare.
    item.control->assignValue(item.value);
  }
}

void DialogManager::runOpeningSequence(Dialog& d) {
  xdwapparamrec rec;
  xdwapresourcerec res;
  rec.message = wapmsg::kGiveResource;
  // The procedure answers kGiveResource by filling in `res`, which is read back right after the
  // send. loadResource() needs those ids, so it cannot run earlier.
  rec.resource = &res;
  rec.openingValue = d.openingValue;
  send(d, rec);
  d.resourceId = res.resourceId;
  d.resourceSpec = res.resourceSpec;
  d.paletteInfo = res.paletteInfo;
  loadResource(d);
  // Logged once the dialog has its name.
  note(d, rec);
  sendMessage(d, wapmsg::kNothing);
  sendMessage(d, wapmsg::kDeclare);
  // Built after kDeclare so that items declared there get controls too, and before kInit so that
  // the procedure can already work with them.
  buildControls(d);
  sendMessage(d, wapmsg::kInit);
}

int16_t DialogManager::openModeless(int32_t code, const wlocrec* location, Dialog** out) {
  // Cleared first, so that a caller sees null on either error return.
  if (out != nullptr) *out = nullptr;
  if (app_.profile().fails("xtxdcore 1488")) return -1;
  if (!app_.callbacks().has(code)) return -50;
  Dialog* d = create(code, nullptr);
  if (location != nullptr) {
    d->bounds.top = location->top;
    d->bounds.left = location->left;
    // Top 40 and height 200 give bottom 240. A height or width of 0 leaves the edges equal, and
    // loadResource() then takes that size from the resource.
    d->bounds.bottom = static_cast<int16_t>(location->top + location->height);
    d->bounds.right = static_cast<int16_t>(location->left + location->width);
  }
  // The caller's reference is set before the procedure's first message, as the host hands it out.
  if (out != nullptr) *out = d;
  runOpeningSequence(*d);
  return 0;
}

int16_t DialogManager::runModal(int32_t code, int32_t openingValue) {
  if (app_.profile().fails("xtxdcore 1489")) return -1;
  if (!app_.callbacks().has(code)) return -50;
  // The palette's field gives up the keyboard to the dialog.
  if (focusDialog_ != nullptr) removeFocus();
  popup_.reset();
  Dialog* d = create(code, nullptr);
  d->modal = true;
  d->openingValue = openingValue;
  d->bounds = Rect{100, 100, 100, 100};
  // Pushed before the opening sequence, so the dialog is already the innermost modal one when its
  // first messages arrive.
  modals_.push_back(d);
  runOpeningSequence(*d);
  // The pump handles outside input, which may end the dialog through endModal() or a button, or
  // close it; both are checked on each turn. A missing pump counts as one with nothing more to
  // give, and the dialog is cancelled.
  while (isOpen(d) && !d->ended) {
    if (!pump_ || !pump_()) {
      if (isOpen(d) && !d->ended) finishModal(*d, /*ok=*/false);
      break;
    }
  }
  // Removed by value, and only the address is used, as the dialog may be gone already.
  std::erase(modals_, d);
  if (isOpen(d)) destroy(*d);
  return 0;
}

namespace {

// The page a dialog with tab pages shows, else the dialog itself.
Dialog* ShownPageOf(Dialog& d) {
  // Items are walked in number order and the first tab control with a page shown decides. Tab
  // controls inside that page are not followed.
  for (auto& [n, item] : d.items) {
    if (item.kind == XDItemKind::kTabControl && item.shownPage >= 0 &&
        item.shownPage < static_cast<int32_t>(item.pages.size())) {
      return item.pages[static_cast<std::size_t>(item.shownPage)];
    }
  }
  return &d;
}

}  // namespace

void DialogManager::finishModal(Dialog& d, bool ok) {
  if (focusDialog_ != nullptr && focusDialog_->topLevel() == &d) removeFocus();
  // Set before the OK or Cancel message goes out. It only stops the loop in runModal(), which
  // destroys the dialog once the pump returns.
  d.ended = true;
  if (!isOpen(&d)) return;
  if (ok && d.confirmsEveryPage) {
    // The pages are copied out first because a page's OK procedure may close dialogs; each is
    // checked again before its turn. The dialog itself gets no kOK on this path.
    std::vector<Dialog*> pages;
    for (auto& [n, item] : d.items) pages.insert(pages.end(), item.pages.begin(), item.pages.end());
    for (Dialog* page : pages) {
      if (isOpen(page)) sendMessage(*page, wapmsg::kOK);
    }
    return;
  }
  // OK goes to the shown page, but Cancel goes to the dialog itself even when it has pages.
  sendMessage(ok ? *ShownPageOf(d) : d, ok ? wapmsg::kOK : wapmsg::kCancel);
}

bool DialogManager::preview(std::string* error) {
  Dialog* d = innermostModal();
  if (d == nullptr || !isOpen(d) || d->ended) {
    *error = "no modal dialog is running";
    return false;
  }
  // The field being typed in gives up its text first, as when a person clicks the dialog's button.
  if (focusDialog_ != nullptr && focusDialog_->topLevel() == d) removeFocus();
  sendMessage(*ShownPageOf(*d), wapmsg::kPreview);
  return true;
}

bool DialogManager::endModal(bool ok, std::string* error) {
  Dialog* d = innermostModal();
  if (d == nullptr || !isOpen(d)) {
    *error = "no modal dialog is running";
    return false;
  }
  finishModal(*d, ok);
  return true;
}

int16_t DialogManager::addPage(Dialog& d, int32_t item, int32_t code) {
  Item* tab = d.item(item);
  if (tab == nullptr || tab->kind != XDItemKind::kTabControl || !app_.callbacks().has(code)) return -50;
  Dialog* page = create(code, &d);
  page->parentItem = item;
  // The index is the page's place in `pages`, taken before it is added: the third page gets 2. The
  // tab only points to its pages; `dialogs_` owns them.
  page->pageIndex = static_cast<int32_t>(tab->pages.size());
  tab->pages.push_back(page);
  if (tab->control != nullptr) page->pageControl = tab->control->addChild(page->pageIndex);
  runOpeningSequence(*page);
  return 0;
}

int16_t DialogManager::selectPage(Dialog& d, int32_t item, int32_t page) {
  Item* tab = d.item(item);
  if (tab == nullptr || tab->kind != XDItemKind::kTabControl) return -50;
  if (page < 0 || page >= static_cast<int32_t>(tab->pages.size())) return -50;
  if (page == tab->shownPage) return 0;
  // With no page shown yet (-1), nothing is hidden and the new page just gets kShown.
  if (tab->shownPage >= 0) {
    Dialog* old = tab->pages[static_cast<std::size_t>(tab->shownPage)];
    if (focusDialog_ == old) removeFocus();
    sendMessage(*old, wapmsg::kHidden);
  }
  tab->shownPage = page;
  // The tab item may have gone with its dialog while the old page hid.
  if (!isOpen(&d)) return 0;
  sendMessage(*tab->pages[static_cast<std::size_t>(page)], wapmsg::kShown);
  return 0;
}

// The same dialog may be on the stack several times. A push made inside a procedure lasts at most
// until its send() returns.
int16_t DialogManager::pushCurrent(Dialog* d) {
  if (!isOpen(d)) return -50;
  stack_.push_back(d);
  return 0;
}

int16_t DialogManager::popCurrent() {
  if (stack_.empty()) return -50;
  stack_.pop_back();
  return 0;
}

bool DialogManager::giveFocus(Dialog& d, int32_t number) {
  Item* item = d.item(number);
  if (item == nullptr || item->kind != XDItemKind::kEditField || item->state != itemstate::kEnabled) return false;
  // A field that already has the focus keeps it, with no messages sent.
  if (focusDialog_ == &d && focusItem_ == number) return true;
  removeFocus();
  focusDialog_ = &d;
  focusItem_ = number;
  sendMessage(d, wapmsg::kGainedFocus, number);
  return true;
}

void DialogManager::removeFocus() {
  Dialog* d = focusDialog_;
  const int32_t item = focusItem_;
  // Cleared first: the field's procedure commonly removes the focus itself while it applies the value.
  focusDialog_ = nullptr;
  focusItem_ = 0;
  // If the dialog has closed meanwhile, the focus is dropped without a message.
  if (d != nullptr && isOpen(d)) sendMessage(*d, wapmsg::kLostFocus, item);
}

namespace {

// Whether a person can see the dialog: top-level, or the shown page of a shown dialog.
bool IsShown(Dialog& d) {
  // Every level has to be the page its tab shows, so a page inside a hidden page is not shown
  // either.
  for (Dialog* p = &d; p->parent != nullptr; p = p->parent) {
    Item* tab = p->parent->item(p->parentItem);
    if (tab == nullptr || tab->shownPage != p->pageIndex) return false;
  }
  return true;
}

}  // namespace

// Returns false with a reason, before any state changes or messages, when the item cannot be
// clicked.
bool DialogManager::click(Dialog& d, int32_t number, std::string* error) {
  Item* item = d.item(number);
  const std::string where = d.shellName() + ":" + std::to_string(number);
  if (item == nullptr) {
    *error = "no item " + where;
    return false;
  }
  if (!IsShown(d)) {
    *error = d.shellName() + " is not shown";
    return false;
  }
  if (item->state == itemstate::kHidden) {
    *error = where + " is hidden";
    return false;
  }
  if (item->state == itemstate::kDisabled) {
    *error = where + " is disabled";
    return false;
  }
  // Compares top-level dialogs, so items on the modal dialog's own pages pass.
  if (Dialog* modal = innermostModal(); modal != nullptr && d.topLevel() != modal) {
    *error = d.shellName() + " is behind the modal dialog " + modal->shellName();
    return false;
  }
  popup_.reset();
  // A modal dialog's own OK and Cancel buttons end its run.
  if (d.topLevel()->modal && item->kind == XDItemKind::kButton) {
    // A button with declA 1 and declB 2 ends the run as OK, one with declA 0 and declB 1 as
    // Cancel; declA 0 with declB 2 is an ordinary hit. The ending button sends no kItemHit, and
    // one on a page ends the whole top-level dialog.
    if (item->declB == 2 && item->declA >= 1) {
      finishModal(*d.topLevel(), /*ok=*/true);
      return true;
    }
    if (item->declA == 0 && item->declB == 1) {
      finishModal(*d.topLevel(), /*ok=*/false);
      return true;
    }
  }
  // Handled before the general focus removal, so that clicking the focused field again does not
  // take its focus away. No kItemHit is sent.
  if (item->kind == XDItemKind::kEditField) {
    giveFocus(d, number);
    return true;
  }
  if (focusDialog_ != nullptr) removeFocus();
  // The procedure may close the dialog when its field loses the focus. `item` is then no longer
  // usable, and the click counts as done.
  if (!isOpen(&d)) return true;
  if (item->kind == XDItemKind::kCheckBox) {
    // Toggles what the control shows: 0 becomes 1, any other value becomes 0. As with radio
    // buttons, this comes before the hit, so the procedure reads the new value.
    item->setValue(item->currentValue() != 0 ? 0 : 1);
  }
  if (item->kind == XDItemKind::kRadioButton) {
    for (auto& [n, other] : d.items) {
      // Radio buttons with the same nonzero declA form a group: clicking one with declA 3 clears
      // the others with 3. With declA 0 no other button changes.
      if (other.kind == XDItemKind::kRadioButton && other.declA == item->declA && other.declA != 0) other.setValue(0);
    }
    item->setValue(1);
  }
  xdwapparamrec rec;
  rec.message = wapmsg::kItemHit;
  rec.item = number;
  rec.eventKind = wapevent::kMouseDown;
  // Hits can nest, for instance when the procedure runs a modal dialog whose pump delivers more
  // clicks. The outer item number has to come back afterwards.
  const int32_t saved = itemInHit_;
  itemInHit_ = number;
  send(d, rec);
  itemInHit_ = saved;
  return true;
}

bool DialogManager::chooseStaticRow(Dialog& d, int32_t number, int32_t row, std::string* error) {
  Item* item = d.item(number);
  if (item == nullptr || !item->list) {
    *error = d.shellName() + ":" + std::to_string(number) + " is no list";
    return false;
  }
  if (!IsShown(d) || item->state != itemstate::kEnabled) {
    *error = d.shellName() + ":" + std::to_string(number) + " cannot be used now";
    return false;
  }
  if (!item->list->choosable(row)) {
    *error = d.shellName() + ":" + std::to_string(number) + " has no row " + std::to_string(row) + " to choose";
    return false;
  }
  popup_.reset();
  if (focusDialog_ != nullptr) removeFocus();
  if (!isOpen(&d)) return true;
  // The row is checked before the message, so the procedure already finds the new choice in the
  // list.
  item->list->check(row);
  xdwapparamrec rec;
  rec.message = wapmsg::kItemHit;
  rec.item = number;
  rec.eventKind = wapevent::kStaticListChanged;
  rec.row = row;
  send(d, rec);
  return true;
}

bool DialogManager::choosePopupRow(int32_t row, std::string* error) {
  if (!popup_ || !isOpen(popup_->dialog)) {
    popup_.reset();
    *error = "no pop-up list is open";
    return false;
  }
  Dialog& d = *popup_->dialog;
  List* list = d.list(popup_->list);
  // A refused row leaves the pop-up open, so another can still be chosen.
  if (list == nullptr || !list->choosable(row)) {
    *error = "the pop-up list has no row " + std::to_string(row) + " to choose";
    return false;
  }
  // Copied because the pop-up is dismissed before the message, which lets the procedure open a new
  // one. The message carries the list's id in `item`, not an item number.
  const XDListID id = popup_->list;
  popup_.reset();
  xdwapparamrec rec;
  rec.message = wapmsg::kItemHit;
  rec.item = id;
  rec.eventKind = wapevent::kListRowChosen;
  rec.row = row;
  send(d, rec);
  return true;
}

void DialogManager::popUp(Dialog& d, XDListID list, int32_t anchorItem) {
  // Replaces a pop-up that is still open; there is at most one.
  popup_ = OpenPopup{&d, list, anchorItem};
}

std::vector<Dialog*> DialogManager::openDialogs() const {
  std::vector<Dialog*> out;
  for (const auto& [serial, d] : dialogs_) {
    if (d->parent == nullptr && d->open) out.push_back(d.get());
  }
  return out;
}

Dialog* DialogManager::findByName(const std::string& name) const {
  Dialog* byId = nullptr;
  for (const auto& [serial, d] : dialogs_) {
    if (!d->open) continue;
    if (d->name == name) return d.get();
    // Kept only as a fallback. Looking up "200" answers a dialog named "200" even when an earlier
    // one has resource id 200; among id matches the earliest opened wins.
    if (byId == nullptr && std::to_string(d->resourceId) == name) byId = d.get();
  }
  return byId;
}

List* DialogManager::findList(XDListID id) {
  // The current dialog goes first, so its list wins when another open dialog uses the same id.
  if (Dialog* d = current()) {
    if (List* l = d->list(id)) return l;
  }
  for (auto& [serial, d] : dialogs_) {
    if (!d->open) continue;
    if (List* l = d->list(id)) return l;
  }
  return nullptr;
}

void DialogManager::close(Dialog& d) {
  // Pages cannot be closed on their own; they go with their top-level dialog.
  if (!d.open || d.parent != nullptr) return;
  if (focusDialog_ != nullptr && focusDialog_->topLevel() == &d) removeFocus();
  if (!d.open) return;
  // A modal dialog gets no kClose; its run ends with kOK or kCancel.
  if (!d.modal) sendMessage(d, wapmsg::kClose);
  destroy(d);
}

void DialogManager::destroy(Dialog& d) {
  // Pages first, then the dialog; each leaves the stack, the focus and the pop-up.
  std::vector<Dialog*> doomed;
  // Collects depth first, pages ahead of their holder: a dialog with pages A and B gives A, B,
  // dialog. No messages are sent while destroying.
  std::function<void(Dialog&)> collect = [&](Dialog& x) {
    for (auto& [n, item] : x.items) {
      for (Dialog* p : item.pages) collect(*p);
    }
    doomed.push_back(&x);
  };
  collect(d);
  for (Dialog* x : doomed) {
    x->open = false;
    std::erase(stack_, x);
    if (focusDialog_ == x) {
      focusDialog_ = nullptr;
      focusItem_ = 0;
    }
    if (popup_ && popup_->dialog == x) popup_.reset();
    auto it = dialogs_.find(x->serial);
    if (it != dialogs_.end()) {
      // Moved rather than freed, because procedures and methods further up the call chain may
      // still hold references to the dialog.
      Graveyard().push_back(std::move(it->second));
      dialogs_.erase(it);
    }
  }
  if (gSendDepth == 0) Graveyard().clear();
}

void DialogManager::idle() {
  xtvoidrec rec;
  app_.sendCallback(cbcode::kIdle, &rec);
  for (Dialog* d : openDialogs()) {
    if (d->modal) continue;
    for (auto& [n, item] : d->items) {
      // Only shown pages of modeless dialogs get kIdle; the top-level dialog itself gets none.
      if (item.kind != XDItemKind::kTabControl || item.shownPage < 0) continue;
      Dialog* page = item.pages[static_cast<std::size_t>(item.shownPage)];
      if (isOpen(page)) sendMessage(*page, wapmsg::kIdle);
    }
  }
}

void DialogManager::afterUserEvent(bool inLayout) {
  // A current dialog means a procedure is still at work or a push is outstanding, so updates, idle
  // and menus all wait.
  if (!stack_.empty()) return;
  if (inLayout) {
    for (Dialog* d : openDialogs()) {
      if (!d->modal && isOpen(d)) sendMessage(*d, wapmsg::kUpdate);
    }
  }
  idle();
  if (MenusOf(app_).refreshPending()) MenusOf(app_).updateMenuItems();
  Graveyard().clear();
}

void DialogManager::closeAllForQuit() {
  auto open = openDialogs();
  // Closes the newest dialog first. One closing procedure may close others, hence the check before
  // each.
  for (auto it = open.rbegin(); it != open.rend(); ++it) {
    if (isOpen(*it)) close(**it);
  }
  Graveyard().clear();
}

DialogManager& DialogsOf(HostApp& app) {
  auto& all = AllManagers();
  auto it = all.find(&app);
  // The returned reference stays valid until ReleaseDialogs() is called for this host.
  if (it == all.end()) it = all.emplace(&app, std::make_unique<DialogManager>(app)).first;
  return *it->second;
}

void ReleaseDialogs(HostApp& app) { AllManagers().erase(&app); }

}  // namespace host::dialogs
