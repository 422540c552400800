// The package-name check and the per-engine choice of bridge.
#include "platform/NativeBridge.h"

#include "core/Engine.h"
#include "core/Log.h"
#include "platform/HeadlessNativeBridge.h"
#include "platform/MainThread.h"

namespace engine {
namespace {

// The engine service that holds the current bridge.
struct BridgeSlot {
  std::shared_ptr<NativeBridge> bridge = std::make_shared<HeadlessNativeBridge>();
};

bool PackageChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
}

// A refused name goes into the log; keep it printable and short.
std::string Printable(std::string_view text) {
  std::string out;
  for (char c : text.substr(0, 80)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
  if (text.size() > 80) out += "...";
  return out;
}

}  // namespace

bool NativeBridge::IsValidPackageName(std::string_view name) {
  if (name.empty() || name.size() > kMaxPackageNameLength) return false;
  for (char c : name)
    if (!PackageChar(c)) return false;
  return true;
}

void NativeBridge::ShowMarket(std::string_view packageName) {
  if (!IsValidPackageName(packageName)) {
    Log::Warning("store page refused: \"" + Printable(packageName) + "\" is not a package name");
    return;
  }
  OpenMarket(std::string(packageName));
}

std::shared_ptr<NativeBridge> NativeBridge::Current() {
  MainThread::Install();
  return Engine::Get().Service<BridgeSlot>().bridge;
}

void NativeBridge::Install(std::shared_ptr<NativeBridge> bridge) {
  MainThread::Install();
  Engine::Get().Service<BridgeSlot>().bridge = bridge ? std::move(bridge) : std::make_shared<HeadlessNativeBridge>();
}

}  // namespace engine
