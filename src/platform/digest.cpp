/*
 * Runs a whole byte string through OpenSSL's EVP digest interface and spells the result in
 * hexadecimal. The two public functions differ only in the method they pass to DigestHex.
 */
#include "platform/digest.h"

#include <openssl/evp.h>

#include <memory>

namespace tipper {
namespace {

std::string DigestHex(const EVP_MD* method, std::string_view bytes) {
  // The unique_ptr frees the context on each return path, failure included.
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                  &EVP_MD_CTX_free);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!context || EVP_DigestInit_ex(context.get(), method, nullptr) != 1 ||
      EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()) != 1 ||
      EVP_DigestFinal_ex(context.get(), digest, &length) != 1) {
    return {};
  }
  static constexpr char kHexDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(size_t{length} * 2);
  for (unsigned int i = 0; i < length; ++i) {
    // High half first: the byte 0x3A becomes "3a".
    hex += kHexDigits[digest[i] >> 4];
    hex += kHexDigits[digest[i] & 0xF];
  }
  return hex;
}

}  // namespace

std::string Sha1Hex(std::string_view bytes) { return DigestHex(EVP_sha1(), bytes); }
std::string Md5Hex(std::string_view bytes) { return DigestHex(EVP_md5(), bytes); }

}  // namespace tipper
