// The host-6 build's activation and set-language: the identity check with the resource number ahead of the id,
// the codes it asks for, and the XTension's own language derived from the host's.
#include <gtest/gtest.h>

#include <vector>

#include "classic/src/tk5.0_globals.h"
#include "classic/src/tk5.0_main.h"

namespace {

// Calls the activation, hook and set-language callbacks directly with records filled in by the
// test, with no host running. The callbacks in those records are lambdas without captures, so each
// finds the test's Recorder through the record's host pointer. Activation has to come first,
// because it registers the hook callback whose code requests are counted next.
struct Recorder {
  std::vector<uint32_t> identityArgs;
  int codeRequests = 0;
  XTCallbackProc hooks = nullptr;
};

Recorder* Of(void* host) { return static_cast<Recorder*>(host); }

TEST(Host6Setup, IdentityIsAskedWithTheResourceNumberAheadOfTheId) {
  Recorder r;
  xtactivaterec rec;
  rec.resourceNumber = 131;
  rec.host = &r;
  rec.checkIdentity = [](xtactivaterec* self, uint32_t a, uint32_t b, int32_t c, uint32_t version, int32_t e) {
    Of(self->host)->identityArgs = {a, b, static_cast<uint32_t>(c), version, static_cast<uint32_t>(e)};
    return 1;
  };
  rec.registerHooksCallback = [](xtactivaterec* self, XTCallbackProc proc, uint32_t, int32_t, int32_t) {
    Of(self->host)->hooks = proc;
    return 0;
  };
  ASSERT_EQ(XTActivateCallback(&rec), 0);
  EXPECT_EQ(r.identityArgs, (std::vector<uint32_t>{131, XTIdValue(FourCC("KTQR")), 5, 0x40500014, 0}));

  // Nineteen codes: no Find pane, the tabs palette instead.
  ASSERT_EQ(r.hooks, &xtaddxthooks_callback);
  // Cleared first, so the 0 expected at the end cannot be a leftover from another test.
  g_cbcode_wap_find = 0;
  xtaddxthooksrec hooks;
  hooks.host = &r;
  // Codes start at 20000 and go up by one, so a code that was asked for is never 0.
  hooks.requestCallbackCode = [](xtaddxthooksrec* self, int32_t, int32_t* out) {
    *out = 20000 + Of(self->host)->codeRequests++;
    return 0;
  };
  ASSERT_EQ(xtaddxthooks_callback(&hooks, nullptr), 0);
  EXPECT_EQ(r.codeRequests, 19);
  EXPECT_EQ(g_cbcode_wap_find, 0);
  EXPECT_NE(g_cbcode_wap_tabs, 0);
}

TEST(Host6Setup, SetLanguageKeepsTheHostsLanguageAndDerivesTheOwnOne) {
  // The own language equals the host's for 0, 3 and 8, and 19 and 92 become 3. The other values,
  // -1 and 300 among them, give 0.
  const struct {
    int16_t host;
    int16_t own;
  } cases[] = {{0, 0}, {3, 3}, {8, 8}, {19, 3}, {92, 3}, {1, 0}, {2, 0}, {4, 0}, {-1, 0}, {300, 0}};
  G_TALLISKOPEN = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.host);
    xtsetlanguagerec rec;
    rec.languageID = c.host;
    EXPECT_EQ(setlanguage_callback(&rec, nullptr), 0);
    EXPECT_EQ(G_LANGUAGEID, c.host);
    EXPECT_EQ(G_LANGUAGEOFFSET, c.own);
    EXPECT_EQ(G_TALLISKOPEN, 0) << "a closed palette stays closed";
  }
  xtsetlanguagerec back;
  setlanguage_callback(&back, nullptr);
}

}  // namespace
