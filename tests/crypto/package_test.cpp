/*
 * Checks packages from both sides: openssl recovers what MakePackage signed, and the program opens
 * or refuses what it is given. A package carries a signed record of the file's size and MD5 digest
 * in its header, then the file enciphered under a key made from that record. The fixture makes
 * keys and runs the pack tool in a scratch folder, and later openssl commands read the key file
 * that NewKey left there.
 */
#include "crypto/package.h"

#include "crypto/cipher.h"
#include "crypto/hex.h"
#include "crypto/scrambler.h"
#include "crypto/sealed_text.h"
#include "platform/gbk.h"
#include "platform/settings.h"
#include "workshop.h"

namespace zorvane {
namespace {

using test::SampleBytes;

class Package : public test::Workshop {
 protected:
  // Each call replaces key.pem, so a command that reads that file works with the latest key.
  std::string NewKey(const std::string& options) {
    EXPECT_TRUE(Shell("openssl genrsa -out key.pem " + options));
    return Read("key.pem");
  }
  bool Pack(const std::string& arguments) {
    return Shell("'" + (test::BuildFolder() / "bin/zorvane-pack").string() + "' " + arguments);
  }
  // Package and target keep the same names at each call, so a later unpacking meets the target of
  // the one before.
  bool Unpack(std::string_view package, const PublicKey& key) {
    Write("package", package);
    return UnpackPackage(folder_ / "package", folder_ / "target", key);
  }
};

TEST_F(Package, OpenSslRecoversTheRecordWithAnyKeyLengthAndExponent) {
  // The record of a 256-byte file starts with a zero byte.
  const std::string file = SampleBytes(256);
  // The size 256 is written low byte first as 00 01 00 00, then come the 16 digest bytes: 20 in
  // all.
  const std::string record = std::string("\0\1\0\0", 4).append(AsBytes(Md5OfBuffer(file)));
  // The options cover the exponent 3 and a modulus of 1032 bits, which is 129 bytes and no power
  // of two.
  for (const char* options : {"-3 1024", "1032", "2048"}) {
    const std::string key = NewKey(options);
    const std::string package = MakePackage(file, key).value();
    const std::string_view header = PackageHeaderText(package, package.size()).value();
    Write("signature", HexToBytes(header).value());
    ASSERT_TRUE(Shell("openssl pkeyutl -verifyrecover -inkey key.pem -in signature -out record"));
    EXPECT_EQ(Read("record"), record);
    // The body starts after four bytes, the header text and one byte more. Its key is the record's
    // digest written as hex text, not as raw bytes.
    EXPECT_EQ(DecryptBuffer(package.substr(4 + header.size() + 1), BytesToHex(Md5OfBuffer(record))), file);
    EXPECT_EQ(OpenPackage(package, PublicKeyOf(key).value()), file);
  }
}

TEST_F(Package, UnpacksFilesOfAnySize) {
  const std::string key = NewKey("1024");
  const PublicKey publicKey = PublicKeyOf(key).value();
  for (const std::size_t size : {0, 1, 65'536, 300'001}) {
    const std::string package = MakePackage(SampleBytes(size), key).value();
    ASSERT_TRUE(Unpack(package, publicKey)) << size;
    EXPECT_EQ(Read("target"), SampleBytes(size));
    // The record decoded from the header must equal the one computed afresh from the unpacked
    // file.
    EXPECT_EQ(FingerprintOfFile(folder_ / "target").value(),
              DecodeFingerprint(PackageHeaderText(package, package.size()).value(), publicKey));
  }
}

TEST_F(Package, RefusesWhatTheKeyDidNotSign) {
  const std::string key = NewKey("1024");
  const PublicKey publicKey = PublicKeyOf(key).value();
  const std::string package = MakePackage(SampleBytes(40), key).value();
  for (std::size_t i = 0; i < package.size(); ++i) {
    std::string damaged = package;
    // Flipping this bit changes the value of any hex digit, whereas flipping the case bit of a
    // letter would leave the value as it was.
    damaged[i] ^= 2;
    EXPECT_FALSE(OpenPackage(damaged, publicKey)) << i;
    EXPECT_FALSE(OpenPackage(package.substr(0, i), publicKey)) << i;
  }
  // Besides a real key of another pair, these are an empty key, a zero modulus and one that is not
  // hex, none of which may crash the arithmetic.
  for (const PublicKey& other :
       {PackagePublicKey(), PublicKey{}, PublicKey{"0", "0"}, PublicKey{"xyz", "3"}}) {
    EXPECT_FALSE(OpenPackage(package, other));
  }
  // The signature is valid here, but it covers 16 bytes instead of a record's 20.
  EXPECT_FALSE(DecodeFingerprint(SignRecord("not twenty bytes", key).value(), publicKey));
  EXPECT_FALSE(MakePackage("file", "no key"));

  // The body's key follows from the header, so anyone can put another file of that size behind it.
  const std::string_view header = PackageHeaderText(package, package.size()).value();
  const std::string bodyKey = BytesToHex(Md5OfBuffer(RsaPublicOp(header, publicKey).value()));
  // The header is genuine and the size is right, so only the digest of the deciphered file can
  // tell that this is another file.
  const std::string forged =
      package.substr(0, 4 + header.size() + 1) + EncryptBuffer(std::string(40, 'x'), bodyKey);
  // This leaves a good target in place. After the refusal no file whose name starts with target
  // may remain, neither the old one nor a partial one.
  ASSERT_TRUE(Unpack(package, publicKey));
  EXPECT_FALSE(Unpack(forged, publicKey));
  for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
    EXPECT_FALSE(entry.path().filename().string().starts_with("target")) << entry.path();
  }
}

TEST_F(Package, ThePackToolWritesWhatThisBuildOpens) {
  // The text starts with a UTF-8 byte order mark. Protecting and scrambling drop it and convert
  // the rest to GBK, while signing keeps the bytes as they are.
  Write("text", "\xEF\xBB\xBF双色球");
  ASSERT_TRUE(Pack("protect text protected"));
  EXPECT_EQ(OpenProtectedText(Read("protected"), settings::kProductKeyText), "双色球"_gbk);
  ASSERT_TRUE(Pack("scramble text reply"));
  EXPECT_EQ(UnhexUnscramble(Read("reply")), "双色球"_gbk);
  // The key file must belong to the public key built into the program, or OpenPackage refuses the
  // result.
  ASSERT_TRUE(Pack("sign '" ZORVANE_SIGNING_KEY_FILE "' text signed"));
  EXPECT_EQ(OpenPackage(Read("signed"), PackagePublicKey()), Read("text"));

  // This character has no form in GBK, so the tool cannot convert it.
  Write("foreign", "🎱");
  for (const char* arguments :
       {"protect foreign out", "protect missing out", "sign text text out", "protect"}) {
    EXPECT_FALSE(Pack(arguments)) << arguments;
    // A failed run must not leave an output file behind.
    EXPECT_TRUE(IsMissing(folder_ / "out"));
  }
}

}  // namespace
}  // namespace zorvane
