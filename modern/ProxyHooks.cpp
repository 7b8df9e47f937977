// What the shared reference-point geometry reads from the modern selection snapshot.
#include "common/ProxyGeometry.h"
#include "modern/DocStatus.h"
#include "modern/HostWrappers.h"

boxid ProxyCurrentBox() { return G_DOCSTATUS.curBox; }
int16_t ProxyCurrentDocument() { return G_DOCSTATUS.docID; }
void ProxySpreadRuler(uint8_t* on) { xtget_docspreadruler(on); }
