/*
 * Takes a snapshot of the host's current project, document, tool and item into G_DOCSTATUS and
 * reduces the selection to one status code. GetDocStatus clears the per-item flags, reads the
 * document's facts and calls StatusOfBox, which deals with tables and groups first and leaves a
 * single item to StatusOfRecord. The order of the tests decides the code, since one box can
 * satisfy several of them. The Status functions then sort codes into the sets that callers test.
 */
#include "modern/DocStatus.h"

#include "modern/HostWrappers.h"
#include "modern/PlatformString.h"
#include "modern/TableHelpers.h"
#include "sdk/box_record.h"
#include "sdk/calls/application.h"
#include "sdk/calls/documents.h"
#include "sdk/calls/items.h"
#include "sdk/calls/other_xtensions.h"
#include "sdk/glue/xtglue.h"
#include "sdk/host_version.h"

DocStatusRecord G_DOCSTATUS;

bool StatusShowsTextTab(DocStatusCode code) {
  return code == DocStatusCode::kTextLineContentTool || code == DocStatusCode::kTextBoxContentTool ||
         code == DocStatusCode::kTableCellText;
}

bool StatusShowsPictureTab(DocStatusCode code) {
  return code == DocStatusCode::kPictureContentTool || code == DocStatusCode::kPictureItemTool ||
         code == DocStatusCode::kTableCellPicture;
}

bool StatusHasItemGeometry(DocStatusCode code) {
  return code == DocStatusCode::kTextBoxContentTool || code == DocStatusCode::kTextBoxItemTool ||
         code == DocStatusCode::kPictureContentTool || code == DocStatusCode::kPictureItemTool ||
         code == DocStatusCode::kOtherBox;
}

bool StatusIsTable(DocStatusCode code) {
  const int16_t v = StatusValue(code);
  // The range stops at 17, so kTableFlag3 (18) does not count as a table here.
  return v >= 11 && v <= 17;
}

namespace {

bool ToolCounted(uint8_t tool) { return tool == kToolItem || tool == kToolTextContent || tool == kToolPictureContent; }

DocStatusCode StatusOfRecord(DocStatusRecord& s) {
  BOX* rec = XTCall<xtxtbox::CopyBox>(int32_t{0}, s.curBox, int32_t{0});
  if (rec == nullptr) return DocStatusCode::kNoItem;
  const BoxView view(*rec, kBoxLayout);
  const bool line = boxshape::IsLineLike(view.shape());
  const uint8_t content = view.content();
  // Shape and content are read out before this, because the copy is gone afterwards.
  disposextbox(rec, 1);
  s.lineShape = line ? 1 : 0;
  const bool inTable = s.inTable != 0;
  if (content == boxcontent::kPicture) {
    // Either content tool will do for a picture, so in a table tool 16 gives kTableCellPicture,
    // while the item tool gives kPictureItemTool even there.
    if (s.tool == kToolTextContent || s.tool == kToolPictureContent) {
      return inTable ? DocStatusCode::kTableCellPicture : DocStatusCode::kPictureContentTool;
    }
    return DocStatusCode::kPictureItemTool;
  }
  if (content == boxcontent::kText) {
    // Text is stricter than pictures: with the picture content tool, a text box gets the item-tool
    // code, in a table or not.
    if (s.tool == kToolTextContent) {
      if (line) return DocStatusCode::kTextLineContentTool;
      return inTable ? DocStatusCode::kTableCellText : DocStatusCode::kTextBoxContentTool;
    }
    return line ? DocStatusCode::kTextLineItemTool : DocStatusCode::kTextBoxItemTool;
  }
  if (line) return DocStatusCode::kOtherLine;
  return inTable ? DocStatusCode::kTableCellOther : DocStatusCode::kOtherBox;
}

// Steps 5 to 10: the status of the current box.
DocStatusCode StatusOfBox(DocStatusRecord& s) {
  if (s.curBox <= 0 || !ToolCounted(s.tool)) return DocStatusCode::kNoItem;

  uint8_t flag = 0;
  // On a failed call the flag keeps the 0 that GetDocStatus gave it, so the item counts as not
  // being a table.
  if (XTCall<tablext::IsTableItem>(s.curBox, &flag) == 0) s.isTable = flag;
  flag = 0;
  if (XTCall<tablext::IsInTable>(s.curBox, &flag) == 0) s.inTable = flag;
  flag = 0;
  if (XTCall<tablext::GetThirdFlag>(s.curBox, &flag) == 0) s.tableFlag3 = flag;
  if (s.tableFlag3 != 0) return DocStatusCode::kTableFlag3;

  if (s.inTable != 0) {
    boxid table = 0;
    XTCall<tablext::GetTableOfItem>(s.curBox, &table);
    // Stored before the cell helpers are called, since they take no argument and tableBox is the
    // table they work on. GetDocStatus does not reset it, so outside a table it can still hold an
    // earlier one.
    s.tableBox = table;
    if (IsCellHilitedState()) {
      if (AreHilitedCellAllText()) return DocStatusCode::kTableCellsAllText;
      if (AreHilitedCellAllPict()) return DocStatusCode::kTableCellsAllPicture;
      return DocStatusCode::kTableCellsMixed;
    }
  } else if (s.isTable != 0 && s.tool == kToolItem) {
    s.tableBox = s.curBox;
    return DocStatusCode::kTableAsItem;
  }

  // Only the low byte of the answer counts: 0x0100 would read as no.
  if ((XTCall<xtinfo::IsGroupOrSelection>(s.curBox) & 0xFF) != 0) return DocStatusCode::kSeveralItems;
  return StatusOfRecord(s);
}

}  // namespace

void GetDocStatus() {
  DocStatusRecord& s = G_DOCSTATUS;

  int32_t project = -1;
  if (XTCall<xtproject::GetCurProjectID>(&project) != 0) project = -1;
  int16_t doc = -1;
  doc = XTCall<xtdoc::GetCurDocID>();
  // Must compare before the new ids are stored below. The flag is only ever set here, so a change
  // stays visible over several refreshes until a reader clears it.
  if (project != s.projectID || doc != s.docID) s.changed = 1;
  s.mastersShown = 0;
  s.lineShape = 0;
  s.inTable = 0;
  s.isTable = 0;
  s.tableFlag3 = 0;
  s.projectID = project;
  s.docID = doc;

  const int32_t docValue = XTCall<xtdoc::GetDocValue>(doc);
  DocRef ref = nullptr;
  XTCall<xtdoc::GetDocRef>(docValue, &ref);
  s.curBox = XTCall<xtdoc::GetCurBox>(ref);
  s.tool = XTCall<xtapplication::GetToolMode>();

  // Without a document the names, page and units keep the values of the previous snapshot; readers
  // must check the status first.
  if (doc < 0) {
    s.status = DocStatusCode::kNoDocument;
    return;
  }

  uint8_t masters = 0;
  if (XTGetShowMaster(docValue, &masters) == 0) s.mastersShown = masters;
  s.layoutName = TakePlatformString(XTCall<xtproject::GetLayoutName>(docValue), kUnknownLayoutName);
  s.projectName = project != -1 ? TakePlatformString(XTCall<xtproject::GetProjectName>(project), kUnknownProjectName)
                                : std::string(kUnknownProjectName);
  int16_t page = 0;
  // The page, like the units below, is overwritten only on success, so a failed call leaves the
  // last known value.
  if (XTGetCurPage(docValue, &page) == 0) s.page = page;
  uint8_t h = 0;
  uint8_t v = 0;
  if (XTCall<xtprefs::GetDocHVMeasure>(docValue, &h, &v) == 0) {
    s.hUnit = h;
    s.vUnit = v;
  }

  s.status = StatusOfBox(s);
}
