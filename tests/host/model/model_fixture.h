// A small layout built in code: letter pages, a 72 pt by 36 pt pasteboard, spreads of one and two pages.
#pragma once

#include <string>
#include <vector>

#include "host/model/model.h"

namespace host::model::testing {

inline Fixed Pt(double v) { return Float64ToFixed(v); }

// Bounds in points from the top-left of a spread's first page (the layout file's convention).
inline fixedrect OnSpread(double top, double left, double bottom, double right) {
  return fixedrect{Pt(top + 36), Pt(left + 72), Pt(bottom + 36), Pt(right + 72)};
}

struct SmallLayout {
  Model model;
  DocValue layout = kNoLayout;

  SmallLayout() {
    Project& project = model.NewProject("Test");
    LayoutSettings settings;
    settings.slop_width = Pt(72);
    settings.slop_length = Pt(36);
    settings.horizontal_unit = MeasureUnit::kPoints;
    settings.vertical_unit = MeasureUnit::kPoints;
    layout = model.NewLayout(project.id, settings)->value;
    model.AddSpread(layout, 1);
    model.AddSpread(layout, 2);
    model.SetCurrentLayout(layout);
  }

  Item* Box(SpreadRef spread, std::string name, fixedrect bounds, BoxId group = kNoBox,
            Content content = Content::kText) {
    BoxSpec spec;
    spec.name = std::move(name);
    spec.bounds = bounds;
    spec.content = content;
    return model.AddBox(layout, spread, spec, group);
  }

  // Names along the walk of a spread; unnamed items show as "#<kind>" with cells as "cell r,c".
  std::vector<std::string> Walk(SpreadRef spread) const {
    std::vector<std::string> names;
    for (BoxId id = model.FirstItem(layout, spread); id != kNoBox; id = model.NextItem(id)) names.push_back(Label(id));
    return names;
  }
  std::vector<std::string> WalkBackwards(SpreadRef spread) const {
    std::vector<std::string> names;
    for (BoxId id = model.LastItem(layout, spread); id != kNoBox; id = model.PrevItem(id)) {
      names.insert(names.begin(), Label(id));
    }
    return names;
  }
  std::string Label(BoxId id) const {
    const Item& item = *model.FindItem(id);
    if (item.kind == ItemKind::kCell) return "cell " + std::to_string(item.row) + "," + std::to_string(item.column);
    if (item.kind == ItemKind::kDropShadow) return "shadow of " + model.FindItem(item.shadow_of)->name;
    return item.name;
  }
};

}  // namespace host::model::testing
