#pragma once

#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>

namespace zorvane {

// How a request that gets no answer is repeated: in rounds of several tries.
struct RetryPolicy {
  int rounds = 6;
  std::chrono::milliseconds roundPause = std::chrono::seconds(60);
  int triesPerRound = 9;
  std::chrono::milliseconds tryPause = std::chrono::seconds(6);
};

// The way to the maker's server; docs/formats.md gives the protocol.
struct ServerLink {
  // Takes the configured address. With one, it also reads the computer's identifier from the installation,
  // or makes it.
  static ServerLink ForInstallation(const std::filesystem::path& installRoot);

  // Whether anything may be sent.
  bool IsConfigured() const { return !address.empty() && !machineId.empty(); }

  using Query = std::initializer_list<std::pair<std::string_view, std::string_view>>;
  // The address of a page, with the identifier and then these values as its query.
  std::string Url(std::string_view page, Query query) const;

  // Blocks, and answers the unscrambled reply. That is empty after a stop, an error page, a reply that is
  // longer than 2 MiB or not scrambled, and when the server stays out of reach.
  std::string Fetch(const std::string& url, std::string_view userAgent, const std::stop_token& stop) const;

  std::string address;
  std::string machineId;
  RetryPolicy retry{};
};

// One digit for each character of an identifier of 19 or 20; empty for any other.
std::string MakeHelloDigits(std::string_view machineId);

}  // namespace zorvane
