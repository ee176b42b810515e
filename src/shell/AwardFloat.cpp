#include "shell/AwardFloat.h"

#include "runtime/Stage.h"
#include "runtime/Tween.h"

namespace shell {

std::string AwardFloat::text(int64_t award) {
    const uint64_t size = award < 0 ? uint64_t(0) - static_cast<uint64_t>(award) : static_cast<uint64_t>(award);
    std::string digits = std::to_string(size), grouped;
    for (size_t k = 0; k < digits.size(); ++k) {
        if (k > 0 && (digits.size() - k) % 3 == 0) grouped += ',';
        grouped += digits[k];
    }
    return (award < 0 ? "\u2212" : "+") + grouped;
}

void AwardFloat::show(const rt::TextField& scoreLine, int64_t award) {
    remove();
    rt::DisplayObject* layer = scoreLine.parent();
    if (!layer) return;
    auto make = [&](uint32_t color) {
        auto t = std::make_shared<rt::TextField>();
        t->font = scoreLine.font;
        t->size = scoreLine.size;
        t->bold = true;
        t->color = color;
        t->fieldWidth = 110;
        t->fieldHeight = scoreLine.fieldHeight;
        t->text = text(award);
        t->tapEnabled = false;
        return t;
    };
    float_ = std::make_shared<rt::DisplayObject>();
    float_->name = "awardFloat";
    float_->tapEnabled = false;
    auto shadow = make(0x1A1410);
    shadow->x = shadow->y = 1.5;
    float_->addChild(shadow);
    text_ = make(award < 0 ? kLoss : kGain);
    text_->name = "award";
    float_->addChild(text_);
    // Just past the end of the score line's box, on its line.
    const double x = scoreLine.x + scoreLine.fieldWidth + kGap, y = scoreLine.y;
    float_->x = x;
    float_->y = y + 8;
    float_->alpha = 0;
    layer->addChildAt(float_, static_cast<size_t>(layer->childIndex(&scoreLine) + 1));

    rt::Stage* stage = rt::Stage::currentOrNull();
    if (!stage) {
        float_->y = y;
        float_->alpha = 1;
        return;
    }
    using rt::Prop, rt::Units, rt::Tween;
    auto& f = *float_;
    auto rise = std::make_shared<rt::Parallel>(std::vector<std::shared_ptr<rt::Action>>{
        std::make_shared<Tween>(f, Prop::Y, y + 8, y, kRise, Units::Seconds, rt::Ease::QuadInOut),
        std::make_shared<Tween>(f, Prop::Alpha, 0, 1, kRise, Units::Seconds)});
    auto fade = std::make_shared<rt::Parallel>(std::vector<std::shared_ptr<rt::Action>>{
        std::make_shared<Tween>(f, Prop::Y, y, y - 4, kFade, Units::Seconds),
        std::make_shared<Tween>(f, Prop::Alpha, 1, 0, kFade, Units::Seconds)});
    std::weak_ptr<rt::DisplayObject> shown = float_;
    auto gone = std::make_shared<rt::Call>([this, shown] {
        if (auto s = shown.lock(); s && s == float_) remove();
    });
    stage->startTween(std::make_shared<rt::Serial>(std::vector<std::shared_ptr<rt::Action>>{
        rise, std::make_shared<rt::Wait>(kStay, Units::Seconds), fade, gone}));
}

void AwardFloat::remove() {
    if (float_ && float_->parent()) float_->removeFromParent();
    float_.reset();
    text_.reset();
}

std::string AwardFloat::shown() const { return float_ && float_->parent() && text_ ? text_->text : std::string(); }

}  // namespace shell
