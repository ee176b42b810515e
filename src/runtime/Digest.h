#pragma once
// The encodings of a signed web form: an MD5 digest in hexadecimal, Base64, and a form body
// (application/x-www-form-urlencoded).

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rt {

// The 32 lower-case hexadecimal digits of the MD5 digest of the bytes.
std::string md5Hex(std::string_view bytes);
// Standard Base64 with padding.
std::string base64(std::string_view bytes);
// "name=value&name=value", each part percent-encoded as a browser encodes a form: letters,
// digits and "*-._" stay, a space becomes "+", every other byte becomes %XX.
std::string formEncode(const std::vector<std::pair<std::string, std::string>>& fields);

}  // namespace rt
