// Writes what a web server needs to offer an update.
#include <set>
#include <stdexcept>

#include "commands.h"
#include "crypto/hex.h"
#include "crypto/package.h"
#include "foundation/esxml.h"
#include "platform/files.h"
#include "platform/gbk.h"
#include "platform/text.h"

namespace zorvane::pack {
namespace fs = std::filesystem;
namespace {

std::string Signed(std::string_view bytes, const std::string& key) {
  auto package = MakePackage(bytes, key);
  if (!package) throw std::runtime_error("cannot sign with that key");
  return std::move(*package);
}

std::set<fs::path> FilesBelow(const fs::path& folder) {
  std::set<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files.insert(entry.path().lexically_relative(folder));
  }
  if (files.empty()) throw std::runtime_error(folder.string() + " holds no file");
  return files;
}

}  // namespace

void Release(const Arguments& arguments) {
  const std::string key = ReadInput(arguments[0]);
  const fs::path folder = arguments[1];
  const std::string& server = arguments[2];
  const std::string downloads = "zorvane/download/";
  const fs::path output = fs::path(arguments[3]) / downloads;
  fs::create_directories(output);

  CEsXmlDocument manifest;
  std::set<std::string> names, ids;
  for (const fs::path& file : FilesBelow(folder)) {
    const std::string package = Signed(ReadInput(folder / file), key);
    // Named by its contents, so that a download under way is not handed another version's bytes.
    const std::string name = BytesToHex(Md5OfBuffer(package)) + ".udd";
    const auto id = Utf8ToGbkExact(file.string());
    if (!id || !names.insert(name).second || !ids.insert(ToLower(*id)).second) {
      throw std::runtime_error(file.string() +
                               " has a name that GBK lacks, or another file's name or contents");
    }
    WriteOutput(output / name, package);
    manifest.AppendChild("file")
        .SetAttribute("id", ReplaceAll(*id, "/", "\\"))
        .SetAttribute("fp", PackageHeaderText(package, package.size()).value())
        .SetAttribute("download", server + '/' + downloads + name)
        .SetAttribute("size", std::to_string(package.size()));
  }
  WriteOutput(output / "zorvane_ch.udl", Signed(manifest.WriteText(), key));
}

}  // namespace zorvane::pack
