#include "crypto/signature.h"

#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <memory>

#include "crypto/hex.h"
#include "platform/settings.h"

namespace zorvane {
namespace {

template <typename T, auto Free>
using Owned = std::unique_ptr<T, std::integral_constant<decltype(Free), Free>>;
using Number = Owned<BIGNUM, BN_free>;
using Key = Owned<EVP_PKEY, EVP_PKEY_free>;
using KeyContext = Owned<EVP_PKEY_CTX, EVP_PKEY_CTX_free>;

const unsigned char* Unsigned(std::string_view bytes) {
  return reinterpret_cast<const unsigned char*>(bytes.data());
}

unsigned char* Writable(std::string& bytes) { return reinterpret_cast<unsigned char*>(bytes.data()); }

Number NumberFromHex(std::string_view hex) {
  const auto bytes = HexToBytes(hex);
  return Number(bytes && !bytes->empty() ? BN_bin2bn(Unsigned(*bytes), bytes->size(), nullptr) : nullptr);
}

std::string KeyNumberAsHex(const Key& key, const char* name) {
  BIGNUM* found = nullptr;
  if (EVP_PKEY_get_bn_param(key.get(), name, &found) != 1) return {};
  const Number number(found);
  std::string bytes(BN_num_bytes(found), '\0');
  BN_bn2bin(found, Writable(bytes));
  return BytesToHex(bytes);
}

Key LoadPublicKey(const PublicKey& numbers) {
  const Number modulus = NumberFromHex(numbers.modulus);
  const Number exponent = NumberFromHex(numbers.exponent);
  const Owned<OSSL_PARAM_BLD, OSSL_PARAM_BLD_free> builder(OSSL_PARAM_BLD_new());
  if (!modulus || !exponent || !builder ||
      OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_N, modulus.get()) != 1 ||
      OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_E, exponent.get()) != 1) {
    return nullptr;
  }
  const Owned<OSSL_PARAM, OSSL_PARAM_free> parameters(OSSL_PARAM_BLD_to_param(builder.get()));
  const KeyContext context(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
  EVP_PKEY* key = nullptr;
  if (parameters && context && EVP_PKEY_fromdata_init(context.get()) == 1) {
    EVP_PKEY_fromdata(context.get(), &key, EVP_PKEY_PUBLIC_KEY, parameters.get());
  }
  return Key(key);
}

Key LoadPrivateKey(std::string_view pem) {
  const Owned<BIO, BIO_free> source(BIO_new_mem_buf(pem.data(), pem.size()));
  const auto noPassPhrase = [](char*, int, int, void*) { return -1; };
  Key key(source ? PEM_read_bio_PrivateKey(source.get(), nullptr, noPassPhrase, nullptr) : nullptr);
  ERR_clear_error();
  return key && EVP_PKEY_is_a(key.get(), "RSA") ? std::move(key) : nullptr;
}

// Signing and recovering differ only in the two OpenSSL calls.
std::optional<std::string> Apply(const Key& key, decltype(EVP_PKEY_sign_init) start,
                                 decltype(EVP_PKEY_sign) operation, std::string_view input) {
  if (!key || EVP_PKEY_get_size(key.get()) <= 0) return std::nullopt;
  const KeyContext context(EVP_PKEY_CTX_new(key.get(), nullptr));
  std::size_t length = EVP_PKEY_get_size(key.get());
  std::string output(length, '\0');
  if (!context || start(context.get()) != 1 ||
      EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) != 1 ||
      operation(context.get(), Writable(output), &length, Unsigned(input), input.size()) != 1) {
    ERR_clear_error();
    return std::nullopt;
  }
  output.resize(length);
  return output;
}

}  // namespace

PublicKey PackagePublicKey() {
  return {std::string(settings::kPublicModulus), std::string(settings::kPublicExponent)};
}

std::optional<std::string> RsaPublicOp(std::string_view signatureHex, const PublicKey& key) {
  const auto signature = HexToBytes(signatureHex);
  if (!signature) return std::nullopt;
  return Apply(LoadPublicKey(key), EVP_PKEY_verify_recover_init, EVP_PKEY_verify_recover, *signature);
}

std::optional<std::string> SignRecord(std::string_view record, std::string_view privateKeyPem) {
  const auto signature = Apply(LoadPrivateKey(privateKeyPem), EVP_PKEY_sign_init, EVP_PKEY_sign, record);
  if (!signature) return std::nullopt;
  return BytesToHex(*signature);
}

std::optional<PublicKey> PublicKeyOf(std::string_view privateKeyPem) {
  const Key key = LoadPrivateKey(privateKeyPem);
  if (!key) return std::nullopt;
  return PublicKey{KeyNumberAsHex(key, OSSL_PKEY_PARAM_RSA_N), KeyNumberAsHex(key, OSSL_PKEY_PARAM_RSA_E)};
}

}  // namespace zorvane
