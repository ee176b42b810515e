#pragma once
// The level screen's menu button: one button made of several pictures, with the hand pointer.

#include "runtime/Clip.h"

namespace shell {

class main_menu : public rt::Clip {
public:
    explicit main_menu(const rt::ClipInit& init);
};

}  // namespace shell
