// Test programs stop at a failed check, whatever the build type: a broken invariant is the fault
// under test, not something to log past. ctest runs each case in its own process, so the stop
// names the case; a test of what release builds do sets LogAndContinue for its own scope.
#include "platform/core/Check.h"

namespace {

const bool kAbortOnFailedChecks = [] {
    vortex::SetCheckMode(vortex::CheckMode::Abort);
    return true;
}();

}  // namespace
