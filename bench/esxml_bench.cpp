// A server's reply may carry any number of attributes on one element: reading them and looking each up
// must cost about what a plain hash table of the same attributes costs.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/esxml.h"
#include "ratio.h"

namespace zorvane {
namespace {

constexpr std::size_t kAttributeCount = 120000;
constexpr std::string_view kDigits = "0123456789abcdefghijklmnopqrstuvwxyz";

// Four-letter names, so that the largest reply a server may send holds all of them.
std::string Name(std::size_t number) {
  return {kDigits[number / 46656 % 36], kDigits[number / 1296 % 36], kDigits[number / 36 % 36],
          kDigits[number % 36]};
}

std::string Record() {
  std::string text = "<esxml><record";
  for (std::size_t i = 0; i < kAttributeCount; ++i) text.append(" ").append(Name(i)).append("=\"\"");
  return text + "/></esxml>";
}

double ReadAndLookUp(const std::string& text) {
  return bench::Seconds([&] {
    for (const bool unique : {true, false}) {
      CEsXmlDocument document;
      if (!(unique ? document.ParseUnique(text) : document.Parse(text))) std::abort();
      const EsXmlNode& record = document.Children().front();
      for (std::size_t i = 0; i < kAttributeCount; ++i)
        benchmark::DoNotOptimize(record.GetAttribute(Name(i)));
    }
  });
}

// The same attributes cut out of the text by hand into a list and a hash table, and looked up there.
double PlainTable(const std::string& text) {
  return bench::Seconds([&] {
    for (int round = 0; round < 2; ++round) {
      std::vector<std::pair<std::string, std::string>> attributes;
      std::unordered_map<std::string, std::size_t> places;
      for (std::size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', at + 1)) {
        const std::size_t equals = text.find('=', at);
        const std::size_t end = text.find('"', equals + 2);
        attributes.emplace_back(text.substr(at + 1, equals - at - 1),
                                text.substr(equals + 2, end - equals - 2));
        places.try_emplace(attributes.back().first, attributes.size() - 1);
      }
      for (std::size_t i = 0; i < kAttributeCount; ++i) benchmark::DoNotOptimize(places.find(Name(i)));
    }
  });
}

double Attributes() {
  const std::string text = Record();
  return bench::BestRatio([&] { return ReadAndLookUp(text); }, [&] { return PlainTable(text); });
}

}  // namespace
}  // namespace zorvane

int main(int argc, char** argv) {
  return zorvane::bench::Run(argc, argv, {{"attributes", 4, zorvane::Attributes}});
}
