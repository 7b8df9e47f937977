// Finding, loading, activating and setting up XTension bundles.
#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "host/app/host_app.h"
#include "platform/cocoa/Bundle.h"
#include "host/app/host_menus.h"
#include "host/app/host_resources.h"

namespace host {

namespace {

namespace fs = std::filesystem;

// Ties a record handed to an XTension to the host and to that XTension.
struct XTensionContext {
  HostApp* app;
  int index;
  LoadedXTension* x;
};

// The context is a local of activate or setUp, so a record's host pointer holds only while that
// call runs.
XTensionContext* Ctx(void* host) { return static_cast<XTensionContext*>(host); }

int32_t CheckIdentity(xtactivaterec* rec, uint32_t a, uint32_t b, int32_t c, uint32_t version, int32_t e) {
  XTensionContext* ctx = Ctx(rec->host);
  const HostProfile& p = ctx->app->profile();
  // Host 6 is asked with the XTension's resource number ahead of its id, the later hosts with the id and 0.
  const bool host6 = p.version == HostVersion::k6;
  // Stored before any check, so the id is known even when the identity is refused.
  ctx->x->xtId = host6 ? b : a;
  if (p.refuseIdentity) return 0;
  // With index 2 the resource number is 130: host 6 must be asked with a = 130 and the id in b,
  // which may not be 0; a later host with the id in a and b = 0.
  const bool arguments = host6 ? a == static_cast<uint16_t>(rec->resourceNumber) && b != 0 : b == 0;
  return (arguments && c == 5 && version == p.info().identityVersion && e == 0) ? 1 : 0;
}

// Only stores the procedure; setUp calls it later, and a second registration replaces the first.
int32_t RegisterSetup(xtactivaterec* rec, XTCallbackProc proc, uint32_t, int32_t, int32_t) {
  Ctx(rec->host)->x->setupProc = proc;
  return 0;
}

int32_t RegisterHooks(xtactivaterec* rec, XTCallbackProc proc, uint32_t, int32_t, int32_t) {
  Ctx(rec->host)->x->hooksProc = proc;
  return 0;
}

int32_t ActivationCall(xtactivaterec* rec, int32_t value) {
  Ctx(rec->host)->x->activationCalls.push_back(value);
  return 0;
}

int32_t InitSetupRecord(xtsetuprec* rec, int32_t five, int32_t size, uint32_t version) {
  XTensionContext* ctx = Ctx(rec->host);
  const HostVersionInfo& info = ctx->app->profile().info();
  // All three values must fit the profile's host version; a mismatch answers -1 and leaves
  // setupRecordCopied untouched.
  if (five != 5 || size != info.setupRecordSize || version != info.setupRecordVersion) return -1;
  ctx->x->setupRecordCopied = true;
  return 0;
}

int32_t AcquireGroup(xtsetuprec* rec, uint32_t groupId, XTFuncGroupH* out, const int32_t* calls, int32_t count) {
  XTensionContext* ctx = Ctx(rec->host);
  std::string why;
  const int32_t result = ctx->app->groups().acquire(groupId, calls, count, out, &why);
  // The first failure's reason is kept, since later ones often follow from it.
  if (result != 0 && ctx->x->reason.empty()) ctx->x->reason = why;
  return result;
}

int32_t GroupIdByCode(xtsetuprec* rec, FourCC code, uint32_t* out) {
  XTensionContext* ctx = Ctx(rec->host);
  auto id = ctx->app->otherXTensions().groupIdByCode(code);
  if (!id || out == nullptr) {
    if (ctx->x->reason.empty()) ctx->x->reason = "no XTension '" + code.Text() + "'";
    return -1;
  }
  *out = *id;
  return 0;
}

int32_t CallbackCodeByCode(xtsetuprec* rec, FourCC code, int32_t* out) {
  XTensionContext* ctx = Ctx(rec->host);
  auto cb = ctx->app->otherXTensions().callbackCodeByCode(code);
  if (!cb || out == nullptr) {
    if (ctx->x->reason.empty()) ctx->x->reason = "no XTension '" + code.Text() + "'";
    return -1;
  }
  *out = *cb;
  return 0;
}

int32_t RegisterCallback(xtsetuprec* rec, int32_t code, XTCallbackProc proc, uint32_t flags, int32_t priority,
                         int32_t) {
  XTensionContext* ctx = Ctx(rec->host);
  // add answers 0 only for a null procedure, which becomes -1 here. The index is the owner by
  // which setUp takes the callbacks back after a refusal.
  return ctx->app->callbacks().add(ctx->index, code, proc, flags, priority, nullptr) != 0 ? 0 : -1;
}

int32_t RequestCallbackCode(xtaddxthooksrec* rec, int32_t kind, int32_t* out) {
  // Static, so the codes run on across XTensions and stay distinct: 20000, 20001 and so on. A
  // rejected request uses up no code.
  static int32_t next = 20000;
  (void)rec;
  if (kind != 1 || out == nullptr) return -1;
  *out = next++;
  return 0;
}

// The shared library inside a bundle: Contents/Linux/<name>.so, or the only .so there.
fs::path LibraryOf(const fs::path& bundle) {
  const fs::path dir = bundle / "Contents" / "Linux";
  // For Foo.xnt this is Contents/Linux/Foo.so, which wins over other libraries in the folder.
  const fs::path named = dir / (bundle.stem().string() + ".so");
  std::error_code ec;
  if (fs::is_regular_file(named, ec)) return named;
  // A missing folder sets ec and gives an empty iteration, so the result is an empty path, which
  // activate reports as a missing library.
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    if (e.path().extension() == ".so") return e.path();
  }
  return {};
}

}  // namespace

void HostApp::loadXTensions(const fs::path& appFolder) {
  const fs::path folder = appFolder / "XTensions";
  std::error_code ec;
  std::vector<fs::path> bundles;
  for (const auto& e : fs::directory_iterator(folder, ec)) {
    if (e.path().extension() == ".xnt") bundles.push_back(e.path());
  }
  // Directory order is unspecified; sorting by path makes the indexes, and the resource numbers
  // derived from them, the same at each start.
  std::sort(bundles.begin(), bundles.end());
  // Every bundle is activated before any is set up.
  std::vector<std::size_t> loaded;
  for (const auto& b : bundles) {
    LoadedXTension x;
    x.fileName = b.filename().string();
    x.bundle = b;
    // The entry is added before activation and stays when that fails, so the index remains its
    // position in xtensions_ and the reason can be read there.
    xtensions_.push_back(std::move(x));
    activate(xtensions_.back(), static_cast<int>(xtensions_.size() - 1));
    loaded.push_back(xtensions_.size() - 1);
  }
  // Entries that did not become active are passed over inside setUp.
  for (std::size_t i : loaded) setUp(xtensions_[i], static_cast<int>(i));
  MenusOf(*this).addMenuItems();
  // The classic hosts then let the XTensions open their palettes.
  if (!profile_.info().modern) {
    xtvoidrec rec;
    sendCallback(cbcode::kOpenPalettes, &rec);
  }
}

// Activates and sets up one bundle at once, behind those already loaded. The entry is returned
// even when loading failed; its state and reason tell the outcome.
LoadedXTension& HostApp::loadBundle(const fs::path& bundle) {
  LoadedXTension x;
  x.fileName = bundle.filename().string();
  x.bundle = bundle;
  xtensions_.push_back(std::move(x));
  const int index = static_cast<int>(xtensions_.size() - 1);
  activate(xtensions_.back(), index);
  setUp(xtensions_[index], index);
  MenusOf(*this).addMenuItems();
  return xtensions_[index];
}

void HostApp::activate(LoadedXTension& x, int index) {
  const fs::path lib = LibraryOf(x.bundle);
  if (lib.empty()) {
    x.reason = "no library in Contents/Linux";
    return;
  }
  // Clears an older error, so that the text read after dlopen belongs to this library.
  dlerror();
  // RTLD_NOW makes a missing function fail here, with a reason, instead of at its first call;
  // RTLD_LOCAL keeps the library's symbols from resolving those of libraries loaded later.
  void* handle = dlopen(lib.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* err = dlerror();
    x.reason = err != nullptr ? err : "cannot be opened";
    return;
  }
  x.library = handle;
  // The XTension finds its resources through its bundle identifier.
  platform::cocoa::Bundle::registerBundle(x.bundle.string());
  x.activate = reinterpret_cast<XTActivateCallbackFn>(dlsym(handle, kXTActivateCallbackName));
  if (x.activate == nullptr) {
    x.reason = "no XTActivateCallback";
    dlclose(handle);
    // The handle is closed, so the entry must not keep it.
    x.library = nullptr;
    return;
  }
  // The older hosts open the bundle's resources as the XTension's own resource file.
  if (profile_.version == HostVersion::k7 || profile_.version == HostVersion::k6) {
    // Numbers start at 128, so 0 can stand for no resource file, as closeResourceFile expects.
    x.resourceFile = static_cast<int16_t>(128 + index);
    OpenBundleResourceFile(x.resourceFile, x.bundle);
  }
  XTensionContext ctx{this, index, &x};
  xtactivaterec rec;
  rec.resourceNumber = static_cast<int16_t>(128 + index);  // also the number of its resource file
  rec.xtensionIndex = static_cast<int16_t>(index);
  rec.host = &ctx;
  rec.checkIdentity = &CheckIdentity;
  rec.registerSetupCallback = &RegisterSetup;
  rec.registerHooksCallback = &RegisterHooks;
  rec.activationCall = &ActivationCall;
  // Going through callInto makes this XTension the calling owner for the host calls it makes
  // during activation.
  const XTError result = callbacks_.callInto(index, [&] { return x.activate(&rec); });
  if (result != kXTNoErr) {
    closeResourceFile(x);
    x.state = XTensionState::kRefused;
    x.refusal = result;
    if (x.reason.empty()) x.reason = "activation refused";
    return;
  }
  // Set only if the XTension registered it during the call above. In loadXTensions this runs
  // before any set-up, so callback codes requested here exist by the time other XTensions look for
  // them.
  if (x.hooksProc != nullptr) {
    xtaddxthooksrec hooks;
    hooks.host = &ctx;
    hooks.requestCallbackCode = &RequestCallbackCode;
    const int32_t hr = callbacks_.callInto(index, [&] { return x.hooksProc(&hooks, nullptr); });
    if (hr != 0) {
      closeResourceFile(x);
      x.state = XTensionState::kRefused;
      x.refusal = hr;
      return;
    }
  }
  x.state = XTensionState::kActive;
}

// A refused XTension's resources leave the chain, so that no other XTension finds them.
void HostApp::closeResourceFile(LoadedXTension& x) {
  if (x.resourceFile != 0) CloseBundleResourceFile(x.resourceFile);
  // Zeroed so that a second call closes nothing.
  x.resourceFile = 0;
}

void HostApp::setUp(LoadedXTension& x, int index) {
  if (x.state != XTensionState::kActive) return;
  // An XTension that registered no set-up procedure stays active.
  if (x.setupProc == nullptr) return;
  XTensionContext ctx{this, index, &x};
  xtsetuprec rec;
  rec.host = &ctx;
  rec.services = &services_;
  rec.initSetupRecord = &InitSetupRecord;
  rec.acquireGroup = &AcquireGroup;
  rec.groupIdByCode = &GroupIdByCode;
  rec.callbackCodeByCode = &CallbackCodeByCode;
  rec.registerCallback = &RegisterCallback;
  const int32_t result = callbacks_.callInto(index, [&] { return x.setupProc(&rec, nullptr); });
  if (result != 0) {
    closeResourceFile(x);
    x.state = XTensionState::kRefused;
    x.refusal = result;
    // A failed group request or code lookup may already have left a more exact reason.
    if (x.reason.empty()) x.reason = "set-up refused";
    // A refused XTension is not called again.
    callbacks_.removeOwner(index);
  }
}

}  // namespace host
