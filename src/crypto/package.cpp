#include "crypto/package.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <limits>

#include "crypto/cipher.h"
#include "crypto/file_pieces.h"
#include "crypto/hex.h"
#include "platform/files.h"
#include "platform/little_endian.h"

namespace zorvane {
namespace {

constexpr std::string_view kUnpackingSuffix = "~{F758EAD2-B644-49d7-99BE-DB2AE9DF6E5B}";

std::string RecordOf(const Fingerprint& fingerprint) {
  std::string record;
  AppendUint32(record, fingerprint.size);
  return record.append(AsBytes(fingerprint.digest));
}

std::string BodyKeyText(const Fingerprint& fingerprint) {
  return BytesToHex(Md5OfBuffer(RecordOf(fingerprint)));
}

// Takes the fingerprint of bytes that arrive in pieces.
class Fingerprinter {
 public:
  void Add(std::string_view piece) {
    md5_.Add(piece);
    size_ += piece.size();
  }
  Fingerprint Finish() { return {size_, md5_.Finish()}; }

 private:
  Md5 md5_;
  std::uint32_t size_ = 0;
};

// Deciphers a package that arrives in pieces, the first of which holds the whole header. What reaches the
// sink is unverified until Finish has answered true.
class PackageReader {
 public:
  using Sink = std::function<bool(std::string_view)>;

  PackageReader(std::uint64_t packageSize, const PublicKey& key, Sink sink)
      : packageSize_(packageSize), key_(key), sink_(std::move(sink)) {}

  bool Add(std::string_view piece) { return (body_ || TakeHeader(piece)) && Deliver(body_->Add(piece)); }

  bool Finish() {
    const auto rest = body_ ? body_->Finish() : std::nullopt;
    return rest && Deliver(*rest) && found_.Finish() == expected_;
  }

 private:
  bool TakeHeader(std::string_view& piece) {
    const auto header = PackageHeaderText(piece, packageSize_);
    if (header) expected_ = DecodeFingerprint(*header, key_);
    if (!expected_) return false;
    piece.remove_prefix(kUint32Size + header->size() + 1);
    body_.emplace(BodyKeyText(*expected_));
    return true;
  }

  bool Deliver(std::string_view plain) {
    found_.Add(plain);
    return sink_(plain);
  }

  std::uint64_t packageSize_;
  const PublicKey& key_;
  Sink sink_;
  std::optional<Fingerprint> expected_;
  std::optional<Decipherer> body_;
  Fingerprinter found_;
};

bool UnpackToNewFile(const std::filesystem::path& package, const std::filesystem::path& path,
                     const PublicKey& key) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(package, error);
  if (error) return false;
  const Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
  PackageReader reader(size, key, [&](std::string_view plain) { return WriteAll(file, plain); });
  return file && ReadInPieces(package, std::bind_front(&PackageReader::Add, &reader)) && reader.Finish() &&
         ::fsync(file.Get()) == 0;
}

}  // namespace

Fingerprint FingerprintOfBuffer(std::string_view bytes) {
  return {static_cast<std::uint32_t>(bytes.size()), Md5OfBuffer(bytes)};
}

std::optional<Fingerprint> FingerprintOfFile(const std::filesystem::path& path) {
  return SumOfFile(path, Fingerprinter());
}

std::optional<Fingerprint> DecodeFingerprint(std::string_view headerText, const PublicKey& key) {
  const auto record = RsaPublicOp(headerText, key);
  if (!record || record->size() != kUint32Size + sizeof(Md5Digest)) return std::nullopt;
  std::string_view rest = *record;
  Fingerprint fingerprint{.size = *TakeUint32(rest)};
  std::copy(rest.begin(), rest.end(), fingerprint.digest.begin());
  return fingerprint;
}

std::optional<std::string_view> PackageHeaderText(std::string_view start, std::uint64_t packageSize) {
  const auto length = TakeUint32(start);
  if (!length || *length + kUint32Size != packageSize) return std::nullopt;
  return TakeTerminatedText(start);
}

std::optional<std::string> OpenPackage(std::string_view package, const PublicKey& key) {
  std::string file;
  PackageReader reader(package.size(), key, [&](std::string_view plain) {
    file += plain;
    return true;
  });
  if (!reader.Add(package) || !reader.Finish()) return std::nullopt;
  return file;
}

bool UnpackPackage(const std::filesystem::path& package, const std::filesystem::path& target,
                   const PublicKey& key) {
  if (target.empty()) return false;
  const std::filesystem::path temporary = std::filesystem::path(target) += kUnpackingSuffix;
  ::unlink(target.c_str());
  ::unlink(temporary.c_str());
  if (UnpackToNewFile(package, temporary, key) && RenameDurably(temporary, target)) return true;
  ::unlink(temporary.c_str());
  return false;
}

std::optional<std::string> MakePackage(std::string_view file, std::string_view privateKeyPem) {
  const Fingerprint fingerprint = FingerprintOfBuffer(file);
  const auto header = SignRecord(RecordOf(fingerprint), privateKeyPem);
  if (!header) return std::nullopt;
  const std::string content = *header + '\0' + EncryptBuffer(file, BodyKeyText(fingerprint));
  if (content.size() > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  std::string package;
  AppendUint32(package, content.size());
  return package.append(content);
}

}  // namespace zorvane
