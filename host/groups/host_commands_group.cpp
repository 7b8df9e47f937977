// The classic helpers' host commands: menu commands run by number (xtapplication 2966) with the resource file the
// host wants current (xtspell 1298), the pending undo record (xtundo 2961 / 2962), code alerts (xterror 5115 /
// 5119), the error state (xtxerr), host alerts (xtxdcore 3943), colours by name (xtcolor 4867 / 4869), C string
// lengths (xtnumstr 852) and the pages of a spread (xtspread 1313).
#include "host/groups/host_commands.h"
#include "host/groups/host_command_table.h"

#include <cstring>

#include "host/app/host_app.h"
#include "host/app/host_resources.h"
#include "host/groups/all_groups.h"
#include "host/groups/host_handles.h"
#include "host/groups/item_commands.h"
#include "host/groups/host_strings.h"
#include "host/groups/undo_records.h"
#include "platform/carbon/Alerts.h"
#include "platform/carbon/Resources.h"
#include "platform/cocoa/Alert.h"
#include "sdk/calls/colours.h"
#include "sdk/calls/host_commands.h"
#include "sdk/calls/layout_facts.h"
#include "sdk/calls/strings.h"

namespace host {

namespace {

// The result these calls give for a null output pointer or an argument they cannot use.
constexpr XTResult kParamErr = -50;
// The limit of the CStringLength scan: a string with no terminator in its first 65536 bytes
// answers 65536.
constexpr std::size_t kMaxCString = 1 << 16;

// What the calls below remember between one another. There is a single instance, made on first use
// by State(), and ForgetHostCommands puts it back to its defaults.
struct CommandState {
  std::vector<HostCommand> commands;
  // Set by SetAlertParameter and used up by the next ShowCodeAlert.
  std::u16string alertParameter;
  int32_t errorState = 0;
  int errorPathNotes = 0;
};

CommandState& State() {
  static CommandState state;
  return state;
}

// Needs a current HostApp, since the pointer is dereferenced without a test.
HostApp& App() { return *HostApp::Current(); }

// Recorded first, so that a command its action runs in turn comes after it.
XTResult RunMenuCommand(int32_t command) {
  // The entry is kept by index, not by reference: an action that runs another command appends to
  // the same vector, which may move its elements.
  const std::size_t at = State().commands.size();
  State().commands.push_back(HostCommand{command, platform::carbon::CurResFile()});
  // The high half is the menu and the low half the item: 9701330 is 148 × 65536 + 2002, so menu
  // 148, item 2002.
  const auto menu = static_cast<int16_t>(command >> 16);
  const auto item = static_cast<int16_t>(command & 0xFFFF);
  // The lookup uses the current host's build, so a number that belongs to other hosts finds no
  // row. The action runs inside this condition, and the result is 0 whether or not it did
  // anything; only carriedOut tells the difference.
  if (const CarriedOutCommand* c = FindCarriedOutCommand(menu, item, App().profile().info().groupBuild); c != nullptr && c->run(App())) {
    State().commands[at].carriedOut = true;
  }
  return 0;
}

// A profile that fails this call shows it in the value: the result is still 0, but the file number
// is -1.
XTResult GetHostResourceFile(int16_t* out) {
  if (out == nullptr) return kParamErr;
  *out = App().profile().fails("xtspell 1298") ? int16_t{-1} : kHostResourceFile;
  return 0;
}

// The pending undo record is the last step: (its kind, 0, its number); zeros when there is none.
XTResult GetUndoRecord(int16_t* a, int16_t* b, int32_t* c) {
  if (a == nullptr || b == nullptr || c == nullptr) return kParamErr;
  *a = *b = 0;
  *c = 0;
  int16_t kind = 0;
  int32_t id = 0;
  // The outputs are already zero here, so a failing call hands back an all-zero record, which
  // DiscardUndoRecord accepts as nothing to do.
  if (App().profile().fails("xtundo 2962") || !TopUndoStep(App().model(), &kind, &id)) return -1;
  *a = kind;
  *c = id;
  return 0;
}

// Removes the step 2962 named; the layout keeps its changes, they only can no longer be undone.
XTResult DiscardUndoRecord(int16_t a, int16_t b, int32_t c) {
  if (a == 0 && b == 0 && c == 0) return 0;
  // GetUndoRecord gives 0 in the middle field, so another value cannot have come from it. Past
  // this test the step is looked up by c alone.
  if (b != 0) return kParamErr;
  return DiscardUndoStep(App().model(), c) ? 0 : kParamErr;
}

// Reports the text for the code, followed by a space and the pending parameter if there is one.
XTResult ShowCodeAlert(int16_t code, int32_t, int32_t) {
  HostReport r;
  r.kind = "alert";
  r.code = code;
  r.text = HostErrorText(code);
  if (!State().alertParameter.empty()) r.text += " " + Utf16ToUtf8(State().alertParameter);
  // The parameter serves one alert; left in place, it would also be added to the next one.
  State().alertParameter.clear();
  App().showReport(std::move(r));
  return 0;
}

// Holds the text for the next ShowCodeAlert. A later call replaces it, and a null text removes it.
XTResult SetAlertParameter(int32_t, QXStringRef text, int32_t, int32_t) {
  State().alertParameter = text != nullptr ? text->text : std::u16string();
  return 0;
}

int32_t GetErrorState() { return State().errorState; }

XTResult NoteErrorPath() {
  ++State().errorPathNotes;
  return 0;
}

XTResult SetErrorState(int32_t code) {
  State().errorState = code;
  return 0;
}

XTResult ShowHostAlert(int32_t, int32_t, int32_t, QXStringRef message, QXStringRef explanation, int32_t, int32_t,
                       int32_t, int32_t, int32_t) {
  platform::cocoa::Alert alert;
  alert.setStyle(platform::cocoa::AlertStyle::Warning);
  alert.setMessageText(message != nullptr ? Utf16ToUtf8(message->text) : std::string());
  alert.setInformativeText(explanation != nullptr ? Utf16ToUtf8(explanation->text) : std::string());
  alert.addButton("OK");
  // Turns the modal answer into a button number counted from 1, so the only button, OK, gives 1.
  return static_cast<XTResult>(alert.runModal() - platform::cocoa::Alert::FirstButtonReturn + 1);
}

// Colours belong to the project, so they are reached through the current layout's project. Null
// when no layout is current or its project is not found; both colour calls test for that.
const model::TextAssets* CurrentAssets() {
  const model::Layout* layout = App().model().CurrentLayout();
  if (layout == nullptr) return nullptr;
  const model::Project* p = App().model().FindProject(layout->project);
  return p != nullptr ? &p->assets : nullptr;
}

// Answers the colour's id, or -1 when there is no project, no name or no match.
int16_t FindColorByName(int32_t, QXStringRef name, int32_t) {
  const model::TextAssets* assets = CurrentAssets();
  if (assets == nullptr || name == nullptr) return -1;
  const model::Colour* c = assets->FindColour(Utf16ToUtf8(name->text));
  return c != nullptr ? c->id : int16_t{-1};
}

XTResult GetColorName(int32_t, int16_t id, int32_t, int32_t, QXStringRef* out) {
  if (out == nullptr) return kParamErr;
  *out = nullptr;
  const model::TextAssets* assets = CurrentAssets();
  const model::Colour* c = assets != nullptr ? assets->FindColour(id) : nullptr;
  if (c == nullptr) return kParamErr;
  std::u16string name = Utf8ToUtf16(c->name);
  // At most 255 UTF-16 units are handed out. The new string counts as a live object until it is
  // released.
  if (name.size() > 255) name.resize(255);
  *out = MakeHostString(std::move(name));
  return 0;
}

int32_t CStringLength(const char* s) {
  if (s == nullptr) return 0;
  return static_cast<int32_t>(strnlen(s, kMaxCString));
}

XTResult GetSpreadPages(int32_t doc, int16_t spread, XTHandle* out) {
  if (out == nullptr) return kParamErr;
  *out = nullptr;
  const model::Layout* layout = App().model().FindLayout(doc);
  // Spreads are numbered from 1, so spread 1 is element 0, and 0 or a number past the last spread
  // is refused.
  if (layout == nullptr || spread < 1 || spread > static_cast<int>(layout->spreads.size())) return kParamErr;
  // The block has two bytes for each page: a spread of 3 pages gives 6 bytes.
  const int pages = layout->spreads[static_cast<std::size_t>(spread - 1)].page_count;
  *out = NewMemoryBlock(pages * 2);
  return 0;
}

}  // namespace

// This is the live list, which grows with each command and is emptied by TakeHostCommandsRun; copy
// it to keep a snapshot.
const std::vector<HostCommand>& HostCommandsRun() { return State().commands; }

std::vector<HostCommand> TakeHostCommandsRun() {
  std::vector<HostCommand> run = std::move(State().commands);
  // A moved-from vector has no guaranteed contents, so it is cleared to make the next take start
  // empty.
  State().commands.clear();
  return run;
}

// Besides the commands, this drops the pending alert parameter and the error state, and also the
// re-wrapped items, which are kept in item_commands.cpp.
void ForgetHostCommands() {
  State() = CommandState{};
  ForgetRewrappedItems();
}

void RegisterHostCommandCalls(GroupRegistry& groups) {
  groups.implement<xtapplication::RunMenuCommand>(&RunMenuCommand);
  groups.implement<xtspell::GetHostResourceFile>(&GetHostResourceFile);
  groups.implement<xtundo::GetUndoRecord>(&GetUndoRecord);
  groups.implement<xtundo::DiscardUndoRecord>(&DiscardUndoRecord);
  groups.implement<xterror::ShowCodeAlert>(&ShowCodeAlert);
  groups.implement<xterror::SetAlertParameter>(&SetAlertParameter);
  groups.implement<xtxerr::GetErrorState>(&GetErrorState);
  groups.implement<xtxerr::NoteErrorPath>(&NoteErrorPath);
  groups.implement<xtxerr::SetErrorState>(&SetErrorState);
  groups.implement<xtxdcore::ShowHostAlert>(&ShowHostAlert);
  groups.implement<xtcolor::FindColorByName>(&FindColorByName);
  groups.implement<xtcolor::GetColorName>(&GetColorName);
  groups.implement<xtnumstr::CStringLength>(&CStringLength);
  groups.implement<xtspread::GetSpreadPages>(&GetSpreadPages);
}

}  // namespace host
