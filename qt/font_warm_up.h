// The font configuration, read while Qt starts.
#pragma once

#include <thread>

namespace pilora {

// fontconfig takes several ms to read its configuration and caches, and the
// window's first text would wait for it; a thread of its own reads them while
// QApplication starts. Does nothing where fontconfig is not used.
class FontWarmUp {
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

    // Returns once the configuration is read.
    void wait();

private:
    std::thread thread_;
};

}  // namespace pilora
