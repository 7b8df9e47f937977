#include "modern/ItemSearch.h"

#include "modern/DocStatus.h"
#include "modern/HostWrappers.h"
#include "modern/PictureInfo.h"
#include "modern/ShadowAndReflow.h"
#include "sdk/byte_record.h"
#include "sdk/calls/box_facts.h"
#include "sdk/calls/item_walk.h"
#include "sdk/calls/items.h"
#include "sdk/calls/layout_facts.h"
#include "sdk/calls/memory.h"
#include "sdk/calls/menus.h"
#include "sdk/calls/pictures.h"
#include "sdk/calls/story_text.h"
#include "sdk/fourcc.h"
#include "sdk/glue/xtglue.h"
#include "sdk/host_version.h"

FindStatusRecord G_FINDSTATUS;

namespace {

// The first master spread the user can fill; 1 and 2 are the host's empty built-in masters.
constexpr int16_t kFirstMasterPage = 3;
constexpr int16_t kFirstDocumentPage = 1;
// Page value +6 of a box page record from which the item lies on the pasteboard and +4 names its page.
constexpr int16_t kPasteboardPage = 2001;
// Bit 0x10 of the record's byte 4: the item's printout is suppressed.
constexpr uint16_t kItemPrintSuppressed = 0x0010;
// Bit 10 of the picture flag word: the picture's printout is suppressed.
constexpr uint16_t kPicturePrintSuppressed = 0x0400;

int32_t CurrentDocValue() { return XTCall<xtdoc::GetDocValue>(G_DOCSTATUS.docID); }

int16_t FirstSearchPage(bool mastersShown) { return mastersShown ? kFirstMasterPage : kFirstDocumentPage; }

// The last page of the walk as the document has it now; 0 when the host gives none.
int16_t LastSearchPage(int32_t docValue, bool mastersShown) {
  int16_t last = 0;
  const XTResult r = mastersShown ? XTCall<xtmaster::GetLastMasterSpread>(docValue, &last)
                                  : XTCall<xtpage::CountPages>(docValue, &last);
  return r == 0 ? last : 0;
}

// The box's page record; all zero (on no page the walk names) when the host gives none.
pagenumdata BoxPage(boxid box) {
  pagenumdata page{};
  if (XTCall<xtxtbox::GetBoxPage>(box, int32_t{0}, &page) != 0) return pagenumdata{};
  return page;
}

bool OnPasteboard(const pagenumdata& page) { return page.page >= kPasteboardPage; }

bool IsOnPage(const pagenumdata& record, int16_t page) {
  return record.page == page || (OnPasteboard(record) && record.pageAlt == page);
}

// The last line record of the box's composed lines says the text overflows; no lines, no overflow.
bool TextOverflows(boxid box) {
  XTHandle lines = XTCall<xtmemory::NewHandle>(int32_t{0});
  if (lines == nullptr) return false;
  int32_t first = 0;
  fixedpoint origin{};
  bool overflows = false;
  if (xtgetlos(&box, &first, int16_t{0}, &origin, lines) == 0) {
    const int32_t count = XTCall<xtmemory::GetHandleSize>(lines) / losrec::kSize;
    const uint8_t* data = XTCall<xtmemory::HandleData>(lines);
    if (count > 0 && data != nullptr) {
      const auto end = static_cast<std::size_t>(count - 1) * losrec::kSize;
      overflows = byterec::Load<int32_t>(data, end + losrec::kFit) == losrec::kOverflow;
    }
  }
  XTCall<xtmemory::DisposeHandle>(lines);
  return overflows;
}

bool TextIsEmpty(boxid box) {
  XTTextHandle text = nullptr;
  int32_t start = 0;
  int32_t end = 0;
  int32_t length = -1;
  if (XTCall<xtgetsettext::GetSelection>(box, &text, &start, &end, &length) != 0) return false;
  return length == 0;
}

bool TextBoxMatches(boxid box, BOX& record, int64_t row) {
  switch (static_cast<TextCondition>(row)) {
    case TextCondition::kOverflow:
      return TextOverflows(box);
    case TextCondition::kSuppressedOutput:
      return (BoxView(record, kBoxLayout).itemFlags() & kItemPrintSuppressed) != 0;
    case TextCondition::kEmpty:
      return TextIsEmpty(box);
    case TextCondition::kOnPasteboard:
      return OnPasteboard(BoxPage(box));
  }
  return false;
}

bool PictureStatusIs(boxid box, int16_t wanted) {
  int16_t status = -1;
  if (XTCall<xtpicture::GetPictureStatus>(box, int16_t{1}, &status) != 0) return false;
  return status == wanted;
}

bool PictureColorSpaceIs(boxid box, FourCC wanted) {
  XTPictureRef picture = nullptr;
  if (XTCall<xtpicture::GetPictureRef>(box, &picture) != 0 || picture == nullptr) return false;
  FourCC code;
  if (XTCall<xtpicture::GetColorSpace>(picture, &code) != 0) return false;
  return code == wanted;
}

bool PictureBoxMatches(boxid box, BOX& record, int64_t row) {
  switch (static_cast<PictureCondition>(row)) {
    case PictureCondition::kSuppressedOutput:
      return (BoxView(record, kBoxLayout).itemFlags() & kItemPrintSuppressed) != 0;
    case PictureCondition::kEmptyBox:
      return IsEmptyPictureBox(&record);
    case PictureCondition::kSuppressedPicture:
      return (BoxView(record, kBoxLayout).pictFlags() & kPicturePrintSuppressed) != 0;
    case PictureCondition::kModified:
      return PictureStatusIs(box, picstatus::kModified);
    case PictureCondition::kMissing:
      return PictureStatusIs(box, picstatus::kMissing);
    case PictureCondition::kRGB:
      return PictureColorSpaceIs(box, FourCC("QRGB"));
    case PictureCondition::kCMYK:
      return PictureColorSpaceIs(box, FourCC("QCMK"));
    case PictureCondition::kOnPasteboard:
      return OnPasteboard(BoxPage(box));
  }
  return false;
}

// Shows the found item: the host selects it, goes to its page and refreshes its menus and palettes.
void ShowFoundItem(boxid box) {
  gotobox(box);
  XTCall<xtbox::PrepareBox>(box);
  XTCall<xtmenu::RefreshMenus>(int32_t{1});
}

// The spread the walk names for the current page.
int16_t SpreadToWalk(int32_t docValue, int16_t page, bool mastersShown) {
  if (mastersShown) return page;
  pagenumdata record{};
  XTGetPageNumData(docValue, page, int16_t{0}, &record);
  return record.spread;
}

}  // namespace

void StartNewItemSearch() {
  GetDocStatus();
  G_DOCSTATUS.changed = 0;
  const bool masters = G_DOCSTATUS.mastersShown != 0;
  G_FINDSTATUS.firstPage = FirstSearchPage(masters);
  G_FINDSTATUS.lastPage = LastSearchPage(CurrentDocValue(), masters);
  G_FINDSTATUS.curPage = G_FINDSTATUS.firstPage;
  G_FINDSTATUS.box = kStartOfPage;
}

bool ItemMatchesSearch(boxid box, BOX& record, const ItemSearchSettings& settings, int16_t page, bool mastersShown) {
  const BoxView view(record, kBoxLayout);
  if (boxshape::IsLineLike(view.shape())) return false;
  const bool tableMember = view.content() == boxcontent::kTable || view.tableLink() != 0;
  if (!settings.includeTableCells && view.isTablePart() && tableMember) return false;
  if (settings.what == kFindPictures) {
    if (view.content() != boxcontent::kPicture || BoxIsShadowBox(box)) return false;
  } else if (settings.what == kFindTextBoxes) {
    if (view.content() != boxcontent::kText) return false;
  }
  if (!mastersShown && !IsOnPage(BoxPage(box), page)) return false;
  if (settings.what == kFindPictures) return PictureBoxMatches(box, record, settings.pictureRow);
  return TextBoxMatches(box, record, settings.textRow);
}

bool FindNextItem(const ItemSearchSettings& settings, const std::function<void()>& newSearch) {
  GetDocStatus();
  if (G_DOCSTATUS.changed != 0) newSearch();
  if (G_FINDSTATUS.box != kStartOfPage && XTCall<xtbox::IsValidBox>(G_FINDSTATUS.box) == 0) newSearch();

  const int32_t docValue = CurrentDocValue();
  const bool masters = G_DOCSTATUS.mastersShown != 0;
  // The pages as the document has them now, so that pages deleted since the search began are never walked.
  G_FINDSTATUS.lastPage = LastSearchPage(docValue, masters);
  if (G_FINDSTATUS.curPage < FirstSearchPage(masters) || G_FINDSTATUS.curPage > G_FINDSTATUS.lastPage) newSearch();

  while (G_FINDSTATUS.curPage <= G_FINDSTATUS.lastPage) {
    const int16_t page = G_FINDSTATUS.curPage;
    boxid item = 0;
    if (G_FINDSTATUS.box == kStartOfPage) {
      XTCall<xtbox::FirstBoxOfSpread>(docValue, SpreadToWalk(docValue, page, masters), int32_t{0}, &item);
    } else {
      item = XTCall<xtbox::NextBoxInSpread>(G_FINDSTATUS.box, int32_t{0});
    }
    for (; item > 0; item = XTCall<xtbox::NextBoxInSpread>(item, int32_t{0})) {
      G_FINDSTATUS.box = item;
      BOX* record = XTCall<xtxtbox::CopyBox>(int32_t{0}, item, int32_t{0});
      if (record == nullptr) continue;
      const bool match = ItemMatchesSearch(item, *record, settings, page, masters);
      disposextbox(record, 1);
      if (match) {
        ShowFoundItem(item);
        return true;
      }
    }
    G_FINDSTATUS.box = kStartOfPage;
    G_FINDSTATUS.curPage = static_cast<int16_t>(page + 1);
  }
  return false;
}
