// The classic dialog framework of one host: open dialogs and their pages, the current-dialog stack, the keyboard
// focus, open pop-up lists, and the order in which window action procedures get their messages. Every message sent
// is written to a log that tests read.
//
// Order kept:
//  1. While a WAP runs, its own dialog is current; 1491 / 1492 nest like a stack on top of that.
//  2. Opening (and adding a page): kGiveResource, kNothing, kDeclare, kInit.
//  3. Showing another page: kHidden to the page shown, then kShown to the new one; the same page: nothing.
//  4. Focus loss (kLostFocus) before the focus moves, before another item's hit, before a page hides or a dialog
//     closes.
//  5. kUpdate to the open palettes once after each user event in the layout, never from inside a host call; idle
//     after every user event.
//  6. At quit: kLostFocus to a focused field, then kClose (xtapplication 142 answers 1).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/dialogs/dialog.h"
#include "sdk/classic_event.h"

namespace host {
class HostApp;
}

namespace host::dialogs {

struct OpenPopup {
  Dialog* dialog = nullptr;
  XDListID list = 0;
  int32_t anchorItem = 0;  // the item whose click popped it up
};

class DialogManager {
 public:
  explicit DialogManager(HostApp& app);
  ~DialogManager();
  DialogManager(const DialogManager&) = delete;
  DialogManager& operator=(const DialogManager&) = delete;

  // xtxdcore 1488: opens a modeless dialog run by the WAP of `code`; 0 and the dialog, or an error.
  int16_t openModeless(int32_t code, const wlocrec* location, Dialog** out);
  // xtxdcore 1489: runs a modal dialog. Until OK or Cancel ends it the pump runs (the shell's next command lines);
  // when the pump has nothing more, the dialog is cancelled. Modal runs nest.
  int16_t runModal(int32_t code, int32_t openingValue);
  // Ends the innermost modal dialog: kOK to its shown page (or to it when it has none), or kCancel to it.
  bool endModal(bool ok, std::string* error);
  // The innermost modal dialog's preview message (kPreview) to its shown page, or to it when it has none.
  bool preview(std::string* error);
  Dialog* innermostModal() const { return modals_.empty() ? nullptr : modals_.back(); }
  void setPump(std::function<bool()> pump) { pump_ = std::move(pump); }

  // Closes a top-level dialog: focus loss, kClose, then the dialog and its pages go.
  void close(Dialog& d);
  // xtxdctltab 1685: adds a page run by `code` to the tab item; the page gets its opening sequence.
  int16_t addPage(Dialog& d, int32_t item, int32_t code);
  // xtxdctltab 1681: shows a page (kHidden to the old, kShown to the new).
  int16_t selectPage(Dialog& d, int32_t item, int32_t page);

  // The current dialog: the top of the stack, else null.
  Dialog* current() const { return stack_.empty() ? nullptr : stack_.back(); }
  int16_t pushCurrent(Dialog* d);
  int16_t popCurrent();
  bool isOpen(const Dialog* d) const;

  // Keyboard focus: the field holding it, if any.
  Dialog* focusDialog() const { return focusDialog_; }
  int32_t focusItem() const { return focusItem_; }
  // Moves the focus to an edit field (kLostFocus to the old one first, kGainedFocus to the new one).
  bool giveFocus(Dialog& d, int32_t item);
  // Removes the focus: kLostFocus to the field that had it, before this returns.
  void removeFocus();

  // Sends a message to a dialog's WAP with the dialog current; answers the record's result.
  int32_t send(Dialog& d, xdwapparamrec& rec);
  int32_t sendMessage(Dialog& d, int32_t message, int32_t item = 0);

  // A person's click on an item (focus loss first; edit fields take the focus instead).
  bool click(Dialog& d, int32_t item, std::string* error);
  // A static list's row chosen (kStaticListChanged) or an open pop-up's row chosen (kListRowChosen).
  bool chooseStaticRow(Dialog& d, int32_t item, int32_t row, std::string* error);
  bool choosePopupRow(int32_t row, std::string* error);
  // xtxdctllst 1626 and its end.
  void popUp(Dialog& d, XDListID list, int32_t anchorItem);
  void dismissPopup() { popup_.reset(); }
  const OpenPopup* popup() const { return popup_ ? &*popup_ : nullptr; }
  // The item whose hit is being delivered (pop-ups remember it as their anchor).
  int32_t itemInHit() const { return itemInHit_; }

  // After a user event: kUpdate to each open palette when `inLayout`, then idle, then the menus when stale.
  void afterUserEvent(bool inLayout);
  // Idle: callback 10 and kIdle to the shown pages.
  void idle();
  // At quit, before callback 4: every open dialog closes.
  void closeAllForQuit();

  // Open top-level dialogs in opening order; the modeless ones are palettes.
  std::vector<Dialog*> openDialogs() const;
  // Open dialogs and pages by shell name ("master", "Text", or a resource id).
  Dialog* findByName(const std::string& name) const;
  int modalDepth() const { return static_cast<int>(modals_.size()); }

  // The host's current event record (xtapplication 141): kind 0 when no event is pending.
  EventRecord& currentEvent() { return currentEvent_; }

  // A list by id: the current dialog's first, then any open dialog's.
  List* findList(XDListID id);
  // The draw procedures registered for display-list owners (xtxmetalist 1773).
  std::map<uint32_t, int32_t>& ownerDrawProcs() { return ownerDrawProcs_; }

  // A fresh dynamic-list id, never an item number.
  XDListID newListId() { return nextListId_++; }

  // The message log: "DIALOG MESSAGE [ITEM ...]" per message sent.
  const std::deque<std::string>& log() const { return log_; }
  void clearLog() { log_.clear(); }

  // The dialog's window, reached through its top-level dialog.
  platform::carbon::Window* windowOf(Dialog& d) { return d.topLevel()->window.get(); }

 private:
  Dialog* create(int32_t code, Dialog* parent);
  void runOpeningSequence(Dialog& d);
  void loadResource(Dialog& d);
  void buildControls(Dialog& d);
  void destroy(Dialog& d);
  void note(const Dialog& d, const xdwapparamrec& rec);

  HostApp& app_;
  std::map<int64_t, std::unique_ptr<Dialog>> dialogs_;  // by serial
  std::vector<Dialog*> stack_;
  Dialog* focusDialog_ = nullptr;
  int32_t focusItem_ = 0;
  std::optional<OpenPopup> popup_;
  int64_t nextSerial_ = 1;
  XDListID nextListId_ = 10000;
  int32_t itemInHit_ = 0;
  std::vector<Dialog*> modals_;
  std::function<bool()> pump_;
  void finishModal(Dialog& d, bool ok);
  std::deque<std::string> log_;
  std::map<uint32_t, int32_t> ownerDrawProcs_;
  EventRecord currentEvent_;
};

// The dialog manager of a running host, made at first use; dropped with the host's menus at quit.
DialogManager& DialogsOf(HostApp& app);
void ReleaseDialogs(HostApp& app);

// The message's name in the log and in the shell.
std::string MessageName(int32_t message);

}  // namespace host::dialogs
