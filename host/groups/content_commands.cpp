// Content commands the host carries out for the XTensions (host_command_table.cpp): (148, 2002), (148, 2001),
// (148, 2003) give the hilited cells of the current cell's table, else the current item, text, picture or no
// content.
#include "host/app/host_app.h"

namespace host {

namespace {

bool SetSelectionContent(HostApp& app, model::Content content) {
  model::Model& m = app.model();
  const model::Layout* layout = m.CurrentLayout();
  if (layout == nullptr) return false;
  const model::Item* current = m.FindItem(layout->current_item);
  if (current == nullptr) return false;
  if (current->kind != model::ItemKind::kCell) return m.SetContent(current->id, content);
  std::vector<model::BoxId> cells = m.HilitedCells(current->table_link);
  if (cells.empty()) cells.push_back(current->id);
  bool any = false;
  for (model::BoxId cell : cells) any = m.SetContent(cell, content) || any;
  return any;
}

}  // namespace

bool SetContentText(HostApp& app) { return SetSelectionContent(app, model::Content::kText); }
bool SetContentPicture(HostApp& app) { return SetSelectionContent(app, model::Content::kPicture); }
bool SetContentNone(HostApp& app) { return SetSelectionContent(app, model::Content::kNone); }

}  // namespace host
