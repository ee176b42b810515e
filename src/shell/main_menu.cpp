/*
 * Turns off taps on the child pictures, so the clip answers as one button.
 */
#include "shell/main_menu.h"

namespace shell {

main_menu::main_menu(const rt::ClipInit& init) : rt::Clip(init) {
    tapChildren = false;
    buttonMode = true;
}

}  // namespace shell
