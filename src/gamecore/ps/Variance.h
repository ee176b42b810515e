#pragma once
// The random spread an emitter gives each particle it takes in: every field moves the particle's
// field of the same name by up to half its value either way.

namespace ps {

class Variance {
public:
    double x = 0;
    double y = 0;
    double speed = 0;
    double degree = 0;
    double totalFrames = 0;
};

}  // namespace ps
