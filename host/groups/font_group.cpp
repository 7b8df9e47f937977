// xtfont: the fonts a document uses and font ids by name, over the platform's font families.
#include "host/app/host_app.h"
#include "host/groups/all_groups.h"
#include "host/groups/host_handles.h"
#include "host/groups/host_strings.h"
#include "platform/carbon/Fonts.h"
#include "sdk/byte_record.h"
#include "sdk/calls/text_formatting.h"

namespace host {

namespace {

// One entry per character run of every story of the current layout's project, in story order: a font appears as
// often as runs use it.
XTHandle GetUsedFonts() {
  const model::Model& m = HostApp::Current()->model();
  const model::Layout* layout = m.CurrentLayout();
  std::vector<int16_t> fonts;
  if (layout != nullptr) {
    for (model::StoryId id : m.StoriesOfProject(layout->project)) {
      const model::Story* s = m.FindStory(id);
      if (s == nullptr) continue;
      s->format.chars.ForEach(0, s->length(), [&](int32_t, int32_t, const model::CharAttrs& a) {
        fonts.push_back(a.font);
      });
    }
  }
  XTHandle h = NewMemoryBlock(static_cast<int32_t>(fonts.size() * 4));
  if (h == nullptr) return nullptr;
  for (std::size_t i = 0; i < fonts.size(); ++i) byterec::Store<int16_t>(h->bytes.data(), i * 4, fonts[i]);
  return h;
}

XTResult FontIdByName(int16_t* id, QXStringRef name, int16_t, int32_t, uint8_t* found) {
  if (found != nullptr) *found = 0;
  if (id == nullptr || name == nullptr) return -50;
  std::string roman;
  if (!Utf16ToMacRoman(name->text, &roman)) return 0;
  const platform::carbon::FontFamily* f = platform::carbon::FindFontFamily(roman);
  if (f == nullptr) return 0;
  *id = f->id;
  if (found != nullptr) *found = 1;
  return 0;
}

}  // namespace

void RegisterFontCalls(GroupRegistry& groups) {
  groups.implement<xtfont::GetUsedFonts>(&GetUsedFonts);
  groups.implement<xtfont::FontIdByName>(&FontIdByName);
}

}  // namespace host
