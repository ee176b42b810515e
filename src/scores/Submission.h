#pragma once
// Reading one score submission: the form field `ress`, Base64 of six fields joined by "||"
// (time, 1405, 1, score, signature, name; see shell/ScoreRecord.h for the game's side).

#include <optional>
#include <string>
#include <string_view>

#include "scores/Store.h"

namespace scores {

// Plausible runs: a level takes up to a week, and a score stays within a million either way.
inline constexpr int64_t kMaxTime = 7 * 24 * 3600;
inline constexpr int32_t kMaxScore = 1000000;

// Standard Base64 with padding; nullopt for any other text.
std::optional<std::string> base64Decode(std::string_view text);

// The run in a record, or nullopt with a one-line reason in `why`. The name is the rest after
// the fifth separator, so a name may itself hold "||".
std::optional<Run> readSubmission(std::string_view ress, std::string_view signingText, std::string& why);

}  // namespace scores
