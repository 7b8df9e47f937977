// Resetting the platform between tests.
#include "platform/Reset.h"

#include "platform/Clock.h"
#include "platform/CurrentEvent.h"
#include "platform/FaultInjection.h"
#include "platform/Record.h"
#include "platform/Responder.h"
#include "platform/RunLoop.h"
#include "platform/carbon/AppleEvents.h"
#include "platform/carbon/Files.h"
#include "platform/carbon/QuickDraw.h"
#include "platform/carbon/LaunchServices.h"
#include "platform/carbon/Resources.h"
#include "platform/cocoa/Application.h"
#include "platform/cocoa/EventMonitor.h"
#include "platform/cocoa/FileMetadata.h"
#include "platform/cocoa/PictureServices.h"
#include "platform/cocoa/Preferences.h"
#include "platform/cocoa/Screen.h"
#include "platform/cocoa/Workspace.h"

namespace platform {

// Each call puts back one piece of state that outlives a test. New state of that sort needs its
// own call here, or it carries over into the next test.
void Reset()
{
    // Timers go first, because invalidating them drops their callbacks and whatever those alone
    // kept alive. Should a destructor run by this record something or queue an answer, the calls
    // below still wipe it.
    RunLoop::main().reset();
    Clock::reset();
    Responder::clear();
    Record::clear();
    CurrentEvent::clear();
    FaultInjection::clear();
    cocoa::Preferences::reset();
    cocoa::EventMonitor::reset();
    cocoa::Application::shared().reset();
    cocoa::Screen::reset();
    cocoa::Workspace::clearSimulatedRunningApplications();
    cocoa::FileMetadata::clearSimulatedFacts();
    cocoa::PictureServices::reset();
    carbon::ResetFileManager();
    carbon::ResetQuickDraw();
    carbon::ResetLaunchServices();
    carbon::ResetAppleEvents();
    carbon::ResetResourceManager();
}

}  // namespace platform
