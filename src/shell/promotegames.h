#pragma once
// The promotion panel: the close button `btnclose` and the paged tile list `mainlist`. The tablet
// layout moves both to fit its taller screen.

#include "runtime/Clip.h"

namespace shell {

class promotegames : public rt::Clip {
public:
    explicit promotegames(const rt::ClipInit& init);
};

}  // namespace shell
