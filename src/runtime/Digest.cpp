#include "runtime/Digest.h"

#ifdef __EMSCRIPTEN__
#include "runtime/PlainDigest.h"
#else
#include <openssl/evp.h>
#endif

namespace rt {

#ifdef __EMSCRIPTEN__
std::string md5Hex(std::string_view bytes) { return plainMd5Hex(bytes); }
std::string base64(std::string_view bytes) { return plainBase64(bytes); }
#else

std::string md5Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

std::string base64(std::string_view bytes) {
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), reinterpret_cast<const unsigned char*>(bytes.data()),
                            static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

#endif

namespace {
void encodePart(std::string& out, const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    for (unsigned char c : s) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '*' || c == '-' ||
            c == '.' || c == '_') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
}
}  // namespace

std::string formEncode(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string out;
    for (auto& [name, value] : fields) {
        // Every field adds at least "=", so after the first one the string is never empty, even if
        // the name and value were.
        if (!out.empty()) out += '&';
        encodePart(out, name);
        out += '=';
        encodePart(out, value);
    }
    return out;
}

}  // namespace rt
