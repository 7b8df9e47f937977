// xtgeometry: an item's transformation — rotation by its angle and skew about the centre of its bounds, in spread
// coordinates — and mapping points through it.
#include <cmath>
#include <numbers>
#include <unordered_map>

#include "host/app/host_app.h"
#include "host/groups/all_groups.h"
#include "sdk/calls/item_geometry.h"

namespace host {

namespace {

void Put(xtgeometryrec& g, int offset, int32_t v) { byterec::Store<int32_t>(g.bytes.data(), offset, v); }

xtgeometryrec GeometryOf(const model::Item& item) {
  xtgeometryrec g;
  const bool identity = item.angle == 0 && item.skew == 0;
  byterec::Store<int16_t>(g.bytes.data(), xtgeometryrec::kKind, identity ? 0 : 1);
  double m[4] = {1, 0, 0, 1};
  if (!identity) {
    const double a = FixedToFloat64(item.angle) * std::numbers::pi / 180.0;
    const double t = std::tan(FixedToFloat64(item.skew) * std::numbers::pi / 180.0);
    const double c = std::cos(a);
    const double s = std::sin(a);
    // Rotation (counter-clockwise on the page, v downwards) after a horizontal shear by the skew.
    m[0] = c + s * t;
    m[1] = -s;
    m[2] = s - c * t;
    m[3] = c;
  }
  // The centre of the bounds in spread coordinates (record + 1 pt) stays where it is.
  const double cv = (FixedToFloat64(item.bounds.top) + FixedToFloat64(item.bounds.bottom)) / 2.0 + 1.0;
  const double ch = (FixedToFloat64(item.bounds.left) + FixedToFloat64(item.bounds.right)) / 2.0 + 1.0;
  const double tv = identity ? 0.0 : cv - (m[0] * cv + m[1] * ch);
  const double th = identity ? 0.0 : ch - (m[2] * cv + m[3] * ch);
  for (int i = 0; i < 4; ++i) Put(g, xtgeometryrec::kMatrix + 4 * i, Float64ToFixed(m[i]));
  Put(g, xtgeometryrec::kTranslation, Float64ToFixed(tv));
  Put(g, xtgeometryrec::kTranslation + 4, Float64ToFixed(th));
  return g;
}

// The host keeps each item's last answer; callers never free it.
const xtgeometryrec* GetItemGeometry(boxid box) {
  static std::unordered_map<boxid, xtgeometryrec> answers;
  const model::Item* item = HostApp::Current()->model().FindItem(box);
  if (item == nullptr) return nullptr;
  xtgeometryrec& g = answers[box];
  g = GeometryOf(*item);
  return &g;
}

XTResult MapPoint(const fixedpoint* p, const xtgeometryrec* g, fixedpoint* out) {
  if (p == nullptr || g == nullptr || out == nullptr) return -50;
  const fixedpoint in = *p;
  if (g->kind() == 0) {
    *out = in;
    return 0;
  }
  out->v = FixAdd(FixAdd(FixMul(g->matrix(0), in.v), FixMul(g->matrix(1), in.h)), g->tv());
  out->h = FixAdd(FixAdd(FixMul(g->matrix(2), in.v), FixMul(g->matrix(3), in.h)), g->th());
  return 0;
}

}  // namespace

void RegisterGeometryCalls(GroupRegistry& groups) {
  groups.implement<xtgeometry::GetItemGeometry>(&GetItemGeometry);
  groups.implement<xtgeometry::MapPoint>(&MapPoint);
}

}  // namespace host
