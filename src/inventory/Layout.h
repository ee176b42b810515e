#pragma once
// The two designs the game is drawn in: the tablets' (near 4:3, 1024 x 768), whose bar is a row
// along the bottom, and the phones' (wide, 1136 x 640), whose bar is a column at the side. Their
// text forms, "IPA" and "IPO", are what the automation's `dump` prints as `cur_os`.

#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace inventory {

struct Layout {
    enum class Design : unsigned char { Phone, Tablet };
    Design design = Design::Phone;

    static constexpr Layout phones() { return {Design::Phone}; }
    static constexpr Layout tablets() { return {Design::Tablet}; }
    constexpr bool tablet() const { return design == Design::Tablet; }
    // "IPA" on tablets, "IPO" on phones.
    constexpr const char* text() const { return tablet() ? "IPA" : "IPO"; }
    // The layout of a text form; nullopt for any other text.
    static std::optional<Layout> fromText(std::string_view text);

    friend constexpr bool operator==(Layout, Layout) = default;
};

void to_json(nlohmann::json& j, const Layout& l);

}  // namespace inventory
