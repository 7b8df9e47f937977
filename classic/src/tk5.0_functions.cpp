#include "classic/src/tk5.0_functions.h"

#include <algorithm>

#include "classic/src/tk5.0_build.h"
#include "classic/src/tk5.0_globals.h"
#include "common/TableCells.h"
#include "sdk/box_record.h"
#include "sdk/byte_record.h"
#include "sdk/calls/application.h"
#include "sdk/calls/box_fitting.h"
#include "sdk/calls/documents.h"
#include "sdk/calls/items.h"
#include "sdk/calls/memory.h"
#include "sdk/calls/other_xtensions.h"
#include "sdk/calls/story_text.h"
#include "sdk/glue/xtglue.h"

namespace {

constexpr uint8_t kItemTool = 0;
constexpr uint8_t kContentTool = 1;
constexpr uint8_t kPictureMode = 16;
constexpr uint8_t kNoContent = 0;

DocRef RefOfDocument(int16_t doc) {
  DocRef ref = nullptr;
  XTCall<xtdoc::GetDocRef>(XTCall<xtdoc::GetDocValue>(doc), &ref);
  return ref;
}

int16_t CurrentPage(int16_t doc) {
  int16_t page = 0;
  const XTResult r = XTCall<xtdoc::GetCurPage>(RefOfDocument(doc), &page);
  if constexpr (build::kHost9) XTCall<xtutility::PassDocResult>(r);
  return page;
}

// Every listed hilited cell of the table box holds `content`; stops at the first that does not.
uint8_t HilitedCellsAre(uint8_t content) {
  XTHandle cells = XTCall<xtmemory::NewHandle>(int32_t{0});
  if (cells == nullptr) return 1;
  int16_t count = 0;
  uint8_t all = 1;
  if (XTCall<tablext32::GetHilitedCells>(G_DOCSTATUS.tableBox, &count, cells) == 0) {
    // The count is trusted only as far as the block holds 4-byte cell ids.
    const int32_t held = XTCall<xtmemory::GetHandleSize>(cells) / static_cast<int32_t>(sizeof(int32_t));
    const int32_t n = std::min<int32_t>(std::max<int16_t>(count, 0), held);
    for (int32_t i = 0; i < n && all != 0; ++i) {
      const uint8_t* ids = XTCall<xtmemory::HandleData>(cells);
      if (ids == nullptr) break;
      const int32_t cell = byterec::Load<int32_t>(ids, static_cast<std::size_t>(i) * sizeof(int32_t));
      BOX* rec = XTCall<xtxtbox::CopyBox>(int32_t{0}, boxid{cell}, int32_t{0});
      if (rec == nullptr) {
        all = 0;
        break;
      }
      all = BoxView(*rec, kBoxLayout).content() == content ? 1 : 0;
      XTCall<xtxtbox::DisposeBox>(rec, int16_t{1});
    }
  }
  XTCall<xtmemory::DisposeHandle>(cells);
  return all;
}

// Step 10: the code from the box record's shape and content.
int16_t ContextOfRecord(DocStatus& s) {
  BOX* rec = XTCall<xtxtbox::CopyBox>(int32_t{0}, boxid{s.box}, int32_t{0});
  // The box went away since the host named it: as if nothing were selected.
  if (rec == nullptr) return context::kNoBox;
  const BoxView view(*rec, kBoxLayout);
  s.lineShape = boxshape::IsLineLike(view.shape()) ? 1 : 0;
  const uint8_t content = view.content();
  XTCall<xtxtbox::DisposeBox>(rec, int16_t{1});
  const bool line = s.lineShape != 0;
  const bool inTable = s.inTable != 0;
  if (content == boxcontent::kText) {
    if (s.tool == kContentTool) {
      if (line) return context::kTextPathContent;
      return inTable ? context::kTableText : context::kTextBoxContent;
    }
    return line ? context::kTextPathItem : context::kTextBoxItem;
  }
  if (content == boxcontent::kPicture) {
    if (s.tool == kContentTool || s.tool == kPictureMode) {
      return inTable ? context::kTablePicture : context::kPictureContent;
    }
    return context::kPictureItem;
  }
  if (line) return context::kLine;
  return inTable ? context::kTableOther : context::kOtherBox;
}

// Steps 5 to 10.
int16_t ContextOfSelection(DocStatus& s) {
  if (s.box <= 0 || (s.tool >= 2 && s.tool != kPictureMode)) return context::kNoBox;

  s.webFormKind = XTCall<webformsxt::GetWebFormKind>(s.box);
  if (s.webFormKind != 0) return context::kWebForm;

  uint8_t flag = 0;
  if (XTCall<tablext32::IsTableItem>(s.box, &flag) == 0) s.isTable = flag;
  flag = 0;
  if (XTCall<tablext32::IsInTable>(s.box, &flag) == 0) s.inTable = flag;
  flag = 0;
  if (XTCall<tablext32::GetThirdFlag>(s.box, &flag) == 0) s.tableFlag3 = flag;
  if (s.tableFlag3 != 0) return context::kTableFlag3;

  if (s.inTable != 0) {
    int32_t table = 0;
    if (XTCall<tablext32::GetTableOfItem>(s.box, &table) == 0) s.tableBox = table;
    if (IsCellHilitedState(s.tableBox)) {
      if (AreHilitedCellAllText()) return context::kCellsAllText;
      if (AreHilitedCellAllPict()) return context::kCellsAllPicture;
      return context::kCellsMixed;
    }
  } else if (s.isTable != 0 && s.tool == kItemTool) {
    s.tableBox = s.box;
    return context::kTableAsItem;
  }

  if ((XTCall<xtinfo::IsGroupOrSelection>(boxid{s.box}) & 0xFF) != 0) return context::kSeveralItems;
  return ContextOfRecord(s);
}

}  // namespace

uint8_t AreHilitedCellAllText() { return HilitedCellsAre(boxcontent::kText); }
uint8_t AreHilitedCellAllPict() { return HilitedCellsAre(boxcontent::kPicture); }
uint8_t AreHilitedCellAllNoneContent() { return HilitedCellsAre(kNoContent); }

int16_t GetDocStatus() {
  DocStatus& s = G_DOCSTATUS;
  int32_t project = -1;
  if (XTCall<xtproject::GetCurProjectID>(&project) != 0) project = -1;
  const int16_t doc = XTCall<xtdoc::GetCurDocID>();
  if (project != s.projectID || doc != s.docID) s.docChanged = 1;

  s.mastersShown = 0;
  s.lineShape = 0;
  s.inTable = 0;
  s.isTable = 0;
  s.tableFlag3 = 0;
  s.webFormKind = 0;
  s.projectID = project;
  s.docID = doc;

  if (doc < 0) {
    // No document: nothing else is asked.
    s.box = 0;
    s.docWindow = 0;
    s.context = context::kNoDocument;
    return 0;
  }
  boxid box = 0;
  if (XTCall<xtbox::GetCurrentBox>(&box) != 0) box = 0;
  s.box = static_cast<int32_t>(box);
  s.tool = XTCall<xtapplication::GetToolMode>();
  int16_t window = 0;
  if (XTCall<xtdoc::GetCurrentDocument>(&window) == 0) s.docWindow = window;
  uint8_t masters = 0;
  if (XTCall<xtdocdisplay::GetShowMaster>(RefOfDocument(doc), &masters) == 0) s.mastersShown = masters;
  s.page = CurrentPage(doc);
  s.context = ContextOfSelection(s);
  return 0;
}
