// xtgeometry: an item's transformation — rotation by its angle and skew about the centre of its bounds, in spread
// coordinates — and mapping points through it.
#include <cmath>
#include <numbers>
#include <unordered_map>

#include "host/app/host_app.h"
#include "host/groups/all_groups.h"
#include "sdk/box_record.h"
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

// The picture's own transformation: points of the record's picture rectangle (which already holds the picture at
// its scale) rotated by the picture angle, moved by the picture offset to the box's top left (+1 pt, spread
// coordinates), then carried through the box's transformation. The offsets come from the box's stored record.
const xtgeometryrec* GetPictureGeometry(boxid box) {
  static std::unordered_map<boxid, xtgeometryrec> answers;
  HostApp& app = *HostApp::Current();
  const model::Item* item = app.model().FindItem(box);
  if (item == nullptr) return nullptr;
  const BoxLayout& layout = *app.profile().info().boxLayout;
  BOX rec;
  rec.bytes = item->record;
  const BoxView view(rec, layout);
  const model::PictureState& p = item->picture;
  const double a = FixedToFloat64(p.angle) * std::numbers::pi / 180.0;
  const double c = std::cos(a), s = std::sin(a);
  // v downwards as on the page.
  const double pm[4] = {c, -s, s, c};
  const double pv = FixedToFloat64(item->bounds.top) + 1.0 + FixedToFloat64(p.offset_v);
  const double ph = FixedToFloat64(item->bounds.left) + 1.0 + FixedToFloat64(p.offset_h);
  const xtgeometryrec boxG = GeometryOf(*item);
  double bm[4] = {1, 0, 0, 1}, bt[2] = {0, 0};
  if (boxG.kind() != 0) {
    for (int i = 0; i < 4; ++i) bm[i] = FixedToFloat64(boxG.matrix(i));
    bt[0] = FixedToFloat64(boxG.tv());
    bt[1] = FixedToFloat64(boxG.th());
  }
  const double m[4] = {bm[0] * pm[0] + bm[1] * pm[2], bm[0] * pm[1] + bm[1] * pm[3], bm[2] * pm[0] + bm[3] * pm[2],
                       bm[2] * pm[1] + bm[3] * pm[3]};
  const double tv = bm[0] * pv + bm[1] * ph + bt[0];
  const double th = bm[2] * pv + bm[3] * ph + bt[1];
  xtgeometryrec& g = answers[box];
  g = xtgeometryrec{};
  byterec::Store<int16_t>(g.bytes.data(), xtgeometryrec::kKind, 1);
  for (int i = 0; i < 4; ++i) Put(g, xtgeometryrec::kMatrix + 4 * i, Float64ToFixed(m[i]));
  Put(g, xtgeometryrec::kTranslation, Float64ToFixed(tv));
  Put(g, xtgeometryrec::kTranslation + 4, Float64ToFixed(th));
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
  groups.implement<xtgeometry::GetPictureGeometry>(&GetPictureGeometry);
  groups.implement<xtgeometry::MapPoint>(&MapPoint);
}

}  // namespace host
