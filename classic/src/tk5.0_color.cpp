/*
 * Fills the colour popups, acts on the row picked in them, shows a colour in a text field and
 * draws the swatches. A popup has three command rows, a separator and then the colours in the
 * host's order; a pick is turned back into a colour id by walking that same order again. Rows and
 * fields are display lists with an owner entry holding a colour id and a kind, which
 * DrawSwatchProc uses to size and paint the swatch. Which item a colour applies to depends on the
 * pane index in G_CURSTATE.
 */
#include "classic/src/tk5.0_color.h"

#include "classic/MyLibrariesQ8/Q8_Legacy.h"
#include "classic/MyLibrariesQ8/Q8_Library_CommonFunctions.h"
#include "classic/src/tk5.0_functions.h"
#include "classic/src/tk5.0_globals.h"
#include "classic/src/tk5.0_pane_item.h"
#include "classic/src/tk5.0_pane_rules.h"
#include "classic/src/tk5.0_pane_text.h"
#include "classic/src/tk5.0_tabs.h"
#include "platform/carbon/QuickDraw.h"
#include "sdk/activation.h"
#include "sdk/calls/colours.h"
#include "sdk/calls/dialog_controls.h"
#include "sdk/calls/metalists.h"
#include "sdk/calls/story_text.h"
#include "sdk/glue/xtglue.h"
#include "sdk/metalist_draw.h"

namespace {

constexpr int32_t kColourDatabase = 0;
// Row 3 is the separator. Row 4 is the None row where a list has one, and otherwise the first
// colour.
constexpr int32_t kRowEditColours = 0, kRowNewColour = 1, kRowEditOne = 2, kRowNone = 4;
constexpr int32_t kTextColourItem = 3, kRulesColourItem = 7, kItemBoxColourItem = 3, kItemFrameColourItem = 13;
// The kind tells DrawSwatchProc how large the swatch is, and whether it is drawn at all.
constexpr int16_t kEntryField = 0, kEntryRow = 1, kEntryPlain = 2;

uint32_t Owner() { return XTIdValue(FourCC("KTQR")); }

// MyColorListGetRowColorID takes this list alone to have a None row, so LoadColorListToPopUp must
// be given withNone for it and for no other list; otherwise each pick lands one colour off.
bool IsItemBoxColourList(XDListID list) {
  return G_CURSTATE.paneIndex == pane::kItem && list == g_itemid_itemcolorlist;
}

// Applies a colour in the shown pane; the Text pane also redraws the current box's text after a new colour.
void ApplyColour(XDListID list, int16_t id, bool madeNow) {
  Str255 empty;
  pstr::Clear(empty);
  switch (G_CURSTATE.paneIndex) {
    case pane::kItem:
      ApplyItemChange(list == g_itemid_itemcolorlist ? kItemBoxColourItem : kItemFrameColourItem, empty, id);
      return;
    case pane::kRules:
      ApplyRulesChange(kRulesColourItem, empty, id);
      return;
    case pane::kText: {
      ApplyTextChange(kTextColourItem, empty, id);
      // Only a colour that has just been made goes on to the redraw; picking an existing one ends
      // here.
      if (!madeNow) return;
      boxid box = 0;
      XTCall<xtbox::GetCurrentBox>(&box);
      if (XTCall<xtinfo::IsTextBox>(box) == 0) return;
      XTTextHandle text = nullptr;
      // Only the story handle is wanted, so the selection's start, end and length are passed as
      // null.
      XTCall<xtgetsettext::GetSelection>(box, &text, static_cast<int32_t*>(nullptr), static_cast<int32_t*>(nullptr),
                                         static_cast<int32_t*>(nullptr));
      if (text != nullptr) XTCall<xttext::RedrawStory>(text, int32_t{0});
      return;
    }
    default:
      return;
  }
}

// The colour the shown pane's popup edits with its "Edit" row; false in a pane without one.
bool ColourOnShow(XDListID list, int16_t* id) {
  switch (G_CURSTATE.paneIndex) {
    case pane::kItem:
      *id = list == g_itemid_itemcolorlist ? G_CURSTATE.boxColor : G_CURSTATE.frameColor;
      return true;
    case pane::kRules:
      *id = G_CURSTATE.ruleColor;
      return true;
    case pane::kText:
      *id = G_CURSTATE.textColor;
      return true;
    default:
      return false;
  }
}

void AddSpacer(XDMetaList list, int32_t width) {
  XTCall<xtxmetalist::AddSpacerElement>(list, kMetaListGroup, int32_t{0}, width, int32_t{2});
}

void AddOwner(XDMetaList list, int16_t id, int16_t kind) {
  const xmlownerentry entry{id, kind};
  XTCall<xtxmetalist::AddOwnerEntry>(list, kMetaListGroup, Owner(), &entry, int32_t{4}, int32_t{2}, int32_t{0});
}

}  // namespace

bool ColorIsEditable(int16_t id) { return XTCall<xtcolor::IsColorEditable>(kColourDatabase, id, int32_t{100}) != 0; }

// The display list is made before the row, so a failure here adds no blank row to the popup.
void MyColorListAddRow(XDListID list, int16_t id, int32_t style, const Str255& name) {
  XDMetaList rowList = nullptr;
  if (XTCall<xtxmetalist::NewMetaList>(&rowList) != 0 || rowList == nullptr) return;
  int32_t row = -1;
  XTCall<xtxdctllst::AddRow>(list, listrow::kAtEnd, &row);
  AddOwner(rowList, id, kEntryRow);
  AddSpacer(rowList, 4);
  xml_inserttext(rowList, kMetaListGroup, int32_t{2}, style, 0, name);
  XTCall<xtxdctllst::SetRowDisplayList>(list, row, rowList);
}

void LoadColorListToPopUp(XDListID list, uint8_t withNone, int16_t current) {
  MyEmptyPopUp(list);
  Str255 text;
  GetQuarkString(text, 14);
  AddRowWithStringToList(list, text, metastyle::kCommandRow);
  GetQuarkString(text, 2);
  AddRowWithStringToList(list, text, metastyle::kCommandRow);
  GetQuarkString(text, 3);
  // These three ids stand for no single named colour, so the edit row then shows its bare word.
  // For a colour named Red the word is followed by 'Red' in quotes and three dots.
  const bool special = current == colourid::kEndOfList || current == colourid::kNone || current == colourid::kMixed;
  if (!special) {
    Str255 name;
    color_getstring(kColourDatabase, current, 0, name);
    // Every piece is cut at the 255 bytes a row holds: a long name loses its end, never overruns.
    pstr::Append(text, " '");
    pstr::Append(text, pstr::View(name));
    pstr::Append(text, "'...");
  }
  const int32_t editRow = AddRowWithStringToList(list, text, metastyle::kCommandRow);
  // The first two tests keep ids that are not colours from reaching the host's editable check;
  // None does go through it.
  if (current == colourid::kEndOfList || current == colourid::kMixed || !ColorIsEditable(current)) {
    XTCall<xtxdctllst::EnableRow>(list, editRow, int32_t{0});
  }
  XTCall<xtxdctllst::AddSeparator>(list, listrow::kAtEnd, int32_t{0});
  // The next free row after the three commands and the separator. It is counted by hand alongside
  // the rows added, because CheckRow needs the number, so a new row above must change this start
  // and the kRow constants too.
  int32_t row = 4;
  if (withNone != 0) {
    GetQuarkString(text, 7);
    MyColorListAddRow(list, colourid::kNone, metastyle::kNoneRow, text);
    if (current == colourid::kNone) XTCall<xtxdctllst::CheckRow>(list, row);
    ++row;
  }
  for (int16_t id = XTCall<xtcolor::FirstColor>(kColourDatabase, int32_t{0}); id != colourid::kEndOfList;
       id = XTCall<xtcolor::NextColor>(kColourDatabase, int32_t{0}, id), ++row) {
    Str255 name;
    color_getstring(kColourDatabase, id, 0, name);
    MyColorListAddRow(list, id, metastyle::kValueRow, name);
    if (id == current) XTCall<xtxdctllst::CheckRow>(list, row);
  }
}

// With a None row, row 4 is None and row 5 the first colour; without one, row 4 is already the
// first. A row before the colours or past their end gives id 1. The result is right only while the
// host's colours stand in the order they had when the popup was filled.
void MyColorListGetRowColorID(XDListID list, int32_t row, int16_t* id) {
  int32_t n = row - kRowNone;
  if (IsItemBoxColourList(list)) {
    if (row == kRowNone) {
      *id = colourid::kNone;
      return;
    }
    n = row - kRowNone - 1;
  }
  int16_t colour = XTCall<xtcolor::FirstColor>(kColourDatabase, int32_t{0});
  for (int32_t i = 0; i < n && colour != colourid::kEndOfList; ++i) {
    colour = XTCall<xtcolor::NextColor>(kColourDatabase, int32_t{0}, colour);
  }
  *id = n < 0 || colour == colourid::kEndOfList ? int16_t{1} : colour;
}

void HandleColorPopUpSelection(XDListID list, int32_t row) {
  switch (row) {
    case kRowEditColours:
      PerformMenuAction(3, 215);
      return;
    case kRowNewColour: {
      const int16_t made = XTCall<xtcolorlist::NewColorDialog>();
      // -1 means that no colour was made, so the pane keeps its current one.
      if (made == -1) return;
      ApplyColour(list, made, true);
      return;
    }
    case kRowEditOne: {
      int16_t shown = 0;
      // Editing leaves the pane's colour id as it is, so nothing is applied afterwards.
      if (ColourOnShow(list, &shown)) XTCall<xtcolorlist::EditColorDialog>(shown);
      return;
    }
    case 3:
      return;
    default:
      break;
  }
  // Rows 0 to 3 have all returned above, so this stops only negative rows.
  if (row < kRowNone) return;
  int16_t id = 1;
  MyColorListGetRowColorID(list, row, &id);
  ApplyColour(list, id, false);
}

// The field's existing display list is emptied and reused, and a new one is made only when there
// is none. If that fails, the field is left as it was.
void SetOneColorField(int32_t item, int16_t id) {
  XDMetaList current = nullptr;
  XTCall<xtxdctltxt::GetTextDisplayList>(item, &current);
  XDMetaList list = current;
  if (list != nullptr) {
    XTCall<xtxmetalist::EmptyMetaList>(list);
  } else if (XTCall<xtxmetalist::NewMetaList>(&list) != 0 || list == nullptr) {
    return;
  }
  Str255 text;
  pstr::Clear(text);
  int32_t style = metastyle::kFieldValue;
  if (id == colourid::kNone) {
    GetQuarkString(text, 7);
    AddOwner(list, colourid::kNone, kEntryField);
    style = metastyle::kFieldSpecial;
  } else if (id == colourid::kMixed) {
    GetQuarkString(text, 0);
    style = metastyle::kFieldSpecial;
  } else {
    color_getstring(kColourDatabase, id, 0, text);
    AddOwner(list, id, kEntryField);
  }
  AddSpacer(list, 2);
  xml_inserttext(list, kMetaListGroup, int32_t{2}, style, 0, text);
  XTCall<xtxdctltxt::SetTextDisplayList>(item, list);
}

void GetColorRGBValues(int16_t id, platform::carbon::RGBColor* rgb) {
  if (rgb == nullptr) return;
  xtcolorspec spec;
  xtcolorbuffer buffer;
  xtcolorspec converted;
  xtrgbcomponents c;
  // The conversion reads the spec and buffer that the first call fills, so it may run only after
  // that call has succeeded; the components are read only after both have.
  if (XTCall<xtcolor::GetColorSpec>(kColourDatabase, id, int32_t{1}, &spec, &buffer) == 0 &&
      XTCall<xtcx::ConvertColor>(&spec, &buffer, FourCC("QRGB"), FourCC("XDSP"), &converted, int32_t{0x10000},
                                 int32_t{0}) == 0) {
    XTCall<xtcc::GetRGBComponents>(FourCC("QRGB"), &converted, &c);
  }
  *rgb = platform::carbon::RGBColor{c.red, c.green, c.blue};
}

int32_t DrawSwatchProc(void* record, void*) {
  auto* r = static_cast<xmldrawrec*>(record);
  if (r == nullptr || r->rect == nullptr || r->entry == nullptr) return 0;
  // The id and kind written by AddOwner come back here, and the record's message selects measuring
  // or drawing.
  const xmlownerentry entry = *r->entry;
  switch (r->message) {
    case xmldrawmsg::kMeasure: {
      // An unknown kind keeps -1 and leaves the rectangle alone, yet the message still counts as
      // handled.
      int16_t width = -1, height = -1;
      if (entry.kind == kEntryPlain) width = 1, height = 16;
      if (entry.kind == kEntryRow) width = 25, height = 16;
      if (entry.kind == kEntryField) width = 14, height = 14;
      if (width >= 0) {
        // The size is laid off from the top left corner: a row swatch with its left edge at 10
        // gets its right edge at 35.
        r->rect->right = static_cast<int16_t>(r->rect->left + width);
        r->rect->bottom = static_cast<int16_t>(r->rect->top + height);
      }
      r->handled = 1;
      return 0;
    }
    case xmldrawmsg::kDraw: {
      const platform::carbon::Rect box{r->rect->top, r->rect->left, r->rect->bottom, r->rect->right};
      if (entry.kind == kEntryPlain) return 0;
      platform::carbon::RGBColor colour;
      GetColorRGBValues(entry.id, &colour);
      platform::carbon::RGBColor saved;
      // The foreground colour belongs to the whole drawing port, so it is saved here and put back
      // after the frame; without that, whatever is drawn next would come out black.
      platform::carbon::GetForeColor(&saved);
      // None is not filled, so only the black frame drawn below shows.
      if (entry.id != colourid::kNone) {
        platform::carbon::RGBForeColor(&colour);
        platform::carbon::PaintRect(&box);
      }
      const platform::carbon::RGBColor black{0, 0, 0};
      platform::carbon::RGBForeColor(&black);
      platform::carbon::FrameRect(&box);
      platform::carbon::RGBForeColor(&saved);
      r->handled = 1;
      return 0;
    }
    default:
      return 0;
  }
}
