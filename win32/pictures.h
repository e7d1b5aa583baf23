// The board's pictures, decoded by Windows' imaging component from the
// program's resources once per size they are drawn at and kept, so a paint
// only copies pixels.
#pragma once

#include <windows.h>

#include <map>
#include <tuple>

#include "board/rect.h"
#include "game/game_state.h"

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

    // The picture at `size` screen pixels, from the @2x file when `dense`;
    // null when it cannot be decoded.
    HBITMAP picture(PictureRef ref, Size size, bool dense);
    // The window's background at `size` screen pixels, from the @2x file when `dense`.
    HBITMAP background(Size size, bool dense);
    // Deletes every picture kept: a window of a new size draws them at new
    // sizes. None of them may be selected anywhere.
    void forget();

private:
    HBITMAP decode(int resource, Size size);
    bool openFrame(int resource, Owned<IWICBitmapFrameDecode>& frame);
    HBITMAP kept(int resource, Size size);

    HINSTANCE instance_;
    IWICImagingFactory* factory_ = nullptr;
    std::map<std::tuple<int, int, int>, HBITMAP> kept_;
};

}  // namespace pilora
