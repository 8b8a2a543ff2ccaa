/*
 * Answers questions about the device and records what would be done to it: opened links and copied
 * texts go into lists that the Take methods hand over and empty. The installed set, the store
 * address and both lists sit in one static state, and each method that touches it holds its mutex
 * for the whole call. DeviceId and LanguageName read the machine's id file and the environment
 * instead and take no lock.
 */
#include "platform/device.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <set>

namespace tipper {
namespace {

constexpr std::string_view kMachineIdFile = "/etc/machine-id";
constexpr std::string_view kFallbackDeviceId = "desktop";
constexpr std::string_view kStoreDetailsPrefix = "market://details?id=";

struct DeviceState {
  std::mutex lock;
  // std::less<> lets a string_view be looked up without building a std::string.
  std::set<std::string, std::less<>> installed;
  std::string storeWebAddress;
  std::vector<std::string> opened;
  std::vector<std::string> copied;
};

struct Language {
  std::string_view code;
  std::string_view name;
};
constexpr Language kLanguages[] = {
    {"en", "English"}, {"de", "German"},     {"fr", "French"},  {"es", "Spanish"},
    {"it", "Italian"}, {"pt", "Portuguese"}, {"ru", "Russian"}, {"ja", "Japanese"},
    {"ko", "Korean"},  {"zh", "Chinese"},    {"nl", "Dutch"},   {"pl", "Polish"},
    {"tr", "Turkish"}, {"ar", "Arabic"},
};

DeviceState& State() {
  static DeviceState state;
  return state;
}

// Ignores letter case, as URL schemes do. The size test comes first because std::equal reads as
// many characters of the text as the prefix has.
bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) ==
                  std::tolower(static_cast<unsigned char>(b));
         });
}

/// One argument for the opener: no blanks or control characters that an opener
/// could split or misread.
bool IsPlainArgument(std::string_view url) {
  // A leading '-' is refused because a command could take it for an option.
  return !url.empty() && url.front() != '-' && std::none_of(url.begin(), url.end(), [](char c) {
    return static_cast<unsigned char>(c) <= ' ' || c == 0x7F;
  });
}

}  // namespace

std::string Device::DeviceId() {
  std::ifstream file{std::string(kMachineIdFile)};
  std::string id;
  if (file && std::getline(file, id) && !id.empty()) return id;
  return std::string(kFallbackDeviceId);
}

bool Device::IsPackageInstalled(std::string_view id) {
  DeviceState& state = State();
  std::lock_guard guard(state.lock);
  return state.installed.find(id) != state.installed.end();
}

void Device::SetPackageInstalled(std::string_view id, bool installed) {
  DeviceState& state = State();
  std::lock_guard guard(state.lock);
  if (installed) {
    state.installed.emplace(id);
  } else if (auto found = state.installed.find(id); found != state.installed.end()) {
    state.installed.erase(found);
  }
}

bool Device::OpenUrl(std::string_view url) {
  DeviceState& state = State();
  std::lock_guard guard(state.lock);
  // Stays empty for a scheme not matched below; IsPlainArgument then refuses it, so nothing is
  // recorded and the result is false.
  std::string target;
  if (StartsWith(url, "https://") || StartsWith(url, "http://") || StartsWith(url, "mailto:")) {
    target = url;
  } else if (StartsWith(url, kStoreDetailsPrefix) && !state.storeWebAddress.empty()) {
    target = state.storeWebAddress + std::string(url.substr(kStoreDetailsPrefix.size()));
  }
  if (!IsPlainArgument(target)) return false;
  // The desktop build records the link; a port hands `target` to its opener
  // as one argument.
  state.opened.push_back(std::move(target));
  return true;
}

void Device::SetStoreWebAddress(std::string_view prefix) {
  DeviceState& state = State();
  std::lock_guard guard(state.lock);
  state.storeWebAddress = prefix;
}

std::vector<std::string> Device::TakeOpenedUrls() {
  DeviceState& state = State();
  std::lock_guard guard(state.lock);
  return std::exchange(state.opened, {});
}

void Device::CopyToClipboard(std::string_view text) {
  DeviceState& state = State();
  std::lock_guard guard(state.lock);
  state.copied.emplace_back(text);
}

std::vector<std::string> Device::TakeClipboard() {
  DeviceState& state = State();
  std::lock_guard guard(state.lock);
  return std::exchange(state.copied, {});
}

std::string Device::LanguageName() {
  // The first variable that is set and not empty decides, even when its language is not in the
  // table: LC_ALL=sv_SE with LANG=de_DE gives "Unknown".
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (!value || !*value) continue;
    std::string_view locale(value);
    for (const Language& language : kLanguages) {
      // Only the first two letters count: "de_AT.UTF-8" gives "German", while "C" matches nothing.
      if (locale.substr(0, 2) == language.code) return std::string(language.name);
    }
    return "Unknown";
  }
  return "English";
}

void Device::Reset() {
  DeviceState& state = State();
  std::lock_guard guard(state.lock);
  state.installed.clear();
  state.storeWebAddress.clear();
  state.opened.clear();
  state.copied.clear();
}

}  // namespace tipper
