// Writes the ".rfn" and ".rlt" files that the installer takes.
#include <set>
#include <stdexcept>

#include "commands.h"
#include "crypto/hex.h"
#include "crypto/install_file.h"
#include "crypto/sealed_text.h"
#include "foundation/esxml.h"
#include "package/package_contents.h"
#include "platform/files.h"
#include "platform/settings.h"

namespace zorvane::pack {
namespace fs = std::filesystem;
namespace {

struct PackedFile {
  std::string name;
  std::string bytes;
  bool isScript;
};

// Reads the files that the entry names, and gives it their digests.
void CollectFiles(EsXmlNode& entry, const fs::path& folder, std::vector<PackedFile>& files) {
  const auto collect = [&](FileAttributes attributes, bool isScript) {
    const std::string name(entry.Text(attributes.name));
    if (name.empty()) return;
    const fs::path file = folder / PathFromGbk(name);
    if (!IsPlainFileName(name)) throw std::runtime_error(file.string() + " must lie beside the description");
    files.push_back({name, isScript ? ReadInputAsGbk(file) : ReadInput(file), isScript});
    if (files.back().bytes.empty()) throw std::runtime_error(file.string() + " is empty");
    entry.SetAttribute(attributes.digest, BytesToHex(Md5OfBuffer(files.back().bytes)));
  };
  collect(kFirstFile, PackageEntry::ClassOf(entry) != FeatureClass::LibraryReport);
  collect(kSecondFile, false);
  collect(kHelpFile, false);
}

}  // namespace

void Package(const Arguments& arguments) {
  const fs::path input = arguments[0];
  CEsXmlDocument description;
  if (!description.ParseUnique(ReadInputAsGbk(input)) || description.Children().empty())
    throw std::runtime_error(input.string() + " is no attribute document with entries");

  std::vector<PackedFile> files;
  for (EsXmlNode& entry : description.Children()) {
    if (!IsPlainFileName(entry.Text("code")) || entry.Text("name").empty())
      throw std::runtime_error("every entry needs a name, and a code that is a plain file name");
    CollectFiles(entry, input.parent_path(), files);
  }

  InstallFileWriter package(ProtectText(description.WriteText(), settings::kProductKeyText).value());
  std::set<std::string> written;
  for (const auto& [name, bytes, isScript] : files) {
    if (!written.insert(name).second) continue;
    isScript ? package.AddScript(name, bytes) : package.AddFile(name, bytes);
  }
  if (package.Bytes().size() > kMaxPackageSize) throw std::runtime_error("a package may hold 2 MiB at most");
  WriteOutput(arguments[1], package.Bytes());
}

}  // namespace zorvane::pack
