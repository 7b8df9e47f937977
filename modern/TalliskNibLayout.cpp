/*
 * Places the views of the palette and its three small windows from tables of coordinates.
 * LayOutTalliskNibWindow picks a table by the window's title; Apply then walks its panels, finds
 * each container and sets the frame of each slot's view. The views must exist already: only
 * captions marked "=" are made here, so a second pass over the same window would add them twice. A
 * container or view that is not found is skipped silently.
 */
#include "modern/TalliskNibLayout.h"

#include <string>
#include <string_view>
#include <vector>

#include "modern/NibViews.h"
#include "platform/cocoa/TabView.h"
#include "platform/cocoa/WindowGeometry.h"

using namespace platform::cocoa;

namespace {

// One view of a container, placed from the container's top left (y downwards, as a person reads the nib). `what`
// is an outlet name, "<OUTLET" for the caption without outlet just before that view, or "=TEXT" for a caption the
// layout adds.
struct Slot {
  // An owning string, because Facts puts "<" in front of outlet names at run time.
  std::string what;
  double x, top, width, height;
};

// The views of one container: "" the window's content view, "tab:ID" the view of a tab item, else an outlet name.
struct Panel {
  const char* container;
  std::vector<Slot> slots;
};

// Common heights. kPopUp also serves the push buttons and the segmented control, and kLabel is
// also the line step of the fact lists, so changing it moves whole columns.
constexpr double kPopUp = 22;
constexpr double kLabel = 16;
constexpr double kCheck = 18;

// Facts one a line, each after the caption the nib gives it.
void Facts(std::vector<Slot>& slots, double top, double captionWidth, std::initializer_list<const char*> outlets) {
  for (const char* outlet : outlets) {
    // The caption starts at 8 and the value 2 after the caption's end. The value's width shrinks
    // as the caption grows, so its right edge stays at 258: a caption width of 84 puts the value
    // at 94 with width 164.
    slots.push_back({std::string("<") + outlet, 8, top, captionWidth, kLabel});
    slots.push_back({outlet, 10 + captionWidth, top, 248 - captionWidth, kLabel});
    top += kLabel;
  }
}

// Order matters: a container's height is read when its panel is applied, so the panel that sizes a
// container must come before the panel that fills it. The tab view is sized first, then each tab's
// background views, then their contents.
const std::vector<Panel>& PalettePanels() {
  static const std::vector<Panel> panels = [] {
    std::vector<Panel> p;
    // Both views end at x 278 (258 + 20 and 4 + 274), which keeps the button flush with the tab
    // view's right edge.
    p.push_back({"", {{"minimizePaletteButton", 258, 2, 20, 18}, {"tabControl", 4, 22, 274, 438}}});

    // The message lies inside the area of the background view, so the two share this space.
    p.push_back({"tab:text", {{"textPanelBackgroundView", 0, 0, 266, 408}, {"noTextTextField", 8, 180, 250, kLabel}}});
    // Contents run from x 8 to 258. Paired controls are 121 wide with a gap of 8: the first covers
    // 8 to 129, the second 137 to 258.
    p.push_back({"textPanelBackgroundView",
                 {{"countTitleTextField", 8, 11, 60, kLabel},
                  {"countTypeSegmentedControl", 70, 8, 188, kPopUp},
                  {"characterCountTitleTextField", 16, 36, 110, kLabel},
                  {"characterCountTextField", 130, 36, 128, kLabel},
                  {"wordCountTitleTextField", 16, 52, 110, kLabel},
                  {"wordCountTextField", 130, 52, 128, kLabel},
                  {"paragraphCountTitleTextField", 16, 68, 110, kLabel},
                  {"paragraphCountTextField", 130, 68, 128, kLabel},
                  {"linesCountTitleTextField", 16, 84, 110, kLabel},
                  {"linesCountTextField", 130, 84, 128, kLabel},
                  {"layoutTextCountButton", 8, 106, 121, kPopUp},
                  {"projectTextCountButton", 137, 106, 121, kPopUp},
                  {"includeSpacesButton", 16, 132, 242, kCheck},
                  {"includeReturnsButton", 16, 150, 242, kCheck},
                  {"=Case", 8, 180, 250, kLabel},
                  {"caseTypePopUp", 8, 196, 250, kPopUp},
                  {"=Box tools", 8, 224, 250, kLabel},
                  {"toolPopUp", 8, 240, 250, kPopUp},
                  {"=Insert", 8, 268, 250, kLabel},
                  {"insertPopUp", 8, 284, 250, kPopUp},
                  {"=Export", 8, 312, 250, kLabel},
                  {"exportTypePopUp", 8, 328, 121, kPopUp},
                  {"exportFormatPopUp", 137, 328, 121, kPopUp},
                  {"openExportedFileButton", 16, 358, 150, kCheck},
                  {"exportTextButton", 178, 356, 80, kPopUp}}});

    // Built up in steps because Facts has to append its rows between the controls above and below
    // them.
    std::vector<Slot> picture{{"thumbnailView", 8, 8, 96, 96},
                              {"pathPopUp", 112, 8, 146, kPopUp},
                              {"revealInFolder", 112, 34, 146, kPopUp},
                              {"statusPopUp", 112, 60, 146, kPopUp}};
    // Eleven rows of 16 from 112 end at 288, just above the next control at 298. Another row would
    // end at 304 and overlap it, so everything below would have to move down.
    Facts(picture, 112, 84,
          {"nameTextField", "statusTextField", "sizeTextField", "modifiedTextField", "formatTextField",
           "modelTextField", "resolutionTextField", "effectiveResolutionTextField", "folderTextField",
           "profileTextField", "dimensionsTextField"});
    picture.insert(picture.end(), {{"postProcessingAppsPopUp", 8, 298, 160, kPopUp},
                                   {"openFileButton", 176, 298, 82, kPopUp},
                                   {"creatorIcon", 8, 326, 20, 20},
                                   {"creatorTextField", 32, 328, 226, kLabel},
                                   {"previousPictureButton", 8, 356, 121, kPopUp},
                                   {"nextPictureButton", 137, 356, 121, kPopUp}});
    // Pushed before the background view's own panel, although that panel's slots are ready,
    // because this one gives the background view its height of 408.
    p.push_back({"tab:picture",
                 {{"picturePanelBackgroundView", 0, 0, 266, 408},
                  {"noPictureTextField", 8, 180, 250, kLabel},
                  {"findFirstPictureButton", 58, 204, 150, kPopUp}}});
    p.push_back({"picturePanelBackgroundView", std::move(picture)});

    // Three strips with gaps of 4: geometry from 0 to 168, table controls from 172 to 204, find
    // controls from 208 to 352. The message at 180 to 196 crosses the table strip, so the two
    // cannot be readable together.
    p.push_back({"tab:item",
                 {{"noItemTextField", 8, 180, 250, kLabel},
                  {"itemPanelBackgroundView", 0, 0, 266, 168},
                  {"itemTableControlsBackgroundView", 0, 172, 266, 32},
                  {"itemFindControlsBackgroundView", 0, 208, 266, 144}}});
    // Five squares of 22 that meet at their corners: the outer ones start at 10 and 54, and the
    // centre one at 32, which is 10 + 22, and ends at 54.
    std::vector<Slot> geometry{{"topLeftButton", 10, 10, 22, 22},     {"topRightButton", 54, 10, 22, 22},
                               {"centerButton", 32, 32, 22, 22},      {"bottomLeftButton", 10, 54, 22, 22},
                               {"bottomRightButton", 54, 54, 22, 22}};
    // Each row lists caption, field, minus and plus in the order in which the loop below places
    // them.
    const char* rows[][4] = {{"=X", "xField", "xMinus", "xPlus"},
                             {"=Y", "yField", "yMinus", "yPlus"},
                             {"=W", "wField", "wMinus", "wPlus"},
                             {"=H", "hField", "hMinus", "hPlus"}};
    double top = 8;
    for (const auto& row : rows) {
      // The caption is 16 high and the field 20, so 2 more at the top centres it on the field. The
      // rows start at 8, 32, 56 and 80, and the last ends at 100, above the step controls.
      geometry.push_back({row[0], 90, top + 2, 16, kLabel});
      geometry.push_back({row[1], 108, top, 92, 20});
      geometry.push_back({row[2], 204, top, 26, 20});
      geometry.push_back({row[3], 232, top, 26, 20});
      top += 24;
    }
    // The tops differ so that the centres agree: 112 + 8, 110 + 10 and 109 + 11 are all 120.
    geometry.insert(geometry.end(), {{"=Step", 8, 112, 40, kLabel},
                                     {"nudgeField", 50, 110, 80, 20},
                                     {"nudgePopUp", 136, 109, 122, kPopUp},
                                     {"setNudgeInQuarkButton", 16, 140, 242, kCheck}});
    p.push_back({"itemPanelBackgroundView", std::move(geometry)});
    // The host-10 build has no such container. Apply then passes over the whole panel, so the two
    // captions are not made there either.
    p.push_back({"itemTableControlsBackgroundView",
                 {{"=Rows", 8, 8, 40, kLabel},
                  {"tableRowsField", 50, 6, 70, 20},
                  {"=Columns", 128, 8, 60, kLabel},
                  {"tableColumnsField", 190, 6, 68, 20}}});
    // The text and picture pop-ups have the same frame, so only one of them can usefully be
    // visible at a time.
    p.push_back({"itemFindControlsBackgroundView",
                 {{"=Find", 8, 6, 250, kLabel},
                  {"findWhatPopUp", 8, 22, 250, kPopUp},
                  {"findTextPopUp", 8, 48, 250, kPopUp},
                  {"findPicturePopUp", 8, 48, 250, kPopUp},
                  {"findIncludeTableCellsButton", 16, 74, 242, kCheck},
                  {"findFirstButton", 8, 96, 121, kPopUp},
                  {"findNextButton", 137, 96, 121, kPopUp},
                  {"findEndOfDocumentTextField", 8, 122, 250, kLabel}}});

    p.push_back({"tab:document",
                 {{"noDocumentTextField", 8, 180, 250, kLabel}, {"documentPanelBackgroundView", 0, 0, 266, 408}}});
    // The path control (24 to 44) and the unsaved message (26 to 42) occupy the same place, so
    // they are alternatives.
    std::vector<Slot> document{{"projectNameTextField", 8, 6, 250, kLabel},
                               {"projectPathControl", 8, 24, 250, 20},
                               {"unsavedProjectMessage", 8, 26, 250, kLabel},
                               {"showInFinderButton", 138, 48, 120, kPopUp},
                               {"=Layout", 8, 80, 60, kLabel},
                               {"layoutNameTextField", 70, 78, 188, 20}};
    // Unlike the picture tab's rows, these captions are not in the nib and are made by the layout,
    // hence "=" instead of Facts.
    const char* facts[][2] = {{"=Version", "projectVersionTextField"},   {"=Created in", "createdVersionTextField"},
                              {"=Created", "creationDateTextField"},     {"=Modified", "modifiedDateTextField"},
                              {"=Size", "sizeTextField"},                {"=Pages", "pagesTextField"},
                              {"=Spreads", "spreadsTextField"},          {"=Width", "pageWidthTextField"},
                              {"=Height", "pageHeightTextField"}};
    // Reuses the counter of the item rows. Nine rows of 16 from 104 end at 248, which leaves 4
    // before the unit pop-ups at 252.
    top = 104;
    for (const auto& fact : facts) {
      document.push_back({fact[0], 8, top, 64, kLabel});
      document.push_back({fact[1], 72, top, 186, kLabel});
      top += kLabel;
    }
    // The unit pop-ups stand on either side of the lock button with gaps of 6: 8 to 116, 122 to
    // 144, 150 to 258. The last pop-up ends at 402, inside the panel's 408.
    document.insert(document.end(), {{"horUnitsPopUp", 8, 252, 108, kPopUp},
                                     {"lockedUnitsButton", 122, 253, 22, 20},
                                     {"verUnitsPopUp", 150, 252, 108, kPopUp},
                                     {"guidesButton", 8, 280, 80, kCheck},
                                     {"trimViewButton", 90, 280, 84, kCheck},
                                     {"invisiblesButton", 176, 280, 82, kCheck},
                                     {"viewSlider", 8, 302, 190, 20},
                                     {"currentViewTextField", 204, 304, 54, kLabel},
                                     {"fiftyPercentButton", 8, 326, 59, kPopUp},
                                     {"oneHundredPercentButton", 69, 326, 59, kPopUp},
                                     {"oneFiftyPercentButton", 130, 326, 59, kPopUp},
                                     {"twoHundredPercentButton", 191, 326, 67, kPopUp},
                                     {"horGuidesTextField", 8, 357, 86, kLabel},
                                     {"horGuidesPopUp", 96, 354, 162, kPopUp},
                                     {"verGuidesTextField", 8, 383, 86, kLabel},
                                     {"verGuidesPopUp", 96, 380, 162, kPopUp}});
    p.push_back({"documentPanelBackgroundView", std::move(document)});

    // This tab has no background view, so the controls are placed straight in the tab's view. The
    // case shortcut group repeats the box tools group 74 lower (68 becomes 142, 86 becomes 160),
    // so a change to one group belongs in the other too.
    p.push_back({"tab:preferences",
                 {{"contextSensitivePaletteButton", 8, 8, 250, kCheck},
                  {"=Recent Open With items", 8, 37, 150, kLabel},
                  {"recentOpenWithPopUp", 170, 34, 88, kPopUp},
                  {"=Apply box tools shortcut", 8, 68, 250, kLabel},
                  {"shortcutPopUp_applyTools", 8, 86, 80, kPopUp},
                  {"applyToolsShortcutTextField", 96, 89, 162, kLabel},
                  {"shiftShortcut_applyTools", 16, 112, 60, kCheck},
                  {"optionShortcut_applyTools", 84, 112, 72, kCheck},
                  {"controlShortcut_applyTools", 164, 112, 80, kCheck},
                  {"=Apply case shortcut", 8, 142, 250, kLabel},
                  {"shortcutPopUp_applyCase", 8, 160, 80, kPopUp},
                  {"applyCaseShortcutTextField", 96, 163, 162, kLabel},
                  {"shiftShortcut_applyCase", 16, 186, 60, kCheck},
                  {"optionShortcut_applyCase", 84, 186, 72, kCheck},
                  {"controlShortcut_applyCase", 164, 186, 80, kCheck},
                  {"aboutButton", 8, 222, 121, kPopUp},
                  {"userGuideButton", 137, 222, 121, kPopUp}}});
    return p;
  }();
  return panels;
}

// The two-line title ends at 8 + 32 = 40, and the rows follow from 42 in steps of 16 down to 106,
// above the button at 112.
const std::vector<Panel>& TextCountPanels() {
  static const std::vector<Panel> panels{{"",
                                          // The title names the layout or project on its second line.
                                          {{"layoutTextCountTitle", 12, 8, 236, 2 * kLabel},
                                           {"=Characters", 12, 42, 100, kLabel},
                                           {"layoutCharacterCountTextField", 116, 42, 132, kLabel},
                                           {"=Words", 12, 58, 100, kLabel},
                                           {"layoutWordCountTextField", 116, 58, 132, kLabel},
                                           {"=Paragraphs", 12, 74, 100, kLabel},
                                           {"layoutParagraphCountTextField", 116, 74, 132, kLabel},
                                           {"=Lines", 12, 90, 100, kLabel},
                                           {"layoutLinesCountTextField", 116, 90, 132, kLabel},
                                           {"closelayoutCountWindowButton", 168, 112, 80, kPopUp}}}};
  return panels;
}

// The buttons end at the field's right edge: 152 + 76 and 12 + 216 are both 228.
const std::vector<Panel>& BoxInsetsPanels() {
  static const std::vector<Panel> panels{{"",
                                          {{"boxInsetsTextField", 12, 20, 216, 20},
                                           {"cancelBoxInsetsButton", 68, 58, 76, kPopUp},
                                           {"boxInsetsChangeButton", 152, 58, 76, kPopUp}}}};
  return panels;
}

// The button is right-aligned with the texts: 208 + 80 and 12 + 276 are both 288.
const std::vector<Panel>& AboutPanels() {
  static const std::vector<Panel> panels{{"",
                                          {{"aboutProductName", 12, 20, 276, 18},
                                           {"aboutMaker", 12, 42, 276, kLabel},
                                           {"closeAboutWindowButton", 208, 144, 80, kPopUp}}}};
  return panels;
}

// Looks at direct children only, because outlet names repeat: "sizeTextField" is in both the
// picture and the document panel, and a search of the whole window could place the wrong one.
View* DirectChild(View& container, std::string_view outlet) {
  for (const auto& child : container.subviews()) {
    if (child->outletName() == outlet) return child.get();
  }
  return nullptr;
}

// The caption just before the view: the sibling without outlet that precedes it.
View* CaptionBefore(View& container, std::string_view outlet) {
  View* previous = nullptr;
  for (const auto& child : container.subviews()) {
    // Only a sibling without an outlet name counts as a caption. If the view comes first, or
    // follows another outlet, the answer is null and the slot is skipped, so no neighbouring value
    // is moved by mistake.
    if (child->outletName() == outlet) return previous != nullptr && previous->outletName().empty() ? previous : nullptr;
    previous = child.get();
  }
  return nullptr;
}

// Finds a panel's container and the height its slots are measured against. `height` is meaningful
// only when the result is not null.
View* Container(Window& window, std::string_view name, double* height) {
  View* content = window.contentView().get();
  if (name.empty()) {
    *height = WindowGeometry::contentSize(window).height;
    return content;
  }
  if (name.starts_with("tab:")) {
    auto* tabs = window.find<TabView>("tabControl");
    if (tabs == nullptr) return nullptr;
    // Dropping the four characters of "tab:" leaves the item's identifier. The height comes from
    // the tab view's content rectangle, not from the item's own view, so it is the same for all
    // tabs and needs the tab view to be sized already.
    const int index = tabs->indexOfItemWithIdentifier(std::string(name.substr(4)));
    if (index < 0) return nullptr;
    *height = WindowGeometry::tabContentRect(*tabs).size.height;
    return tabs->items()[static_cast<size_t>(index)]->view().get();
  }
  // A background view, found by outlet name at whatever depth findView reaches. Its frame must
  // have been set by an earlier panel, or the height read here is stale.
  View* view = window.findView(std::string(name));
  if (view != nullptr) *height = view->frame().size.height;
  return view;
}

// Turns distances from the top into frames. In a container 408 high, a slot with top 8 and height
// 22 gets y = 408 - 8 - 22 = 378.
void Apply(Window& window, const std::vector<Panel>& panels) {
  for (const Panel& panel : panels) {
    double height = 0;
    View* container = Container(window, panel.container, &height);
    if (container == nullptr) continue;
    for (const Slot& slot : panel.slots) {
      std::string_view what = slot.what;
      View* view = nullptr;
      if (what.starts_with("=")) {
        // Made with an empty frame, which setFrame replaces below.
        view = nib::Label(*container, {}, std::string(what.substr(1)));
      } else if (what.starts_with("<")) {
        view = CaptionBefore(*container, what.substr(1));
      } else {
        view = DirectChild(*container, what);
      }
      // Expected for outlets that a build leaves out, such as the minimise button under host 10.
      if (view == nullptr) continue;
      // Frames count upwards from the container's bottom.
      view->setFrame(makeRect(slot.x, height - slot.top - slot.height, slot.width, slot.height));
    }
  }
}

}  // namespace

void LayOutTalliskNibWindow(Window& window) {
  const std::string& title = window.title();
  // These titles are keys and must match the ones the windows are created with. A renamed window
  // would fall through to the palette's table, match none of its slots and keep its old frames.
  if (title == "Text Count") {
    Apply(window, TextCountPanels());
  } else if (title == "Box Insets") {
    Apply(window, BoxInsetsPanels());
  } else if (title == "About Tallisk") {
    Apply(window, AboutPanels());
  } else {
    Apply(window, PalettePanels());
  }
}
