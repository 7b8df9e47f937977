// Text formatting: character and paragraph attributes of a range (xtgetsettext 691, 3669, 694, 695), the
// character attribute setter 3094, tab sets (706; in the classic hosts 3128 and 3110), style sheets (xtstyle 1326)
// and the project's asset sets (xtxas). Every read goes through the story's TextFormat, so all calls answer alike.
#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "host/app/host_app.h"
#include "host/dialogs/dialog_groups.h"
#include "host/groups/all_groups.h"
#include "host/groups/current_story.h"
#include "host/groups/doc_refs.h"
#include "host/groups/host_handles.h"
#include "host/groups/host_strings.h"
#include "host/groups/text_format_host.h"
#include "host/groups/text_handles.h"
#include "host/model/style_sheets.h"
#include "platform/carbon/Fonts.h"
#include "sdk/byte_record.h"
#include "sdk/calls/text_formatting.h"

// Serves the calls that read and change text attributes, tab sets, style sheets and asset sets. A
// call resolves its handle, or the current selection, to a story or project, checks values against
// that project's TextAssets, and then lets the story's TextFormat or the asset lists do the work.
// After a successful story edit the revision goes up and the layout is reported as changed.
// Tab-set and asset-set handles carry just a project id, so the project is looked up again at each
// use. The style record setters change the asset itself and touch no story.
struct XTTabSetsRec {
  host::model::ProjectId project = host::model::kNoProject;
};

// The id also decides ownership: ReleaseAssetSet deletes a record with kNoProject and leaves the
// others to the map in ProjectSet.
struct XTAssetSetRec {
  host::model::ProjectId project = host::model::kNoProject;  // kNoProject: the host's default set
};

namespace host {

namespace {

// Dereferenced without a test, so a HostApp must be current before any call that comes through
// here.
HostApp& App() { return *HostApp::Current(); }

// Drops the const of the lookup for the calls that edit. The result can be null and must be
// tested.
model::Story* MutableStory(XTTextHandle text) { return const_cast<model::Story*>(StoryOfTextHandle(text)); }

void Changed(const model::Story& story) { App().model().NoteChanged(story.layout); }

// Trims the range in place. In a story of 10 characters, 4 to 99 becomes 4 to 10, and 10 to 10
// stays as an empty range, but 11 to 12 and 5 to 4 are refused.
bool Clip(const model::Story& s, int32_t* start, int32_t* end) {
  if (*start < 0 || *end < *start || *start > s.length()) return false;
  *end = std::min(*end, s.length());
  return true;
}

// Writes exactly 1, 2 or 4 bytes, so the caller's variable must match the attribute's width.
// Higher bits are dropped: 300 at width 8 is stored as 44. A width other than 8 or 16 takes the
// 32-bit branch.
void PutByWidth(void* out, int width, int32_t v) {
  if (width == 8) {
    *static_cast<uint8_t*>(out) = static_cast<uint8_t>(v);
  } else if (width == 16) {
    *static_cast<int16_t*>(out) = static_cast<int16_t>(v);
  } else {
    *static_cast<int32_t*>(out) = v;
  }
}

XTResult GetSelectionCharAttribs(XTTextHandle text, int32_t, xtcharattribs* record, int32_t) {
  const model::Story* s = StoryOfTextHandle(text);
  if (s == nullptr || record == nullptr) return -50;
  s->format.CharBlock(s->sel_start, s->sel_end, record->bytes);
  return 0;
}

XTResult GetCharAttribute(XTTextHandle text, int32_t start, int32_t end, int16_t n, void* value, int32_t, int32_t) {
  const model::Story* s = StoryOfTextHandle(text);
  if (s == nullptr || value == nullptr || !Clip(*s, &start, &end)) return -50;
  // Here value must have room for a whole character block, not just for one number.
  if (n == textattr::kAll) {
    s->format.CharBlock(start, end, static_cast<uint8_t*>(value));
    return 0;
  }
  const std::optional<model::AttrInfo> info = model::CharAttrInfo(n);
  if (!info) return -50;
  PutByWidth(value, info->width, s->format.CharValue(n, start, end));
  return 0;
}

XTResult GetParaAttribute(XTTextHandle text, int32_t start, int32_t end, int16_t n, void* out1, void* out2) {
  const model::Story* s = StoryOfTextHandle(text);
  // Either pointer may carry the result. When both are given, out1 is filled and out2 stays as it
  // was.
  void* out = out1 != nullptr ? out1 : out2;
  if (s == nullptr || out == nullptr || !Clip(*s, &start, &end)) return -50;
  // Attribute 0 asks for the whole paragraph record, so out must be large enough for that.
  if (n == 0) {
    s->format.ParaRecord(s->text, start, end, static_cast<uint8_t*>(out));
    return 0;
  }
  const std::optional<model::AttrInfo> info = model::ParaAttrInfo(n);
  if (!info) return -50;
  PutByWidth(out, info->width, s->format.ParaValue(s->text, n, start, end));
  return 0;
}

// Gives -50 when the story, range or assets cannot be resolved, and 1 when the attribute or its
// value is refused. The checks all come before SetPara, so a refusal leaves text and revision
// alone.
XTResult SetParaAttribute(XTTextHandle text, int32_t start, int32_t end, int16_t n, int32_t value, int32_t) {
  model::Story* s = MutableStory(text);
  if (s == nullptr || !Clip(*s, &start, &end)) return -50;
  const model::TextAssets* assets = AssetsOfStory(*s);
  if (assets == nullptr) return -50;
  // Values that refer to a project asset are looked up first, so no paragraph is given an id that
  // its project lacks.
  if (n == textattr::kHJ && assets->FindHJ(static_cast<int16_t>(value)) == nullptr) return 1;
  // kNoTabSet means no set at all and has no entry to find, so it skips the lookup.
  if (n == textattr::kTabSet && value != model::kNoTabSet &&
      assets->FindTabSet(static_cast<int16_t>(value)) == nullptr) {
    return 1;
  }
  if ((n == 34 || n == 41) && assets->FindColour(static_cast<int16_t>(value)) == nullptr) return 1;
  // These values are positions in the dash list: with 5 dashes, 0 to 4 pass while -1 and 5 are
  // refused.
  if ((n == 33 || n == 40) && (value < 0 || value >= static_cast<int32_t>(assets->dashes.size()))) return 1;
  if ((n == 32 || n == 39) && value < 0) return 1;
  if (n == textattr::kParaStyle) return 1;  // through xtstyle 1326
  // SetPara can still refuse the attribute; the revision must then not move.
  if (!s->format.SetPara(s->text, n, value, start, end)) return 1;
  ++s->revision;
  Changed(*s);
  return 0;
}

// Character attribute n (read numbering, 13 the vertical scale) of the current selection; 1: refused.
XTResult SetCharAttribute(int16_t n, Fixed value, int32_t) {
  // Takes no handle or range: the target is the current story and its stored selection.
  model::Story* s = CurrentStory();
  if (s == nullptr) return -50;
  const model::TextAssets* assets = AssetsOfStory(*s);
  // The vertical scale is let through even if CharAttrInfo has no entry for it. A character style
  // is turned away here and is set through ApplyStyleSheet.
  if (assets == nullptr || n == textattr::kCharStyle || (!model::CharAttrInfo(n) && n != textattr::kVerticalScale)) {
    return -50;
  }
  // Despite the Fixed type, colours and fonts arrive as plain ids in the low 16 bits, with no
  // fixed-point shift.
  if (n == textattr::kColour && assets->FindColour(static_cast<int16_t>(value)) == nullptr) return 1;
  if (n == textattr::kFont && platform::carbon::FindFontFamily(static_cast<int16_t>(value)) == nullptr) return 1;
  if (!s->format.SetChar(n, value, s->sel_start, s->sel_end)) return 1;
  ++s->revision;
  Changed(*s);
  return 0;
}

// Tab sets: one list per project, which the story's and the document's calls both hand out.
XTTabSets TabSetsOf(model::ProjectId project) {
  // The records sit on the heap, so handles already given out stay good when the map grows.
  static std::unordered_map<model::ProjectId, std::unique_ptr<XTTabSetsRec>> lists;
  auto& slot = lists[project];
  if (!slot) slot = std::make_unique<XTTabSetsRec>();
  slot->project = project;
  return slot.get();
}

XTResult GetStoryTabSets(XTTextHandle text, XTTabSets* out) {
  const model::Story* s = StoryOfTextHandle(text);
  const model::Layout* layout = s != nullptr ? App().model().FindLayout(s->layout) : nullptr;
  if (layout == nullptr || out == nullptr) return -50;
  *out = TabSetsOf(layout->project);
  return 0;
}

XTResult GetDocumentTabSets(int32_t value, XTTabSets* out) {
  const model::Layout* layout = LayoutOfDocValue(value);
  if (layout == nullptr || out == nullptr) return -50;
  *out = TabSetsOf(layout->project);
  return 0;
}

// Clears the record before the lookup, so an unknown set, project or index returns -1 with a count
// of 0 and null tabs.
XTResult GetTabSet(XTTabSets sets, int16_t index, xttabsetrec* record) {
  if (record == nullptr) return -50;
  *record = {0, nullptr};
  const model::Project* p = sets != nullptr ? App().model().FindProject(sets->project) : nullptr;
  const model::TabSet* set = p != nullptr ? p->assets.FindTabSet(index) : nullptr;
  if (set == nullptr) return -1;
  record->count = static_cast<int16_t>(set->stops.size());
  // Each call fills a new block with a copy of the stops, so writing to it does not alter the tab
  // set.
  record->tabs = NewTabHandle(set->stops);
  return 0;
}

// A nonzero paragraph applies a paragraph style, 0 a character style. Both act on the story's
// stored selection, and a failed one leaves the revision alone.
XTResult ApplyStyleSheet(int32_t id, int16_t paragraph, int16_t, XTTextHandle text) {
  model::Story* s = MutableStory(text);
  model::TextAssets* assets = s != nullptr ? AssetsOfStory(*s) : nullptr;
  if (assets == nullptr) return -50;
  const bool done = paragraph != 0
                        ? model::ApplyParaStyle(s->format, s->text, *assets, id, s->sel_start, s->sel_end)
                        : model::ApplyCharStyle(s->format, *assets, id, s->sel_start, s->sel_end);
  if (!done) return -50;
  ++s->revision;
  Changed(*s);
  return 0;
}

// A style-sheet row's display list: the name as one text element in the row style (128 a style, 130 "No Style").
XTResult StyleSheetDisplayList(int16_t, int16_t style, QXStringRef name, XDMetaList* out) {
  if (out == nullptr) return -50;
  *out = nullptr;
  if (name == nullptr) return -50;
  // Created only once both pointers have passed, so the early returns leave nothing allocated.
  XDMetaListRec* list = dialogs::NewMetaList();
  dialogs::MetaElement e;
  e.kind = dialogs::MetaElement::Kind::kText;
  e.group = kMetaListGroup;
  e.style = style;
  e.text = name->text;
  list->elements.push_back(std::move(e));
  *out = list;
  return 0;
}

// Asset sets: the project's are the host's own; the default set is a copy the caller releases.
model::TextAssets& DefaultAssets() {
  // Every default-set handle resolves to this one object. Only the small handle record is
  // separate, so a style changed through one default set shows in the others.
  static model::TextAssets defaults;
  return defaults;
}

XTAssetSet ProjectSet(model::ProjectId project) {
  static std::unordered_map<model::ProjectId, std::unique_ptr<XTAssetSetRec>> sets;
  // Checked before the map is touched, so an unknown project gives null and adds no entry.
  if (App().model().FindProject(project) == nullptr) return nullptr;
  auto& slot = sets[project];
  if (!slot) slot = std::make_unique<XTAssetSetRec>();
  slot->project = project;
  return slot.get();
}

// Callers should resolve the set anew for each call and not keep the result: when the model no
// longer finds the project, this gives null.
model::TextAssets* AssetsOf(XTAssetSet set) {
  if (set == nullptr) return nullptr;
  if (set->project == model::kNoProject) return &DefaultAssets();
  model::Project* p = App().model().FindProject(set->project);
  return p != nullptr ? &p->assets : nullptr;
}

XTAssetSet GetProjectAssetSet(int32_t project) { return ProjectSet(project); }

XTAssetSet GetDocumentAssetSet(DocRef doc) {
  const model::Layout* layout = LayoutOfRef(doc);
  return layout != nullptr ? ProjectSet(layout->project) : nullptr;
}

// The record's default id, kNoProject, marks it as one that ReleaseAssetSet may delete and count
// down.
XTAssetSet GetDefaultAssetSet() {
  App().countObject("asset set", +1);
  return new XTAssetSetRec{};
}

XTResult ReleaseAssetSet(XTAssetSet set) {
  // A project's set also returns 0 but is kept, because ProjectSet hands out the same record
  // again.
  if (set == nullptr || set->project != model::kNoProject) return 0;
  App().countObject("asset set", -1);
  delete set;
  return 0;
}

// An unknown kind counts as 0, just like a set that cannot be resolved. GetAssetId relies on this
// for its range check.
int32_t CountAssets(XTAssetSet set, int16_t kind) {
  const model::TextAssets* a = AssetsOf(set);
  if (a == nullptr) return 0;
  switch (kind) {
    case assetkind::kCharStyles: return static_cast<int32_t>(a->char_styles.size());
    case assetkind::kParaStyles: return static_cast<int32_t>(a->para_styles.size());
    case assetkind::kDashes: return static_cast<int32_t>(a->dashes.size());
    case assetkind::kHJs: return static_cast<int32_t>(a->hjs.size());
    default: return 0;
  }
}

XTResult GetDashName(XTAssetSet set, int16_t kind, int32_t index, QXStringRef* out) {
  if (out == nullptr) return -50;
  *out = nullptr;
  const model::TextAssets* a = AssetsOf(set);
  if (a == nullptr || kind != assetkind::kDashes) return -50;
  // An index outside the list still succeeds and gives a new empty string; a wrong kind or an
  // unresolved set gives -50 and null.
  const bool known = index >= 0 && index < static_cast<int32_t>(a->dashes.size());
  *out = MakeHostString(known ? Utf8ToUtf16(a->dashes[static_cast<std::size_t>(index)].name) : std::u16string());
  return 0;
}

XTResult GetAssetId(XTAssetSet set, int16_t kind, int32_t index, int32_t* id) {
  if (id == nullptr) return -50;
  *id = -1;
  const model::TextAssets* a = AssetsOf(set);
  // An unknown kind has a count of 0, so every index fails here. That leaves only dashes for the
  // default case below, and their id is the index itself.
  if (a == nullptr || index < 0 || index >= CountAssets(set, kind)) return -1;
  const auto i = static_cast<std::size_t>(index);
  switch (kind) {
    case assetkind::kCharStyles: *id = a->char_styles[i].id; break;
    case assetkind::kParaStyles: *id = a->para_styles[i].id; break;
    case assetkind::kHJs: *id = a->hjs[i].id; break;
    default: *id = index; break;
  }
  return 0;
}

// out needs room for 256 units, 255 of text and the closing 0. A name of 300 units is cut to 255
// and the 0 goes to out[255].
void PutName(const std::string& name, char16_t* out) {
  std::u16string u = Utf8ToUtf16(name);
  if (u.size() > 255) u.resize(255);
  std::copy(u.begin(), u.end(), out);
  out[u.size()] = 0;
}

XTResult GetParaStyleRecord(XTAssetSet set, int32_t id, xtparastylerec* record) {
  if (record == nullptr) return -50;
  // Zeroed before the lookup, so an unknown style returns -1 with an empty record.
  std::memset(record, 0, sizeof *record);
  const model::TextAssets* a = AssetsOf(set);
  const model::ParaStyle* style = a != nullptr ? a->FindParaStyle(id) : nullptr;
  if (style == nullptr) return -1;
  model::StoreParaRecord(style->para, record->format.bytes);
  record->charStyle = style->char_style;
  model::StoreCharBlock(style->own, record->attribs);
  record->tabCount = static_cast<int16_t>(style->tabs.size());
  // A style without tabs gets a null handle instead of an empty block.
  record->tabs = style->tabs.empty() ? nullptr : NewTabHandle(style->tabs);
  PutName(style->name, record->name);
  return 0;
}

// Replaces the style's paragraph, character and tab settings but does not read the record's name.
// Every refusal comes before the first write, so a rejected record leaves the style as it was.
XTResult SetParaStyleRecord(XTAssetSet set, int32_t id, const xtparastylerec* record) {
  App().noteCall("xtxas 5139");
  model::TextAssets* a = AssetsOf(set);
  model::ParaStyle* style = a != nullptr && record != nullptr ? a->FindParaStyle(id) : nullptr;
  if (style == nullptr) return -50;
  // kOwnCharacterPart says that the style uses its own attributes, so there is no character style
  // to find.
  if (record->charStyle != model::kOwnCharacterPart && a->FindCharStyle(record->charStyle) == nullptr) return -50;
  model::ParaAttrs para = model::LoadParaRecord(record->format.bytes, style->para);
  // Whatever id the record's bytes carry, the style must go on naming itself.
  para.para_style = id;
  style->para = para;
  style->char_style = record->charStyle;
  style->own = model::LoadCharBlock(record->attribs, style->own);
  // A count of 0 or less clears the tabs without looking at the handle.
  style->tabs = record->tabCount > 0 ? TabStopsOf(record->tabs, record->tabCount) : std::vector<model::TabStop>{};
  // Derived from the tabs just read, not taken from the record. It must follow the assignment of
  // para above, which would overwrite it.
  style->para.tab_set = style->tabs.empty() ? model::kNoTabSet : a->TabSetOf(style->tabs);
  return 0;
}

XTResult GetCharStyleRecord(XTAssetSet set, int32_t id, xtcharstylerec* record) {
  if (record == nullptr) return -50;
  std::memset(record, 0, sizeof *record);
  const model::TextAssets* a = AssetsOf(set);
  const model::CharStyle* style = a != nullptr ? a->FindCharStyle(id) : nullptr;
  if (style == nullptr) return -1;
  model::StoreCharBlock(style->attrs, record->attribs);
  PutName(style->name, record->name);
  return 0;
}

XTResult SetCharStyleRecord(XTAssetSet set, int32_t id, const xtcharstylerec* record) {
  App().noteCall("xtxas 5142");
  model::TextAssets* a = AssetsOf(set);
  model::CharStyle* style = a != nullptr && record != nullptr ? a->FindCharStyle(id) : nullptr;
  if (style == nullptr) return -50;
  style->attrs = model::LoadCharBlock(record->attribs, style->attrs);
  // Both fields are set after the load, which replaces all of attrs: the style keeps its own id
  // and is not hidden, whatever the record says.
  style->attrs.char_style = id;
  style->attrs.hidden = false;
  return 0;
}

}  // namespace

XTHandle NewTabHandle(const std::vector<model::TabStop>& stops) {
  XTHandle h = NewMemoryBlock(static_cast<int32_t>(stops.size()) * kTabEntrySize);
  // Without a block there is nothing to fill, and GetTabSet then passes on null tabs beside the
  // real count.
  if (h == nullptr) return nullptr;
  MarkTabHandle(h);
  for (std::size_t i = 0; i < stops.size(); ++i) {
    // An entry holds the kind in 2 bytes at its start and the position in 4 bytes at offset 12.
    // TabStopsOf reads the same layout, so change both together.
    byterec::Store<int16_t>(h->bytes.data(), i * kTabEntrySize, stops[i].kind);
    byterec::Store<int32_t>(h->bytes.data(), i * kTabEntrySize + 12, stops[i].position);
  }
  return h;
}

std::vector<model::TabStop> TabStopsOf(XTHandle h, int32_t count) {
  std::vector<model::TabStop> stops;
  // Must come before bytes is read: a handle that is not a known memory block yields an empty
  // list.
  if (!IsMemoryBlock(h)) return stops;
  // A negative count becomes 0, and the block's size caps the rest: a count of 5 on a block with
  // room for 3 entries reads 3.
  const auto n = std::min<std::size_t>(static_cast<std::size_t>(std::max(count, 0)), h->bytes.size() / kTabEntrySize);
  for (std::size_t i = 0; i < n; ++i) {
    stops.push_back({byterec::Load<int16_t>(h->bytes.data(), i * kTabEntrySize),
                     byterec::Load<int32_t>(h->bytes.data(), i * kTabEntrySize + 12)});
  }
  return stops;
}

model::TextAssets* AssetsOfSet(XTAssetSet set) { return AssetsOf(set); }

// Goes from story to layout to project and gives null when either lookup fails. The story is
// const, but the assets returned can be changed.
model::TextAssets* AssetsOfStory(const model::Story& story) {
  model::Model& m = App().model();
  const model::Layout* layout = m.FindLayout(story.layout);
  model::Project* p = layout != nullptr ? m.FindProject(layout->project) : nullptr;
  return p != nullptr ? &p->assets : nullptr;
}

void RegisterTextFormatCalls(GroupRegistry& groups) {
  // Read once, at registration, so the HostApp must already be current with its profile chosen.
  const bool modern = HostApp::Current()->profile().info().modern;
  groups.implement<xtgetsettext::GetSelectionCharAttribs>(&GetSelectionCharAttribs);
  groups.implement<xtgetsettext::GetCharAttribute>(&GetCharAttribute);
  groups.implement<xtgetsettext::GetParaAttribute>(&GetParaAttribute);
  groups.implement<xtgetsettext::SetParaAttribute>(&SetParaAttribute);
  groups.implement<xtgetsettext::SetCharAttribute>(&SetCharAttribute);
  groups.implement<xtgetsettext::GetTabSet>(&GetTabSet);
  // A modern profile gets neither call that hands out tab-set lists, while GetTabSet above is
  // registered for both kinds.
  if (!modern) {
    groups.implement<xtgetsettext::GetStoryTabSets>(&GetStoryTabSets);
    groups.implement<xtgetsettext::GetDocumentTabSets>(&GetDocumentTabSets);
  }
  groups.implement<xtstyle::ApplyStyleSheet>(&ApplyStyleSheet);
  groups.implement<xtstyle::StyleSheetDisplayList>(&StyleSheetDisplayList);
  groups.implement<xtxas::GetProjectAssetSet>(&GetProjectAssetSet);
  groups.implement<xtxas::GetDocumentAssetSet>(&GetDocumentAssetSet);
  groups.implement<xtxas::GetDefaultAssetSet>(&GetDefaultAssetSet);
  groups.implement<xtxas::ReleaseAssetSet>(&ReleaseAssetSet);
  groups.implement<xtxas::CountAssets>(&CountAssets);
  groups.implement<xtxas::GetAssetId>(&GetAssetId);
  groups.implement<xtxas::GetDashName>(&GetDashName);
  groups.implement<xtxas::GetParaStyleRecord>(&GetParaStyleRecord);
  groups.implement<xtxas::SetParaStyleRecord>(&SetParaStyleRecord);
  groups.implement<xtxas::GetCharStyleRecord>(&GetCharStyleRecord);
  groups.implement<xtxas::SetCharStyleRecord>(&SetCharStyleRecord);
}

}  // namespace host
