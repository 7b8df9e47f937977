/*
 * Answers an XTension's colour calls from the text assets of the project that holds the current
 * layout. Lookups go through CurrentAssets, which finds that project anew each time, so an id is
 * only good while the same project stays current. The two dialog calls show nothing: they take
 * queued answers from one shared ColourState and record each run there, for the functions at the
 * end to hand out or clear. ConvertColor and GetRGBComponents use no document at all; the second
 * accepts only the RGB record that the first produces.
 */
#include "host/groups/colour_calls.h"

#include <deque>
#include <utility>

#include "host/app/host_app.h"
#include "host/model/text_assets.h"
#include "sdk/calls/colours.h"

namespace host {

namespace {

constexpr XTResult kParamErr = -50;
constexpr FourCC kRGB("QRGB");
constexpr FourCC kCMYK("CMYK");

struct ColourState {
  std::deque<NewColourAnswer> answers;
  std::vector<ColourDialogRun> runs;
};

// The function-local static is built at the first call and then shared by the dialog calls and the
// public queue functions.
ColourState& State() {
  static ColourState state;
  return state;
}

// Null when there is no host, no current layout or no project for it; callers turn that into an
// end of list, an error or a cancelled dialog.
model::TextAssets* CurrentAssets() {
  HostApp* app = HostApp::Current();
  model::Layout* layout = app != nullptr ? app->model().CurrentLayout() : nullptr;
  if (layout == nullptr) return nullptr;
  model::Project* p = app->model().FindProject(layout->project);
  return p != nullptr ? &p->assets : nullptr;
}

const model::Colour* Find(int16_t id) {
  const model::TextAssets* assets = CurrentAssets();
  return assets != nullptr ? assets->FindColour(id) : nullptr;
}

int16_t FirstColor(int32_t, int32_t) {
  const model::TextAssets* assets = CurrentAssets();
  if (assets == nullptr || assets->colours.empty()) return colourid::kEndOfList;
  return assets->colours.front().id;
}

// Finds the successor by id, so the caller keeps no position. With ids 3, 7, 9, a previous of 7
// gives 9, while 9 or an id not in the list ends the walk. Testing i + 1 < size() also keeps an
// empty list from wrapping the unsigned size.
int16_t NextColor(int32_t, int32_t, int16_t previous) {
  const model::TextAssets* assets = CurrentAssets();
  if (assets == nullptr) return colourid::kEndOfList;
  const auto& list = assets->colours;
  for (std::size_t i = 0; i + 1 < list.size(); ++i) {
    if (list[i].id == previous) return list[i + 1].id;
  }
  return colourid::kEndOfList;
}

XTResult GetColorSpec(int32_t, int16_t id, int32_t, xtcolorspec* spec, xtcolorbuffer*) {
  const model::Colour* c = Find(id);
  if (c == nullptr || spec == nullptr) return kParamErr;
  spec->space = c->space;
  for (int i = 0; i < 4; ++i) spec->components[i] = c->components[static_cast<std::size_t>(i)];
  return 0;
}

int32_t IsColorEditable(int32_t, int16_t id, int32_t) {
  const model::Colour* c = Find(id);
  return c != nullptr && c->editable ? 1 : 0;
}

// Each call uses up at most one queued answer, even one that is refused, so a bad answer cannot
// hold up those behind it.
int16_t NewColorDialog() {
  ColourState& s = State();
  int16_t made = -1;
  model::TextAssets* assets = CurrentAssets();
  if (!s.answers.empty()) {
    NewColourAnswer a = std::move(s.answers.front());
    s.answers.pop_front();
    // The dialog refuses an empty name or one already taken; the user then cancels.
    if (assets != nullptr && !a.name.empty() && assets->FindColour(a.name) == nullptr) {
      model::Colour c;
      c.name = a.name.substr(0, 255);
      c.space = kRGB;
      // Multiplying by 257 spreads 8 bits over the full 16-bit range: 255 becomes 65535 and 128
      // becomes 32896 (0x8080).
      c.components = {static_cast<uint16_t>(a.red * 257), static_cast<uint16_t>(a.green * 257),
                      static_cast<uint16_t>(a.blue * 257), 0};
      made = assets->AddColour(std::move(c));
      // Current() cannot be null here, because assets was found through it.
      HostApp::Current()->model().NoteChanged(HostApp::Current()->model().current_layout());
    }
  }
  s.runs.push_back({"new", made});
  return made;
}

// Changes no colour; the run is recorded before the id is looked up, so an unknown id is listed
// too.
XTResult EditColorDialog(int16_t id) {
  State().runs.push_back({"edit", id});
  return Find(id) != nullptr ? 0 : kParamErr;
}

// The sum needs 32 bits: 0xC000 + 0x8000 is 0x14000, which clamps to 0 instead of wrapping. Ink
// 0x4000 with black 0x2000 gives 0x9FFF.
uint16_t Complement(uint32_t ink, uint32_t black) {
  const uint32_t sum = ink + black;
  return static_cast<uint16_t>(sum >= 0xFFFF ? 0 : 0xFFFF - sum);
}

// RGB colours convert exactly; CMYK ones by the plain complement, ink and black taken off white.
XTResult ConvertColor(const xtcolorspec* spec, xtcolorbuffer*, FourCC target, FourCC, xtcolorspec* out, int32_t,
                      int32_t) {
  if (spec == nullptr || out == nullptr || target != kRGB) return kParamErr;
  // Built in a local, so spec and out may be the same record and out stays untouched on an error.
  xtcolorspec r;
  r.space = kRGB;
  if (spec->space == kRGB) {
    for (int i = 0; i < 3; ++i) r.components[i] = spec->components[i];
  } else if (spec->space == kCMYK) {
    for (int i = 0; i < 3; ++i) r.components[i] = Complement(spec->components[i], spec->components[3]);
  } else {
    return kParamErr;
  }
  *out = r;
  return 0;
}

XTResult GetRGBComponents(FourCC space, const xtcolorspec* converted, xtrgbcomponents* rgb) {
  if (converted == nullptr || rgb == nullptr || space != kRGB || converted->space != kRGB) return kParamErr;
  rgb->red = converted->components[0];
  rgb->green = converted->components[1];
  rgb->blue = converted->components[2];
  return 0;
}

}  // namespace

void QueueNewColourAnswer(NewColourAnswer answer) { State().answers.push_back(std::move(answer)); }

const std::vector<ColourDialogRun>& ColourDialogsRun() { return State().runs; }

// Leaves an empty list behind but keeps the answers still queued; ForgetColourDialogs drops both.
std::vector<ColourDialogRun> TakeColourDialogsRun() { return std::exchange(State().runs, {}); }

void ForgetColourDialogs() { State() = ColourState{}; }

void RegisterColourCalls(GroupRegistry& groups) {
  groups.implement<xtcolor::FirstColor>(&FirstColor);
  groups.implement<xtcolor::NextColor>(&NextColor);
  groups.implement<xtcolor::GetColorSpec>(&GetColorSpec);
  groups.implement<xtcolor::IsColorEditable>(&IsColorEditable);
  groups.implement<xtcolorlist::NewColorDialog>(&NewColorDialog);
  groups.implement<xtcolorlist::EditColorDialog>(&EditColorDialog);
  groups.implement<xtcx::ConvertColor>(&ConvertColor);
  groups.implement<xtcc::GetRGBComponents>(&GetRGBComponents);
}

}  // namespace host
