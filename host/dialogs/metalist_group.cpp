// xtxmetalist: display lists, made by the XTension and handed to the host when stored on a row or an item.
#include "host/app/host_app.h"
#include "host/dialogs/dialog_groups.h"
#include "host/groups/host_strings.h"
#include "sdk/calls/metalists.h"

namespace host::dialogs {

namespace {

// Answers a null argument, a wrong record size, a full list or a text element that is not there; 0
// is success.
constexpr XTResult kParamErr = -50;
// A display list holds a few elements; a runaway loop stops here instead of eating memory.
constexpr std::size_t kMaxElements = 4096;

// The five element calls end here, so the null check on the list and the size limit sit in one
// place. With 4096 elements stored, the next is refused and the list stays as it was.
XTResult Add(XDMetaList list, MetaElement e) {
  if (list == nullptr || list->elements.size() >= kMaxElements) return kParamErr;
  list->elements.push_back(std::move(e));
  return 0;
}

XTResult NewMetaListCall(XDMetaList* out) {
  if (out == nullptr) return kParamErr;
  *out = NewMetaList();
  return 0;
}

XTResult AddOwnerEntry(XDMetaList list, uint32_t group, uint32_t owner, const xmlownerentry* entry, int32_t size,
                       int32_t, int32_t) {
  // The caller's size must match this struct exactly, because the record is copied whole below.
  if (entry == nullptr || size != static_cast<int32_t>(sizeof(xmlownerentry))) return kParamErr;
  MetaElement e;
  e.kind = MetaElement::Kind::kOwner;
  e.group = group;
  e.owner = owner;
  e.entry = *entry;
  return Add(list, std::move(e));
}

XTResult EmptyMetaList(XDMetaList list) {
  if (list == nullptr) return kParamErr;
  list->elements.clear();
  return 0;
}

// Keyed by owner, so registering again replaces the earlier code. Entries hold only the owner and
// DrawOwnerEntries looks the code up when it draws, so a procedure may be registered after its
// entries were added.
XTResult RegisterOwnerDrawProc(uint32_t owner, int32_t code) {
  Dialogs().ownerDrawProcs()[owner] = code;
  return 0;
}

XTResult AddIconElement(XDMetaList list, uint32_t group, int32_t position, int32_t icon) {
  MetaElement e;
  e.kind = MetaElement::Kind::kIcon;
  e.group = group;
  e.position = position;
  e.id = icon;
  return Add(list, std::move(e));
}

XTResult AddSpacerElement(XDMetaList list, uint32_t group, int32_t position, int32_t width, int32_t height) {
  MetaElement e;
  e.kind = MetaElement::Kind::kSpacer;
  e.group = group;
  e.position = position;
  e.width = width;
  e.height = height;
  return Add(list, std::move(e));
}

XTResult AddPictureElement(XDMetaList list, uint32_t group, int32_t position, int32_t picture, int32_t) {
  MetaElement e;
  e.kind = MetaElement::Kind::kPicture;
  e.group = group;
  e.position = position;
  e.id = picture;
  return Add(list, std::move(e));
}

XTResult AddTextElement(XDMetaList list, uint32_t group, int32_t position, int32_t style, int32_t,
                        QXStringRef text) {
  if (text == nullptr) return kParamErr;
  MetaElement e;
  e.kind = MetaElement::Kind::kText;
  e.group = group;
  e.position = position;
  e.style = style;
  e.text = text->text;
  return Add(list, std::move(e));
}

XTResult GetTextElement(XDMetaList list, int32_t n, int32_t, QXStringRef* out) {
  // Cleared before the checks, so that a failed call leaves null behind.
  if (out != nullptr) *out = nullptr;
  if (list == nullptr || out == nullptr || n < 1) return kParamErr;
  int32_t seen = 0;
  for (const auto& e : list->elements) {
    // The kind test comes first, so only text elements advance the count: in icon, text, spacer,
    // text, n = 2 answers the fourth element.
    if (e.kind != MetaElement::Kind::kText || ++seen != n) continue;
    *out = MakeHostString(e.text);
    return 0;
  }
  return kParamErr;
}

}  // namespace

// The count raised here is lowered when TakeMetaList first takes the list, so what remains counted
// are lists not yet stored.
XDMetaListRec* NewMetaList() {
  HostApp::Current()->countObject("display list", +1);
  return new XDMetaListRec();
}

// The first taker gets the record itself, marked as the host's; a later one finds the mark and
// gets a copy, so two places never own one record.
OwnedMetaList TakeMetaList(XDMetaListRec* list) {
  if (list == nullptr) return nullptr;
  if (list->hostOwned) {
    // Already the host's (read back from another row or item): the new place gets its own copy.
    auto* copy = new XDMetaListRec(*list);
    // The copy inherits hostOwned = true and was never counted, so the count is left alone.
    return OwnedMetaList(copy);
  }
  list->hostOwned = true;
  HostApp::Current()->countObject("display list", -1);
  return OwnedMetaList(list);
}

void RegisterMetaListCalls(GroupRegistry& groups) {
  groups.implement<xtxmetalist::NewMetaList>(&NewMetaListCall);
  groups.implement<xtxmetalist::AddOwnerEntry>(&AddOwnerEntry);
  groups.implement<xtxmetalist::EmptyMetaList>(&EmptyMetaList);
  groups.implement<xtxmetalist::RegisterOwnerDrawProc>(&RegisterOwnerDrawProc);
  groups.implement<xtxmetalist::AddIconElement>(&AddIconElement);
  groups.implement<xtxmetalist::AddSpacerElement>(&AddSpacerElement);
  groups.implement<xtxmetalist::AddPictureElement>(&AddPictureElement);
  groups.implement<xtxmetalist::AddTextElement>(&AddTextElement);
  groups.implement<xtxmetalist::GetTextElement>(&GetTextElement);
}

}  // namespace host::dialogs
