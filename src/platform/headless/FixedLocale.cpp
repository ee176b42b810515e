#include "platform/headless/FixedLocale.h"

#include <utility>

#include "platform/LanguageCode.h"

namespace platform {

FixedLocale::FixedLocale(std::string code_) : code(std::move(code_)) {}

std::string FixedLocale::systemLanguage() { return gameLanguage(code); }

}  // namespace platform
