/*
 * Ties a host callback to a shared registration object. registerCallback hands the host the
 * object's raw address as context, and Dispatch casts it back to run the stored selector. A
 * non-zero token marks a live registration and goes with the services pointer needed to undo it;
 * explicit removal and destruction both go through takeBack.
 */
#include "sdk/glue/QXPXTCallback.h"

#include "sdk/glue/xtglue.h"

QXPXTCallbackRegistration::QXPXTCallbackRegistration(int32_t code, const void* target, Selector selector)
    : code_(code), target_(target), selector_(std::move(selector)) {}

QXPXTCallbackRegistration::~QXPXTCallbackRegistration() { takeBack(); }

// An empty selector answers 0, the same as a null context.
int32_t QXPXTCallbackRegistration::Dispatch(void* record, void* context) {
  auto* self = static_cast<QXPXTCallbackRegistration*>(context);
  if (self == nullptr || !self->selector_) return 0;
  return self->selector_(record);
}

void QXPXTCallbackRegistration::takeBack() {
  // Makes removal repeatable: the destructor still runs takeBack after an explicit unregistration,
  // and the zero token stops a second host call.
  if (token_ == 0) return;
  if (services_->unregisterCallback != nullptr) services_->unregisterCallback(services_, token_);
  token_ = 0;
  services_ = nullptr;
}

QXPXTCallback& QXPXTCallback::sharedInstance() {
  static QXPXTCallback instance;
  return instance;
}

QXPXTCallback::Registration QXPXTCallback::registerCallback(int32_t code, uint32_t flags, int32_t priority,
                                                            const void* target,
                                                            QXPXTCallbackRegistration::Selector selector) {
  Registration registration(new QXPXTCallbackRegistration(code, target, std::move(selector)));
  const xthostservices* services = XTHostServices();
  if (services != nullptr && services->registerCallback != nullptr) {
    // The host gets a plain pointer, not a shared reference, so registering does not keep the
    // object alive; the caller must hold the returned pointer.
    registration->token_ = services->registerCallback(services, code, &QXPXTCallbackRegistration::Dispatch, flags,
                                                      priority, registration.get());
    // Services are stored only with a non-zero token, so takeBack can use services_ once it has
    // passed its token check.
    if (registration->token_ != 0) registration->services_ = services;
  }
  return registration;
}

void QXPXTCallback::unRegisterCallback(const Registration& registration) {
  if (registration) registration->takeBack();
}
