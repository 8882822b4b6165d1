/*
 * Checks the digest, hex, scrambling, cipher, sealing and install file functions against fixed
 * results, against the openssl command and against damaged input. Where openssl takes part, the
 * data passes through files in the test's scratch folder. A refusal shows as a result that tests
 * false, so many tests make one good form, cut or alter it, and expect nothing back.
 */
#include "crypto/cipher.h"

#include "crypto/hex.h"
#include "crypto/install_file.h"
#include "crypto/scrambler.h"
#include "crypto/sealed_text.h"
#include "platform/little_endian.h"
#include "workshop.h"

namespace zorvane {
namespace {

using namespace std::string_literals;
using test::SampleBytes;
using Cipher = test::Workshop;
using Digest = test::Workshop;

TEST_F(Digest, AgreesWithTheStandardAndWithOpenSsl) {
  EXPECT_EQ(BytesToHex(Md5OfBuffer("")), "D41D8CD98F00B204E9800998ECF8427E");
  // A zero byte follows abc, yet the digest expected is that of abc alone: Md5OfString stops at
  // the first zero.
  EXPECT_EQ(BytesToHex(Md5OfString("abc\0d"s)), "900150983CD24FB0D6963F7D28E17F72");

  Write("long", SampleBytes(200'001));
  ASSERT_TRUE(Shell("openssl md5 -binary -out digest long"));
  EXPECT_EQ(BytesToHex(Md5OfFile(folder_ / "long").value()), BytesToHex(Read("digest")));
  EXPECT_FALSE(Md5OfFile(folder_ / "missing"));
  // A folder has no bytes to digest and is answered like a missing file.
  EXPECT_FALSE(Md5OfFile(folder_.Path()));
}

TEST(Hex, ReadsEitherCaseAndAnOddFirstDigit) {
  EXPECT_EQ(HexToBytes("00fFa1"), "\0\xFF\xA1"s);
  // Of five digits the first makes a byte by itself: 1, 00, 01.
  EXPECT_EQ(HexToBytes("10001"), "\x01\x00\x01"s);
  // A sign, a blank or an 0x prefix, which C's number parsers let through, is refused like any
  // other character that is no hex digit.
  for (const char* text : {"0G", "-1", "+1", " 1", "0x"}) EXPECT_FALSE(HexToBytes(text)) << text;
}

TEST(Scrambler, MasksByPositionAndWraps) {
  // Each byte is XORed with 5A plus its position. Zeros show the mask itself, 5A and 5B; the A
  // (41) at position 2 gives 41 ^ 5C = 1D.
  EXPECT_EQ(ScrambleToHex("\0\0A"s), "5A5B1D");
  // The mask is one byte wide: 5A + 165 is FF, and the next position starts again at 00. Two
  // digits stand for each byte, hence the doubled offset.
  EXPECT_EQ(ScrambleToHex(std::string(168, '\0')).substr(2 * 165), "FF0001");
  EXPECT_EQ(UnhexUnscramble(ScrambleToHex(SampleBytes(600))), SampleBytes(600));
  EXPECT_FALSE(UnhexUnscramble("5A5"));
  EXPECT_FALSE(UnhexUnscramble("5AZZ"));
}

TEST_F(Cipher, OpenSslDeciphersTheBody) {
  // Length 0 leaves a body of padding alone, and 8 fills a cipher block exactly, so that the
  // padding takes another whole block.
  for (const std::size_t length : {0, 1, 8, 1000}) {
    const std::string cipherForm = EncryptBuffer(SampleBytes(length), "key text");
    std::string_view body = cipherForm;
    // TakeUint32 also removes the four length bytes from the view, so the file written for openssl
    // holds the ciphertext only.
    EXPECT_EQ(TakeUint32(body), length);
    Write("body", body);
    // Without salt, openssl derives both the key and the starting vector from the passphrase by
    // MD5. EncryptBuffer must derive and pad in the same way to pass.
    ASSERT_TRUE(Shell("openssl enc -d -des-ede3-cbc -md md5 -nosalt -k 'key text' -in body -out plain"));
    EXPECT_EQ(Read("plain"), SampleBytes(length));
    EXPECT_EQ(DecryptBuffer(cipherForm, "key text"), SampleBytes(length));
  }
}

TEST(Decipherer, GivesTheWholeInPiecesOfAnySizeAndRefusesACutOrAWrongKey) {
  const std::string plain = SampleBytes(100);
  const std::string cipherForm = EncryptBuffer(plain, "key text");
  // These piece sizes split the four-byte length and the eight-byte blocks at many different
  // places.
  for (std::size_t piece = 1; piece <= 17; ++piece) {
    Decipherer decipherer("key text");
    std::string whole;
    for (std::size_t at = 0; at < cipherForm.size(); at += piece)
      whole += decipherer.Add(cipherForm.substr(at, piece));
    // Finish gives the remaining text and the verdict. What Add handed out counts only once Finish
    // has succeeded.
    const auto rest = decipherer.Finish();
    ASSERT_TRUE(rest) << piece;
    EXPECT_EQ(whole + *rest, plain) << piece;
  }
  Decipherer cut("key text");
  // The 100 bytes are padded to 104 and follow a length of 4, so 107 of 108 bytes arrive.
  cut.Add(std::string_view(cipherForm).substr(0, cipherForm.size() - 1));
  EXPECT_FALSE(cut.Finish());
  Decipherer wrongKey("other key");
  wrongKey.Add(cipherForm);
  EXPECT_FALSE(wrongKey.Finish());
}

TEST_F(Cipher, RefusesAWrongLengthAndLeavesTheTargetAlone) {
  const std::string good = EncryptBuffer("text\0rest"s, "k");
  EXPECT_EQ(DecryptText(good, "k"), "text");
  for (std::size_t kept = 0; kept < good.size(); ++kept)
    EXPECT_FALSE(DecryptBuffer(good.substr(0, kept), "k"));

  Write("good", good);
  // The length's low byte drops from 9 to 8 while the body still deciphers to nine bytes. Only a
  // comparison of the two can refuse this.
  Write("bad", "\x08" + good.substr(1));
  EXPECT_TRUE(DecryptFile(folder_ / "good", folder_ / "plain", "k"));
  EXPECT_FALSE(DecryptFile(folder_ / "bad", folder_ / "plain", "k"));
  // The target still holds what the good file put there.
  EXPECT_EQ(Read("plain"), "text\0rest"s);
}

TEST(SealedText, IsFixedAndOpensOnlyWholeAndWithItsKey) {
  // A fixed result catches a change of format that sealing and opening would both follow, and that
  // a round trip would miss.
  const std::string sealed = "13000000CAF78C13B0BF157175A1A3F8BA86414CD538FF26061425AF";
  EXPECT_EQ(SealText("abc", "k"), sealed);
  EXPECT_EQ(OpenSealedText(sealed, "k"), "abc");
  EXPECT_FALSE(OpenSealedText(sealed, "K"));
  EXPECT_FALSE(SealText("", "k"));
  EXPECT_FALSE(SealText("abc", ""));
  for (std::size_t i = 0; i < sealed.size(); ++i) {
    std::string damaged = sealed;
    // The replacement is a hex digit too, so the refusal cannot come from reading the hex.
    damaged[i] = damaged[i] == '0' ? '1' : '0';
    EXPECT_FALSE(OpenSealedText(damaged, "k")) << i;
  }
}

TEST(ProtectedText, OpensUnderTheWorkingKeyOrTheKeyText) {
  // The working key is itself a sealed text: the key text sealed under a constant.
  const std::string workingKey = SealText("k", "7D19F2C6A05E4B9fB6E1D8A4C73F0925").value();
  const std::string sealed = SealText("abc", workingKey).value();
  EXPECT_EQ(ProtectText("abc", "k"), "0" + sealed);
  EXPECT_EQ(OpenProtectedText("0" + sealed, "k"), "abc");
  // Text sealed directly under the key text opens as well, although ProtectText does not write
  // that form.
  EXPECT_EQ(OpenProtectedText("0" + SealText("abc", "k").value(), "k"), "abc");
  EXPECT_FALSE(OpenProtectedText("0" + sealed, "other"));
  for (const std::string& text : {""s, "0"s, "1" + sealed, sealed})
    EXPECT_FALSE(OpenProtectedText(text, "k"));
}

TEST(InstallFile, FindsEntriesByExactNameWithinTheBytesLeft) {
  InstallFileWriter writer("header");
  writer.AddFile("library", SampleBytes(300));
  writer.AddScript("script", "a = 1;");
  const std::string file = writer.Bytes();
  EXPECT_EQ(InstallFileHeader(file), "header");
  EXPECT_EQ(ReadInstalledFile(file, "library"), SampleBytes(300));
  EXPECT_EQ(ReadInstalledScript(file, "script"), "a = 1;");
  EXPECT_FALSE(FindInstallEntry(file, "Script"));
  // The script is the last entry, so each cut leaves it incomplete.
  for (std::size_t kept = 0; kept < file.size(); ++kept) {
    EXPECT_FALSE(FindInstallEntry(file.substr(0, kept), "script")) << kept;
  }

  const std::string wanted = "b\0\4\0\0\0wxyz"s;
  // A zero ends the empty header. Each entry is a name, a zero, a four-byte length with the low
  // byte first, and that many bytes; the search skips a's single byte to reach b.
  EXPECT_EQ(FindInstallEntry("\0a\0\1\0\0\0-"s + wanted, "b"), "wxyz");
  // An entry of length zero ends the search, even though b follows it.
  EXPECT_FALSE(FindInstallEntry("\0a\0\0\0\0\0"s + wanted, "b"));
  // A length beyond the bytes left must not move the search past the end.
  EXPECT_FALSE(FindInstallEntry("\0a\0\xFF\xFF\xFF\xFF"s + wanted, "b"));
  EXPECT_FALSE(ReadInstalledScript("\0"s + wanted, "b"));
}

}  // namespace
}  // namespace zorvane
