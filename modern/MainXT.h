// The XTension's entry object: activation, set-up of the host groups and the other XTensions' groups,
// callback registration and tear-down.
#pragma once

#include <cstdint>
#include <memory>

#include "sdk/activation.h"
#include "sdk/callback_codes.h"
#include "sdk/xtypes.h"

class TalliskMenu;

class MainXT {
 public:
  // Clears its fields, records itself as the one instance and repeats the identity check; only when that passes
  // does it set the initialised flag, register SetupCB and make the activation call taking 200.
  explicit MainXT(xtactivaterec* rec);
  ~MainXT();
  MainXT(const MainXT&) = delete;
  MainXT& operator=(const MainXT&) = delete;

  static MainXT* GetInstance() { return sInstance; }
  uint8_t GetInitOK() const { return initialised_; }

  static int32_t SetupCB(xtsetuprec* rec);
  int32_t ISetupCB(xtsetuprec* rec);
  static int32_t SetLanguageCB(xtsetlanguagerec* rec);
  void SetLanguageID(int16_t id) { languageID_ = id; }
  int16_t GetLanguageID() const { return languageID_; }
  XTHandle GetResourceSet() const { return resourceSet_; }
  TalliskMenu* GetMenu() const { return menu_; }

 private:
  int16_t languageID_ = 0;
  uint8_t initialised_ = 0;
  XTHandle resourceSet_ = nullptr;
  TalliskMenu* menu_ = nullptr;

  static MainXT* sInstance;
};

// The one MainXT while the XTension is active.
extern std::unique_ptr<MainXT> xtInit;

// The XTension id 'KTQR' as a 32-bit value.
extern const uint32_t sXTId;

// Acquires the component groups and every standard group; true when every acquisition answered 0.
bool SetupFuncGroups();

int32_t DeactivateCB(xtvoidrec* rec);

// Base group ids and callback codes of the other XTensions, found at set-up.
extern uint32_t gTableBaseFuncGrp;
extern int32_t gTableBaseCBCode;
extern uint32_t gDropShadowBaseFuncGrp;
extern int32_t gDropShadowBaseCBCode;
extern int32_t gLayersBaseCbcode;
extern uint32_t gLayersBaseFuncGrp;
extern uint32_t gCMFuncGroupID;
extern int32_t gCmsCoreBaseCbCode;
extern uint32_t gDPBaseFuncGrp;
extern int32_t gDPBaseCBCode;

extern "C" __attribute__((visibility("default"))) XTError XTActivateCallback(xtactivaterec* rec);
