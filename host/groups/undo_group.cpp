// xtundo: undo records (2953 / 2954) and batches (2958). A record or batch opened while another is open joins it;
// the outermost one snapshots the current layout's boxes, their picture links and stories when it opens and, when it closes, keeps the
// snapshot as an undo step if anything differs. Changes made outside any record leave no step.
#include <map>
#include <string>
#include <vector>

#include "host/app/host_app.h"
#include "host/groups/all_groups.h"
#include "host/groups/undo_records.h"
#include "sdk/calls/story_text.h"

namespace host {

namespace {

// Keeps, for each model, a stack of snapshots of the current layout, from which the last bracketed
// change can be taken back. Open and Close count nesting in UndoState: the first Open takes the
// snapshot and the matching last Close compares it with a new one and files it if they differ.
// UndoLastStep writes the newest snapshot back and drops it. Calls must come in pairs, since an
// open record blocks undoing and holds back the step.
struct BoxState {
  model::BoxId id = model::kNoBox;
  fixedrect bounds;
  model::RecordImage record{};
  model::TextFrame frame;
  std::string picture_path;
  model::PictureState picture;
  bool has_story = false;
  std::u16string text;
  model::TextFormat format;
  int32_t sel_start = 0, sel_end = 0;

  // `o` is the state before. The first ask of a picture's status notes its file's time and type: that fills in
  // what was unknown and is no change.
  bool SameAs(const BoxState& o) const {
    // Works on a copy of the earlier state, so the snapshot itself keeps its unknown values. If
    // the time was unknown before and is known now, the copy takes the new time and the two
    // compare equal.
    model::PictureState before = o.picture;
    if (before.linked_mtime == model::kLinkTimeUnknown) before.linked_mtime = picture.linked_mtime;
    if (before.linked_type == 0) before.linked_type = picture.linked_type;
    // The selection is left out of the comparison, so moving it alone makes no step, though
    // Restore does put it back.
    return id == o.id && bounds == o.bounds && record == o.record && frame == o.frame && has_story == o.has_story &&
           text == o.text &&
           format == o.format && picture_path == o.picture_path &&
           picture == before;
  }
};

struct Snapshot {
  int32_t id = 0;  // the step's number, never reused for the model
  model::DocValue layout = model::kNoLayout;
  std::vector<BoxState> boxes;
  std::vector<std::string> kinds;  // of the records and batches the step joined, in opening order
  // Not symmetric: the left side is the state after and `o` the state before, as SameAs expects.
  // Boxes are compared by position, so a changed order or number of boxes counts as a difference.
  bool operator==(const Snapshot& o) const {
    if (layout != o.layout || boxes.size() != o.boxes.size()) return false;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      if (!boxes[i].SameAs(o.boxes[i])) return false;
    }
    return true;
  }
};

// `open` has meaning only while depth is above 0. lastId only grows, so a discarded step's number
// does not come back.
struct UndoState {
  int depth = 0;
  int32_t lastId = 0;
  Snapshot open;
  std::vector<Snapshot> steps;
};

// Keyed by the model's serial. The writers use operator[], which makes an entry on first use; the
// queries use find and so add none.
std::map<uint64_t, UndoState>& States() {
  static std::map<uint64_t, UndoState> states;
  return states;
}

// Walks the ordinary spreads, numbered from 1, not the masters. Without a current layout the
// snapshot has no boxes.
Snapshot Take(const model::Model& m) {
  Snapshot s;
  s.layout = m.current_layout();
  const model::Layout* layout = m.CurrentLayout();
  if (layout == nullptr) return s;
  for (std::size_t n = 1; n <= layout->spreads.size(); ++n) {
    for (model::BoxId id = m.FirstItem(s.layout, {static_cast<int>(n), false}); id != model::kNoBox;
         id = m.NextItem(id)) {
      const model::Item* item = m.FindItem(id);
      if (item == nullptr) continue;
      BoxState b;
      b.id = id;
      b.bounds = item->bounds;
      b.record = item->record;
      b.frame = item->frame;
      b.picture_path = item->picture_path;
      b.picture = item->picture;
      // A story is saved once, with the first box of its chain. The other boxes keep has_story
      // false, so Restore writes each text back once.
      if (const model::Story* story = m.StoryOf(id); story != nullptr && story->boxes.front() == id) {
        b.has_story = true;
        b.text = story->text;
        b.format = story->format;
        b.sel_start = story->sel_start;
        b.sel_end = story->sel_end;
      }
      s.boxes.push_back(std::move(b));
    }
  }
  return s;
}

// Items are found again by id, and one that is gone is skipped. Bounds go through SetBounds, and
// only when they differ; the other fields are written directly, which is why the revision is
// raised and the layout noted as changed by hand.
void Restore(model::Model& m, const Snapshot& s) {
  for (const BoxState& b : s.boxes) {
    model::Item* item = m.FindItem(b.id);
    if (item == nullptr) continue;
    if (!(item->bounds == b.bounds)) m.SetBounds(b.id, b.bounds);
    item->record = b.record;
    item->frame = b.frame;
    item->picture_path = b.picture_path;
    item->picture = b.picture;
    if (b.has_story) {
      if (model::Story* story = m.StoryOf(b.id)) {
        story->text = b.text;
        story->format = b.format;
        story->sel_start = b.sel_start;
        story->sel_end = b.sel_end;
        ++story->revision;
      }
    }
  }
  m.NoteChanged(s.layout);
}

void Open(std::string kind) {
  model::Model& m = HostApp::Current()->model();
  UndoState& st = States()[m.serial()];
  // Only the outermost opening takes a snapshot; an inner one just adds its kind to the list.
  if (st.depth++ == 0) st.open = Take(m);
  st.open.kinds.push_back(std::move(kind));
}

XTResult Close() {
  model::Model& m = HostApp::Current()->model();
  UndoState& st = States()[m.serial()];
  if (st.depth == 0) return -50;
  // An inner close only lowers the depth. With a record inside a batch the depth goes 2, 1, 0, and
  // the comparison runs at 0.
  if (--st.depth == 0) {
    if (!(Take(m) == st.open)) {
      st.open.id = ++st.lastId;
      st.steps.push_back(std::move(st.open));
    }
    st.open = {};
  }
  return 0;
}

XTResult BeginUndoRecord(int16_t kind, int32_t) {
  static const char* const kNames[] = {"font", "text", "paragraph", "geometry"};
  // Kinds 5 to 8 index the names from 0, so 6 is "text". A refused kind opens nothing and must not
  // be paired with an end.
  if (kind < 5 || kind > 8) return -50;
  Open(kNames[kind - 5]);
  return 0;
}

XTResult EndUndoRecord() { return Close(); }

XTResult UndoBatch(uint8_t begin) {
  if (begin != 0) {
    Open("batch");
    return 0;
  }
  return Close();
}

}  // namespace

void BeginHostUndo(const char* kind) { Open(kind); }
void EndHostUndo() { Close(); }

bool UndoLastStep(model::Model& m) {
  UndoState& st = States()[m.serial()];
  // Refused while a record is open, as its snapshot would then describe a state that the undo has
  // replaced.
  if (st.steps.empty() || st.depth != 0) return false;
  Restore(m, st.steps.back());
  st.steps.pop_back();
  return true;
}

int UndoStepCount(const model::Model& m) {
  auto it = States().find(m.serial());
  return it == States().end() ? 0 : static_cast<int>(it->second.steps.size());
}

std::vector<std::vector<std::string>> UndoStepKinds(const model::Model& m) {
  std::vector<std::vector<std::string>> kinds;
  auto it = States().find(m.serial());
  if (it == States().end()) return kinds;
  for (const Snapshot& s : it->second.steps) kinds.push_back(s.kinds);
  return kinds;
}

bool TopUndoStep(const model::Model& m, int16_t* kind, int32_t* id) {
  auto it = States().find(m.serial());
  if (it == States().end() || it->second.steps.empty()) return false;
  const Snapshot& top = it->second.steps.back();
  static const char* const kNames[] = {"font", "text", "paragraph", "geometry"};
  *kind = 1;  // a batch
  // The kind comes from the first record or batch the step joined: "geometry" is found at index 3
  // and gives 8. A name outside the four leaves the 1 set above.
  for (int16_t k = 0; k < 4; ++k) {
    if (!top.kinds.empty() && top.kinds.front() == kNames[k]) *kind = static_cast<int16_t>(k + 5);
  }
  *id = top.id;
  return true;
}

bool DiscardUndoStep(model::Model& m, int32_t id) {
  auto it = States().find(m.serial());
  if (it == States().end()) return false;
  auto& steps = it->second.steps;
  for (auto s = steps.begin(); s != steps.end(); ++s) {
    if (s->id == id) {
      steps.erase(s);
      return true;
    }
  }
  return false;
}

int OpenUndoDepth(const model::Model& m) {
  auto it = States().find(m.serial());
  return it == States().end() ? 0 : it->second.depth;
}

void RegisterUndoCalls(GroupRegistry& groups) {
  groups.implement<xtundo::BeginUndoRecord>(&BeginUndoRecord);
  groups.implement<xtundo::EndUndoRecord>(&EndUndoRecord);
  groups.implement<xtundo::UndoBatch>(&UndoBatch);
}

}  // namespace host
