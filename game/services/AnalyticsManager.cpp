// Analytics start-up on a platform without an analytics SDK.
#include "services/AnalyticsManager.h"

#include <string>

#include "core/Log.h"

namespace {

// The SDK's dependency status: 0 means available. The desktop build has no SDK to check.
constexpr int kStatusAvailable = 0;
constexpr int kStatusUnavailableMissing = 1;

bool g_available = false;

}  // namespace

void AnalyticsManager::init() {
  const int status = kStatusUnavailableMissing;
  g_available = status == kStatusAvailable;
  if (!g_available)
    engine::Log::Info("analytics: not available on this platform (status " + std::to_string(status) + "); no events are sent");
}

bool AnalyticsManager::isAvailable() { return g_available; }
