/*
 * Reads string tables, dialogs and menus from text and JSON files in a bundle into a ResourceSet,
 * and serves them in two ways. A set opened for a handle starts empty and is filled as names are
 * added to it; a set read in one go can instead be turned into a file of the Resource Manager's
 * chain. The parsers note faults in the set's problems and carry on with the next entry. Sets are
 * kept in two separate maps, by handle and by file reference number, and the pointers handed out
 * point into them.
 */
#include "host/dialogs/resources.h"

#include <fstream>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "host/groups/host_strings.h"
#include "platform/carbon/Resources.h"
#include "platform/cocoa/Bundle.h"

namespace host::dialogs {

namespace {

// Resource files are small; a larger one is refused rather than read.
constexpr std::uintmax_t kMaxResourceFile = 4u << 20;

// Sets are held by pointer, so a ResourceSet keeps its address while others are opened and closed.
std::map<XTHandle, std::unique_ptr<ResourceSet>>& Sets() {
  static std::map<XTHandle, std::unique_ptr<ResourceSet>> sets;
  return sets;
}

bool ReadFile(const std::filesystem::path& path, std::string* out, std::string* fault) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    *fault = "not found";
    return false;
  }
  const auto size = std::filesystem::file_size(path, ec);
  // A file whose size cannot be determined is refused with the same words as one over the limit;
  // exactly 4 MiB still passes.
  if (ec || size > kMaxResourceFile) {
    *fault = "too large";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  // Copying an empty file sets the fail bit on s, not on in, so an empty file passes as empty
  // text. A file that did not open is caught here.
  if (!in && !in.eof()) {
    *fault = "cannot be read";
    return false;
  }
  *out = s.str();
  return true;
}

// Accepts plain decimal digits only: no sign, no blanks. Ten digits are enough for the largest
// int32_t, and even 9999999999 fits the int64_t sum, so the range test sees the true value.
std::optional<int32_t> ParseNumber(std::string_view s, int32_t min, int32_t max) {
  if (s.empty() || s.size() > 10) return std::nullopt;
  int64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  if (v < min || v > max) return std::nullopt;
  return static_cast<int32_t>(v);
}

std::optional<XDItemKind> KindNamed(const std::string& s) {
  static const std::map<std::string, XDItemKind> kinds = {
      {"edit", XDItemKind::kEditField}, {"button", XDItemKind::kButton},     {"check", XDItemKind::kCheckBox},
      {"radio", XDItemKind::kRadioButton}, {"text", XDItemKind::kStaticText}, {"list", XDItemKind::kStaticList},
      {"pcb", XDItemKind::kPCB},          {"ssi", XDItemKind::kSSI},          {"tab", XDItemKind::kTabControl},
      {"slider", XDItemKind::kSlider},    {"frame", XDItemKind::kFrame},      {"user", XDItemKind::kUndeclared},
  };
  auto it = kinds.find(s);
  if (it == kinds.end()) return std::nullopt;
  return it->second;
}

// Brings sizes and coordinates from JSON into 16 bits at the nearest limit: 40000 becomes 32767
// instead of wrapping to a negative number.
int16_t Clamp16(int64_t v) {
  if (v < -32768) return -32768;
  if (v > 32767) return 32767;
  return static_cast<int16_t>(v);
}

}  // namespace

// Goes line by line: "table N" chooses the table for the strings after it, and NUMBER "TEXT" adds
// one. Strings before the first table line go to the starting table, and a bad table line leaves
// the previous choice in force.
void ParseStringTable(std::string_view text, ResourceSet& set, const std::string& file) {
  int32_t table = 26400;
  int lineNumber = 0;
  std::size_t pos = 0;
  // Captures lineNumber by reference, so each message carries the line being read at that moment.
  auto problem = [&](const std::string& what) {
    set.problems.push_back(file + " line " + std::to_string(lineNumber) + ": " + what);
  };
  // At the last line end equals the text's size and pos steps one past it, which ends the loop.
  // The <= lets an empty text count as one blank line.
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    line.remove_prefix(i);
    if (line.empty() || line[0] == '#') {
      if (end == text.size()) break;
      continue;
    }
    if (line.substr(0, 6) == "table ") {
      auto n = ParseNumber(line.substr(6), 1, 32767);
      if (!n) {
        problem("bad table number");
      } else {
        table = *n;
      }
      continue;
    }
    const std::size_t space = line.find(' ');
    // Without a space the whole line is tried as the number; rest is then empty and the line is
    // refused below.
    auto number = ParseNumber(line.substr(0, space), 1, 32767);
    std::string_view rest = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
    while (!rest.empty() && rest[0] == ' ') rest.remove_prefix(1);
    if (!number || rest.size() < 2 || rest[0] != '"') {
      problem("expected NUMBER \"TEXT\"");
      continue;
    }
    std::string value;
    bool closed = false;
    std::size_t k = 1;
    for (; k < rest.size(); ++k) {
      const char c = rest[k];
      if (c == '"') {
        closed = true;
        ++k;
        break;
      }
      // A backslash takes the next character literally, except that \n is a line break: "a\"b"
      // gives a"b. A quote after a backslash therefore does not close the text.
      if (c == '\\' && k + 1 < rest.size()) {
        const char e = rest[++k];
        value += e == 'n' ? '\n' : e;
      } else {
        value += c;
      }
    }
    while (k < rest.size() && (rest[k] == ' ' || rest[k] == '\t')) ++k;
    // Only blanks may follow the closing quote, so k must have reached the end: 7 "Yes" x is
    // refused whole.
    if (!closed || k != rest.size()) {
      problem("unterminated or trailing text");
      continue;
    }
    auto& strings = set.strings[table];
    // The first text given for a number stays; a repeat is reported and dropped.
    if (strings.count(*number) != 0) {
      problem("string " + std::to_string(*number) + " given twice");
      continue;
    }
    strings[*number] = Utf8ToUtf16(value);
  }
}

void ParseDialogs(std::string_view text, ResourceSet& set, const std::string& file) {
  // With exceptions off, a syntax error comes back as a discarded value, which the next test must
  // catch before anything is read from it.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    set.problems.push_back(file + ": not a JSON object");
    return;
  }
  for (auto& [key, d] : doc.items()) {
    auto id = ParseNumber(key, 1, 0x7FFFFFFF);
    if (!id || !d.is_object()) {
      set.problems.push_back(file + ": dialog \"" + key + "\" skipped");
      continue;
    }
    DialogResource res;
    if (auto n = d.find("name"); n != d.end() && n->is_string()) res.name = n->get<std::string>();
    if (auto t = d.find("title"); t != d.end() && t->is_string()) res.title = t->get<std::string>();
    // Both numbers must be integers, or the dialog keeps its 0 by 0 size.
    if (auto s = d.find("size"); s != d.end() && s->is_array() && s->size() == 2 && (*s)[0].is_number_integer() &&
                                   (*s)[1].is_number_integer()) {
      res.width = Clamp16((*s)[0].get<int64_t>());
      res.height = Clamp16((*s)[1].get<int64_t>());
    }
    if (auto items = d.find("items"); items != d.end() && items->is_object()) {
      for (auto& [ikey, item] : items->items()) {
        auto number = ParseNumber(ikey, 1, 32767);
        if (!number || !item.is_object()) {
          set.problems.push_back(file + ": dialog " + key + " item \"" + ikey + "\" skipped");
          continue;
        }
        ItemResource ir;
        if (auto k = item.find("kind"); k != item.end() && k->is_string()) {
          auto kind = KindNamed(k->get<std::string>());
          // An unknown kind is reported but the item is kept as undeclared, so its number,
          // rectangle and title still count.
          if (!kind) set.problems.push_back(file + ": dialog " + key + " item " + ikey + ": unknown kind");
          ir.kind = kind.value_or(XDItemKind::kUndeclared);
        }
        if (auto r = item.find("rect"); r != item.end() && r->is_array() && r->size() == 4) {
          int16_t v[4] = {};
          bool ok = true;
          // The four values are gathered apart and used only when all are integers, so a bad one
          // never leaves a half-filled rectangle. They follow Rect's own field order.
          for (int i = 0; i < 4; ++i) {
            if (!(*r)[i].is_number_integer()) ok = false;
            else v[i] = Clamp16((*r)[i].get<int64_t>());
          }
          if (ok) ir.rect = Rect{v[0], v[1], v[2], v[3]};
        }
        if (auto t = item.find("title"); t != item.end() && t->is_string()) ir.title = Utf8ToUtf16(t->get<std::string>());
        res.items[*number] = std::move(ir);
      }
    }
    for (const auto& [otherId, other] : set.dialogs) {
      if (!res.name.empty() && other.name == res.name) {
        set.problems.push_back(file + ": dialog " + key + ": name \"" + res.name + "\" already used");
        res.name.clear();
      }
    }
    set.dialogs[*id] = std::move(res);
  }
}

void ParseMenus(std::string_view text, ResourceSet& set, const std::string& file) {
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    set.problems.push_back(file + ": not a JSON object");
    return;
  }
  for (auto& [key, m] : doc.items()) {
    auto id = ParseNumber(key, 1, 0x7FFFFFFF);
    if (!id || !m.is_object()) {
      set.problems.push_back(file + ": menu \"" + key + "\" skipped");
      continue;
    }
    MenuResource res;
    if (auto t = m.find("title"); t != m.end() && t->is_string()) res.title = t->get<std::string>();
    if (auto items = m.find("items"); items != m.end() && items->is_array()) {
      for (auto& it : *items) {
        MenuItemResource mi;
        if (it.is_string()) {
          mi.text = it.get<std::string>();
          mi.separator = mi.text == "-";
        } else if (it.is_object() && it.contains("text") && it["text"].is_string()) {
          mi.text = it["text"].get<std::string>();
          if (it.contains("enabled") && it["enabled"].is_boolean()) mi.enabled = it["enabled"].get<bool>();
        } else {
          // A skipped item leaves no gap, so the items after it move up by one number.
          set.problems.push_back(file + ": menu " + key + ": item skipped");
          continue;
        }
        res.items.push_back(std::move(mi));
      }
    }
    set.menus[*id] = std::move(res);
  }
}

// The name is recorded even when nothing can be read for it. With no bundle the call ends there,
// without a problem noted.
void ResourceSet::add(const std::string& name) {
  registered.push_back(name);
  if (bundle.empty()) return;
  // Names are file names inside Resources, never paths.
  if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") {
    problems.push_back(name + ": not a resource name");
    return;
  }
  if (name.size() > 8 && name.substr(name.size() - 8) == ".strings") {
    read(name, &ParseStringTable);
  } else if (name.size() > 4 && name.substr(name.size() - 4) == ".nib") {
    // The .nib itself is not opened; registering one is the sign to read the bundle's JSON files.
    addDialogsAndMenus();
  }
}

void ResourceSet::addDialogsAndMenus() {
  if (bundle.empty()) return;
  read("dialogs.json", &ParseDialogs);
  std::error_code ec;
  // Menus are optional, so the file is looked for first; read would note a missing one as a
  // problem, as it does for dialogs.json.
  if (std::filesystem::exists(bundle / "Contents" / "Resources" / "menus.json", ec)) read("menus.json", &ParseMenus);
}

void ResourceSet::read(const std::string& file, void (*parse)(std::string_view, ResourceSet&, const std::string&)) {
  std::string text, fault;
  if (!ReadFile(bundle / "Contents" / "Resources" / file, &text, &fault)) {
    problems.push_back(file + ": " + fault);
    return;
  }
  parse(text, *this, file);
}

// Answers null for an unknown table and an unknown number alike. The pointer leads into the set
// and lasts no longer than it.
const std::u16string* ResourceSet::string(int32_t table, int32_t number) const {
  auto t = strings.find(table);
  if (t == strings.end()) return nullptr;
  auto s = t->second.find(number);
  return s == t->second.end() ? nullptr : &s->second;
}

const DialogResource* ResourceSet::dialog(int32_t id) const {
  auto it = dialogs.find(id);
  return it == dialogs.end() ? nullptr : &it->second;
}

const MenuResource* ResourceSet::menu(int32_t id) const {
  auto it = menus.find(id);
  return it == menus.end() ? nullptr : &it->second;
}

// The bundle must be set before add, which reads nothing while it is empty. The answer is never
// null: missing files show up in problems.
std::unique_ptr<ResourceSet> ReadBundleResources(const std::filesystem::path& bundle) {
  auto set = std::make_unique<ResourceSet>();
  set->bundle = bundle;
  set->add("Master.strings");
  set->addDialogsAndMenus();
  return set;
}

namespace {

std::map<int16_t, std::unique_ptr<ResourceSet>>& FileSets() {
  static std::map<int16_t, std::unique_ptr<ResourceSet>> sets;
  return sets;
}

std::unique_ptr<platform::carbon::Menu> MenuOf(int32_t id, const MenuResource& res) {
  auto menu = std::make_unique<platform::carbon::Menu>(static_cast<int16_t>(id), res.title);
  std::vector<bool> enabled;
  for (const auto& item : res.items) {
    menu->addItem(item.text);
    enabled.push_back(item.enabled);
  }
  // Item numbers start at 1, so item 1 reads enabled[0]. The flags are captured by copy because
  // the test is kept by the menu after this function returns.
  menu->setEnabledTest([enabled](int index) { return enabled[static_cast<std::size_t>(index - 1)]; });
  return menu;
}

// The Resource Manager's ids are signed 16-bit numbers. Dialogs and menus may have larger ones in
// a set; those are left out of the file.
bool IsResourceId(int32_t id) { return id >= INT16_MIN && id <= INT16_MAX; }

}  // namespace

void OpenResourceFileOf(int16_t refNum, std::unique_ptr<ResourceSet> set) {
  if (set == nullptr) return;
  auto file = std::make_unique<platform::carbon::ResourceFile>();
  for (const auto& [table, strings] : set->strings) {
    if (!IsResourceId(table) || strings.empty()) continue;
    // The list is as long as the highest number, and missing numbers stay empty: strings 1 and 4
    // make a list of four with 2 and 3 blank. Numbers are at least 1, so number - 1 is a valid
    // index.
    std::vector<std::string> list(static_cast<std::size_t>(strings.rbegin()->first));
    for (const auto& [number, text] : strings) list[static_cast<std::size_t>(number - 1)] = PascalBytes(text);
    file->addStringList(static_cast<int16_t>(table), std::move(list));
  }
  for (const auto& [id, menu] : set->menus) {
    if (IsResourceId(id)) file->addMenu(static_cast<int16_t>(id), MenuOf(id, menu));
  }
  for (const auto& [id, dialog] : set->dialogs) {
    // Only the type and id are entered, enough for the chain to tell which file holds the dialog;
    // its content is found through FileSets.
    if (IsResourceId(id)) file->add(kDialogResType, static_cast<int16_t>(id));
  }
  // Remembered and put back around the opening, so that the new file does not become the current
  // one.
  const int16_t current = platform::carbon::CurResFile();
  platform::carbon::OpenResourceFile(refNum, std::move(file));
  platform::carbon::UseResFile(current);
  FileSets()[refNum] = std::move(set);
}

// Dropping the set also ends the life of any DialogResource pointer that FindDialogInChain gave
// out from it.
void CloseResourceFileOf(int16_t refNum) {
  platform::carbon::CloseResFile(refNum);
  FileSets().erase(refNum);
}

// Lets the chain choose the file, then takes the dialog from that file's set. The current file is
// switched to from for the search and restored before the set is consulted, whether or not
// anything was found.
const DialogResource* FindDialogInChain(int32_t id, int16_t from) {
  if (!IsResourceId(id)) return nullptr;
  const int16_t current = platform::carbon::CurResFile();
  platform::carbon::UseResFile(from);
  const platform::carbon::Handle h = platform::carbon::GetResource(kDialogResType, static_cast<int16_t>(id));
  const int16_t home = h != nullptr ? platform::carbon::HomeResFile(h) : int16_t{0};
  platform::carbon::UseResFile(current);
  auto it = FileSets().find(home);
  return it == FileSets().end() ? nullptr : it->second->dialog(id);
}

ResourceSet* ResourceSetOf(XTHandle spec) {
  auto it = Sets().find(spec);
  return it == Sets().end() ? nullptr : it->second.get();
}

// Reads no files yet; add does that later. Opening a handle again destroys its earlier set, and
// with it the pointers ResourceSetOf gave out.
ResourceSet& OpenResourceSetFor(XTHandle spec, const std::string& identifier) {
  auto set = std::make_unique<ResourceSet>();
  set->identifier = identifier;
  if (auto b = platform::cocoa::Bundle::withIdentifier(identifier)) set->bundle = b->path();
  // Taken before the move, which leaves set null; the object itself does not move, so the
  // reference stays good.
  ResourceSet& ref = *set;
  Sets()[spec] = std::move(set);
  return ref;
}

void CloseResourceSetFor(XTHandle spec) { Sets().erase(spec); }

}  // namespace host::dialogs
