// The board's pictures, decoded by Windows' imaging component from the
// program's resources (each named by its file) once per size they are drawn
// at and kept, so a paint only copies pixels. The background is one of them.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "board/design.h"

struct IWICImagingFactory;
struct IWICBitmapFrameDecode;

namespace pilora {

// A COM pointer released when it goes.
template <class T>
struct Owned {
    T* p = nullptr;
    Owned() = default;
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    ~Owned() {
        if (p) p->Release();
    }
    T** out() { return &p; }
    T* operator->() const { return p; }
};

class Pictures {
public:
    // COM must be started on this thread first.
    explicit Pictures(HINSTANCE instance);
    ~Pictures();
    Pictures(const Pictures&) = delete;
    Pictures& operator=(const Pictures&) = delete;

    // The picture of `file` at `size` screen pixels; null when it cannot be decoded.
    HBITMAP picture(const PictureFile& file, Size size);
    // Deletes every picture kept: a window of a new size draws them at new
    // sizes. None of them may be selected anywhere.
    void forget();

private:
    HBITMAP decode(std::string_view file, Size size);
    bool openFrame(std::string_view file, Owned<IWICBitmapFrameDecode>& frame);

    HINSTANCE instance_;
    IWICImagingFactory* factory_ = nullptr;
    // By file name and size.
    std::map<std::tuple<std::string, int, int>, HBITMAP> kept_;
};

}  // namespace pilora
