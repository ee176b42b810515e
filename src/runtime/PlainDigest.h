#pragma once
// MD5 and Base64 in plain C++, for builds without OpenSSL (the browser build): the same answers
// as Digest.h's, which the suite checks against OpenSSL's.

#include <string>
#include <string_view>

namespace rt {

std::string plainMd5Hex(std::string_view bytes);
std::string plainBase64(std::string_view bytes);

}  // namespace rt
