#include "updater/download.h"

#include <algorithm>

#include "foundation/update_protocol.h"
#include "platform/event.h"
#include "platform/http.h"

namespace zorvane {
namespace {

// Opening an entry costs a walk over its blocks, so what arrives is gathered first.
constexpr std::size_t kAppendBytes = 1024 * 1024;

bool ListsAnythingNew(const Manifest& fetched, const Manifest& installed) {
  return !std::ranges::all_of(fetched, [&installed](const ManifestEntry& entry) {
    return std::ranges::any_of(installed, [&entry](const ManifestEntry& old) {
      return old.Key() == entry.Key() && old.fp == entry.fp && old.size == entry.size;
    });
  });
}

class DownloadRun {
 public:
  DownloadRun(UpdateStore& store, const DownloadPacing& pacing, std::stop_token stop)
      : store_(store), pacing_(pacing), stop_(std::move(stop)) {}

  UpdateStatus Run(const std::string& manifestUrl) {
    store_.MakeInstalledFolder();
    for (;; Pause(pacing_.passPause)) {
      if (stop_.stop_requested()) return UpdateStatus::Stopped;
      const std::optional<Manifest> manifest = FetchManifest(manifestUrl);
      if (stop_.stop_requested()) return UpdateStatus::Stopped;
      if (!manifest) return UpdateStatus::NoManifest;
      if (!ListsAnythingNew(*manifest, store_.LoadManifest().value_or(Manifest())))
        return UpdateStatus::UpToDate;
      if (FetchAndVerify(*manifest) && store_.Install(*manifest)) return UpdateStatus::UpToDate;
    }
  }

 private:
  void Pause(std::chrono::milliseconds time) const { CEventHandle().WaitFor(time, stop_); }

  HttpResult Get(const std::string& url, std::uint64_t offset, const HttpSink& sink) const {
    return HttpGet({.url = url, .userAgent = std::string(kUpdaterName), .offset = offset}, sink, stop_);
  }

  bool WithRetries(const std::function<HttpResult()>& transfer) const {
    for (int tries = 1;; ++tries, Pause(pacing_.tryPause)) {
      const HttpResult result = transfer();
      if (result != HttpResult::Failed || tries >= pacing_.tries) return result == HttpResult::Complete;
    }
  }

  // Into the download set, where it is read back from.
  std::optional<Manifest> FetchManifest(const std::string& url) {
    store_.DeleteFetchedManifest();
    std::string package;
    const bool fetched = WithRetries([&] {
      package.clear();
      return Get(url, 0, [&package](std::string_view bytes) {
        return package.append(bytes).size() <= kMaxManifestBytes;
      });
    });
    if (!fetched || !store_.KeepFetchedManifest(package)) return std::nullopt;
    return store_.LoadManifest(UpdateStore::Set::Download);
  }

  // One package that cannot be had does not hold up the download of the others.
  bool FetchAndVerify(const Manifest& manifest) {
    bool allGood = true;
    for (const ManifestEntry& entry : manifest) {
      if (stop_.stop_requested()) return false;
      if (!WithRetries([&] { return FetchPackage(entry); })) {
        allGood = false;
      } else if (!store_.Unpack(UpdateStore::Set::Download, entry)) {
        store_.DeleteDownload(entry);
        allGood = false;
      }
    }
    return allGood;
  }

  HttpResult FetchPackage(const ManifestEntry& entry) {
    const HttpResult result = DownloadUrlToStore(entry, store_.ResumePoint(entry));
    if (result != HttpResult::OffsetIgnored) return result;
    store_.DeleteDownload(entry);
    return DownloadUrlToStore(entry, 0);
  }

  // Keeps what has arrived, however the transfer ends, and takes no more than the package's size.
  HttpResult DownloadUrlToStore(const ManifestEntry& entry, std::uint64_t offset) {
    std::uint64_t missing = entry.size - offset;
    if (missing == 0) return HttpResult::Complete;
    std::string gathered;
    bool stored = true;
    const auto flush = [&] {
      return stored = stored && (gathered.empty() || store_.Append(entry, std::exchange(gathered, {})));
    };
    const HttpResult result = Get(entry.download, offset, [&](std::string_view bytes) {
      bytes = bytes.substr(0, missing);
      missing -= bytes.size();
      return (gathered.append(bytes).size() < kAppendBytes || flush()) && missing > 0;
    });
    if (!flush()) return HttpResult::SinkRefused;
    return missing == 0 ? HttpResult::Complete : result;
  }

  UpdateStore& store_;
  const DownloadPacing& pacing_;
  const std::stop_token stop_;
};

}  // namespace

UpdateStatus DownloadUpdate(UpdateStore& store, const std::string& manifestUrl, const DownloadPacing& pacing,
                            const std::stop_token& stop) {
  return store.IsOpen() ? DownloadRun(store, pacing, stop).Run(manifestUrl) : UpdateStatus::UpToDate;
}

}  // namespace zorvane
