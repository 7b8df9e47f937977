// Activation, code requests and set-up of the host-9 build, in-process against records that record what the
// XTension passes (set-up through a real simulated host's groups and other XTensions).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classic/src/tk5.0_globals.h"
#include "classic/src/tk5.0_main.h"
#include "host/app/host_app.h"
#include "sdk/glue/xtglue.h"

namespace {

// The same value as kXTRefused in sdk/xtypes.h, written out so that the tests hold the number
// itself.
constexpr int32_t kRefused = 0x51000401;

// One registration as the XTension passed it. Activation registers its two callbacks without a
// code, so those are recorded with code 0.
struct Registration {
  int32_t code;
  uint32_t flags;
  int32_t priority;
  bool operator==(const Registration&) const = default;
};

// What the XTension did during activation. The order list is shared by the three recording
// procedures, because the separate lists could not show which call came first.
struct ActivationHost {
  int32_t identityAnswer = 1;
  std::vector<uint32_t> identityArgs;
  std::vector<int32_t> activationCalls;
  std::vector<std::string> order;  // "setup", "hooks", "call"
  std::vector<Registration> registrations;
  XTCallbackProc setup = nullptr;
  XTCallbackProc hooks = nullptr;
};

// The record's procedures capture nothing and reach the test's state through rec->host, so the
// host object must outlive the record.
ActivationHost* HostOf(xtactivaterec* rec) { return static_cast<ActivationHost*>(rec->host); }

xtactivaterec ActivationRecord(ActivationHost& host) {
  xtactivaterec rec;
  rec.resourceNumber = 131;
  rec.xtensionIndex = 3;
  rec.host = &host;
  rec.checkIdentity = [](xtactivaterec* r, uint32_t a, uint32_t b, int32_t c, uint32_t version, int32_t e) {
    // The arguments are stored before the answer is given, so they can be checked for a refused
    // XTension too.
    HostOf(r)->identityArgs = {a, b, static_cast<uint32_t>(c), version, static_cast<uint32_t>(e)};
    return HostOf(r)->identityAnswer;
  };
  rec.registerSetupCallback = [](xtactivaterec* r, XTCallbackProc proc, uint32_t flags, int32_t priority, int32_t) {
    HostOf(r)->setup = proc;
    HostOf(r)->order.push_back("setup");
    HostOf(r)->registrations.push_back({0, flags, priority});
    return 0;
  };
  rec.registerHooksCallback = [](xtactivaterec* r, XTCallbackProc proc, uint32_t flags, int32_t priority, int32_t) {
    HostOf(r)->hooks = proc;
    HostOf(r)->order.push_back("hooks");
    HostOf(r)->registrations.push_back({0, flags, priority});
    return 0;
  };
  rec.activationCall = [](xtactivaterec* r, int32_t value) {
    HostOf(r)->activationCalls.push_back(value);
    HostOf(r)->order.push_back("call");
    return 0;
  };
  return rec;
}

TEST(ClassicActivation, AcceptedIdentityMakesTheCallAndRegistersBothCallbacks) {
  ActivationHost host;
  xtactivaterec rec = ActivationRecord(host);
  ASSERT_EQ(XTActivateCallback(&rec), 0);
  // 0x40EB0014 is the identityVersion of host 9 in kHostVersions; a build for another host would
  // pass a different one.
  EXPECT_EQ(host.identityArgs, (std::vector<uint32_t>{XTIdValue(FourCC("KTQR")), 0, 5, 0x40EB0014, 0}));
  // The activation call comes before either registration, and set-up is registered before the
  // hooks.
  EXPECT_EQ(host.order, (std::vector<std::string>{"call", "setup", "hooks"}));
  EXPECT_EQ(host.activationCalls, std::vector<int32_t>{200});
  EXPECT_EQ(host.setup, &setup_callback);
  EXPECT_EQ(host.hooks, &xtaddxthooks_callback);
  EXPECT_EQ(host.registrations, (std::vector<Registration>{{0, 7, 200}, {0, 7, 200}}));
  // Both values are copied from the record, where ActivationRecord set 131 and 3.
  EXPECT_EQ(G_MYXTRESOURCENUMBER, 131);
  EXPECT_EQ(G_MYXTINDEX, 3);
}

// Only the low byte of the identity answer counts.
TEST(ClassicActivation, IdentityLowByteDecides) {
  struct Case {
    int32_t answer;
    bool accepted;
  };
  // 0x100 and 0x51000400 are non-zero but end in a 00 byte, so they refuse. 0x101 ends in 01 and
  // -1 in FF, so they accept. A plain test against zero would get the first two wrong.
  for (const Case& c : {Case{0, false}, Case{0x100, false}, Case{0x51000400, false}, Case{1, true},
                        Case{0x101, true}, Case{-1, true}}) {
    SCOPED_TRACE(c.answer);
    ActivationHost host;
    host.identityAnswer = c.answer;
    xtactivaterec rec = ActivationRecord(host);
    EXPECT_EQ(XTActivateCallback(&rec), c.accepted ? 0 : kRefused);
    EXPECT_EQ(host.order.empty(), !c.accepted) << "a refused XTension registers nothing and makes no call";
  }
}

// Hands out callback codes and notes each request. The default refuseAt of -1 matches no index, so
// every request is granted.
struct CodeHost {
  std::vector<int32_t> kinds;
  int refuseAt = -1;  // index of the request answered non-zero
};

xtaddxthooksrec HooksRecord(CodeHost& host) {
  xtaddxthooksrec rec;
  rec.host = &host;
  rec.requestCallbackCode = [](xtaddxthooksrec* r, int32_t kind, int32_t* out) {
    auto* h = static_cast<CodeHost*>(r->host);
    // Taken before the request is added, so the first request has index 0 and gets code 30000. A
    // refused request is still counted, but its output is left unwritten.
    const int index = static_cast<int>(h->kinds.size());
    h->kinds.push_back(kind);
    if (index == h->refuseAt) return -1;
    *out = 30000 + index;
    return 0;
  };
  return rec;
}

TEST(ClassicHooks, AsksNineteenCodesInOrder) {
  CodeHost host;
  xtaddxthooksrec rec = HooksRecord(host);
  ASSERT_EQ(xtaddxthooks_callback(&rec, nullptr), 0);
  EXPECT_EQ(host.kinds, std::vector<int32_t>(19, 1));
  // Each global must receive the code of its own place in the sequence: g_cbcode_wap_find is at
  // index 12 and gets 30012, and the swatch code, last at index 18, gets 30018. Swapping two
  // requests would fail here.
  const int32_t* inOrder[] = {&g_cbcode_wap_master,    &g_cbcode_wap_text,        &g_cbcode_wap_picture,
                              &g_cbcode_wap_item,      &g_cbcode_wap_rules,       &g_cbcode_wap_table,
                              &g_cbcode_wap_convert,   &g_cbcode_wap_paragraph,   &g_cbcode_wap_align,
                              &g_cbcode_wap_textplus,  &g_cbcode_wap_itemplus,    &g_cbcode_wap_noselection,
                              &g_cbcode_wap_find,      &g_cbcode_wap_addguides,   &g_cbcode_wap_addhorguides,
                              &g_cbcode_wap_addverguides, &g_cbcode_wap_prefs,    &g_cbcode_wap_about,
                              &G_SWATCHXMLPROCCBCODE};
  for (int i = 0; i < 19; ++i) EXPECT_EQ(*inOrder[i], 30000 + i) << "request " << i;
}

TEST(ClassicHooks, FirstRefusalStopsTheRequests) {
  // Tries the first, a middle and the last request. With refuseAt 7, eight requests are recorded:
  // seven granted and the refused one.
  for (int at : {0, 7, 18}) {
    SCOPED_TRACE(at);
    CodeHost host;
    host.refuseAt = at;
    xtaddxthooksrec rec = HooksRecord(host);
    EXPECT_EQ(xtaddxthooks_callback(&rec, nullptr), kRefused);
    EXPECT_EQ(host.kinds.size(), static_cast<std::size_t>(at + 1));
  }
}

// A set-up record over a real simulated host: groups and other XTensions answer as the host does; registrations
// are recorded.
struct SetupHost {
  // Not owned. RunSetup sets it to null in the copy it hands back, because the app ends with that
  // call.
  host::HostApp* app;
  std::vector<Registration> registrations;
  std::vector<std::string> lookups;
};

SetupHost* SetupOf(xtsetuprec* rec) { return static_cast<SetupHost*>(rec->host); }

xtsetuprec SetupRecord(SetupHost& host) {
  xtsetuprec rec;
  rec.host = &host;
  rec.services = nullptr;
  rec.initSetupRecord = [](xtsetuprec* r, int32_t five, int32_t size, uint32_t version) {
    // For host 9 the accepted arguments are 5, 356 and 0x40EB0000; anything else is answered with
    // -1.
    const HostVersionInfo& info = SetupOf(r)->app->profile().info();
    return (five == 5 && size == info.setupRecordSize && version == info.setupRecordVersion) ? 0 : -1;
  };
  rec.acquireGroup = [](xtsetuprec* r, uint32_t id, XTFuncGroupH* out, const int32_t* calls, int32_t count) {
    std::string why;
    return SetupOf(r)->app->groups().acquire(id, calls, count, out, &why);
  };
  rec.groupIdByCode = [](xtsetuprec* r, FourCC code, uint32_t* out) {
    // Logged before the lookup, so a code that is not found still appears in the list.
    SetupOf(r)->lookups.push_back("group " + code.Text());
    auto id = SetupOf(r)->app->otherXTensions().groupIdByCode(code);
    if (!id) return -1;
    *out = *id;
    return 0;
  };
  rec.callbackCodeByCode = [](xtsetuprec* r, FourCC code, int32_t* out) {
    SetupOf(r)->lookups.push_back("code " + code.Text());
    auto cb = SetupOf(r)->app->otherXTensions().callbackCodeByCode(code);
    if (!cb) return -1;
    *out = *cb;
    return 0;
  };
  rec.registerCallback = [](xtsetuprec* r, int32_t code, XTCallbackProc, uint32_t flags, int32_t priority, int32_t) {
    SetupOf(r)->registrations.push_back({code, flags, priority});
    return 0;
  };
  return rec;
}

class ClassicSetup : public ::testing::Test {
 protected:
  // Set-up registers its procedures under the codes that the hooks callback stored in globals, so
  // that callback has to run first. The local code host may go afterwards, as it is used only
  // during the call.
  void SetUp() override {
    XTForgetGroups();
    CodeHost codes;
    xtaddxthooksrec hooks = HooksRecord(codes);
    ASSERT_EQ(xtaddxthooks_callback(&hooks, nullptr), 0);
  }
  void TearDown() override { XTForgetGroups(); }

  // Runs set-up, checks, then quits as the host does: nothing set-up made is left behind.
  template <class Check>
  int32_t RunSetup(host::HostProfile profile, SetupHost* out, Check check) {
    // Overrides whatever the caller's profile says: this build passes host 9's record size and
    // version, which initSetupRecord compares with the profile's.
    profile.version = HostVersion::k9;
    host::HostApp app(profile);
    SetupHost host{&app, {}, {}};
    xtsetuprec rec = SetupRecord(host);
    const int32_t result = setup_callback(&rec, nullptr);
    // Strings must be gone as soon as set-up returns, while the resource set is expected to be
    // gone only after deactivation.
    EXPECT_EQ(app.liveObjects("string"), 0) << "every host string is released";
    // Runs while the app is alive and before deactivation, the moment to look at what set-up
    // allocated.
    check();
    deactivate_callback(nullptr, nullptr);
    EXPECT_EQ(app.liveObjects("resource set"), 0);
    if (out != nullptr) *out = {nullptr, host.registrations, host.lookups};
    return result;
  }
  int32_t RunSetup(host::HostProfile profile, SetupHost* out = nullptr) {
    return RunSetup(profile, out, [] {});
  }
};

TEST_F(ClassicSetup, RegistersEveryProcedureInOrderWithFlags7) {
  // Cleared first, so the 1 expected below can only come from this set-up.
  G_DROPSHADOWXTPRESENT = 0;
  SetupHost host{};
  ASSERT_EQ(RunSetup({}, &host), 0);
  std::vector<Registration> expected;
  // The 19 requested codes and ten fixed ones, 29 in all. The order is not ascending: the About
  // pane's 30017 comes before the Find pane's 30012, and the swatch code 30018 is next to last.
  for (int32_t code : {30000, 30001, 30002, 30003, 30004, 30005, 30006, 30007, 30008, 30009, 30010, 30011, 30017,
                       30012, 5, 6, 7, 20, 4, 618, 10, 30013, 30014, 30015, 30016, 11, 12, 30018, 407}) {
    expected.push_back({code, 7, 200});
  }
  EXPECT_EQ(host.registrations, expected);
  EXPECT_EQ(G_DROPSHADOWXTPRESENT, 1);
  // QLY is looked up for its callback code and QLYI for its group, whereas the other three use one
  // code for both.
  EXPECT_EQ(host.lookups, (std::vector<std::string>{"group QRkP", "code QRkP", "group XPTA", "code XPTA", "code QLY",
                                                    "group QLYI", "group QFAU", "code QFAU"}));
}

TEST_F(ClassicSetup, StartValues) {
  // Emptied so that the values checked after set-up cannot be left from an earlier test.
  G_DOCSTATUS = {};
  G_CURSTATE = {};
  G_FINDSTATUS = {};
  ASSERT_EQ(RunSetup({}, nullptr, [] {
    ASSERT_NE(G_WINDOWLOCATION, nullptr);
    // The location record: an unset word, then top 300, left 400, 510 x 59 from the default preferences.
    const std::vector<uint8_t> loc(G_WINDOWLOCATION, G_WINDOWLOCATION + kWindowLocationSize);
    // The words are little-endian: 2C 01 is 0x012C = 300, 90 01 is 0x0190 = 400, FE 01 is 0x01FE =
    // 510 and 3B 00 is 59.
    EXPECT_EQ(loc, (std::vector<uint8_t>{0, 0, 0x2C, 0x01, 0x90, 0x01, 0xFE, 0x01, 0x3B, 0x00}));
    EXPECT_NE(G_ResSpecRef, nullptr);
  }), 0);
  // These globals are read after RunSetup, so they also have to keep their start values through
  // deactivation.
  EXPECT_EQ(G_DOCSTATUS.projectID, -1);
  EXPECT_EQ(G_DOCSTATUS.docID, -1);
  EXPECT_EQ(G_DOCSTATUS.docChanged, 1);
  EXPECT_EQ(G_CURSTATE.unitsLocked, 1);
  EXPECT_EQ(G_FINDSTATUS.textAttribute, 4);
  EXPECT_EQ(G_FINDSTATUS.pictureAttribute, 4);
  EXPECT_EQ(G_FINDSTATUS.comparison, 0);
  EXPECT_EQ(G_MYXTRESFILENUM, 2);
}

TEST_F(ClassicSetup, RequiredXTensionMissingRefusesBeforeAnyRegistration) {
  for (const char* code : {"QRkP", "XPTA", "QLYI"}) {
    SCOPED_TRACE(code);
    // SetUp does this only once per test, while each pass of the loop runs against a new app.
    XTForgetGroups();
    host::HostProfile p;
    p.without.insert(code);
    SetupHost host{};
    EXPECT_EQ(RunSetup(p, &host), kRefused);
    // The refusal has to come before the first registration, so a refused XTension leaves no
    // callbacks behind.
    EXPECT_TRUE(host.registrations.empty());
  }
}

TEST_F(ClassicSetup, WithoutDropShadowAcceptedWithTheFlagClear) {
  // Set beforehand, so the test shows that set-up clears the flag rather than merely not setting
  // it.
  G_DROPSHADOWXTPRESENT = 1;
  host::HostProfile p;
  p.without.insert("QFAU");
  SetupHost host{};
  EXPECT_EQ(RunSetup(p, &host), 0);
  EXPECT_EQ(G_DROPSHADOWXTPRESENT, 0);
  // The same number as with the drop shadow XTension present; its absence removes no callback.
  EXPECT_EQ(host.registrations.size(), 29u);
}

// Results of the resource-file and resource-spec calls are not what set-up depends on.
TEST_F(ClassicSetup, FailedResourceCallsDoNotRefuse) {
  host::HostProfile p;
  p.failingCalls = {"xtxtension 1836", "xtxrm 3373"};
  // An accepted set-up therefore does not promise a resource spec: G_ResSpecRef may be null
  // afterwards.
  EXPECT_EQ(RunSetup(p, nullptr, [] { EXPECT_EQ(G_ResSpecRef, nullptr); }), 0);
}

}  // namespace
