// Decoding PNG, JPEG and TIFF files into cairo surfaces, every size checked before anything is allocated.
#include "platform/cocoa/PictureDecoding.h"

#include <jpeglib.h>
#include <tiffio.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

namespace platform::cocoa {

namespace {

// The wide parameters keep unsigned 32-bit header values intact: 0xffffffff arrives as 4294967295
// and is refused, where an int could turn it into -1.
bool sizeAllowed(long long width, long long height)
{
    return width > 0 && height > 0 && width <= kMaximumPictureSide && height <= kMaximumPictureSide;
}

// A short file gives fewer than `count` bytes and an unopened one gives an empty string, so
// callers must test the size before indexing.
std::string leadingBytes(const std::string& path, std::size_t count)
{
    std::ifstream in(path, std::ios::binary);
    std::string bytes(count, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(0, in.gcount())));
    return bytes;
}

// The caller must make sure that four bytes exist from `at`. The cast through unsigned char stops
// a byte of 0x80 or more from being sign-extended over the higher bits.
std::uint32_t bigEndian32(const std::string& bytes, std::size_t at)
{
    return (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 24)
        | (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16)
        | (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8)
        | static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
}

// On failure cairo returns an error surface rather than null. It is destroyed here, so the
// decoders have only null to test.
cairo_surface_t* checked(cairo_surface_t* surface)
{
    if (surface && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS)
        return surface;
    if (surface)
        cairo_surface_destroy(surface);
    return nullptr;
}

cairo_surface_t* decodePng(const std::string& path, const std::string& head)
{
    // The size is in the IHDR chunk, which must come first.
    if (head.size() < 24 || head.compare(12, 4, "IHDR") != 0)
        return nullptr;
    // The signature takes 8 bytes, the chunk length 4 and the chunk type 4, so the width starts at
    // 16 and the height at 20. Checking them here comes before cairo allocates for the whole
    // picture.
    if (!sizeAllowed(bigEndian32(head, 16), bigEndian32(head, 20)))
        return nullptr;
    return checked(cairo_image_surface_create_from_png(path.c_str()));
}

// `manager` must stay the first member: libjpeg holds a pointer to it, and jpegFail casts that
// pointer back to the whole struct to reach `jump`.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// libjpeg requires that error_exit does not return, and its default one ends the process. The jump
// lands at the setjmp in readJpeg, whose frame must still be active.
void jpegFail(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

void jpegQuiet(j_common_ptr, int) {}

// Fills `pixels` (RGB rows) and the size; false for a damaged or oversized picture. No object with a destructor
// lives in this frame, so the long jump out of libjpeg skips nothing.
bool readJpeg(std::FILE* file, std::vector<unsigned char>& pixels, int& width, int& height)
{
    jpeg_decompress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpegFail;
    error.manager.emit_message = jpegQuiet;
    // Set before the first decompressor call, because later libjpeg calls may fail and jump here.
    // The second return from setjmp releases the decompressor and reports failure.
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    // Checked after the header but before jpeg_start_decompress, which allocates working buffers
    // by the picture's size.
    if (!sizeAllowed(info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Asks libjpeg to convert to three bytes per pixel, the layout that the row arithmetic below
    // relies on. A colour space it cannot convert ends in jpegFail.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    width = static_cast<int>(info.output_width);
    height = static_cast<int>(info.output_height);
    if (info.output_components != 3 || !sizeAllowed(width, height)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // The cast makes the product a size_t. At the largest allowed size it is 8192 * 8192 * 3 =
    // 201326592 bytes. The vector belongs to the caller, so a later long jump does not leak it.
    pixels.resize(static_cast<std::size_t>(width) * height * 3);
    // jpeg_read_scanlines advances output_scanline, which both ends the loop and picks the next
    // row's place in the buffer.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = &pixels[static_cast<std::size_t>(info.output_scanline) * width * 3];
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

cairo_surface_t* decodeJpeg(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return nullptr;
    std::vector<unsigned char> rgb;
    int width = 0, height = 0;
    bool ok = readJpeg(file, rgb, width, height);
    // libjpeg does not close the stream it reads from, so it is closed here for success and
    // failure alike.
    std::fclose(file);
    if (!ok)
        return nullptr;
    cairo_surface_t* surface = checked(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    if (!surface)
        return nullptr;
    // cairo needs a flush before its pixels are written directly and a mark_dirty afterwards, or
    // it may go on using what it held before.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        // The stride is in bytes and may exceed width * 4, so each row is found by byte offset
        // before the cast to pixels.
        auto* out = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        const unsigned char* in = &rgb[static_cast<std::size_t>(y) * width * 3];
        // Three input bytes make one native-endian pixel: 0x12, 0x34, 0x56 become 0xff123456.
        for (int x = 0; x < width; ++x, in += 3)
            out[x] = 0xff000000u | (static_cast<std::uint32_t>(in[0]) << 16) | (static_cast<std::uint32_t>(in[1]) << 8) | in[2];
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

// A nonzero result tells libtiff that the message is handled, so its global handler does not print
// it as well.
int tiffQuiet(TIFF*, void*, const char*, const char*, va_list)
{
    return 1;
}

cairo_surface_t* decodeTiff(const std::string& path)
{
    // Handlers set through the options apply to this one file and leave the process-wide ones
    // alone. libtiff copies them on opening, so the options can be freed at once.
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, tiffQuiet, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, tiffQuiet, nullptr);
    TIFF* tiff = TIFFOpenExt(path.c_str(), "r", options);
    TIFFOpenOptionsFree(options);
    if (!tiff)
        return nullptr;
    // A missing tag leaves its zero in place, and sizeAllowed then refuses the picture.
    std::uint32_t width = 0, height = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    cairo_surface_t* surface = nullptr;
    if (sizeAllowed(width, height)) {
        std::vector<std::uint32_t> raster(static_cast<std::size_t>(width) * height);
        // The top-left orientation makes raster row 0 the top row, as in cairo. The final 0 lets
        // libtiff carry on after read errors where it can, so a partly damaged file may still give
        // a picture.
        if (TIFFReadRGBAImageOriented(tiff, width, height, raster.data(), ORIENTATION_TOPLEFT, 0)) {
            surface = checked(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(width), static_cast<int>(height)));
            if (surface) {
                cairo_surface_flush(surface);
                unsigned char* data = cairo_image_surface_get_data(surface);
                int stride = cairo_image_surface_get_stride(surface);
                for (std::uint32_t y = 0; y < height; ++y) {
                    auto* out = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
                    for (std::uint32_t x = 0; x < width; ++x) {
                        // libtiff gives ABGR with associated alpha, cairo wants premultiplied ARGB.
                        std::uint32_t p = raster[static_cast<std::size_t>(y) * width + x];
                        std::uint32_t r = TIFFGetR(p), g = TIFFGetG(p), b = TIFFGetB(p), a = TIFFGetA(p);
                        out[x] = (a << 24) | (r << 16) | (g << 8) | b;
                    }
                }
                cairo_surface_mark_dirty(surface);
            }
        }
    }
    TIFFClose(tiff);
    return surface;
}

}  // namespace

cairo_surface_t* decodePicture(const std::string& path)
{
    // 24 bytes reach to the end of the PNG height field, the furthest that any check on the head
    // looks.
    std::string head = leadingBytes(path, 24);
    if (head.size() >= 8 && head.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0)
        return decodePng(path, head);
    if (head.size() >= 3 && head.compare(0, 3, "\xff\xd8\xff") == 0)
        return decodeJpeg(path);
    // The explicit length of 4 keeps the NUL byte in each signature; built from a plain literal,
    // "MM\0*" would stop after "MM".
    if (head.size() >= 4 && (head.compare(0, 4, std::string("II*\0", 4)) == 0 || head.compare(0, 4, std::string("MM\0*", 4)) == 0))
        return decodeTiff(path);
    return nullptr;
}

}  // namespace platform::cocoa
