/*
 * Decodes picture resources into 32-bit bitmaps with the Windows Imaging Component and caches them
 * by resource number and pixel size. A request is turned into a resource number, and kept()
 * answers from the cache or calls decode(), which opens the frame, scales it if needed, converts
 * it and copies the pixels out. The cache owns the bitmaps: a caller borrows a handle that is good
 * until forget() or the destructor deletes it. Without the imaging factory each request gives
 * null.
 */
#include "win32/pictures.h"

#include <wincodec.h>

#include "log/log.h"
#include "win32/resource.h"

namespace pilora {
namespace {

// Spelled out here, so the program needs no import library for them.
constexpr CLSID kImagingFactory = {
    0xcacaf262, 0x9370, 0x4615, {0xa1, 0x3b, 0x9f, 0x55, 0x39, 0xda, 0x4c, 0x0a}};
constexpr GUID kBgr32 = {
    0x6fddc324, 0x4e03, 0x4bfe, {0xb1, 0x85, 0x3d, 0x77, 0x76, 0x8d, 0xc9, 0x0e}};

// Face resources are numbered in a row from a base, so face 3 is PILORA_FACE + 3, or
// PILORA_FACE_2X + 3 when dense. Zero means there is no picture, and picture() then returns null
// without touching the cache.
int resourceOf(PictureRef ref, bool dense) {
    if (ref == PictureRef::Fallen) return dense ? PILORA_FALLEN_2X : PILORA_FALLEN;
    const int face = faceOf(ref);
    if (face < 0) return 0;
    return (dense ? PILORA_FACE_2X : PILORA_FACE) + face;
}

}  // namespace

Pictures::Pictures(HINSTANCE instance) : instance_(instance) {
    const HRESULT made =
        CoCreateInstance(kImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                         __uuidof(IWICImagingFactory), reinterpret_cast<void**>(&factory_));
    // Not fatal: factory_ stays null, and openFrame() tests it before anything uses it.
    if (FAILED(made))
        PILORA_WARNING(LogCategory::Art,
                       "Windows' imaging component cannot be started (0x%08lx); flat colours "
                       "stand in for the pictures",
                       static_cast<unsigned long>(made));
}

Pictures::~Pictures() {
    forget();
    if (factory_) factory_->Release();
}

void Pictures::forget() {
    // A failed decode is kept as a null entry, which has nothing to delete.
    for (auto& [key, bitmap] : kept_)
        if (bitmap) DeleteObject(bitmap);
    kept_.clear();
}

HBITMAP Pictures::picture(PictureRef ref, Size size, bool dense) {
    const int resource = resourceOf(ref, dense);
    return resource ? kept(resource, size) : nullptr;
}

HBITMAP Pictures::background(Size size, bool dense) {
    return kept(dense ? PILORA_BACKGROUND_2X : PILORA_BACKGROUND, size);
}

HBITMAP Pictures::kept(int resource, Size size) {
    // The dense variant has a resource number of its own, so the key needs no flag for it.
    const auto key = std::make_tuple(resource, size.width, size.height);
    const auto found = kept_.find(key);
    if (found != kept_.end()) return found->second;
    // A picture that cannot be decoded is not tried again at each paint.
    HBITMAP bitmap = decode(resource, size);
    // An empty size is no decoding failure, and a missing factory was already reported by the
    // constructor.
    if (!bitmap && factory_ && size.width > 0 && size.height > 0)
        PILORA_WARNING(LogCategory::Art,
                       "cannot decode picture %d at %dx%d - a flat colour stands in", resource,
                       size.width, size.height);
    return kept_.emplace(key, bitmap).first->second;
}

// The first frame of a picture resource; false when there is none.
bool Pictures::openFrame(int resource, Owned<IWICBitmapFrameDecode>& frame) {
    if (!factory_) return false;
    HRSRC found = FindResourceW(instance_, MAKEINTRESOURCEW(resource), MAKEINTRESOURCEW(10));
    HGLOBAL loaded = found ? LoadResource(instance_, found) : nullptr;
    // These bytes belong to the loaded module and are not freed here; the stream reads them in
    // place.
    void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes) return false;
    Owned<IWICStream> stream;
    Owned<IWICBitmapDecoder> decoder;
    // Each call needs the object made by the one before, so the chain stops at the first failure.
    return SUCCEEDED(factory_->CreateStream(stream.out())) &&
           SUCCEEDED(stream->InitializeFromMemory(static_cast<BYTE*>(bytes),
                                                  SizeofResource(instance_, found))) &&
           SUCCEEDED(factory_->CreateDecoderFromStream(
               stream.p, nullptr, WICDecodeMetadataCacheOnDemand, decoder.out())) &&
           SUCCEEDED(decoder->GetFrame(0, frame.out()));
}

HBITMAP Pictures::decode(int resource, Size size) {
    // Tested before the casts to UINT below, which would turn a negative size into a huge one.
    if (size.width <= 0 || size.height <= 0) return nullptr;
    Owned<IWICBitmapFrameDecode> frame;
    if (!openFrame(resource, frame)) return nullptr;

    UINT width = 0;
    UINT height = 0;
    frame->GetSize(&width, &height);
    // Borrowed, never released through this pointer: frame or scaler holds the reference and lives
    // until the function returns.
    IWICBitmapSource* source = frame.p;
    Owned<IWICBitmapScaler> scaler;
    if (width != static_cast<UINT>(size.width) || height != static_cast<UINT>(size.height)) {
        if (FAILED(factory_->CreateBitmapScaler(scaler.out())) ||
            FAILED(scaler->Initialize(frame.p, size.width, size.height,
                                      WICBitmapInterpolationModeFant)))
            return nullptr;
        source = scaler.p;
    }
    // The converter's format has to match the bitmap below, four bytes a pixel with blue first.
    // The pixels are worked out when CopyPixels pulls them through the chain.
    Owned<IWICFormatConverter> converter;
    if (FAILED(factory_->CreateFormatConverter(converter.out())) ||
        FAILED(converter->Initialize(source, kBgr32, WICBitmapDitherTypeNone, nullptr, 0.0,
                                     WICBitmapPaletteTypeCustom)))
        return nullptr;

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = size.width;
    info.bmiHeader.biHeight = -size.height;  // top row first, as the decoder gives it
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (!bitmap) return nullptr;
    // Rows of 32-bit pixels need no padding: 150 by 100 gives a stride of 600 bytes and a buffer
    // of 60000.
    const UINT stride = static_cast<UINT>(size.width) * 4;
    if (FAILED(converter->CopyPixels(nullptr, stride, stride * static_cast<UINT>(size.height),
                                     static_cast<BYTE*>(pixels)))) {
        // The bitmap has not reached the cache yet, so nothing else would delete it.
        DeleteObject(bitmap);
        return nullptr;
    }
    return bitmap;
}

}  // namespace pilora
