// A layout ("document" to the host): page geometry, spreads with their pages, master spreads, layers, view state,
// and the layout's current page, item and selection.
//
// Geometry, in record coordinates (R, points as Fixed): a spread's pasteboard starts at (0, 0); page k of the
// spread (k from 0) has its top-left at (slop_length, slop_width + k × page_width); the pages lie side by side and
// the pasteboard reaches slop_width beyond the first and last page and slop_length above and below them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/model/guides.h"
#include "host/model/text_assets.h"
#include "host/model/types.h"
#include "sdk/fixed.h"
#include "sdk/geometry.h"

namespace host::model {

struct Spread {
  int number = 0;      // 1..S, or 1..M for masters
  bool master = false;
  int first_page = 0;  // sequence number of its first page (masters: counted over the master pages)
  int page_count = 0;
  std::string name;    // masters: "A-Master"; document spreads: empty
  int master_used = 0; // document spreads: the master spread number they are based on, 0 for none
  // The walk list (structure, kept by Model).
  BoxId first_item = kNoBox;
  BoxId last_item = kNoBox;
  std::size_t item_count = 0;  // items in the walk, cells and shadows included
};

struct Layer {
  LayerId id = kDefaultLayer;
  std::string name = "Default";
  bool visible = true;
};

// What the layout is made for: print, or the screen (a web or an interactive layout).
enum class LayoutKind { kPrint, kWeb, kInteractive };

struct DisplayState {
  Fixed view_scale = fixed::kOne;  // 1.0 = 100 %
  bool thumbnails = false;          // the classic hosts' thumbnails view (scale -1)
  bool guides_shown = true;
  bool greek_pictures = false;      // kept by the host-6 host only
  bool invisibles_shown = false;
  bool baseline_grid_shown = false;
  bool trim_view = false;
  bool redraw_flag = false;  // a flag whose every write makes the host redraw the layout
  uint64_t redraws = 0;      // writes of that flag
};

struct Layout {
  DocValue value = kNoLayout;
  ProjectId project = kNoProject;
  std::string name;

  Fixed page_width = 0;
  Fixed page_height = 0;
  bool facing = false;
  MeasureUnit horizontal_unit = MeasureUnit::kInches;
  MeasureUnit vertical_unit = MeasureUnit::kInches;
  bool spread_ruler = false;  // positions measured from the spread origin rather than the page's
  bool show_masters = false;  // master spreads are displayed; the item walk then names master spreads
  bool reflow = false;        // a digital-publishing reflow layout
  LayoutKind kind = LayoutKind::kPrint;
  Fixed slop_width = 0;       // pasteboard beyond the pages, horizontally (w)
  Fixed slop_length = 0;      // pasteboard above and below the pages (l)
  fixedpoint spread_ruler_origin;  // R; set to (l, w) when the layout is made
  fixedpoint page_ruler_origin;    // page coordinates; default (0, 0)
  Fixed nudge_distance = IntToFixed(1);  // what an arrow key moves the selection by (the classic hosts' own)
  int16_t creation_version = 0;          // 0: made by the running host
  Fixed baseline_grid_start = IntToFixed(36);
  Fixed baseline_grid_increment = IntToFixed(12);
  DisplayState display;
  std::vector<Layer> layers{Layer{}};
  GuideList guides;

  std::vector<Spread> spreads;  // index = number − 1
  std::vector<Spread> masters;  // index = number − 1; 1 and 2 are the built-in empty masters
  // Sequence number − 1 -> spread number, for O(1) page lookups; the same for master pages.
  std::vector<int> page_spread;
  std::vector<int> master_page_spread;

  // Current state.
  int current_page = 1;          // sequence number
  BoxId current_item = kNoBox;   // the selection group while several items are selected
  std::vector<BoxId> selection;  // in selection order
  uint64_t changes = 0;          // moves on every change made through Model

  int PageCount() const { return static_cast<int>(page_spread.size()); }
  int SpreadCount() const { return static_cast<int>(spreads.size()); }
  int MasterCount() const { return static_cast<int>(masters.size()); }  // the last master spread number
  const Spread* FindSpread(SpreadRef ref) const {
    const auto& list = ref.master ? masters : spreads;
    if (ref.number < 1 || ref.number > static_cast<int>(list.size())) return nullptr;
    return &list[static_cast<std::size_t>(ref.number - 1)];
  }
  Spread* FindSpread(SpreadRef ref) {
    return const_cast<Spread*>(static_cast<const Layout*>(this)->FindSpread(ref));
  }
};

// Settings of a new layout.
struct LayoutSettings {
  std::string name = "Layout 1";
  Fixed page_width = IntToFixed(612);
  Fixed page_height = IntToFixed(792);
  bool facing = false;
  MeasureUnit horizontal_unit = MeasureUnit::kInches;
  MeasureUnit vertical_unit = MeasureUnit::kInches;
  bool spread_ruler = false;
  bool show_masters = false;
  bool reflow = false;
  LayoutKind kind = LayoutKind::kPrint;
  Fixed slop_width = IntToFixed(72);
  Fixed slop_length = IntToFixed(36);
  int16_t creation_version = 0;  // the host version that made the layout (0x900 = 9.x ...); 0: the running host
};

struct Project {
  ProjectId id = kNoProject;
  std::string name;
  std::string file_path;  // the file it was opened from; its folder holds the pictures
  bool has_file = true;   // false: never saved (file_path, if any, only locates the pictures)
  bool saved = false;
  int16_t version_code = 0;  // the project file's version code (73 = 10.0 ...); 0: the running host's
  bool read_only = false;
  std::vector<DocValue> layouts;  // in the project's order
  TextAssets assets;
};

// The box page record (+0 spread, +2 place in the spread, +4, +6): for an item on a page +4 = +6 = its page; on the
// pasteboard +6 = kPasteboardPage, +4 the spread's first page and +2 = 0. Master items count master pages.
struct PageRecord {
  int spread = 0;
  int place = 0;
  int page_alt = 0;  // +4
  int page = 0;      // +6
  bool master = false;
  bool on_pasteboard() const { return page >= kPasteboardPage; }
  friend bool operator==(const PageRecord&, const PageRecord&) = default;
};

}  // namespace host::model
