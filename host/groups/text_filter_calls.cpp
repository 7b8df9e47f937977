// xtfilter: the text filters of the text export ("XPress Tags" 'QXPT', then RTF 'QRTF') and the export of a story's
// selection through the RTF filter. A profile failing "xtfilter QRTF" carries no RTF filter; failing
// "xtfilter 5266" makes the export write nothing.
#include <algorithm>
#include <fstream>

#include "host/app/host_app.h"
#include "host/groups/all_groups.h"
#include "host/model/model.h"
#include "platform/cocoa/AttributedText.h"
#include "sdk/calls/text_export.h"

struct XTTextFilterRec {
  char code[4];
};

namespace host {

std::string PathOfURI(XTURI uri);

namespace {

XTTextFilterRec g_filters[] = {{{'Q', 'X', 'P', 'T'}}, {{'Q', 'R', 'T', 'F'}}};

bool Carried(const XTTextFilterRec& f) {
  return !(f.code[1] == 'R' && HostApp::Current()->profile().fails("xtfilter QRTF"));
}

XTTextFilter FromIndex(std::size_t i) {
  for (; i < std::size(g_filters); ++i) {
    if (Carried(g_filters[i])) return &g_filters[i];
  }
  return nullptr;
}

XTResult FirstTextFilter(int32_t, XTTextFilter* out) {
  if (out == nullptr) return -50;
  *out = FromIndex(0);
  return *out != nullptr ? 0 : -1;
}

XTResult NextTextFilter(int32_t, XTTextFilter* filter) {
  if (filter == nullptr || *filter == nullptr) return -50;
  *filter = FromIndex(static_cast<std::size_t>(*filter - g_filters) + 1);
  return *filter != nullptr ? 0 : -1;
}

XTResult GetTextFilterInfo(XTTextFilter filter, uint8_t* code, int32_t* kind, int32_t* flags, int32_t, int32_t) {
  if (filter == nullptr) return -50;
  if (code != nullptr) std::copy(filter->code, filter->code + 4, code);
  if (kind != nullptr) *kind = 0;
  if (flags != nullptr) *flags = 0;
  return 0;
}

XTResult ExportText(XTURI uri, int32_t, int32_t, boxid box, XTTextFilter filter) {
  HostApp& app = *HostApp::Current();
  app.noteCall("xtfilter 5266");
  const model::Story* story = app.model().StoryOf(box);
  if (story == nullptr || filter == nullptr || filter->code[1] != 'R' || app.profile().fails("xtfilter 5266")) {
    return -50;
  }
  const std::string path = PathOfURI(uri);
  if (path.empty()) return -50;
  platform::cocoa::AttributedText styled;
  const int32_t start = std::clamp(story->sel_start, 0, story->length());
  const int32_t end = std::clamp(story->sel_end, start, story->length());
  styled.text.assign(story->text, static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
  // Sizes from the first one that is not 12 pt on: a shorter list means 12 pt for the rest.
  story->format.chars.ForEach(start, end, [&](int32_t from, int32_t to, const model::CharAttrs& attrs) {
    const double size = FixedToFloat64(attrs.size);
    if (styled.sizes.empty() && size == 12.0) return;
    styled.sizes.resize(static_cast<std::size_t>(from - start), 12.0);
    styled.sizes.resize(static_cast<std::size_t>(to - start), size);
  });
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << styled.rtf();
  return out.good() ? 0 : -36;
}

}  // namespace

void RegisterTextFilterCalls(GroupRegistry& groups) {
  groups.implement<xtfilter::FirstTextFilter>(&FirstTextFilter);
  groups.implement<xtfilter::NextTextFilter>(&NextTextFilter);
  groups.implement<xtfilter::GetTextFilterInfo>(&GetTextFilterInfo);
  groups.implement<xtfilter::ExportText>(&ExportText);
}

}  // namespace host
