#include "crypto/file_pieces.h"

#include <cstdio>
#include <memory>
#include <string>

namespace zorvane {

bool ReadInPieces(const std::filesystem::path& path, const std::function<bool(std::string_view)>& take) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rbe"), std::fclose);
  if (!file) return false;
  std::string piece(kFilePieceSize, '\0');
  while (const std::size_t count = std::fread(piece.data(), 1, piece.size(), file.get())) {
    if (!take({piece.data(), count})) return false;
  }
  return !std::ferror(file.get());
}

}  // namespace zorvane
