#include "host/groups/item_commands.h"

#include "host/app/host_app.h"
#include "sdk/calls/items.h"

namespace host {

namespace {

std::vector<model::BoxId>& Rewrapped() {
  static std::vector<model::BoxId> items;
  return items;
}

bool RectangleLike(model::Shape s) {
  const auto c = static_cast<uint8_t>(s);
  return (c >= 5 && c <= 9) || c == 12;
}

// The shape popup's rows: the five rectangle-like shapes, the Bézier box and the three line kinds. A box changes
// among the box shapes, a line among the line shapes; the host refuses the rest.
bool SetShapeOf(model::Model& m, model::BoxId current, int32_t row) {
  model::Item* item = m.FindItem(current);
  if (item == nullptr || item->kind != model::ItemKind::kBox) return false;
  static constexpr model::Shape kBoxShapes[6] = {model::Shape::kRectangle,        model::Shape::kRoundedRectangle,
                                                 model::Shape::kConcaveRectangle, model::Shape::kBeveledRectangle,
                                                 model::Shape::kOval,             model::Shape::kBezierBox};
  static constexpr model::Shape kLineShapes[3] = {model::Shape::kOrthogonalLine, model::Shape::kLine,
                                                  model::Shape::kBezierLine};
  const fixedrect b = item->bounds;
  if (row >= 0 && row <= 5 && RectangleLike(item->shape)) {
    item->shape = kBoxShapes[row];
    if (item->shape == model::Shape::kBezierBox) {
      item->path = {{b.top, b.left}, {b.top, b.right}, {b.bottom, b.right}, {b.bottom, b.left}};
    }
  } else if (row >= 6 && row <= 8 && (item->shape == model::Shape::kOrthogonalLine || item->shape == model::Shape::kLine)) {
    item->shape = kLineShapes[row - 6];
    if (item->shape == model::Shape::kBezierLine) item->path = {{b.top, b.left}, {b.bottom, b.right}};
  } else {
    return false;
  }
  m.NoteChanged(item->layout);
  return true;
}

// The re-wrap's kind is 2 in the later hosts and 0 in host 6; another kind is refused.
XTResult RewrapItem(boxid item, int32_t kind, int32_t) {
  HostApp* app = HostApp::Current();
  if (!app->model().IsValid(item)) return -50;
  if (kind != (app->profile().version == HostVersion::k6 ? 0 : 2)) return -50;
  Rewrapped().push_back(item);
  return 0;
}

}  // namespace

namespace {

model::BoxId CurrentOf(HostApp& app) { return app.model().CurrentItem(app.model().current_layout()); }

}  // namespace

bool SetShapeRow(HostApp& app, int32_t row) { return SetShapeOf(app.model(), CurrentOf(app), row); }

const std::vector<model::BoxId>& RewrappedItems() { return Rewrapped(); }

void ForgetRewrappedItems() { Rewrapped().clear(); }

void RegisterItemCommandCalls(GroupRegistry& groups) { groups.implement<xtbox::RewrapItem>(&RewrapItem); }

}  // namespace host
