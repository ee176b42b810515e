#include "demo/Demo.h"

namespace demo {

void registerClasses() {}

}  // namespace demo
