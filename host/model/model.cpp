// Projects, layouts and lookups of the model.
#include "host/model/model.h"

#include <algorithm>

namespace host::model {

namespace {

// A spread, pasteboard included, must fit in the Fixed range.
bool SpreadFits(const Layout& layout, int pages) {
  // Summed in 64 bits, so a spread that is too wide compares as larger than fixed::kMax instead of
  // wrapping round. Only the width depends on the page count; NewLayout checks the height once.
  const int64_t width = 2 * int64_t{layout.slop_width} + int64_t{pages} * layout.page_width;
  return width <= fixed::kMax;
}

}  // namespace

// The project lives on the heap behind a unique_ptr, so the returned reference stays good while
// the map grows, until CloseProject erases it.
Project& Model::NewProject(std::string name, std::string file_path) {
  auto project = std::make_unique<Project>();
  project->id = next_project_++;
  project->name = std::move(name);
  project->file_path = std::move(file_path);
  // Tests the member, not the parameter, which has just been moved from. A project made without a
  // path therefore starts as never saved.
  project->has_file = !project->file_path.empty();
  project->saved = project->has_file;
  Project& ref = *project;
  project_order_.push_back(ref.id);
  projects_.emplace(ref.id, std::move(project));
  return ref;
}

// Every check comes before anything is created, so a refused call uses up no layout number and
// leaves the project as it was.
Layout* Model::NewLayout(ProjectId project_id, const LayoutSettings& settings) {
  Project* project = FindProject(project_id);
  if (!project) return nullptr;
  if (settings.page_width <= 0 || settings.page_height <= 0) return nullptr;
  if (settings.slop_width < 0 || settings.slop_length < 0) return nullptr;
  if (!IsStorableUnitCode(static_cast<int>(settings.horizontal_unit)) ||
      !IsStorableUnitCode(static_cast<int>(settings.vertical_unit))) {
    return nullptr;
  }
  if (2 * int64_t{settings.slop_length} + settings.page_height > fixed::kMax) return nullptr;
  // Room for two pages side by side is required even when the layout is not facing, because the
  // built-in second master has two pages and AddMasterSpread would refuse it otherwise.
  if (2 * int64_t{settings.slop_width} + 2 * int64_t{settings.page_width} > fixed::kMax) return nullptr;

  auto layout = std::make_unique<Layout>();
  layout->value = next_layout_++;
  layout->project = project_id;
  layout->name = settings.name;
  layout->page_width = settings.page_width;
  layout->page_height = settings.page_height;
  layout->facing = settings.facing;
  layout->horizontal_unit = settings.horizontal_unit;
  layout->vertical_unit = settings.vertical_unit;
  layout->spread_ruler = settings.spread_ruler;
  layout->show_masters = settings.show_masters;
  layout->reflow = settings.reflow;
  layout->kind = settings.kind;
  layout->slop_width = settings.slop_width;
  layout->slop_length = settings.slop_length;
  layout->creation_version = settings.creation_version;
  // The vertical coordinate comes first, so the origin is the top-left corner of the spread's
  // first page: (36, 72) points with the default settings.
  layout->spread_ruler_origin = fixedpoint{settings.slop_length, settings.slop_width};
  Layout& ref = *layout;
  // The layout must be in the map before the masters are added, since AddMasterSpread looks it up
  // by value. Both calls also move its change counter.
  layouts_.emplace(ref.value, std::move(layout));
  project->layouts.push_back(ref.value);
  AddMasterSpread(ref.value, 1, "Blank Single");
  AddMasterSpread(ref.value, 2, "Blank Facing");
  return &ref;
}

int Model::AddSpread(DocValue value, int pages, int master_used) {
  Layout* layout = FindLayout(value);
  if (!layout || pages < 1 || layout->PageCount() + pages > kMaxPages || !SpreadFits(*layout, pages)) return 0;
  // 0 means no master. Any other number must name a master spread that already exists.
  if (master_used < 0 || master_used > layout->MasterCount()) return 0;
  Spread spread;
  spread.number = layout->SpreadCount() + 1;
  // Taken before page_spread grows, so it is the number of the first new page. With page_spread
  // {1, 2, 2}, adding two pages gives spread 3 with first_page 4 and leaves {1, 2, 2, 3, 3}.
  spread.first_page = layout->PageCount() + 1;
  spread.page_count = pages;
  spread.master_used = master_used;
  layout->spreads.push_back(spread);
  layout->page_spread.insert(layout->page_spread.end(), static_cast<std::size_t>(pages), spread.number);
  Bump(value);
  return spread.number;
}

int Model::AddMasterSpread(DocValue value, int pages, std::string name) {
  Layout* layout = FindLayout(value);
  if (!layout || pages < 1 || !SpreadFits(*layout, pages)) return 0;
  // Master pages have a count and a limit of their own; they use up none of the document pages.
  if (layout->master_page_spread.size() + static_cast<std::size_t>(pages) > static_cast<std::size_t>(kMaxPages)) {
    return 0;
  }
  Spread spread;
  spread.number = layout->MasterCount() + 1;
  spread.master = true;
  // Master pages are numbered in their own sequence: the built-in masters hold pages 1 and 2–3, so
  // the next master starts at page 4.
  spread.first_page = static_cast<int>(layout->master_page_spread.size()) + 1;
  spread.page_count = pages;
  spread.name = std::move(name);
  layout->masters.push_back(spread);
  layout->master_page_spread.insert(layout->master_page_spread.end(), static_cast<std::size_t>(pages),
                                    spread.number);
  Bump(value);
  return spread.number;
}

bool Model::CloseProject(ProjectId id) {
  Project* project = FindProject(id);
  if (!project) return false;
  // Moves the epoch so that story pointers kept outside the model are looked up again instead of
  // being used after the erasures below.
  NoteStoriesMoved();
  for (DocValue value : project->layouts) {
    // Items and stories know only their layout, so both maps are scanned in full for each layout
    // of the project.
    std::erase_if(items_, [value](const auto& entry) { return entry.second->layout == value; });
    std::erase_if(stories_, [value](const auto& entry) { return entry.second->layout == value; });
    layouts_.erase(value);
  }
  // Erased after the loop, which still reads the project's own layout list; the project pointer
  // dangles from here on.
  projects_.erase(id);
  std::erase(project_order_, id);
  if (current_project_ == id) {
    // Cleared first, so nothing is current if no other open project has a layout.
    current_project_ = kNoProject;
    current_layout_ = kNoLayout;
    // Goes from the most recently opened project backwards and takes the first layout of the first
    // project that has one. The closed id has already left project_order_, so at() finds every id
    // it is given.
    for (auto it = project_order_.rbegin(); it != project_order_.rend(); ++it) {
      const Project& other = *projects_.at(*it);
      if (other.layouts.empty()) continue;
      SetCurrentLayout(other.layouts.front());
      break;
    }
  }
  return true;
}

Project* Model::FindProject(ProjectId id) {
  auto it = projects_.find(id);
  return it == projects_.end() ? nullptr : it->second.get();
}

const Project* Model::FindProject(ProjectId id) const {
  auto it = projects_.find(id);
  return it == projects_.end() ? nullptr : it->second.get();
}

Layout* Model::FindLayout(DocValue value) {
  auto it = layouts_.find(value);
  return it == layouts_.end() ? nullptr : it->second.get();
}

const Layout* Model::FindLayout(DocValue value) const {
  auto it = layouts_.find(value);
  return it == layouts_.end() ? nullptr : it->second.get();
}

std::vector<ProjectId> Model::ProjectIds() const { return project_order_; }

// An unknown value answers false and leaves the current layout and project as they were. Otherwise
// both change together, so the current project is the one that owns the current layout.
bool Model::SetCurrentLayout(DocValue value) {
  if (value == kNoLayout) {
    current_layout_ = kNoLayout;
    current_project_ = kNoProject;
    return true;
  }
  const Layout* layout = FindLayout(value);
  if (!layout) return false;
  current_layout_ = value;
  current_project_ = layout->project;
  return true;
}

bool Model::SetCurrentPage(DocValue value, int sequence_number) {
  Layout* layout = FindLayout(value);
  if (!layout || sequence_number < 1 || sequence_number > layout->PageCount()) return false;
  // Setting the page that is already current succeeds without counting as a change.
  if (layout->current_page == sequence_number) return true;
  layout->current_page = sequence_number;
  Bump(value);
  return true;
}

Item* Model::FindItem(BoxId id) {
  auto it = items_.find(id);
  return it == items_.end() ? nullptr : it->second.get();
}

const Item* Model::FindItem(BoxId id) const {
  auto it = items_.find(id);
  return it == items_.end() ? nullptr : it->second.get();
}

// An unknown layout is ignored, so callers need not check it first.
void Model::Bump(DocValue value) {
  if (Layout* layout = FindLayout(value)) ++layout->changes;
}

void Model::NoteChanged(DocValue value) { Bump(value); }

BoxId Model::FindItemByName(DocValue value, std::string_view name) const {
  const Layout* layout = FindLayout(value);
  if (!layout) return kNoBox;
  // Document spreads are searched before masters, each from back to front, so with duplicate names
  // the rearmost item on the earliest document spread wins. An empty name matches the first
  // unnamed item.
  for (const auto* list : {&layout->spreads, &layout->masters}) {
    for (const Spread& spread : *list) {
      for (BoxId at = spread.first_item; at != kNoBox;) {
        // Dereferenced unchecked: this relies on the walk list holding only ids that are still in
        // items_, so an item has to be unlinked before it is destroyed.
        const Item& item = *FindItem(at);
        if (item.name == name) return at;
        at = item.walk_next;
      }
    }
  }
  return kNoBox;
}

std::filesystem::path Model::PictureFile(BoxId id) const {
  const Item* item = FindItem(id);
  if (!item || item->picture_path.empty()) return {};
  const std::filesystem::path picture(item->picture_path);
  if (picture.is_absolute()) return picture;
  const Layout* layout = FindLayout(item->layout);
  const Project* project = layout ? FindProject(layout->project) : nullptr;
  // With no project path there is no folder to start from, so the relative path is returned as
  // recorded.
  if (!project || project->file_path.empty()) return picture;
  // Only the text of the path is worked out; the disk is not consulted and the file may not exist.
  // "../art/a.jpg" in project "/jobs/x/book" gives "/jobs/art/a.jpg".
  return (std::filesystem::path(project->file_path).parent_path() / picture).lexically_normal();
}

// Linked boxes hold the same story id, so any box of a chain answers the same story, and an edit
// through one shows in all of them.
Story* Model::StoryOf(BoxId id) {
  const Item* item = FindItem(id);
  if (!item || item->story == kNoStory) return nullptr;
  auto it = stories_.find(item->story);
  return it == stories_.end() ? nullptr : it->second.get();
}

const Story* Model::StoryOf(BoxId id) const {
  const Item* item = FindItem(id);
  if (!item || item->story == kNoStory) return nullptr;
  auto it = stories_.find(item->story);
  return it == stories_.end() ? nullptr : it->second.get();
}

std::vector<StoryId> Model::StoriesOfProject(ProjectId project) const {
  std::vector<StoryId> ids;
  for (const auto& [id, story] : stories_) {
    const Layout* layout = FindLayout(story->layout);
    if (layout != nullptr && layout->project == project) ids.push_back(id);
  }
  // The map yields ids in no particular order; sorting makes the result repeatable.
  std::sort(ids.begin(), ids.end());
  return ids;
}

const Story* Model::FindStory(StoryId id) const {
  auto it = stories_.find(id);
  return it == stories_.end() ? nullptr : it->second.get();
}

bool Model::LinkTextBoxes(BoxId from, BoxId next) {
  Item* a = FindItem(from);
  Item* b = FindItem(next);
  // Equal story ids mean the two boxes are already in one chain, so linking them again, or closing
  // a chain into a loop, is refused.
  if (!a || !b || a == b || a->story == kNoStory || b->story == kNoStory || a->story == b->story ||
      a->layout != b->layout) {
    return false;
  }
  auto own = stories_.find(b->story);
  // A box that already shares its story cannot be moved: erasing that story would leave its other
  // boxes with an id that finds nothing.
  if (own == stories_.end() || own->second->boxes.size() != 1) return false;
  Story& chain = *stories_.at(a->story);
  // Copied out because the erase below destroys the story that holds it.
  const std::u16string moved = own->second->text;
  NoteStoriesMoved();
  stories_.erase(own);
  b->story = chain.id;
  // The box joins at the end of the chain even when `from` is in the middle: linking D from A in
  // the chain A, B, C gives A, B, C, D.
  chain.boxes.push_back(next);
  // Inserting at the current length appends: "ab" followed by a moved "cd" inserts at 2.
  chain.Insert(chain.length(), moved);
  Bump(a->layout);
  return true;
}

// Replaces the text of the whole story, so for a linked box the text of every box in its chain
// changes. A box without a story answers false.
bool Model::SetText(BoxId id, std::u16string text) {
  Story* story = StoryOf(id);
  if (!story) return false;
  story->Reset(HostReturns(text));
  Bump(story->layout);
  return true;
}

}  // namespace host::model
