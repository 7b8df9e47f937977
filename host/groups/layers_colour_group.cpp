// The Layers XTension's entries 20, 41 and 5 and the colour-management entry 5, registered in those XTensions'
// groups when the host carries them.
#include "host/app/host_app.h"
#include "host/groups/all_groups.h"
#include "host/groups/doc_refs.h"
#include "host/groups/host_strings.h"
#include "host/groups/picture_host.h"
#include "host/xtensions/other_xtensions.h"
#include "sdk/calls/classic_pictures.h"
#include "sdk/calls/layers_colour.h"

namespace host {

namespace {

HostApp& App() { return *HostApp::Current(); }

// GetBoxProfiles gives this name for every picture box, whichever picture it holds.
constexpr const char* kDefaultProfile = "sRGB IEC61966-2.1";

// On failure the caller's layer variable is left as it was, unlike the calls below, which clear
// their output first.
XTResult GetBoxLayer(boxid box, int16_t* layer) {
  if (layer == nullptr) return -50;
  const model::Item* item = App().model().FindItem(box);
  if (item == nullptr || App().profile().fails("layers 20")) return -50;
  *layer = static_cast<int16_t>(item->layer);
  return 0;
}

// Searches the layout's layers by id. The output is null on failure; on success it is a new host
// string that stays live until released.
XTResult GetLayerName(int32_t docValue, int16_t layerId, QXStringRef* name) {
  if (name == nullptr) return -50;
  *name = nullptr;
  const model::Layout* layout = LayoutOfDocValue(docValue);
  if (layout == nullptr || App().profile().fails("layers 41")) return -50;
  for (const model::Layer& layer : layout->layers) {
    if (layer.id == layerId) {
      *name = MakeHostString(Utf8ToUtf16(layer.name));
      return 0;
    }
  }
  return -50;
}

// The record is cleared before the item is tested, so a missing item or one that is not a picture
// leaves no old string references in it.
XTResult GetBoxProfiles(boxid box, cmprofilerec* rec) {
  if (rec == nullptr) return -50;
  *rec = cmprofilerec{};
  const model::Item* item = App().model().FindItem(box);
  if (item == nullptr || !IsPictureItem(*item) || App().profile().fails("colour 5")) return -50;
  rec->firstName = MakeHostString(Utf8ToUtf16(kDefaultProfile));
  rec->secondName = MakeHostString(u"");
  return 0;
}

}  // namespace

// Reads the current app's list of other XTensions, so both must be in place before this runs. The
// calls go into the group id each XTension was given, and an XTension that is not found gets none.
void RegisterLayersAndColourCalls(GroupRegistry& groups) {
  const HostApp* app = HostApp::Current();
  if (app == nullptr) return;
  if (const OtherXTension* x = app->otherXTensions().find("QLYI")) {
    groups.implementIn<layersxt::GetBoxLayer>(x->baseGroupId, &GetBoxLayer);
    groups.implementIn<layersxt::GetLayerName>(x->baseGroupId, &GetLayerName);
    // The classic builds ask for the same name under entry 5.
    groups.implementIn<layersxt::GetLayerNameClassic>(x->baseGroupId, &GetLayerName);
  }
  if (const OtherXTension* x = app->otherXTensions().find("XCLU")) {
    groups.implementIn<colourxt::GetBoxProfiles>(x->baseGroupId, &GetBoxProfiles);
  }
}

}  // namespace host
