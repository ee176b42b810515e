// The results screen, frame 80: the run's score and time from the save record, the name field,
// the signed submission to the high-score service and its answer panel.


#include "shell/ResultLists.h"
#include "shell/MainGame.h"
#include "shell/ScoreRecord.h"
#include "shell/Settings.h"
#include "text/Langs.h"

namespace shell {

namespace {

// The sum of the 11 entries of one result list of the save record.
int64_t sumOf(const rt::KeyValueStore* solc, const char* key) { return ResultLists::sum(solc, key); }

void showClip(rt::DisplayObject* o, bool shown, int playFrom = 0) {
    if (!o) return;
    o->visible = shown;
    if (auto* c = dynamic_cast<rt::Clip*>(o)) {
        if (playFrom) c->gotoAndPlay(playFrom);
        else if (!shown) c->stop();
    }
}

}  // namespace

void MainGame::onResults() {
    // 1. The timeline stays here; whatever the ending left is finished.
    stop();
    endPickups();
    // Any answer still on its way belongs to an earlier visit.
    ++submit_i;
    sending = false;
    // 2. No banner on this screen.
    adverts.removeBanner();
    // 3. This screen fills the display.
    resizeSwell = true;
    onResize();
    // 4. The answer panel and the sending animation wait.
    showClip(child("showtop"), false);
    showClip(child("showprossst"), false);
    // 5. No clock on the results.
    removeClockTexts();
    // (The screen's own message pop-up, for the more-games button that cannot open its page.)
    readyMessages();
    // 6. Play again.
    if (auto* b = child("playagain")) {
        b->buttonMode = true;
        b->on(rt::EventType::Tap, [this](rt::Event&) { goplayagain(); });
    }
    // 7. The results: every level's entry summed, as the door wrote them.
    run.scr = ResultLists::scoreTotal(solc.get());
    usedTime = ResultLists::timeTotal(solc.get());
    if (auto* t = child<rt::TextField>("usedtime")) t->text = usedTimeText(usedTime);
    if (auto* t = child<rt::TextField>("score")) t->text = std::to_string(run.scr);
    // The name field says what it is for, in the game's language.
    if (auto* t = child<rt::TextField>("namelabel")) t->text = text::Langs::lang(kNameLabel);
    // 8. The submit button and the maker's page.
    if (auto* b = child("submitbtn")) {
        b->buttonMode = true;
        b->on(rt::EventType::Tap, [this](rt::Event&) { submitScore(); });
    }
    if (auto* b = child("btnmore1")) {
        b->buttonMode = true;
        b->on(rt::EventType::Tap, [this](rt::Event&) { openMoreGames(); });
    }
    // A game built with no high-score address says at once that scores stay offline.
    if (settings::submit_url.empty()) showmsg("lang80");
}

void MainGame::submitScore() {
    // With no address there is nowhere to send to: say so again, rather than send for ever.
    if (settings::submit_url.empty()) {
        showmsg("lang80");
        return;
    }
    auto* field = child<rt::TextField>("yourname");
    const std::string playerName = field ? field->text : std::string();
    // The service's own rule: 3 to 15 units of text with no control characters.
    if (!nameCanBeSent(playerName)) {
        showClip(child("tips_name"), true, 2);
        return;
    }
    showClip(child("tips_name"), false);
    // A tap while sending starts again: the earlier request's answer will be dropped.
    showClip(child("showprossst"), true, sending ? 0 : 1);
    sending = true;
    const int id = ++submit_i;
    if (!device || !device->http) return;
    // Field 1 is the run's time as the screen shows it: T from the save record (`usedTime`
    // goes on counting with the level clock while this screen shows).
    const ScoreRecord record{sumOf(solc.get(), "lv_usedtimes"), run.scr, playerName};
    platform::HttpRequest req;
    req.method = "POST";
    req.url = settings::submit_url;
    req.contentType = "application/x-www-form-urlencoded";
    req.body = record.formBody(settings::signing_text);
    device->http->send(
        req, [this, id](int status, const std::string& body) { onScoreAnswer(id, status, body); },
        // A transport error changes nothing: the animation goes on and the button stays.
        [](const std::string&) {});
}

void MainGame::onScoreAnswer(int id, int status, const std::string& body) {
    if (id != submit_i || currentFrame() != kResults) return;
    if (status < 200 || status > 299) return;
    sending = false;
    showClip(child("showprossst"), false);
    if (auto* b = child("submitbtn")) b->visible = false;
    auto* top = child("showtop");
    if (!top) return;
    top->visible = true;
    const ScoreAnswer a = ScoreAnswer::parse(body);
    if (auto* t = top->child<rt::TextField>("topnum")) t->text = a.topnum;
    if (auto* t = top->child<rt::TextField>("toprates")) t->text = a.toprates;
    if (auto* b = top->child("viewhscr")) {
        b->buttonMode = true;
        b->on(rt::EventType::Tap, [](rt::Event&) {
            if (device && device->browser) device->browser->open(settings::hiscore_url);
        });
    }
}

}  // namespace shell
