/*
 * Takes over the caller's string, which then serves as the system language.
 */
#include "platform/headless/FixedLocale.h"

#include <utility>

namespace platform {

FixedLocale::FixedLocale(std::string code_) : code(std::move(code_)) {}

}  // namespace platform
