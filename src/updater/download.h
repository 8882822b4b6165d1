#pragma once

#include <chrono>
#include <stop_token>
#include <string>

#include "updater/update_store.h"

namespace zorvane {

// How a download run ended. The values are the seconds until the next one is due.
enum class UpdateStatus { NoRunYet = 0, Stopped = 60, NoManifest = 120, UpToDate = 720 };

struct DownloadPacing {
  int tries = 27;  // Of a transfer that gets no answer or breaks off.
  std::chrono::milliseconds tryPause = std::chrono::seconds(6);
  std::chrono::milliseconds passPause = std::chrono::seconds(60);
};

// Fetches the manifest and, when it lists anything new, every package that the store lacks; verifies all and
// installs them. It starts over after a pause for as long as a package is missing or bad.
UpdateStatus DownloadUpdate(UpdateStore& store, const std::string& manifestUrl, const DownloadPacing& pacing,
                            const std::stop_token& stop);

}  // namespace zorvane
