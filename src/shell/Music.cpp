// The background music and the short sounds of the shell.
#include "runtime/Stage.h"
#include "shell/MainGame.h"

namespace shell {

namespace {

// Gives null when there is no stage, so callers must test the result before they play anything.
rt::Sounds* sounds() {
    rt::Stage* s = rt::Stage::currentOrNull();
    return s ? s->sounds : nullptr;
}

}  // namespace

void MainGame::playmusic(const std::string& sound) {
    if (auto* s = sounds()) s->play(sound);
}

// With mute_i at 2 the old track stops and none starts, but drum1 is still set, so togglemute has
// a track to start on unmuting.
void MainGame::startMusic() {
    if (channel) channel->stop();
    drum1 = "bgm1";
    channel.reset();
    if (mute_i == 1) {
        if (auto* s = sounds()) channel = s->play(drum1, 0);
    }
    if (channel) channel->onComplete = [this] { playagain1(); };
}

// Runs as the channel's own onComplete and sets itself again, which loops the track from 0 until
// isplay is false.
void MainGame::playagain1() {
    drum1 = "bgm1";
    channel.reset();
    if (isplay) {
        if (auto* s = sounds()) channel = s->play(drum1, 0);
    }
    if (channel) channel->onComplete = [this] { playagain1(); };
}

void MainGame::pauseMusic() {
    if (!channel) return;
    pausePosition = channel->position();
    channel->stop();
}

void MainGame::resumeMusic() {
    if (mute_i != 1 || drum1.empty()) return;
    if (auto* s = sounds()) channel = s->play(drum1, pausePosition);
    if (channel) channel->onComplete = [this] { playagain1(); };
}

}  // namespace shell
