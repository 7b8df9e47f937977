// Shell commands that change the layout's view state and selection beyond `select` and `tool`.
#include <cmath>
#include <cstdlib>
#include <map>

#include "host/shell/shell.h"

namespace host {

namespace {

// Registers commands that select table cells or whole tables, set units, angles and view flags,
// print the selection, and delete items or pages. The parsers turn words into typed values and
// return false on bad input, which the handlers report through shell.fail. Handlers check and
// parse their arguments before they change the model, so a mistyped command leaves the document as
// it was. Those that change fields, items or pages then call NoteChanged with the layout's value.
bool ParseInt(const std::string& s, long* out) {
  char* end = nullptr;
  const long v = std::strtol(s.c_str(), &end, 10);
  // The whole string has to be consumed, so "12x" is refused. The empty string needs its own test
  // because strtol leaves end at the terminator there too.
  if (s.empty() || *end != '\0') return false;
  *out = v;
  return true;
}

bool ParseDegrees(const std::string& s, Fixed* out) {
  char* end = nullptr;
  const double d = std::strtod(s.c_str(), &end);
  // strtod also accepts "inf" and "nan". The isfinite test is needed for nan in particular, since
  // both range comparisons are false for it and would let it through. The limits themselves are
  // accepted: 360 passes, 360.5 does not.
  if (s.empty() || *end != '\0' || !std::isfinite(d) || d < -360 || d > 360) return false;
  *out = Float64ToFixed(d);
  return true;
}

// Both word pairs work in each command that uses this, so `masters on` means the same as `masters
// show`. On any other word *out is left untouched.
bool ParseOnOff(const std::string& s, bool* out) {
  if (s == "on" || s == "show") {
    *out = true;
    return true;
  }
  if (s == "off" || s == "hide") {
    *out = false;
    return true;
  }
  return false;
}

bool ParseUnit(const std::string& s, model::MeasureUnit* out) {
  static const std::map<std::string, model::MeasureUnit> kNames = {
      {"inches", model::MeasureUnit::kInches},   {"mm", model::MeasureUnit::kMillimetres},
      {"picas", model::MeasureUnit::kPicas},     {"points", model::MeasureUnit::kPoints},
      {"inches-decimal", model::MeasureUnit::kInchesDecimal}, {"ciceros", model::MeasureUnit::kCiceros},
      {"cm", model::MeasureUnit::kCentimetres},  {"q", model::MeasureUnit::kQ},
      {"agates", model::MeasureUnit::kAgates},   {"pixels", model::MeasureUnit::kPixels},
  };
  // Names are tried first; a word that isn't one has to be a number that IsStorableUnitCode
  // accepts before it is cast to the enum.
  if (auto it = kNames.find(s); it != kNames.end()) {
    *out = it->second;
    return true;
  }
  long code = 0;
  if (!ParseInt(s, &code) || !model::IsStorableUnitCode(static_cast<int>(code))) return false;
  *out = static_cast<model::MeasureUnit>(code);
  return true;
}

model::Layout* CurrentLayout(Shell& shell) { return shell.app().model().CurrentLayout(); }

}  // namespace

void RegisterLayoutCommands(Shell& shell) {
  shell.addCommand("select-cells", "select-cells TABLE [ROW COLUMN]...", [&shell](const std::vector<std::string>& a) {
    model::Model& m = shell.app().model();
    // A valid call has an odd number of arguments, the table and then pairs: five arguments are a
    // table and two cells.
    if (a.empty() || a.size() % 2 == 0) return shell.fail("usage: select-cells TABLE [ROW COLUMN]...");
    const model::BoxId table = shell.resolveItem(a[0]);
    const model::Table* t = m.TableOf(table);
    if (t == nullptr) return shell.fail("\"" + a[0] + "\" is not a table of the current layout");
    std::vector<model::BoxId> cells;
    // With five arguments i takes the values 1 and 3, reading the pairs (1, 2) and (3, 4).
    for (std::size_t i = 1; i + 1 < a.size(); i += 2) {
      long row = 0;
      long column = 0;
      if (!ParseInt(a[i], &row) || !ParseInt(a[i + 1], &column)) return shell.fail("rows and columns are numbers");
      // CellAt takes the column before the row, the reverse of the order typed.
      const model::BoxId cell = m.CellAt(table, static_cast<int>(column), static_cast<int>(row));
      if (cell == model::kNoBox) {
        return shell.fail("the table has no cell at row " + a[i] + ", column " + a[i + 1] + " (counted from 0)");
      }
      cells.push_back(cell);
    }
    // The old cell selection is cleared only after every pair has resolved, so one bad pair
    // changes nothing. With a table and no pairs, the command just clears the cell selection.
    m.ClearCellSelection(table);
    for (model::BoxId cell : cells) m.SetCellHilited(cell, true);
    // The first cell typed, not the topmost or leftmost, is the one passed to SelectOne.
    if (!cells.empty()) m.SelectOne(cells.front());
    return true;
  });
  shell.addCommand("select-table", "select-table TABLE", [&shell](const std::vector<std::string>& a) {
    if (a.size() != 1) return shell.fail("usage: select-table TABLE");
    const model::BoxId table = shell.resolveItem(a[0]);
    if (!shell.app().model().SelectTableAsItem(table)) {
      return shell.fail("\"" + a[0] + "\" is not a table of the current layout");
    }
    return true;
  });
  shell.addCommand("units", "units HORIZONTAL [VERTICAL]", [&shell](const std::vector<std::string>& a) {
    model::Layout* layout = CurrentLayout(shell);
    if (layout == nullptr) return shell.fail("no layout is open");
    if (a.empty() || a.size() > 2) return shell.fail("usage: units HORIZONTAL [VERTICAL]");
    model::MeasureUnit h;
    model::MeasureUnit v;
    // With one argument a.back() is a[0], so `units mm` sets both directions, while `units mm
    // picas` sets horizontal to mm and vertical to picas.
    if (!ParseUnit(a[0], &h) || !ParseUnit(a.back(), &v)) {
      return shell.fail("units are inches, mm, picas, points, inches-decimal, ciceros, cm, q, agates, pixels or a "
                        "code 0-11");
    }
    layout->horizontal_unit = h;
    layout->vertical_unit = v;
    shell.app().model().NoteChanged(layout->value);
    return true;
  });
  shell.addCommand("rotate", "rotate ITEM DEGREES [SKEW]", [&shell](const std::vector<std::string>& a) {
    if (a.size() < 2 || a.size() > 3) return shell.fail("usage: rotate ITEM DEGREES [SKEW]");
    model::Item* item = shell.app().model().FindItem(shell.resolveItem(a[0]));
    if (item == nullptr) return shell.fail("no item \"" + a[0] + "\" in the current layout");
    Fixed angle = 0;
    // Starting from the item's present skew means that leaving out SKEW keeps it.
    Fixed skew = item->skew;
    if (!ParseDegrees(a[1], &angle) || (a.size() == 3 && !ParseDegrees(a[2], &skew))) {
      return shell.fail("angles are degrees from -360 to 360");
    }
    // Both values replace the old ones and are not added to them: rotating an item at 15 degrees
    // by `rotate ITEM 30` leaves it at 30. They are stored only after both have parsed.
    item->angle = angle;
    item->skew = skew;
    shell.app().model().NoteChanged(item->layout);
    return true;
  });
  shell.addCommand("masters", "masters show|hide", [&shell](const std::vector<std::string>& a) {
    model::Layout* layout = CurrentLayout(shell);
    bool on = false;
    if (layout == nullptr) return shell.fail("no layout is open");
    if (a.size() != 1 || !ParseOnOff(a[0], &on)) return shell.fail("usage: masters show|hide");
    layout->show_masters = on;
    shell.app().model().NoteChanged(layout->value);
    return true;
  });
  shell.addCommand("spread-ruler", "spread-ruler on|off", [&shell](const std::vector<std::string>& a) {
    model::Layout* layout = CurrentLayout(shell);
    bool on = false;
    if (layout == nullptr) return shell.fail("no layout is open");
    if (a.size() != 1 || !ParseOnOff(a[0], &on)) return shell.fail("usage: spread-ruler on|off");
    layout->spread_ruler = on;
    shell.app().model().NoteChanged(layout->value);
    return true;
  });
  shell.addCommand("table-flag", "table-flag ITEM on|off", [&shell](const std::vector<std::string>& a) {
    bool on = false;
    if (a.size() != 2 || !ParseOnOff(a[1], &on)) return shell.fail("usage: table-flag ITEM on|off");
    model::Item* item = shell.app().model().FindItem(shell.resolveItem(a[0]));
    if (item == nullptr) return shell.fail("no item \"" + a[0] + "\" in the current layout");
    // The flag is set on whatever item was named; nothing here requires it to be a table.
    item->table_test_flag = on;
    shell.app().model().NoteChanged(item->layout);
    return true;
  });

  // The current layout's selection by name (the id for an unnamed item), in selection order.
  shell.addCommand("selection", "selection", [&shell](const std::vector<std::string>& a) {
    if (!a.empty()) return shell.fail("usage: selection");
    const model::Layout* layout = shell.app().model().CurrentLayout();
    if (layout == nullptr) return shell.fail("no layout is open");
    if (layout->selection.empty()) {
      shell.out() << "no selection\n";
      return true;
    }
    shell.out() << "selection";
    for (model::BoxId id : layout->selection) {
      // An id that finds no item is printed as a number, like an unnamed one.
      const model::Item* item = shell.app().model().FindItem(id);
      if (item != nullptr && !item->name.empty()) {
        shell.out() << " \"" << item->name << "\"";
      } else {
        shell.out() << " " << id;
      }
    }
    shell.out() << "\n";
    return true;
  });

  // Deletes an item of the current layout with its members, cells and shadow (as the host's Delete does).
  shell.addCommand("delete", "delete ITEM", [&shell](const std::vector<std::string>& a) {
    if (a.size() != 1) return shell.fail("usage: delete ITEM");
    const model::BoxId id = shell.resolveItem(a[0]);
    if (id == model::kNoBox) return shell.fail("no item \"" + a[0] + "\" in the current layout");
    const model::Item* item = shell.app().model().FindItem(id);
    // The layout is read before DeleteItem, because the item pointer must not be used once the
    // item is gone.
    const model::DocValue layout = item != nullptr ? item->layout : model::kNoLayout;
    if (!shell.app().model().DeleteItem(id)) return shell.fail("\"" + a[0] + "\" cannot be deleted on its own");
    shell.app().model().NoteChanged(layout);
    return true;
  });
  shell.addCommand("delete-page", "delete-page N", [&shell](const std::vector<std::string>& a) {
    if (a.size() != 1) return shell.fail("usage: delete-page N");
    model::Model& m = shell.app().model();
    const model::Layout* layout = m.CurrentLayout();
    if (layout == nullptr) return shell.fail("no layout is open");
    long number = 0;
    // Pages count from 1, so a layout of three pages accepts 1 to 3.
    if (!ParseInt(a[0], &number) || number < 1 || number > layout->PageCount()) {
      return shell.fail("no page " + a[0] + " in the current layout");
    }
    // The range test above has already run, so in a one-page layout only `delete-page 1` gets this
    // message; other numbers are reported as missing pages.
    if (layout->PageCount() == 1) return shell.fail("the layout's last page cannot be deleted");
    // The value is copied out first so that NoteChanged doesn't need the layout pointer after the
    // page is deleted.
    const model::DocValue value = layout->value;
    if (!m.DeletePage(value, static_cast<int>(number))) return shell.fail("page " + a[0] + " cannot be deleted");
    m.NoteChanged(value);
    return true;
  });
}

}  // namespace host
