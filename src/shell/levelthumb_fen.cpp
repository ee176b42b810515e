#include "shell/levelthumb_fen.h"

#include "runtime/TextField.h"
#include "shell/MainGame.h"
#include "shell/ResultLists.h"

namespace shell {

levelthumb_fen::levelthumb_fen(const rt::ClipInit& init) : rt::Clip(init) {
    stop();
    // Its parent is named only after both are made: the level is read once they stand on the
    // screen.
    on(rt::EventType::Added, [this](rt::Event& e) {
        if (e.target == this) show();
    });
}

int levelthumb_fen::levelOf(const std::string& parentName) {
    // Anything but a plain number after the letter reads as 0; a very long one as out of range.
    if (parentName.size() <= 1) return 0;
    const std::string digits = parentName.substr(1);
    for (char c : digits)
        if (c < '0' || c > '9') return 0;
    if (digits.size() > 6) return 1000000;
    return std::stoi(digits);
}

std::string levelthumb_fen::timeText(int64_t seconds) {
    const int64_t m = seconds / 60, s = seconds - 60 * m;
    return std::to_string(m) + " ' " + std::to_string(s) + " \" ";
}

void levelthumb_fen::show() {
    stop();
    const int n = parent() ? levelOf(parent()->name) : 0;
    int64_t score = 0, seconds = 0;
    auto* g = MainGame::instance;
    if (n >= 0 && n <= 10 && g && g->solc) {
        score = ResultLists::entry(g->solc.get(), ResultLists::kScores, static_cast<size_t>(n)).value_or(0);
        seconds = ResultLists::entry(g->solc.get(), ResultLists::kTimes, static_cast<size_t>(n)).value_or(0);
    }
    if (score == 0 || seconds == 0) {
        visible = false;
        return;
    }
    visible = true;
    if (auto* t = child<rt::TextField>("score")) t->text = std::to_string(score);
    if (auto* t = child<rt::TextField>("usedtime")) t->text = timeText(seconds);
}

}  // namespace shell
