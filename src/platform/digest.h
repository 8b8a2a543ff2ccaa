#pragma once

#include <string>
#include <string_view>

namespace tipper {

/// Digests of bytes, written as lower-case hexadecimal without separators:
/// 40 digits for SHA-1, 32 for MD5. An empty result means the library failed.
std::string Sha1Hex(std::string_view bytes);
std::string Md5Hex(std::string_view bytes);

}  // namespace tipper
