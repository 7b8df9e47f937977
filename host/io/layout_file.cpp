// Reading layout files into the model. The file is read and checked whole into a description first; only a
// description without faults is then built into the model, so a bad file changes nothing.
#include "host/io/layout_file.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/io/layout_text.h"
#include "host/model/text_utf.h"

namespace host::io {

namespace {

using host::model::BoxId;
using host::model::Content;
using host::model::DocValue;
using host::model::MeasureUnit;
using host::model::Model;
using host::model::Shape;
using host::model::SpreadRef;
using json = nlohmann::json;

// Turns a JSON text into a project with its layouts in the model. ParsePath follows the parser,
// Reader turns the parsed tree into a ProjectDesc, and Builder replays that description as model
// calls. A fault anywhere in parsing or reading is thrown by Fail and becomes one message in
// LoadLayoutText, the single place that catches it. Order matters throughout: text assets come
// before the items that name them, masters before spreads, and all items before links and
// selection. Builder leans on the limits and checks of Reader and does not repeat them.
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;
constexpr double kMaxPageSide = 4032;    // points (56 in)
// With kMaxCoordinate this keeps shifted positions within a Fixed: 16000 + 4032 = 20032 points,
// below the 32767 a Fixed reaches. Raising either limit needs that sum checked again, as ToRecord
// adds without a test.
constexpr double kMaxPasteboard = 4032;  // points
constexpr double kMaxCoordinate = 16000;  // points from the spread's first page
constexpr double kMaxAngle = 360;
constexpr double kMaxFrameWidth = 864;
constexpr double kMaxCornerRadius = 2048;
constexpr double kMaxInset = 288;
constexpr double kMaxFirstBaseline = 48;
constexpr double kMaxTextSkew = 75;
// Bounds the recursion of ReadItem, and with it that of BuildItem, which descends through the same
// members.
constexpr int kMaxGroupDepth = 32;
constexpr std::size_t kMaxPathPoints = 65536;
// Counts every item of the file, group members and table cells included, so small tables cannot
// add up without limit.
constexpr std::size_t kMaxItems = 2'000'000;

// A fault found while checking: where (a JSON path) and what.
struct Fault {
  // Empty when the fault concerns the whole file; Where then leaves the place out of the message.
  std::string where;
  std::string what;
};

enum class Kind { kText, kPicture, kLine, kGroup, kTable, kEmpty };

// The defaults describe a cell given as a bare string: text on white at full shade.
struct CellDesc {
  Content content = Content::kText;
  std::u16string text;
  std::string picture;
  int16_t background = host::model::kWhite;
  Fixed background_shade = fixed::kOne;
};

// One flat record for all kinds: KindOf decides which fields ReadItem fills, and the rest keep
// their defaults. Bounds stay unset for a group, which has only members.
struct ItemDesc {
  Kind kind = Kind::kEmpty;
  std::string name;
  Shape shape = Shape::kRectangle;
  fixedrect bounds;  // relative to the spread's first page
  Fixed angle = 0;
  Fixed skew = 0;
  std::u16string text;
  std::string picture;
  host::model::PictureState picture_state;
  bool drop_shadow = false;
  bool suppress_output = false;
  std::string next;  // text boxes: the box the story runs on into
  bool table_flag = false;
  int16_t web_form = 0;
  uint8_t text_path = 0;
  host::model::TextFrame frame;  // text items
  std::vector<ItemDesc> members;
  std::vector<fixedpoint> path;  // Bézier and freehand shapes, relative to the spread's first page
  int rows = 0;
  int columns = 0;
  std::vector<CellDesc> cells;  // row-major; empty: all text cells
  std::vector<std::pair<int, int>> selected_cells;  // (row, column)
  StoryFormatDesc format;
  host::model::ItemLook look;
};

// A ruler guide: of one page of the spread (page from 1) or of the whole spread (page 0); the position is measured
// from the top-left corner of that page, or of the spread's first page.
struct GuideDesc {
  bool horizontal = true;
  int page = 0;
  Fixed position = 0;
};

// Serves masters and ordinary spreads alike. A name is read just for a master, a master number and
// guides just for an ordinary spread; a master number of 0 means the file gave none.
struct SpreadDesc {
  int pages = 1;
  int master = 0;
  std::string name;
  std::vector<ItemDesc> items;
  std::vector<GuideDesc> guides;
};

// Items are referred to by name here, since they have no ids until Builder has made them. The two
// origins are optional so that Builder can leave the model's own where the file gives none.
struct LayoutDesc {
  host::model::LayoutSettings settings;
  std::vector<std::pair<std::string, std::string>> links;  // (text box, the box its story runs on into), by name
  std::vector<SpreadDesc> masters;  // user masters, numbered from 3
  std::vector<SpreadDesc> spreads;
  int current_page = 1;
  std::vector<std::string> selection;
  std::optional<fixedpoint> spread_origin;  // relative to the spread's first page
  std::optional<fixedpoint> page_origin;    // page coordinates
  bool guides_shown = true;
};

struct ProjectDesc {
  std::string name;
  bool never_saved = false;
  int16_t version_code = 0;
  host::model::TextAssets assets;
  std::vector<LayoutDesc> layouts;
};

// At the root the path is empty, so the key stands alone: "layouts", then "layouts[0]" through
// Index, then "layouts[0].name".
std::string Key(const std::string& path, std::string_view key) {
  return path.empty() ? std::string(key) : path + "." + std::string(key);
}
std::string Index(const std::string& path, std::size_t i) { return path + "[" + std::to_string(i) + "]"; }

// Being noreturn, it lets a check end in Fail and the code after it rely on what was checked, with
// no result to pass back through the recursion.
[[noreturn]] void Fail(const std::string& where, std::string what) { throw Fault{where, std::move(what)}; }

// A name as the file would spell it, in quotes: control characters and quotes escaped, so a message stays one
// readable line whatever the name holds.
std::string Quoted(const std::string& name) {
  // The replace handler matters: a name that is not valid UTF-8 would otherwise make dump throw
  // while a fault is being reported.
  return json(name).dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string TypeName(const json& j) {
  switch (j.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::object:
      return "an object";
    case json::value_t::array:
      return "an array";
    case json::value_t::string:
      return "a string";
    case json::value_t::boolean:
      return "true or false";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float:
      return "a number";
    case json::value_t::binary:
    case json::value_t::discarded:
      break;
  }
  return "something else";
}

// An object's fields, each taken at most once; fields left over are faults (a misspelt field is never ignored).
class Fields {
 public:
  // Keeps a reference to the object, so the parsed document must outlive it. The path is moved
  // into the member first, which is why the fault uses path_.
  Fields(const json& j, std::string path, std::string_view what) : json_(j), path_(std::move(path)), what_(what) {
    if (!j.is_object()) Fail(path_, "expected " + std::string(what) + " (an object), found " + TypeName(j));
  }
  // Marks the key as taken even when it is absent, which does no harm as Finish looks at present
  // keys only. The pointer leads into the parsed document.
  const json* Optional(const char* key) {
    taken_.insert(key);
    auto it = json_.find(key);
    return it == json_.end() ? nullptr : &*it;
  }
  const json& Required(const char* key) {
    const json* j = Optional(key);
    if (!j) Fail(path_, "missing required field \"" + std::string(key) + "\"");
    return *j;
  }
  std::string Path(const char* key) const { return Key(path_, key); }
  // Used once an item's kind is known, so that a later message says "unknown field for a line"
  // rather than "for an item".
  void Describe(std::string what) { what_ = std::move(what); }
  const std::string& path() const { return path_; }
  // Must come after every field has been asked for. Since a field is asked for only where it
  // applies, this also refuses one that is known but out of place, such as "rows" on a text item
  // or "guides" on a master spread.
  void Finish() const {
    for (auto it = json_.begin(); it != json_.end(); ++it) {
      if (!taken_.contains(it.key())) {
        // A key of letters, digits and underscores joins the path as it is; another is quoted, so
        // that a dot or a bracket in it is not taken for part of the path.
        const bool plain = std::all_of(it.key().begin(), it.key().end(), [](char ch) {
          return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_';
        });
        Fail(plain ? Key(path_, it.key()) : Key(path_, Quoted(it.key())), "unknown field for " + std::string(what_));
      }
    }
  }

 private:
  const json& json_;
  std::string path_;
  std::string what_;
  std::set<std::string> taken_;
};

// Refuses infinities and NaN, for a comparison with NaN is false and would let it through the
// range tests of the callers.
double Number(const json& j, const std::string& path) {
  if (!j.is_number()) Fail(path, "expected a number, found " + TypeName(j));
  const double d = j.get<double>();
  if (!std::isfinite(d)) Fail(path, "expected a finite number");
  return d;
}

// The range is tested on the double, before the conversion to Fixed, so a value too large for a
// Fixed never reaches Float64ToFixed. Both limits are included.
Fixed Points(const json& j, const std::string& path, double min, double max) {
  const double d = Number(j, path);
  if (d < min || d > max) {
    std::ostringstream s;
    s << "expected a value from " << min << " to " << max << " points, found " << d;
    Fail(path, s.str());
  }
  return Float64ToFixed(d);
}

// Takes 3 and 3.0 alike, but not 3.5. `max` must not be negative, because it is compared as an
// unsigned number.
int Integer(const json& j, const std::string& path, int min, int max) {
  if (!j.is_number_integer() && !j.is_number_unsigned()) {
    if (j.is_number_float()) {
      const double d = j.get<double>();
      // The limits are tested on the double first, since casting one outside int's range is
      // undefined.
      if (std::isfinite(d) && d == std::floor(d) && d >= min && d <= max) return static_cast<int>(d);
    }
    if (!j.is_number()) Fail(path, "expected a whole number, found " + TypeName(j));
    Fail(path, "expected a whole number");
  }
  // Non-negative numbers come as unsigned; compare them without a signed conversion first.
  const bool in_range = j.is_number_unsigned()
                            ? j.get<uint64_t>() <= static_cast<uint64_t>(max) &&
                                  static_cast<int64_t>(j.get<uint64_t>()) >= min
                            : j.get<int64_t>() >= min && j.get<int64_t>() <= max;
  if (!in_range) {
    Fail(path, "expected a whole number from " + std::to_string(min) + " to " + std::to_string(max) + ", found " +
                   j.dump());
  }
  // The value lies within int limits by now, so neither the signed read nor the cast can change
  // it.
  return static_cast<int>(j.get<int64_t>());
}

bool Bool(const json& j, const std::string& path) {
  if (!j.is_boolean()) Fail(path, "expected true or false, found " + TypeName(j));
  return j.get<bool>();
}

std::string String(const json& j, const std::string& path) {
  if (!j.is_string()) Fail(path, "expected a string, found " + TypeName(j));
  return j.get<std::string>();
}

// Story text is kept in UTF-16, so the conversion is made while reading, when a fault can still
// name its field.
std::u16string Text(const json& j, const std::string& path) {
  auto text = host::model::Utf8ToUtf16(String(j, path));
  if (!text) Fail(path, "the text is not valid UTF-8");
  return *text;
}

// Hands back the same reference, so a caller can check and bind in one line or call it for the
// check alone.
const json& Array(const json& j, const std::string& path) {
  if (!j.is_array()) Fail(path, "expected an array, found " + TypeName(j));
  return j;
}

// A name or a code. Ten names cover twelve codes, so some units can be given by their number only.
MeasureUnit Unit(const json& j, const std::string& path) {
  static const std::map<std::string, MeasureUnit, std::less<>> kNames = {
      {"inches", MeasureUnit::kInches},           {"mm", MeasureUnit::kMillimetres},
      {"picas", MeasureUnit::kPicas},             {"points", MeasureUnit::kPoints},
      {"inches-decimal", MeasureUnit::kInchesDecimal}, {"ciceros", MeasureUnit::kCiceros},
      {"cm", MeasureUnit::kCentimetres},          {"q", MeasureUnit::kQ},
      {"agates", MeasureUnit::kAgates},           {"pixels", MeasureUnit::kPixels},
  };
  if (j.is_string()) {
    auto it = kNames.find(j.get<std::string>());
    if (it == kNames.end()) {
      Fail(path, "unknown unit " + Quoted(j.get<std::string>()) +
                     " (inches, mm, picas, points, inches-decimal, ciceros, cm, q, agates, pixels, or a code 0-11)");
    }
    return it->second;
  }
  if (!j.is_number()) Fail(path, "expected a unit name or code, found " + TypeName(j));
  return static_cast<MeasureUnit>(Integer(j, path, 0, 11));
}

// Names and codes 1 to 12 reach the same shapes. Whether a shape suits the item's kind is left to
// ReadItem, which knows the kind.
Shape ShapeOf(const json& j, const std::string& path) {
  static const std::map<std::string, Shape, std::less<>> kNames = {
      {"orthogonal-line", Shape::kOrthogonalLine}, {"line", Shape::kLine},
      {"bezier-line", Shape::kBezierLine},         {"freehand-line", Shape::kFreehandLine},
      {"rectangle", Shape::kRectangle},            {"rounded-rectangle", Shape::kRoundedRectangle},
      {"beveled-rectangle", Shape::kBeveledRectangle}, {"concave-rectangle", Shape::kConcaveRectangle},
      {"oval", Shape::kOval},                      {"bezier-box", Shape::kBezierBox},
      {"freehand-box", Shape::kFreehandBox},       {"rectangle-form", Shape::kRectangleForm},
  };
  if (j.is_string()) {
    auto it = kNames.find(j.get<std::string>());
    if (it == kNames.end()) Fail(path, "unknown shape " + Quoted(j.get<std::string>()));
    return it->second;
  }
  if (!j.is_number()) Fail(path, "expected a shape name or code 1-12, found " + TypeName(j));
  return static_cast<Shape>(Integer(j, path, 1, 12));
}

fixedrect Bounds(const json& j, const std::string& path) {
  // The form is checked as a whole before the single values, so a wrong element gets the message
  // about all four numbers, while one out of range is reported at its own index.
  if (!j.is_array() || j.size() != 4) Fail(path, "expected 4 numbers [top, left, bottom, right]");
  for (std::size_t i = 0; i < 4; ++i) {
    if (!j[i].is_number()) Fail(path, "expected 4 numbers [top, left, bottom, right]");
  }
  fixedrect r;
  r.top = Points(j[0], Index(path, 0), -kMaxCoordinate, kMaxCoordinate);
  r.left = Points(j[1], Index(path, 1), -kMaxCoordinate, kMaxCoordinate);
  r.bottom = Points(j[2], Index(path, 2), -kMaxCoordinate, kMaxCoordinate);
  r.right = Points(j[3], Index(path, 3), -kMaxCoordinate, kMaxCoordinate);
  // Compared after the conversion, as the values will be stored. Equal edges pass, so a horizontal
  // line may have a height of 0.
  if (r.bottom < r.top) Fail(path, "the bottom lies above the top");
  if (r.right < r.left) Fail(path, "the right lies left of the left");
  return r;
}

// The vertical coordinate comes first, as in the bounds.
fixedpoint Point(const json& j, const std::string& path) {
  if (!j.is_array() || j.size() != 2) Fail(path, "expected 2 numbers [vertical, horizontal]");
  return fixedpoint{Points(j[0], Index(path, 0), -kMaxCoordinate, kMaxCoordinate),
                    Points(j[1], Index(path, 1), -kMaxCoordinate, kMaxCoordinate)};
}

// Shared by items and table cells; ReadCell then narrows the six kinds to three.
Kind KindOf(const json& j, const std::string& path) {
  static const std::map<std::string, Kind, std::less<>> kKinds = {
      {"text", Kind::kText},   {"picture", Kind::kPicture}, {"line", Kind::kLine},
      {"group", Kind::kGroup}, {"table", Kind::kTable},     {"empty", Kind::kEmpty},
  };
  const std::string name = String(j, path);
  auto it = kKinds.find(name);
  if (it == kKinds.end()) {
    Fail(path, "unknown kind " + Quoted(name) + " (text, picture, line, group, table or empty)");
  }
  return it->second;
}

host::model::LayoutKind LayoutKindOf(const json& j, const std::string& path) {
  using host::model::LayoutKind;
  static const std::map<std::string, LayoutKind, std::less<>> kKinds = {
      {"print", LayoutKind::kPrint}, {"web", LayoutKind::kWeb}, {"interactive", LayoutKind::kInteractive}};
  const std::string name = String(j, path);
  auto it = kKinds.find(name);
  if (it == kKinds.end()) Fail(path, "unknown layout kind " + Quoted(name) + " (print, web or interactive)");
  return it->second;
}

// Supplies the words Finish puts after "unknown field for".
std::string KindPhrase(Kind kind) {
  switch (kind) {
    case Kind::kText:
      return "a text item";
    case Kind::kPicture:
      return "a picture item";
    case Kind::kLine:
      return "a line";
    case Kind::kGroup:
      return "a group";
    case Kind::kTable:
      return "a table";
    case Kind::kEmpty:
      return "an empty item";
  }
  return "an item";
}

// Puts the noun in the plural by adding an s: 1 gives "1 row", 3 gives "3 rows".
template <typename N>
std::string Count(N n, const char* noun) {
  return std::to_string(n) + " " + noun + (n == 1 ? "" : "s");
}

// Walks the document from the project down to the cells and returns descriptions by value. What it
// keeps between calls has two spans: the name sets and pending links belong to the layout being
// read, the assets and the item count to the whole file. One Reader is meant for one file.
class Reader {
 public:
  ProjectDesc ReadProject(const json& root) {
    Fields f(root, "", "a layout file");
    const std::string format = String(f.Required("format"), f.Path("format"));
    // Format and version are checked before anything else, so a foreign file is named as such and
    // not by its first odd field.
    if (format != "tallisk-layout") Fail(f.Path("format"), "expected \"tallisk-layout\"");
    const json& version = f.Required("version");
    // The comparison is numeric, so 1.0 passes as well as 1; a string "1" does not.
    if (!version.is_number() || version != 1) Fail(f.Path("version"), "this reader knows version 1 only");
    ProjectDesc project;
    project.name = String(f.Required("project"), f.Path("project"));
    if (project.name.empty()) Fail(f.Path("project"), "the project needs a name");
    if (const json* v = f.Optional("never_saved")) project.never_saved = Bool(*v, f.Path("never_saved"));
    if (const json* v = f.Optional("project_version")) {
      project.version_code = static_cast<int16_t>(Integer(*v, f.Path("project_version"), -1, 32767));
    }
    // Points into the local description, so it is good only until this method returns. It is set
    // even without a "text_assets" field, as items look up colours and dashes through it.
    assets_ = &project.assets;
    if (const json* v = f.Optional("text_assets")) {
      // The text reader throws its own fault type; it is turned into a Fault here, at the same
      // place in the file, so that the caller has one type to catch.
      try {
        ReadTextAssets(*v, f.Path("text_assets"), assets_);
      } catch (const TextFault& t) {
        Fail(t.where, t.what);
      }
    }
    const json& layouts = Array(f.Required("layouts"), f.Path("layouts"));
    if (layouts.empty()) Fail(f.Path("layouts"), "the project needs at least one layout");
    std::set<std::string> names;
    for (std::size_t i = 0; i < layouts.size(); ++i) {
      const std::string path = Index(f.Path("layouts"), i);
      project.layouts.push_back(ReadLayout(layouts[i], path));
      // Tested once the layout has been read, so a fault inside the second of two equally named
      // layouts is reported before the shared name.
      if (!names.insert(project.layouts.back().settings.name).second) {
        Fail(Key(path, "name"), "another layout of the project has this name");
      }
    }
    f.Finish();
    return project;
  }

 private:
  LayoutDesc ReadLayout(const json& j, const std::string& path) {
    Fields f(j, path, "a layout");
    // Names need to be unique within one layout only, masters and spreads together. Without
    // clearing, a name used in an earlier layout would be refused here, or accepted as a target it
    // cannot be.
    names_.clear();
    text_names_.clear();
    pending_links_.clear();
    LayoutDesc layout;
    auto& s = layout.settings;
    s.name = String(f.Required("name"), f.Path("name"));
    if (s.name.empty()) Fail(f.Path("name"), "the layout needs a name");
    {
      Fields page(f.Required("page"), f.Path("page"), "the page size");
      // A side is at least 1 point. The page width must be known before the spreads, whose total
      // width is checked against it.
      s.page_width = Points(page.Required("width"), page.Path("width"), 1, kMaxPageSide);
      s.page_height = Points(page.Required("height"), page.Path("height"), 1, kMaxPageSide);
      page.Finish();
    }
    if (const json* v = f.Optional("facing")) s.facing = Bool(*v, f.Path("facing"));
    if (const json* v = f.Optional("units")) {
      Fields units(*v, f.Path("units"), "the measurement units");
      if (const json* u = units.Optional("horizontal")) s.horizontal_unit = Unit(*u, units.Path("horizontal"));
      if (const json* u = units.Optional("vertical")) s.vertical_unit = Unit(*u, units.Path("vertical"));
      units.Finish();
    }
    if (const json* v = f.Optional("spread_ruler")) s.spread_ruler = Bool(*v, f.Path("spread_ruler"));
    if (const json* v = f.Optional("show_masters")) s.show_masters = Bool(*v, f.Path("show_masters"));
    if (const json* v = f.Optional("show_guides")) layout.guides_shown = Bool(*v, f.Path("show_guides"));
    if (const json* v = f.Optional("reflow")) s.reflow = Bool(*v, f.Path("reflow"));
    if (const json* v = f.Optional("created_version")) {
      s.creation_version = static_cast<int16_t>(Integer(*v, f.Path("created_version"), 1, 32767));
    }
    if (const json* v = f.Optional("kind")) s.kind = LayoutKindOf(*v, f.Path("kind"));
    if (const json* v = f.Optional("ruler_origins")) {
      Fields origins(*v, f.Path("ruler_origins"), "the ruler origins");
      if (const json* o = origins.Optional("spread")) layout.spread_origin = Point(*o, origins.Path("spread"));
      if (const json* o = origins.Optional("page")) layout.page_origin = Point(*o, origins.Path("page"));
      origins.Finish();
    }
    // Read before masters and spreads, because ReadSpread adds the pasteboard on both sides to the
    // width of a spread.
    if (const json* v = f.Optional("pasteboard")) {
      Fields board(*v, f.Path("pasteboard"), "the pasteboard");
      if (const json* w = board.Optional("width")) s.slop_width = Points(*w, board.Path("width"), 0, kMaxPasteboard);
      if (const json* l = board.Optional("length")) {
        s.slop_length = Points(*l, board.Path("length"), 0, kMaxPasteboard);
      }
      board.Finish();
    }
    // All masters are read before the first spread, so a spread's master number can be checked
    // against their full count.
    if (const json* v = f.Optional("masters")) {
      const json& masters = Array(*v, f.Path("masters"));
      for (std::size_t i = 0; i < masters.size(); ++i) {
        layout.masters.push_back(ReadSpread(masters[i], Index(f.Path("masters"), i), layout, true));
      }
    }
    const json& spreads = Array(f.Required("spreads"), f.Path("spreads"));
    if (spreads.empty()) Fail(f.Path("spreads"), "the layout needs at least one spread");
    int pages = 0;
    for (std::size_t i = 0; i < spreads.size(); ++i) {
      const std::string spath = Index(f.Path("spreads"), i);
      layout.spreads.push_back(ReadSpread(spreads[i], spath, layout, false));
      pages += layout.spreads.back().pages;
      // Checked after each spread, so the sum stops soon after passing the limit and cannot
      // overflow however many spreads follow.
      if (pages > host::model::kMaxPages) {
        Fail(Key(spath, "pages"), "the layout would have more than " + std::to_string(host::model::kMaxPages) +
                                      " pages");
      }
    }
    // The upper limit is the page total of all spreads, so this has to wait until they have been
    // read.
    if (const json* v = f.Optional("current_page")) layout.current_page = Integer(*v, f.Path("current_page"), 1, pages);
    if (const json* v = f.Optional("selection")) ReadSelection(*v, f.Path("selection"), layout);
    // Runs after the last item, since a text box may run on into one that comes later in the file.
    CheckLinks(layout);
    f.Finish();
    return layout;
  }

  SpreadDesc ReadSpread(const json& j, const std::string& path, const LayoutDesc& layout, bool master) {
    Fields f(j, path, master ? "a master spread" : "a spread");
    SpreadDesc spread;
    spread.pages = Integer(f.Required("pages"), f.Path("pages"), 1, host::model::kMaxPages);
    const auto& s = layout.settings;
    // Summed in 64 bits, as the sum may exceed what a Fixed holds. With 4032-point pages and a
    // pasteboard of 100, 8 pages need 200 + 32256 = 32456 points and fit; a ninth makes 36488 and
    // is refused.
    if (2 * int64_t{s.slop_width} + int64_t{spread.pages} * s.page_width > fixed::kMax) {
      Fail(f.Path("pages"), "a spread of " + std::to_string(spread.pages) +
                                " pages with its pasteboard is wider than 32767 points");
    }
    if (master) {
      spread.name = String(f.Required("name"), f.Path("name"));
    } else if (const json* v = f.Optional("master")) {
      // 1 and 2 are the built-in blank masters; the file's masters are 3 onwards.
      const int last = 2 + static_cast<int>(layout.masters.size());
      if (!v->is_number()) Fail(f.Path("master"), "expected a master spread number, found " + TypeName(*v));
      // Takes the whole range of int on purpose, so that a wrong number reaches the message below,
      // which tells which masters there are. With two masters in the file the last is 4.
      spread.master = Integer(*v, f.Path("master"), std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
      if (spread.master < 1 || spread.master > last) {
        Fail(f.Path("master"), "there is no master spread " + std::to_string(spread.master) + " (the masters are 1 to " +
                                   std::to_string(last) + ")");
      }
    }
    if (const json* v = f.Optional("items")) {
      const json& items = Array(*v, f.Path("items"));
      for (std::size_t i = 0; i < items.size(); ++i) {
        // Items at the top of a spread have depth 0; each group adds one for its members.
        spread.items.push_back(ReadItem(items[i], Index(f.Path("items"), i), 0));
      }
    }
    // For a master the field is not asked for, so Finish refuses guides there.
    if (!master) {
      if (const json* v = f.Optional("guides")) {
        const json& guides = Array(*v, f.Path("guides"));
        for (std::size_t i = 0; i < guides.size(); ++i) {
          spread.guides.push_back(ReadGuide(guides[i], Index(f.Path("guides"), i), spread.pages));
        }
      }
    }
    f.Finish();
    return spread;
  }

  GuideDesc ReadGuide(const json& j, const std::string& path, int pages) {
    Fields f(j, path, "a guide");
    GuideDesc guide;
    const json* h = f.Optional("horizontal");
    const json* v = f.Optional("vertical");
    // The two tests are equal when both fields are given and when neither is, and both cases are
    // faults.
    if ((h == nullptr) == (v == nullptr)) Fail(path, "a guide needs exactly one of \"horizontal\" and \"vertical\"");
    guide.horizontal = h != nullptr;
    guide.position = Points(h != nullptr ? *h : *v, f.Path(h != nullptr ? "horizontal" : "vertical"), -kMaxCoordinate,
                            kMaxCoordinate);
    // Page 0, the whole spread, is what a guide gets by leaving the field out; it cannot be
    // written in the file.
    if (const json* p = f.Optional("page")) guide.page = Integer(*p, f.Path("page"), 1, pages);
    f.Finish();
    return guide;
  }

  // A colour of the project by name, or "none".
  int16_t ColourOf(const json& j, const std::string& path) {
    const std::string name = String(j, path);
    // The word is tested before the project's colours, so a colour of that name could not be
    // reached from a layout.
    if (name == "none") return host::model::kNoColour;
    const host::model::Colour* c = assets_ != nullptr ? assets_->FindColour(name) : nullptr;
    if (c == nullptr) Fail(path, "no colour " + Quoted(name));
    return c->id;
  }

  // Turns a percentage into a fraction: 50 becomes 0.5 and 100 becomes 1, the full shade.
  Fixed Shade(const json& j, const std::string& path) { return FixDiv(Points(j, path, 0, 100), IntToFixed(100)); }

  // The background, frame, corner and runaround fields; lines start with a 1 pt stroke.
  void ReadLook(Fields& f, ItemDesc& item) {
    host::model::ItemLook& look = item.look;
    // Set before the fields are read, so a "frame_width" in the file replaces it.
    if (item.kind == Kind::kLine) look.frame_width = fixed::kOne;
    auto given = [&](const char* key) { return f.Optional(key); };
    if (const json* v = given("background")) {
      look.background = ColourOf(*v, f.Path("background"));
      // The flag is derived from the colour and both are written together; code that sets one must
      // set the other. The frame colour below follows the same rule.
      look.background_none = look.background == host::model::kNoColour;
    }
    if (const json* v = given("background_shade")) look.background_shade = Shade(*v, f.Path("background_shade"));
    if (const json* v = given("frame_width")) look.frame_width = Points(*v, f.Path("frame_width"), 0, kMaxFrameWidth);
    if (const json* v = given("frame_colour")) {
      look.frame_colour = ColourOf(*v, f.Path("frame_colour"));
      look.frame_none = look.frame_colour == host::model::kNoColour;
    }
    if (const json* v = given("frame_shade")) look.frame_shade = Shade(*v, f.Path("frame_shade"));
    if (const json* v = given("frame_style")) {
      const std::string name = String(*v, f.Path("frame_style"));
      const auto& dashes = assets_->dashes;
      auto it = std::find_if(dashes.begin(), dashes.end(), [&](const auto& d) { return d.name == name; });
      if (it == dashes.end()) Fail(f.Path("frame_style"), "no dash or stripe " + Quoted(name));
      // A dash is stored as its position in the project's list, so that list must keep its order
      // from here until Builder has copied the assets.
      look.frame_dash = static_cast<int16_t>(it - dashes.begin());
    }
    if (const json* v = given("corner_radius")) {
      // The file gives a radius and the model takes twice that: 12 points are stored as 24. The
      // limit of 2048 therefore allows 4096, well within a Fixed.
      look.corner = FixMul(Points(*v, f.Path("corner_radius"), 0, kMaxCornerRadius), IntToFixed(2));
    }
    if (const json* v = given("runaround")) look.runaround = RunaroundOf(*v, f.Path("runaround"));
  }

  // The position of a name is its code, so "manual" gives 6. The order of the list must not
  // change, and a new name also needs the loop's 9 and the limit 8 raised.
  static uint8_t RunaroundOf(const json& j, const std::string& path) {
    static const char* const kNames[] = {"none",         "item",        "picture-bounds", "embedded-path", "alpha-channel",
                                         "non-white",    "manual",      "same-as-clip",   "auto-image"};
    if (j.is_string()) {
      const std::string name = j.get<std::string>();
      for (uint8_t i = 0; i < 9; ++i) {
        if (name == kNames[i]) return i;
      }
      Fail(path, "unknown runaround " + Quoted(name));
    }
    return static_cast<uint8_t>(Integer(j, path, 0, 8));
  }

  // Adds before it tests. A table calls it before its cells are read, so an oversized one is
  // refused without building them.
  void CountItems(const std::string& path, std::size_t n) {
    item_count_ += n;
    if (item_count_ > kMaxItems) Fail(path, "the file holds more than " + std::to_string(kMaxItems) + " items");
  }

  // Reads one item and, for a group, its members by recursion. The kind comes first, for it
  // decides which fields are asked for; Finish at the end then refuses the others.
  ItemDesc ReadItem(const json& j, const std::string& path, int depth) {
    Fields f(j, path, "an item");
    ItemDesc item;
    item.kind = KindOf(f.Required("kind"), f.Path("kind"));
    f.Describe(KindPhrase(item.kind));
    CountItems(path, 1);
    if (const json* v = f.Optional("name")) {
      item.name = String(*v, f.Path("name"));
      // Names are how scripts pick items: one name, one item.
      if (!item.name.empty() && !names_.insert(item.name).second) {
        Fail(f.Path("name"), "another item of this layout is named " + Quoted(item.name));
      }
    }
    if (const json* v = f.Optional("rotation")) item.angle = Points(*v, f.Path("rotation"), -kMaxAngle, kMaxAngle);
    if (const json* v = f.Optional("skew")) item.skew = Points(*v, f.Path("skew"), -kMaxAngle, kMaxAngle);
    if (const json* v = f.Optional("drop_shadow")) item.drop_shadow = Bool(*v, f.Path("drop_shadow"));
    // The file says whether an item prints and the model whether it is held back, so the value is
    // turned round.
    if (const json* v = f.Optional("print")) item.suppress_output = !Bool(*v, f.Path("print"));
    if (const json* v = f.Optional("table_flag")) item.table_flag = Bool(*v, f.Path("table_flag"));
    if (const json* v = f.Optional("web_form")) item.web_form = static_cast<int16_t>(Integer(*v, f.Path("web_form"), 0, 9));
    // A group takes no look of its own, so a field such as "background" on one is refused as
    // unknown.
    if (item.kind != Kind::kGroup) ReadLook(f, item);

    switch (item.kind) {
      case Kind::kGroup: {
        // A group at depth 31 is the last allowed, which makes 32 groups one inside another; a
        // 33rd would start at depth 32.
        if (depth >= kMaxGroupDepth) {
          Fail(path, "groups are nested deeper than " + std::to_string(kMaxGroupDepth) + " levels");
        }
        const json& members = Array(f.Required("items"), f.Path("items"));
        if (members.empty()) Fail(f.Path("items"), "a group needs at least one item");
        for (std::size_t i = 0; i < members.size(); ++i) {
          item.members.push_back(ReadItem(members[i], Index(f.Path("items"), i), depth + 1));
        }
        break;
      }
      case Kind::kTable:
        item.bounds = Bounds(f.Required("bounds"), f.Path("bounds"));
        ReadTable(f, item);
        break;
      case Kind::kLine:
        item.bounds = Bounds(f.Required("bounds"), f.Path("bounds"));
        item.shape = Shape::kLine;
        if (const json* v = f.Optional("shape")) {
          item.shape = ShapeOf(*v, f.Path("shape"));
          if (!host::model::IsLineShape(item.shape)) Fail(f.Path("shape"), "a line needs a line shape (1-4)");
        }
        // The shape has to be settled first, since ReadPath asks whether it can have a path. The
        // same holds for boxes below.
        ReadPath(f, item);
        break;
      case Kind::kText:
      case Kind::kPicture:
      case Kind::kEmpty:
        item.bounds = Bounds(f.Required("bounds"), f.Path("bounds"));
        if (const json* v = f.Optional("shape")) item.shape = ShapeOf(*v, f.Path("shape"));
        ReadPath(f, item);
        if (item.kind == Kind::kText) {
          if (const json* v = f.Optional("text")) item.text = Text(*v, f.Path("text"));
          // Kept apart from names_, because a link may lead to a text item only, whereas a
          // selection may name any item.
          if (!item.name.empty()) text_names_.insert(item.name);
          if (const json* v = f.Optional("next")) {
            item.next = String(*v, f.Path("next"));
            // Links are recorded by name, so a box without one could not be found again when they
            // are built.
            if (item.name.empty()) Fail(f.Path("next"), "a text box that runs on into another needs a name");
            pending_links_.push_back({f.Path("next"), item.name, item.next});
          }
          // The text must be read by now: its runs and paragraphs are checked against it, in the
          // form HostReturns gives. The fault type is converted as for the text assets.
          try {
            item.format = ReadStoryFormat(f.Optional("runs"), f.Optional("paragraphs"), f.path(), assets_,
                                          host::model::HostReturns(item.text));
          } catch (const TextFault& t) {
            Fail(t.where, t.what);
          }
          ReadTextFrame(f, item);
          // Text on a line shape is a text path even if the file does not say so; 1 stands until
          // "text_path" gives another value.
          if (host::model::IsLineShape(item.shape)) item.text_path = 1;
          if (const json* v = f.Optional("text_path")) {
            if (!host::model::IsLineShape(item.shape)) {
              Fail(f.Path("text_path"), "only a text item with a line shape (1-4) is a text path");
            }
            item.text_path = static_cast<uint8_t>(Integer(*v, f.Path("text_path"), 1, 255));
          }
        } else if (host::model::IsLineShape(item.shape)) {
          // Reached for picture and empty items only, since text was handled above and kind "line"
          // has a case of its own.
          Fail(f.Path("shape"), "a line shape (1-4) holds no picture or empty box; use kind \"line\"");
        }
        if (item.kind == Kind::kPicture) {
          if (const json* v = f.Optional("picture")) item.picture = String(*v, f.Path("picture"));
          ReadPictureState(f, item.picture_state);
        }
        break;
    }
    f.Finish();
    return item;
  }

  // The text frame: insets, columns and gutter, first baseline, vertical alignment, the text's angle and skew, and
  // a text path's orientation and alignment.
  void ReadTextFrame(Fields& f, ItemDesc& item) {
    host::model::TextFrame& t = item.frame;
    if (const json* v = f.Optional("insets")) {
      const std::string where = f.Path("insets");
      // One number sets all four sides, an array sets them separately. Neither form touches
      // multiple_insets, which has a field of its own.
      if (v->is_array()) {
        if (v->size() != 4) Fail(where, "expected one inset or 4 [top, left, bottom, right]");
        t.inset_top = Points((*v)[0], Index(where, 0), 0, kMaxInset);
        t.inset_left = Points((*v)[1], Index(where, 1), 0, kMaxInset);
        t.inset_bottom = Points((*v)[2], Index(where, 2), 0, kMaxInset);
        t.inset_right = Points((*v)[3], Index(where, 3), 0, kMaxInset);
      } else {
        t.inset_top = t.inset_left = t.inset_bottom = t.inset_right = Points(*v, where, 0, kMaxInset);
      }
    }
    if (const json* v = f.Optional("multiple_insets")) t.multiple_insets = Bool(*v, f.Path("multiple_insets"));
    if (const json* v = f.Optional("columns")) {
      t.columns = static_cast<uint8_t>(Integer(*v, f.Path("columns"), 1, host::model::kMaxTextColumns));
    }
    if (const json* v = f.Optional("gutter")) t.gutter = Points(*v, f.Path("gutter"), 0, kMaxInset);
    if (const json* v = f.Optional("first_baseline")) {
      t.first_baseline = Points(*v, f.Path("first_baseline"), 0, kMaxFirstBaseline);
    }
    if (const json* v = f.Optional("vertical_alignment")) {
      static const char* const kNames[] = {"top", "centre", "bottom", "justified"};
      const std::string where = f.Path("vertical_alignment");
      const std::string name = String(*v, where);
      const auto* at = std::find(std::begin(kNames), std::end(kNames), name);
      if (at == std::end(kNames)) Fail(where, "unknown vertical alignment " + Quoted(name) + " (top, centre, bottom or justified)");
      // The alignment is stored as the name's position in the list, 0 for "top" to 3 for
      // "justified".
      t.vertical_alignment = static_cast<uint8_t>(at - std::begin(kNames));
    }
    if (const json* v = f.Optional("text_angle")) t.angle = Points(*v, f.Path("text_angle"), -kMaxAngle, kMaxAngle);
    if (const json* v = f.Optional("text_skew")) t.skew = Points(*v, f.Path("text_skew"), -kMaxTextSkew, kMaxTextSkew);
    if (const json* v = f.Optional("path_orientation")) {
      // The four orientations as the two flags: (1, 1), (1, 0), (0, 1), (0, 0).
      const int row = Integer(*v, f.Path("path_orientation"), 0, 3);
      t.path_orientation[0] = row == 0 || row == 1 ? 1 : 0;
      t.path_orientation[1] = row == 0 || row == 2 ? 1 : 0;
    }
    if (const json* v = f.Optional("path_alignment")) {
      t.path_alignment = static_cast<uint8_t>(Integer(*v, f.Path("path_alignment"), 0, 3));
    }
  }

  // The picture's link, scale, angle and print flag.
  void ReadPictureState(Fields& f, host::model::PictureState& state) {
    using host::model::PictureLink;
    // Without this field the link keeps the default of PictureState; an unknown word is a fault
    // and not a silent default.
    if (const json* v = f.Optional("picture_link")) {
      const std::string link = String(*v, f.Path("picture_link"));
      if (link == "file") {
        state.link = PictureLink::kFile;
      } else if (link == "embedded") {
        state.link = PictureLink::kEmbedded;
      } else if (link == "no-disk-file") {
        state.link = PictureLink::kNoDiskFile;
      } else {
        Fail(f.Path("picture_link"), "unknown picture link " + Quoted(link) + " (file, embedded or no-disk-file)");
      }
    }
    if (const json* v = f.Optional("picture_modified")) state.stale = Bool(*v, f.Path("picture_modified"));
    if (const json* v = f.Optional("picture_scale")) {
      const json& a = Array(*v, f.Path("picture_scale"));
      if (a.size() != 2) Fail(f.Path("picture_scale"), "expected two percentages, across and down");
      // Makes a factor of a percentage: 150 gives 1.5. Negative values are allowed. The range is
      // tested before the division, so the message speaks in the file's own unit.
      auto percent = [&](std::size_t i) {
        const std::string where = f.Path("picture_scale") + "[" + std::to_string(i) + "]";
        const double d = Number(a[i], where);
        if (d < -1000 || d > 1000) Fail(where, "expected a percentage from -1000 to 1000");
        return Float64ToFixed(d / 100.0);
      };
      state.scale_h = percent(0);
      state.scale_v = percent(1);
    }
    if (const json* v = f.Optional("picture_angle")) {
      state.angle = Points(*v, f.Path("picture_angle"), -360, 360);
    }
    if (const json* v = f.Optional("picture_skew")) state.skew = Points(*v, f.Path("picture_skew"), -75, 75);
    if (const json* v = f.Optional("picture_offset")) {
      const json& a = Array(*v, f.Path("picture_offset"));
      if (a.size() != 2) Fail(f.Path("picture_offset"), "expected two lengths, across and down");
      state.offset_h = Points(a[0], Index(f.Path("picture_offset"), 0), -kMaxCoordinate, kMaxCoordinate);
      state.offset_v = Points(a[1], Index(f.Path("picture_offset"), 1), -kMaxCoordinate, kMaxCoordinate);
    }
    // Turned round like the item's "print" field: true in the file means not suppressed.
    if (const json* v = f.Optional("picture_print")) state.suppress_print = !Bool(*v, f.Path("picture_print"));
  }

  // Needs item.shape to be set. An absent path leaves the list empty, and an empty array does the
  // same.
  void ReadPath(Fields& f, ItemDesc& item) {
    const json* v = f.Optional("path");
    if (!v) return;
    const std::string path = f.Path("path");
    if (!host::model::HasShapeHandle(item.shape)) {
      Fail(path, "only Bezier and freehand shapes (3, 4, 10, 11) have a path");
    }
    Array(*v, path);
    // Tested before the loop, so an overlong path is refused before its points are stored.
    if (v->size() > kMaxPathPoints) Fail(path, "a path has at most " + std::to_string(kMaxPathPoints) + " points");
    for (std::size_t i = 0; i < v->size(); ++i) item.path.push_back(Point((*v)[i], Index(path, i)));
  }

  void ReadTable(Fields& f, ItemDesc& item) {
    item.rows = Integer(f.Required("rows"), f.Path("rows"), 1, host::model::kMaxTableLines);
    item.columns = Integer(f.Required("columns"), f.Path("columns"), 1, host::model::kMaxTableLines);
    // Multiplied in 64 bits, so the product is right even where it would not fit an int.
    if (int64_t{item.rows} * item.columns > host::model::kMaxTableCells) {
      Fail(f.path(), "a table holds at most " + std::to_string(host::model::kMaxTableCells) + " cells");
    }
    // Counted from rows and columns, whether or not cells are listed, because the model makes a
    // cell for each place in either case.
    CountItems(f.path(), static_cast<std::size_t>(item.rows) * static_cast<std::size_t>(item.columns));
    // Comes after rows and columns, which are the limits for the selected cells.
    if (const json* v = f.Optional("selected_cells")) ReadSelectedCells(*v, f.Path("selected_cells"), item);
    const json* cells = f.Optional("cells");
    if (!cells) return;
    const std::string path = f.Path("cells");
    Array(*cells, path);
    if (cells->size() != static_cast<std::size_t>(item.rows)) {
      Fail(path, Count(cells->size(), "row") + " of cells for a table of " + Count(item.rows, "row"));
    }
    for (std::size_t r = 0; r < cells->size(); ++r) {
      const std::string rpath = Index(path, r);
      const json& row = Array((*cells)[r], rpath);
      if (row.size() != static_cast<std::size_t>(item.columns)) {
        Fail(rpath, Count(row.size(), "cell") + " in a row of a table of " + Count(item.columns, "column"));
      }
      // Cells are appended row by row, so cell (r, c) lands at r * columns + c: with 3 columns,
      // row 1, column 2 is entry 5. The size checks above keep this true, and Builder matches the
      // model's cells by the same index.
      for (std::size_t c = 0; c < row.size(); ++c) item.cells.push_back(ReadCell(row[c], Index(rpath, c)));
    }
  }

  void ReadSelectedCells(const json& j, const std::string& path, ItemDesc& item) {
    Array(j, path);
    std::set<std::pair<int, int>> seen;
    for (std::size_t i = 0; i < j.size(); ++i) {
      const std::string ipath = Index(path, i);
      if (!j[i].is_array() || j[i].size() != 2) Fail(ipath, "expected [row, column]");
      // Rows and columns count from 0, so the last of 4 rows is 3.
      const int row = Integer(j[i][0], Index(ipath, 0), 0, item.rows - 1);
      const int column = Integer(j[i][1], Index(ipath, 1), 0, item.columns - 1);
      if (!seen.insert({row, column}).second) Fail(ipath, "the cell is selected twice");
      item.selected_cells.emplace_back(row, column);
    }
  }

  // A bare string is short for a text cell with the default background; anything else must be an
  // object with a kind.
  CellDesc ReadCell(const json& j, const std::string& path) {
    CellDesc cell;
    if (j.is_string()) {
      cell.text = Text(j, path);
      return cell;
    }
    Fields f(j, path, "a table cell");
    const Kind kind = KindOf(f.Required("kind"), f.Path("kind"));
    switch (kind) {
      case Kind::kText:
        if (const json* v = f.Optional("text")) cell.text = Text(*v, f.Path("text"));
        break;
      case Kind::kPicture:
        cell.content = Content::kPicture;
        if (const json* v = f.Optional("picture")) cell.picture = String(*v, f.Path("picture"));
        break;
      case Kind::kEmpty:
        cell.content = Content::kNone;
        break;
      case Kind::kLine:
      case Kind::kGroup:
      case Kind::kTable:
        // Needs no break, as Fail does not return.
        Fail(f.Path("kind"), "a cell holds text, a picture or nothing (kind text, picture or empty)");
    }
    if (const json* v = f.Optional("background")) cell.background = ColourOf(*v, f.Path("background"));
    if (const json* v = f.Optional("background_shade")) cell.background_shade = Shade(*v, f.Path("background_shade"));
    f.Finish();
    return cell;
  }

  // Keeps the order of the file. The names were gathered while the items were read, so an unknown
  // one is caught here and Builder can look them all up.
  void ReadSelection(const json& j, const std::string& path, LayoutDesc& layout) {
    Array(j, path);
    std::set<std::string> seen;
    for (std::size_t i = 0; i < j.size(); ++i) {
      const std::string ipath = Index(path, i);
      std::string name = String(j[i], ipath);
      auto it = names_.find(name);
      if (it == names_.end()) Fail(ipath, "no item of this layout is named " + Quoted(name));
      if (!seen.insert(name).second) Fail(ipath, Quoted(name) + " is selected twice");
      layout.selection.push_back(std::move(name));
    }
  }

  // Every `next` names another text box of the layout that no other box runs on into, and no chain comes back to
  // where it began.
  void CheckLinks(LayoutDesc& layout) {
    // Maps each box to the one after it. A key cannot occur twice, as named items are unique in a
    // layout and each has at most one "next".
    std::map<std::string, std::string> next;
    std::set<std::string> targets;
    for (const PendingLink& link : pending_links_) {
      if (text_names_.count(link.next) == 0) Fail(link.path, "no text box of this layout is named " + Quoted(link.next));
      if (link.next == link.from) Fail(link.path, "a text box cannot run on into itself");
      // With a single box before each target, chains cannot merge, so a loop can have no entry
      // from outside.
      if (!targets.insert(link.next).second) Fail(link.path, Quoted(link.next) + " already follows another box");
      next[link.from] = link.next;
    }
    for (const PendingLink& link : pending_links_) {
      std::string at = link.from;
      for (std::size_t steps = 0; next.count(at) != 0; ++steps) {
        at = next[at];
        // Follows the chain from each linked box: with A to B, B to C and C to A, the walk from A
        // returns to A on the third step. The count of steps is a second bound, which ends the
        // walk in any case.
        if (at == link.from || steps > next.size()) Fail(link.path, "the chain of " + Quoted(link.from) + " comes back to it");
      }
    }
    // Heads first, then along each chain, so that every box is linked while it is alone in its chain.
    for (const PendingLink& head : pending_links_) {
      // A box that follows another is no head; its link is added while the chain of its head is
      // walked. With B to C listed before A to B, the result is still (A, B), (B, C).
      if (targets.count(head.from) != 0) continue;
      for (std::string at = head.from; next.count(at) != 0; at = next[at]) layout.links.emplace_back(at, next[at]);
    }
  }

  // Carries the path along with the names, since the item's Fields are gone when CheckLinks
  // reports a fault.
  struct PendingLink {
    std::string path;
    std::string from;
    std::string next;
  };
  std::set<std::string> text_names_;          // text items of the layout being read, for its links
  std::vector<PendingLink> pending_links_;
  std::set<std::string> names_;  // item names of the layout being read, for its selection
  host::model::TextAssets* assets_ = nullptr;  // the project's, for the names of runs and paragraphs
  // Not cleared between layouts, so the limit applies to the file as a whole.
  std::size_t item_count_ = 0;
};

// Building a checked description; every call below succeeds for a description the Reader accepted.
class Builder {
 public:
  explicit Builder(Model& model) : model_(model) {}

  // Stops at the first model call that fails and returns false, leaving what was built so far. The
  // caller takes it back through result.project, which is therefore set before any layout is made.
  bool Build(const ProjectDesc& desc, const std::string& file, LoadResult& result) {
    host::model::Project& project = model_.NewProject(desc.name, file);
    project.assets = desc.assets;
    project.version_code = desc.version_code;
    if (desc.never_saved) project.has_file = project.saved = false;
    result.project = project.id;
    for (const LayoutDesc& layout_desc : desc.layouts) {
      host::model::Layout* layout = model_.NewLayout(project.id, layout_desc.settings);
      if (!layout) return false;
      // The helpers below take the pasteboard, page width and layout value from this pointer, so
      // it must be set before the first item is built.
      layout_ = layout;
      if (result.first_layout == host::model::kNoLayout) result.first_layout = layout->value;
      for (const SpreadDesc& master : layout_desc.masters) {
        // Masters are added first and in file order, so that they get the numbers the spreads
        // refer to. A number of 0 means the model refused.
        const int number = model_.AddMasterSpread(layout->value, master.pages, master.name);
        if (number == 0 || !BuildItems(master.items, SpreadRef{number, true}, host::model::kNoBox)) return false;
      }
      for (const SpreadDesc& spread : layout_desc.spreads) {
        const int number = model_.AddSpread(layout->value, spread.pages, spread.master);
        if (number == 0 || !BuildItems(spread.items, SpreadRef{number, false}, host::model::kNoBox)) return false;
        // Needs the spread to exist, since a page guide is filed under a page number that starts
        // from the spread's first page.
        BuildGuides(spread.guides, number);
      }
      // Runs when all spreads are built, so both ends of a link can be found. The order of the
      // list is kept, because each box must be linked while it is still alone.
      for (const auto& [from, next] : layout_desc.links) {
        if (!model_.LinkTextBoxes(model_.FindItemByName(layout->value, from),
                                  model_.FindItemByName(layout->value, next))) {
          return false;
        }
      }
      if (!model_.SetCurrentPage(layout->value, layout_desc.current_page)) return false;
      std::vector<BoxId> selection;
      for (const std::string& name : layout_desc.selection) {
        selection.push_back(model_.FindItemByName(layout->value, name));
      }
      if (!model_.Select(layout->value, selection)) return false;
      // The spread's origin is shifted by the pasteboard like every spread position, while the
      // page origin is in page coordinates and is stored as given.
      if (layout_desc.spread_origin) {
        layout->spread_ruler_origin = {FixAdd(layout_desc.spread_origin->v, layout->slop_length),
                                       FixAdd(layout_desc.spread_origin->h, layout->slop_width)};
      }
      if (layout_desc.page_origin) layout->page_ruler_origin = *layout_desc.page_origin;
      layout->display.guides_shown = layout_desc.guides_shown;
      // Cleared last, so that the calls which built the layout do not make it count as changed.
      layout->changes = 0;
    }
    // Makes the file's first layout the current one, whichever was built last.
    return model_.SetCurrentLayout(result.first_layout);
  }

 private:
  // Moves a rectangle from the file's origin, the first page's corner, to the one the model uses,
  // which includes the pasteboard. With a length of 36 and a width of 72, top 10 and left 20
  // become 46 and 92.
  fixedrect ToRecord(const fixedrect& r) const {
    const Fixed l = layout_->slop_length;
    const Fixed w = layout_->slop_width;
    return fixedrect{r.top + l, r.left + w, r.bottom + l, r.right + w};
  }

  void BuildGuides(const std::vector<GuideDesc>& guides, int spread_number) {
    const host::model::Spread* spread = layout_->FindSpread(SpreadRef{spread_number, false});
    for (const GuideDesc& g : guides) {
      // A horizontal guide is placed by its height and so takes the pasteboard's length; a
      // vertical one takes its width.
      Fixed origin = g.horizontal ? layout_->slop_length : layout_->slop_width;
      // Pages lie side by side, so only vertical guides need the page's offset. On page 2 with
      // 612-point pages and a pasteboard width of 100, a guide at 50 ends up at 100 + 612 + 50 =
      // 762.
      if (!g.horizontal && g.page > 0) origin = FixAdd(origin, FixMul(layout_->page_width, IntToFixed(g.page - 1)));
      // A page guide is filed under the page's number in the layout: page 2 of a spread that
      // starts at page 4 is page 5. A spread guide uses the spread's number.
      const int number = g.page > 0 ? spread->first_page + g.page - 1 : spread_number;
      layout_->guides.AddAt(number, g.horizontal ? host::model::kGuideHorizontal : host::model::kGuideVertical,
                            g.page > 0 ? host::model::kGuideOfPage : host::model::kGuideOfSpread,
                            FixAdd(origin, g.position));
    }
  }

  // Builds the items in file order. `group` is kNoBox at the top of a spread and the group's id
  // for its members.
  bool BuildItems(const std::vector<ItemDesc>& items, SpreadRef spread, BoxId group) {
    for (const ItemDesc& item : items) {
      if (!BuildItem(item, spread, group)) return false;
    }
    return true;
  }

  // Makes the item with the call its kind needs, then sets the fields that all kinds share. For a
  // group the members are built in between, so the pointer to the group has to stay good while the
  // model grows.
  bool BuildItem(const ItemDesc& d, SpreadRef spread, BoxId group) {
    const DocValue value = layout_->value;
    host::model::Item* item = nullptr;
    switch (d.kind) {
      case Kind::kGroup:
        item = model_.AddGroup(value, spread, d.name, group);
        if (!item || !BuildItems(d.members, spread, item->id)) return false;
        break;
      case Kind::kTable: {
        item = model_.AddTable(value, spread, ToRecord(d.bounds), d.rows, d.columns, Content::kText, d.name, group);
        if (!item) return false;
        for (std::size_t i = 0; i < d.cells.size(); ++i) {
          const BoxId cell = item->table->cells[i];
          const CellDesc& c = d.cells[i];
          // The content is set before text or picture, since the table was made with text cells
          // and another content changes what a cell can hold.
          if (!model_.SetContent(cell, c.content)) return false;
          if (c.content == Content::kText && !model_.SetText(cell, c.text)) return false;
          host::model::Item* made = model_.FindItem(cell);
          if (c.content == Content::kPicture) made->picture_path = c.picture;
          made->look.background = c.background;
          made->look.background_none = c.background == host::model::kNoColour;
          made->look.background_shade = c.background_shade;
        }
        for (const auto& [row, column] : d.selected_cells) {
          // CellAt takes the column first, whereas the description holds row and column.
          if (!model_.SetCellHilited(item->table->CellAt(column, row), true)) return false;
        }
        break;
      }
      case Kind::kText:
      case Kind::kPicture:
      case Kind::kLine:
      case Kind::kEmpty: {
        host::model::BoxSpec spec;
        // A line and an empty box both get no content; the shape, which Reader has checked, tells
        // them apart.
        spec.content = d.kind == Kind::kText ? Content::kText
                       : d.kind == Kind::kPicture ? Content::kPicture
                                                  : Content::kNone;
        spec.shape = d.shape;
        spec.bounds = ToRecord(d.bounds);
        spec.name = d.name;
        spec.text = d.text;
        spec.picture_path = d.picture;
        spec.text_path = d.text_path;
        item = model_.AddBox(value, spread, spec, group);
        if (!item) return false;
        // A box without a story gives null here and is passed over. The text is already in the
        // story from AddBox, so the format meets the text it was checked against.
        if (host::model::Story* story = model_.StoryOf(item->id)) ApplyStoryFormat(d.format, *story);
        if (d.kind == Kind::kPicture) item->picture = d.picture_state;
        if (d.kind == Kind::kText) item->frame = d.frame;
        break;
      }
    }
    item->angle = d.angle;
    item->skew = d.skew;
    for (const fixedpoint& p : d.path) {
      // Path points get the same shift as the bounds in ToRecord, so an outline stays in place
      // within its box.
      item->path.push_back({FixAdd(p.v, layout_->slop_length), FixAdd(p.h, layout_->slop_width)});
    }
    if (!item->IsGroupLike()) item->look = d.look;
    item->table_test_flag = d.table_flag;
    item->web_form_kind = d.web_form;
    if (d.suppress_output && item->record.size() > 4) item->record[4] |= 0x10;  // the item's suppress-printout flag
    // Succeeds at once when no shadow is asked for; otherwise the model's answer decides.
    return !d.drop_shadow || model_.SetDropShadow(item->id, true);
  }

  Model& model_;
  host::model::Layout* layout_ = nullptr;
};

// Follows the parser's events to know the JSON path of what it is reading, so that faults found while parsing (a
// field given twice, a number beyond a double's range, nesting too deep) name their place like any other fault.
class ParsePath {
 public:
  static constexpr int kMaxDepth = 256;

  bool Event(int depth, json::parse_event_t event, json& parsed) {
    switch (event) {
      case json::parse_event_t::object_start:
      case json::parse_event_t::array_start:
        // The root has depth 0, so 256 levels pass and the next is refused. Tested before the
        // frame is pushed, so the path names the container that goes too deep.
        if (depth >= kMaxDepth) Fail(Path(), "nested deeper than " + std::to_string(kMaxDepth) + " levels");
        frames_.push_back(Frame{event == json::parse_event_t::object_start, 0, {}, {}, false});
        break;
      case json::parse_event_t::key: {
        Frame& frame = frames_.back();
        frame.key = parsed.get<std::string>();
        frame.has_key = true;
        // The library keeps the last of two equal keys; a reader must not pick one silently.
        if (!frame.keys.insert(frame.key).second) Fail(Path(), "the field is given twice");
        break;
      }
      case json::parse_event_t::object_end:
      case json::parse_event_t::array_end:
        // The finished container leaves the stack first and is then counted as one value of its
        // parent.
        frames_.pop_back();
        Completed();
        break;
      case json::parse_event_t::value:
        Completed();
        break;
    }
    // True tells the parser to keep the value; nothing is filtered out here.
    return true;
  }

  // Reads the frames from the outside in: key "layouts", index 1 and key "name" give
  // "layouts[1].name". An object whose first key has not come yet adds nothing.
  std::string Path() const {
    std::string path;
    for (const Frame& frame : frames_) {
      if (frame.object && frame.has_key) path = Key(path, frame.key);
      if (!frame.object) path = Index(path, frame.index);
    }
    return path;
  }

 private:
  // An object uses the key fields and an array the index. `keys` holds all keys seen so far in the
  // object, to find one given twice.
  struct Frame {
    bool object;
    std::size_t index;
    std::string key;
    std::set<std::string> keys;
    bool has_key;
  };

  // In an array the index moves on to the next element, so a fault in that element is given its
  // own place. In an object the key stays until the next one replaces it, and after the root there
  // is no frame left.
  void Completed() {
    if (!frames_.empty() && !frames_.back().object) ++frames_.back().index;
  }

  std::vector<Frame> frames_;
};

std::string Where(const std::string& file, const Fault& fault) {
  return fault.where.empty() ? file + ": " + fault.what : file + ": " + fault.where + ": " + fault.what;
}

// "line L, column C" of a byte offset, counting from 1.
std::string LineColumn(const std::string& text, std::size_t byte) {
  std::size_t line = 1;
  std::size_t column = 1;
  for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

// Parses, reads and builds, leaving at the first step that fails with `ok` unset and a one-line
// message. `name` appears in the messages and becomes the project's file.
LoadResult LoadLayoutText(const std::string& text, const std::string& name, Model& model) {
  LoadResult result;
  json root;
  ParsePath place;
  try {
    // A Fault thrown in the callback passes up through the parser, so it is caught just below with
    // its path already made.
    root = json::parse(text, [&place](int depth, json::parse_event_t event, json& parsed) {
      return place.Event(depth, event, parsed);
    });
  } catch (const Fault& fault) {
    result.message = Where(name, fault);
    return result;
  } catch (const json::out_of_range&) {
    // The only such fault of parsing: a number beyond a double's range.
    result.message = Where(name, Fault{place.Path(), "the number is beyond the range of a double"});
    return result;
  } catch (const json::parse_error& e) {
    // The library's message names the place itself; keep only what went wrong.
    std::string what = e.what();
    // The text after "column N: " is what went wrong; if the library words it otherwise, the whole
    // message is kept.
    const auto column = what.find("column ");
    const auto colon = column == std::string::npos ? std::string::npos : what.find(": ", column);
    if (colon != std::string::npos) what = what.substr(colon + 2);
    // The library quotes what it last read, which may be the very bytes that are not UTF-8.
    for (char& ch : what) {
      if (static_cast<unsigned char>(ch) >= 0x80) ch = '?';
    }
    // The library counts bytes from 1 and LineColumn takes an offset from 0. The test keeps a 0
    // from wrapping round to a huge number.
    const std::size_t byte = e.byte == 0 ? 0 : e.byte - 1;
    result.message = name + ": " + LineColumn(text, byte) + ": not valid JSON: " + what;
    return result;
  }

  ProjectDesc desc;
  try {
    // The Reader ends with this block, and the description it returns owns its data, so nothing
    // built later depends on the parsed tree.
    Reader reader;
    desc = reader.ReadProject(root);
  } catch (const Fault& fault) {
    result.message = Where(name, fault);
    return result;
  }

  Builder builder(model);
  if (!builder.Build(desc, name, result)) {
    // Only a fault of the checks above can bring us here; take back what was built.
    model.CloseProject(result.project);
    // Cleared after the project is closed, so that the caller gets no ids of a project that no
    // longer exists.
    result = LoadResult{};
    result.message = name + ": the layout could not be built";
    return result;
  }
  result.ok = true;
  return result;
}

LoadResult LoadLayoutFile(const std::filesystem::path& path, Model& model) {
  LoadResult result;
  const std::string name = path.string();
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  // A path whose status cannot be read is reported as missing too, whatever the reason.
  if (error || !std::filesystem::exists(status)) {
    result.message = name + ": no such file";
    return result;
  }
  if (std::filesystem::is_directory(status)) {
    result.message = name + ": is a folder, not a layout file";
    return result;
  }
  // Opened without waiting (a FIFO would block) and checked again once open, as the path may have changed since.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  // Starts zeroed, so a mode of 0 later shows that the open or the fstat did not succeed.
  struct stat st {};
  // Tested before the general failure, so that a pipe or a device gets its own message. Each
  // return from here on has to close the descriptor.
  if (fd >= 0 && ::fstat(fd, &st) == 0 && !S_ISREG(st.st_mode)) {
    ::close(fd);
    result.message = name + ": not a regular file";
    return result;
  }
  if (fd < 0 || st.st_mode == 0) {
    if (fd >= 0) ::close(fd);
    result.message = name + ": cannot be read";
    return result;
  }
  // Refuses by the size on record before anything is read; the limit is 64 << 20 bytes, which the
  // message shows as 64 MB.
  if (static_cast<std::uintmax_t>(st.st_size) > kMaxFileBytes) {
    ::close(fd);
    result.message = name + ": larger than " + std::to_string(kMaxFileBytes >> 20) + " MB";
    return result;
  }
  // Read up to one byte beyond the limit, so that a file growing while it is read is refused too.
  std::string text;
  char buffer[65536];
  bool failed = false;
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    // An interrupted read is no failure and is tried again. Other errors end the loop, as does a
    // result of 0, the end of the file.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) failed = true;
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
    // Stops with the first block that goes past the limit, so the text held is at most one buffer
    // longer than that.
    if (text.size() > kMaxFileBytes) break;
  }
  ::close(fd);
  // A failed read is reported before the size is looked at, and the part already read is not
  // parsed.
  if (failed) {
    result.message = name + ": cannot be read";
    return result;
  }
  if (text.size() > kMaxFileBytes) {
    result.message = name + ": larger than " + std::to_string(kMaxFileBytes >> 20) + " MB";
    return result;
  }
  // The path goes along as the name, so faults in the text are reported under it.
  return LoadLayoutText(text, name, model);
}

}  // namespace host::io
