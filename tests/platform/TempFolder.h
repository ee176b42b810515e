#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it at the end;
// one that a killed test program left is swept by the next that makes one
// (platform/OwnedTempFolder.h).

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/OwnedTempFolder.h"

namespace testing_support {

class TempFolder {
public:
    TempFolder() : owned_("cathall-test"), path(owned_.path) {
        if (path.empty()) throw std::runtime_error("cannot make a temporary folder: " + owned_.why);
    }

    std::string file(const std::string& name) const { return path + "/" + name; }

    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream out(file(name), std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

private:
    platform::OwnedTempFolder owned_;

public:
    std::string path;
};

}  // namespace testing_support
